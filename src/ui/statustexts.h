#pragma once

#include <QString>

class ReminderSchedule;
class WeatherData;

// The texts of the main window's status bar.
class StatusTexts
{
public:
    static constexpr const char *IdleText = "Ready";
    // Width templates of the three weather panes.
    static constexpr const char *LocationTemplate = "(Weather Location xxxxxxx)";
    static constexpr const char *ObservedTemplate = "(Weather observed at:  xxxxxxxxxxx)";
    static constexpr const char *AgeTemplate = "XXh XXm";

    // The given text; without one the next reminder when it falls due within 24 hours
    // ("Next Reminder (1h 30m): text"), else "Ready".
    static QString MessageText(const QString &given, const ReminderSchedule &schedule);
    // "Weather: " and the observation time; empty without one.
    static QString ObservedText(const QString &observationTime);
    // Minutes since the weather was fetched: "%dh %dm" below a day, "%dh" from a day on; empty
    // when nothing was fetched (-1).
    static QString AgeText(int minutes);
    // The three weather panes from the main feed.
    static QString LocationText(const WeatherData &weather);
    static QString ObservedText(const WeatherData &weather);
    static QString AgeText(const WeatherData &weather);
};
