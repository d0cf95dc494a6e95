#pragma once

#include <memory>

#include <QString>
#include <QTime>

#include "weather/feeddocument.h"
#include "weather/severefeed.h"

// The main weather feed ("Current"): current conditions, the location, sun times, air and pollen,
// and the severe-weather flag, as display-ready texts. Nothing is stored parsed: every accessor
// queries the document when called. Each accessor holds the document's lock for all of its
// queries, so it never mixes the old and the new document while the worker replaces it.
//
// Plain accessors return the provider's texts as sent (entity references undecoded).
class WeatherData : public FeedDocument
{
public:
    static constexpr const char *FeedName = "Current";
    static constexpr const char *RequestPath = "/widget/tovalo/weather-data.asp";

    // Cache folder DataFolder::CacheFolder().
    WeatherData();
    explicit WeatherData(const QString &cacheFolder);
    ~WeatherData() override;

    // The endpoint path with "?location=" and the identifier when there is one, and
    // "metric=1" with metric units.
    static QString requestPathAndQuery(const QString &locId, bool metric);
    // Fetches the main feed (host FeedHosts::Provider); on success fetches the alert feed when
    // the provider flags an alert, else empties it. False (and nothing changed) on failure.
    bool fetchMain(const QString &locId, bool metric);
    // Forgets the data and the alert feed's; the next saves delete both cache files.
    void reset();

    SevereFeed &severeFeed() { return *m_severe; }
    const SevereFeed &severeFeed() const { return *m_severe; }

    QString latitude() const;
    QString longitude() const;
    QString placeName() const;
    // "72° (70°) F" with withFeelsLike, "72° F" without; the bare number with bare.
    QString temperature(bool withFeelsLike, bool bare) const;
    QString feelsLike() const;
    QString dewPoint() const;
    QString humidity() const;
    QString conditionText() const;
    QString iconNumber() const;
    QString windDirection() const;
    QString windSpeed(bool bare) const;
    QString wind() const;
    QString pressure() const;
    QString visibility() const;
    QString uvIndex() const;
    QString sunrise() const;
    QString sunset() const;
    // sunrise and sunset as times of day; 6:00 and 19:00 when missing or unreadable.
    QTime sunriseTime() const;
    QTime sunsetTime() const;
    // The fetch date ("%m/%d/%y ") and the time of the observation in the user's zone and clock
    // style.
    QString observationTime() const;
    int alertActive() const;
    QString alertTitle() const;
    QString alertUrl() const;
    QString alertZone() const;
    QString treePollen() const;
    QString weedPollen() const;
    QString grassPollen() const;
    QString moldLevel() const;
    QString airQuality() const;

    // The unit label "units"/unit ("temp", "dist", "speed", "pres", "prec").
    QString unit(const QString &unit) const;

private:
    QString current(const char *name) const;
    QString local(const char *name) const;
    QString pollen(const char *name) const;

    std::unique_ptr<SevereFeed> m_severe;
};
