#pragma once

#include <QDate>
#include <QDialog>
#include <QTimer>

class QCalendarWidget;
class QComboBox;
class QSpinBox;

// "Go to date": a modeless dialog whose month calendar and fields the calendar follows while it
// stays open. Half a second after the last change (at once for "Today") the chosen day is posted
// to the main window as Notify::GoToDate. Paging the month calendar chooses the same day of the
// new month, so the fields and the calendar follow the page too.
class DlgGoToDate : public QDialog
{
    Q_OBJECT
public:
    static constexpr int FollowDelayMs = 500;
    static constexpr int FirstYear = 1950;
    static constexpr int LastYear = 2050;

    DlgGoToDate(const QDate &start, QWidget *parent = nullptr);

    QDate date() const;
    // The day as the notification carries it: wparam the year, lparam the day in the high word
    // and the month in the low word.
    static qint64 DayParameter(const QDate &day) { return (qint64(day.day()) << 16) | day.month(); }
    static QDate FromParameters(qint64 wparam, qint64 lparam);

    bool followPending() const { return m_follow.isActive(); }

private:
    void onCalendarChanged();
    void onPageChanged(int year, int month);
    void onFieldChanged();
    void onToday();
    void fillFields(const QDate &day);
    void startFollow(int delayMs);
    void post();

    QCalendarWidget *m_calendar;
    QComboBox *m_month;
    QSpinBox *m_day;
    QSpinBox *m_year;
    QTimer m_follow;
    bool m_filling = false;
};
