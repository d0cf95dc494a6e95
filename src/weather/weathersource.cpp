/*
 * Reads the weather source and unit choice from the Weather settings section. Both are looked up
 * on each call, so a changed setting takes effect at the next call.
 */
#include "weather/weathersource.h"

#include "app/appsettings.h"

namespace {

const QString Section = QStringLiteral("Weather");

} // namespace

bool WeatherSource::IsLive()
{
    const QString source =
        AppSettings::instance().GetString(Section, QStringLiteral("Source")).trimmed();
    // Anything but "provider", in any letter case and with spaces trimmed, counts as live,
    // including an unset value.
    return source.compare(QLatin1StringView(ProviderName), Qt::CaseInsensitive) != 0;
}

bool WeatherSource::Metric()
{
    return MetricFor(AppSettings::instance().GetString(Section, QStringLiteral("Metric")),
                     QLocale());
}

bool WeatherSource::MetricFor(const QString &stored, const QLocale &locale)
{
    const QString value = stored.trimmed();
    // British readers expect degrees Celsius: only US units mean Fahrenheit.
    if (value.isEmpty())
        return locale.measurementSystem() != QLocale::ImperialUSSystem;
    // Any non-zero integer means metric. Text that is not a whole number, such as "yes", reads as
    // 0 and gives Fahrenheit.
    return value.toInt() != 0;
}
