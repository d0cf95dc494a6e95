#pragma once

#include "ui/pageoptions.h"

class QCheckBox;

// "Tray Icon": the tray icon itself and whether minimising and closing hide into it.
class PageOptionsTrayIcon : public PageOptions
{
    Q_OBJECT
public:
    explicit PageOptionsTrayIcon(QWidget *parent = nullptr);
    void apply() override;
    // The icon was switched on or off: the main window shows or hides it.
    bool enabledChanged() const { return m_enabledChanged; }

    QCheckBox *enabledBox() const { return m_enabled; }
    QCheckBox *minimiseBox() const { return m_minimise; }
    QCheckBox *closeBox() const { return m_close; }

signals:
    // The user ticked (true) or cleared the icon: the sheet shows or folds the sub-pages.
    void expandRequested(bool expand);

private:
    void EnableOthers();

    QCheckBox *m_enabled;
    QCheckBox *m_minimise;
    QCheckBox *m_close;
    bool m_enabledChanged = false;
};
