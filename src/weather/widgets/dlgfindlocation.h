#pragma once

#include <QDialog>
#include <QString>

class LocationFeed;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Find Location": searches the provider's cities, or switches the weather off. After OK,
// selectedId() is the chosen location identifier ("0" with the weather switched off) and
// displayName() the chosen row's text; storing them is the caller's business.
//
// A search runs on a worker thread while this dialog waits, so that the program keeps painting
// and its timers keep running; the dialog takes no input meanwhile.
class DlgFindLocation : public QDialog
{
    Q_OBJECT
public:
    // `currentId`: the current Weather/LocId; its row is selected in the last search's results.
    explicit DlgFindLocation(const QString &currentId, QWidget *parent = nullptr);

    QString selectedId() const { return m_selectedId; }
    QString displayName() const { return m_displayName; }
    bool isSearching() const { return m_searching; }

    void reject() override;

public slots:
    void Search();
    void Select();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void UpdateState();
    // Runs the search on a worker thread; true when the provider's answer was accepted.
    bool RunSearch(LocationFeed &feed, const QString &text);
    void ReportEmpty(bool accepted, const LocationFeed &feed);

    QLineEdit *m_text;
    QPushButton *m_search;
    QListWidget *m_list;
    QCheckBox *m_enabled;
    QPushButton *m_select;
    QString m_selectedId;
    QString m_displayName;
    bool m_searching = false;
};
