#pragma once

#include <QString>

// A place for the live source: Weather/LocId is "LAT,LON" in decimal degrees with at most four
// decimals, Weather/LocName the name shown ("Lakeview, Oregon, US") and Weather/LocCountry its
// ISO country code, which decides whether the US alerts are asked for.
class LiveLocation
{
public:
    double latitude = 0;
    double longitude = 0;
    QString name;
    QString country;

    // False for anything but two numbers within the earth's ranges ("0" and "" among them).
    static bool Parse(const QString &id, LiveLocation &location);
    static QString Id(double latitude, double longitude);
    // A coordinate with at most four decimals and no trailing zeros.
    static QString Coordinate(double value);
    // The country code that ends a name made by the search ("Lakeview, Oregon, US" gives "US");
    // empty when the name does not end in a two-letter code.
    static QString CountryOf(const QString &name);
    // Reads Weather/LocId, LocName and LocCountry (the country from the name when not stored).
    static bool FromSettings(LiveLocation &location);

    QString id() const { return Id(latitude, longitude); }
    bool isUnitedStates() const;
};
