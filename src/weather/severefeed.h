#pragma once

#include <QString>

#include "weather/feeddocument.h"

// The public severe-weather alerts (RSS) for the warning zone the main feed names. Owned by
// WeatherData, fetched or reset only by its fetchMain; read by the user-interface thread.
class SevereFeed : public FeedDocument
{
public:
    static constexpr const char *FeedName = "Severe";

    SevereFeed();
    explicit SevereFeed(const QString &cacheFolder);

    // "/alerts/wwarssget.php?zone=" and the zone.
    static QString requestPathAndQuery(const QString &zone);
    // No zone: false without a request.
    bool fetchAlerts(const QString &zone);
    // The first item's title, trimmed and cut before its first " - " (the area it applies to).
    QString title() const;
};
