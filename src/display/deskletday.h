#pragma once

#include <QDate>
#include <QString>

class ForecastData;
class WeatherData;

// What the desklet shows for its picked day, and its note and reminder-line rules.
struct DeskletDay
{
    static constexpr const char *Placeholder = "(Daily Notes)";
    static constexpr const char *NoData = "Data n/a";

    QString longDate;
    QString eventText;
    QString temperature;
    QString conditions;
    QString iconNumber;
    QString location;
    QString note;

    // The day from the program's events, notes and weather feeds (those that exist).
    static DeskletDay Read(const QDate &day, const QDate &today);
    // The weather of the day: today's conditions, a forecast day's high and low, nothing for a
    // past day; "Data n/a" and no picture when there is no temperature. Either record may be
    // missing.
    void ReadWeather(int daysFromToday, const WeatherData *weather, const ForecastData *forecast);

    // The note editor's text for a stored note: the placeholder for none.
    static QString NoteShown(const QString &stored);
    // Whether the editor's text is a note of its own (not empty, not the placeholder).
    static bool HasNote(const QString &edited);
    // Whether the editor's text should be stored over the stored note: never the placeholder.
    static bool ShouldStore(const QString &edited, const QString &stored);
    // The reminder line: "time left: text", the text given as "Reminder" when the calendar
    // part is hidden (the line is short then); empty without a next reminder.
    static QString ReminderLine(const QString &text, const QString &timeLeft, bool calendarHidden);
};
