// The hourly forecast document (DWML) through the accessors of the hourly dialog and pages:
// its time layouts, and every value at every hour they name.
#include <cstddef>
#include <cstdint>

#include <QTime>

#include "fuzzsupport.h"
#include "weather/hourlydata.h"
#include "weather/weatherdata.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Prepare(argc, argv, Fuzz::App::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = Fuzz::Bytes(data, size);
    const QString folder = Fuzz::Folder();
    WeatherData main(folder);
    HourlyData hourly(&main, folder);
    hourly.setMetric(size % 2 == 1);
    if (!hourly.loadText(text))
        return 0;

    const QTime sunrise(6, 30);
    const QTime sunset(19, 45);
    int checked = 0;
    const auto layouts = hourly.layouts();
    for (const QList<QDateTime> &times : layouts) {
        for (const QDateTime &t : times) {
            // Enough hours to reach every branch; a huge layout would only repeat them.
            if (++checked > 200)
                return 0;
            hourly.placeTime(t);
            hourly.hourTemperature(t);
            hourly.hourFeelsLike(t);
            hourly.hourDewPoint(t);
            hourly.hourHumidity(t);
            hourly.hourPrecipChance(t);
            hourly.hourWind(t, true);
            int hour = 0;
            hourly.hourLabel(t, hour);
            hourly.hourIconNumber(t, sunrise, sunset);
            hourly.hourConditionText(t, sunrise, sunset);
            hourly.hourIconText(t, sunrise, sunset);
            hourly.valueAt(QStringLiteral("temperature//type=hourly"), t.addSecs(1800), true,
                           QString());
        }
    }
    return 0;
}
