#pragma once

#include <QLocale>
#include <QString>

// Which weather source the program reads (setting Weather/Source): "live", the default, uses
// keyless public services and translates their answers into the feeds' documents; "provider"
// uses the partner feeds at Weather/ProviderHost.
class WeatherSource
{
public:
    static constexpr const char *LiveName = "live";
    static constexpr const char *ProviderName = "provider";

    static bool IsLive();
    // Weather/Metric; without a stored value the user's locale decides.
    static bool Metric();
    static bool MetricFor(const QString &stored, const QLocale &locale);
};
