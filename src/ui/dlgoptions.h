#pragma once

#include <QDialog>
#include <QList>

class PageOptions;
class PageOptionsDesklet;
class PageOptionsGeneral;
class PageOptionsGraphics;
class PageOptionsHotKeys;
class PageOptionsReminder;
class PageOptionsSevere;
class PageOptionsThemes;
class PageOptionsTrayIcon;
class PageOptionsTrayInfo;
class PageOptionsTrayTips;
class PageOptionsWeather;
class PageOptionsWeatherIcons;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// "Options": every setting a person changes without editing the settings file, one page of
// them at a time, chosen in a tree. The pages read the settings when the sheet is made; OK has
// every page store its values, Cancel stores nothing.
class DlgOptions : public QDialog
{
    Q_OBJECT
public:
    static constexpr int PageCount = 12;

    explicit DlgOptions(QWidget *parent = nullptr);
    ~DlgOptions() override;

    QTreeWidget *tree() const { return m_tree; }
    QStackedWidget *stack() const { return m_stack; }
    const QList<PageOptions *> &pages() const { return m_pages; }
    // The tree entry of a page.
    QTreeWidgetItem *item(int page) const { return m_items.at(page); }
    void ShowPage(int page);
    int currentPage() const;

    PageOptionsGeneral *general() const { return m_general; }
    PageOptionsWeather *weather() const { return m_weather; }
    PageOptionsWeatherIcons *weatherIcons() const { return m_weatherIcons; }
    PageOptionsSevere *severe() const { return m_severe; }
    PageOptionsGraphics *graphics() const { return m_graphics; }
    PageOptionsThemes *themes() const { return m_themes; }
    PageOptionsReminder *reminder() const { return m_reminder; }
    PageOptionsHotKeys *hotKeys() const { return m_hotKeys; }
    PageOptionsDesklet *desklet() const { return m_desklet; }
    PageOptionsTrayIcon *trayIcon() const { return m_trayIcon; }
    PageOptionsTrayInfo *trayInfo() const { return m_trayInfo; }
    PageOptionsTrayTips *trayTips() const { return m_trayTips; }

public slots:
    void accept() override;
    void reject() override;

private:
    void AddPage(PageOptions *page);

    QTreeWidget *m_tree;
    QStackedWidget *m_stack;
    QList<PageOptions *> m_pages;
    QList<QTreeWidgetItem *> m_items;
    PageOptionsGeneral *m_general;
    PageOptionsWeather *m_weather;
    PageOptionsWeatherIcons *m_weatherIcons;
    PageOptionsSevere *m_severe;
    PageOptionsGraphics *m_graphics;
    PageOptionsThemes *m_themes;
    PageOptionsReminder *m_reminder;
    PageOptionsHotKeys *m_hotKeys;
    PageOptionsDesklet *m_desklet;
    PageOptionsTrayIcon *m_trayIcon;
    PageOptionsTrayInfo *m_trayInfo;
    PageOptionsTrayTips *m_trayTips;
};
