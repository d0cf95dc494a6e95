#pragma once

#include <array>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/caldate.h"
#include "display/picture.h"

class CtrlClock;
class NavButton;
class QLabel;
class QPushButton;
class WeatherData;
class WeatherUpdater;

// The navigation pane beside the views: the four view buttons, the clock, the weather summary
// with the severe-alert label, and the provider's link. It owns the one-second clock timer,
// which also notices a new day, and the program's weather updater with its automatic updates.
//
// The main window connects the signals: viewRequested to its view switch, clockTextChanged to
// the status bar's default text, and dayChanged to the calendar and the desklet. It
// calls ShowView for the view commands, UpdateWeather for "Update Weather" (command 1013),
// RefreshWeather after weather notifications, RestartWeatherTimer after the weather options,
// ApplyTheme after a theme change, and weatherUpdater() for a change of location.
class ViewNavigation : public QWidget
{
    Q_OBJECT
public:
    enum View : int
    {
        CalendarView = 0,
        WeatherView = 1,
        RemindersView = 2,
        TodoView = 3,
    };
    // The alert label's font sizes, largest first.
    static constexpr int AlertLargestPoints = 18;
    static constexpr int AlertSmallestPoints = 12;
    // The clock is this much taller than its designed cell, for the analog face.
    static constexpr int ClockHeight = 73;

    // Starts both timers; the clock's first tick comes at once.
    explicit ViewNavigation(QWidget *parent = nullptr);

    int currentView() const { return m_currentView; }
    CtrlClock *clock() const { return m_clock; }
    // Made on first use over the program's weather feeds; stopped with the pane.
    WeatherUpdater &weatherUpdater();

    // The view commands: shows the button pressed and asks for the view, unless it is current.
    void ShowView(int index);
    // Command 1013: an update the user asked for (or the location, when none is set).
    void UpdateWeather();
    // The provider's forecast page, and the current alert's page (nothing when empty).
    void OpenProviderPage();
    void OpenAlertPage();
    // The weather summary from the current weather record.
    void RefreshWeather();
    // Weather/UpdateTime read anew: automatic updates restarted, or stopped for 0.
    void RestartWeatherTimer();
    // Background, colours and the clock's colours from the loaded theme.
    void ApplyTheme();
    // The clock timer's work: the clock's time, and on a new day the day's theme.
    void Tick();

    // The second timer runs only while the pane can be seen; hidden or minimised, a timer set
    // for just past midnight keeps watching for the new day.
    const QTimer &clockTimer() const { return m_clockTimer; }
    const QTimer &dayTimer() const { return m_dayTimer; }

    // A summary line for a setting word ("Humidity", "UV", "Visibility", "Wind", any case):
    // its caption and value, a single blank when the value is empty (or there is no weather),
    // empty for other words.
    static QString SummaryLine(const QString &setting, const WeatherData *weather);
    // The provider's forecast page for the location and units; empty without a provider site.
    static QString ProviderPageUrl();
    // The largest Arial size from 18 down to 12 points at which the text, wrapped at words,
    // fits the width (12 when none does).
    static int AlertPoints(const QString &text, int width);

signals:
    void viewRequested(int index);
    void clockTextChanged();
    void dayChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildButtons();
    void FitAlertLabel();
    // Starts or stops the second timer as the pane can be seen or not.
    void FollowVisibility();
    static void SetLine(QLabel *label, const QString &text);

    int m_currentView = CalendarView;
    CalDate m_lastDay;
    QString m_clockText;
    Picture m_background;
    QRect m_backgroundPart;
    std::array<NavButton *, 4> m_buttons{};
    CtrlClock *m_clock = nullptr;
    QPushButton *m_updateButton = nullptr;
    QLabel *m_alert = nullptr;
    bool m_sized = false; // given its size by the layout at least once
    QLabel *m_picture = nullptr;
    QLabel *m_conditions = nullptr;
    QLabel *m_temperature = nullptr;
    std::array<QLabel *, 4> m_lines{};
    QLabel *m_logo = nullptr;
    QLabel *m_providedBy = nullptr;
    QLabel *m_provider = nullptr;
    QTimer m_clockTimer;
    QTimer m_dayTimer;
    QPointer<QWidget> m_watchedWindow;
    WeatherUpdater *m_updater = nullptr;
};
