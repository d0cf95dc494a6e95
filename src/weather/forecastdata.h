#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "weather/feeddocument.h"

// The day-by-day forecast: a copy of the main feed's document ("Current"), refreshed by the
// update cycle with loadText. Days are asked by offset from today's local date (Clock); a day
// that is not in the forecast gives empty texts. Each accessor holds the document's lock for
// all of its queries.
//
// The html variants and dayDetail are HTML ready for a page: the provider's texts in them are
// decoded and escaped, the "<br>" and "<b>" around them are the program's own.
class ForecastData : public FeedDocument
{
public:
    static constexpr const char *FeedName = "Current";
    // Forecasts are a few days long; a document claiming more is not searched beyond this.
    static constexpr int MaxDays = 366;

    ForecastData();
    explicit ForecastData(const QString &cacheFolder);

    // Forgets the data and deletes the shared cache file at once, so that this copy never
    // deletes the file later, after the main feed wrote a new one.
    void reset();

    // The forecast's day number ("day" attribute "number") for today + offset, or -1.
    int dayNumber(int offset) const;
    bool hasDay(int offset) const { return dayNumber(offset) >= 0; }
    QString dayTitle(int offset, bool html) const;
    QString dayIcon(int offset) const;
    QString dayText(int offset) const;
    QString dayDetail(int offset) const;
    QString dayPrecipitation(int offset) const;
    QString dayStormChance(int offset) const;
    QString dayWind(int offset, bool html) const;
    QString daySun(int offset) const;
    // High, "/", low, the degree sign, the temperature unit; "n/a" reads "-"; empty when
    // neither value is known.
    QStringList dayHighLowParts(int offset) const;
    // "75/60°F", or with html the two temperatures with units, one per line.
    QString dayHighLow(int offset, bool html) const;

    // An "obsdate" ("6/1/2024", "6/1/24"); invalid when it cannot be read.
    static QDate readDate(const QString &text);

private:
    // "forecast"/"day//number=n"/[part]/name.
    QString dayValue(int number, const QString &part, const QString &name) const;
};
