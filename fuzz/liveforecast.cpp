// The forecast and air-quality answers of the live source, read from JSON and written as the
// main feed and the hourly document, which the program's own feeds must then accept.
#include <cstddef>
#include <cstdint>

#include <QJsonObject>

#include "fuzzsupport.h"
#include "weather/hourlydata.h"
#include "weather/liveairquality.h"
#include "weather/livefetch.h"
#include "weather/liveforecastsource.h"
#include "weather/livelocation.h"
#include "weather/weatherdata.h"

// Fuzz target that feeds one input through the live source readers and back into the program's own
// feeds. The bytes must pass LiveFetch before their JSON object is offered to the air-quality and
// forecast readers. Air quality is optional, but without a forecast that reads, nothing further
// runs. The feeds written from the forecast must then load, or Fuzz::Fail stops the process.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Prepare(argc, argv, Fuzz::App::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LiveFetch fetch;
    if (!fetch.read(Fuzz::Bytes(data, size), 200))
        return 0;
    const QJsonObject answer = fetch.document().object();

    LiveAirQuality air;
    // Decides below whether the main feed gets the air data or nullptr.
    const bool airOk = air.read(answer);
    if (airOk) {
        air.airQuality(true);
        air.airQuality(false);
        air.treePollen();
        air.weedPollen();
        air.grassPollen();
    }

    LiveForecastSource forecast;
    if (!forecast.read(answer))
        return 0;
    forecast.visibilityDistance();
    forecast.pressureTendency();

    LiveLocation place;
    place.latitude = 40.71;
    place.longitude = -74.01;
    place.name = QStringLiteral("New York, NY");
    place.country = QStringLiteral("US");
    // The ampersands and angle brackets need escaping for the written feed to load as XML.
    const QString page = QStringLiteral("https://example.invalid/alerts?a=1&b=<2>");
    const QString folder = Fuzz::Folder();

    WeatherData weather(folder);
    if (!weather.loadText(forecast.mainFeed(place, airOk ? &air : nullptr, 1, page)))
        Fuzz::Fail("the main feed written from a read forecast must be accepted");
    weather.temperature(true, false);
    weather.observationTime();
    weather.sunriseTime();

    const QByteArray hours = forecast.hourlyFeed();
    // An empty hourly feed is not checked.
    if (!hours.isEmpty()) {
        HourlyData hourly(&weather, folder);
        if (!hourly.loadText(hours))
            Fuzz::Fail("the hourly document written from a read forecast must be accepted");
        for (const QList<QDateTime> &times : hourly.layouts())
            for (const QDateTime &t : times.mid(0, 4))
                hourly.hourTemperature(t);
    }
    return 0;
}
