#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// Open-Meteo's place search as the location list the "Find Location" dialog reads: each place's
// identifier is "LAT,LON", its row "City, Region, Country" with its details, and its name
// "City, Region, CC" (what Weather/LocName and the recent list keep).
class LiveGeocoding
{
public:
    static constexpr const char *RequestPath = "/v1/search";

    struct Place
    {
        QString id;
        QString city;
        QString region;
        QString country;
        QString countryCode;
        QString details;
        // "City, Region, CC"
        QString name() const;
    };

    static QString requestPathAndQuery(const QString &text);
    // False when the answer is unusable; an answer without "results" is no place found.
    bool read(const QJsonObject &answer);
    QString error() const { return m_error; }
    const QList<Place> &places() const { return m_places; }
    // The location list document ("adc_database"/"citylist").
    QByteArray locationList() const;

private:
    QList<Place> m_places;
    QString m_error;
};
