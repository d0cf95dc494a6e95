// The main weather feed ("adc_database") through every record accessor the views, pages and
// tray read: current conditions, place, sun, air and pollen, alert flag and forecast days.
#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "weather/forecastdata.h"
#include "weather/traytip.h"
#include "weather/traytipvalues.h"
#include "weather/weatherdata.h"

// Fuzz target that reads one input both as the main weather record and as the forecast record,
// each on its own. It calls their accessors only when loading succeeds. Accessor results are not
// checked, except that the sun times must be valid, or Fuzz::Fail stops the process. It also
// builds the tray tip text from the loaded document.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Prepare(argc, argv, Fuzz::App::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = Fuzz::Bytes(data, size);
    const QString folder = Fuzz::Folder();

    WeatherData weather(folder);
    if (weather.loadText(text)) {
        weather.latitude();
        weather.longitude();
        weather.placeName();
        weather.temperature(true, false);
        weather.temperature(false, true);
        weather.feelsLike();
        weather.dewPoint();
        weather.humidity();
        weather.conditionText();
        weather.iconNumber();
        weather.windDirection();
        weather.windSpeed(true);
        weather.wind();
        weather.pressure();
        weather.visibility();
        weather.uvIndex();
        weather.sunrise();
        weather.sunset();
        // Checked for any accepted document, whether or not it has sun elements.
        if (!weather.sunriseTime().isValid() || !weather.sunsetTime().isValid())
            Fuzz::Fail("sun times are always valid");
        weather.observationTime();
        weather.alertActive();
        weather.alertTitle();
        weather.alertUrl();
        weather.alertZone();
        weather.treePollen();
        weather.weedPollen();
        weather.grassPollen();
        weather.moldLevel();
        weather.airQuality();
        // The same five unit keys that the units element of the main feed holds.
        for (const char *unit : {"temp", "dist", "speed", "pres", "prec"})
            weather.unit(QLatin1String(unit));
        const TrayTipValues values = TrayTipValues::fromDocument(weather.document());
        TrayTip::tipText(TrayTip::DefaultFormat(), values);
    }

    // Loaded whatever the weather record made of the same text.
    ForecastData forecast(folder);
    if (forecast.loadText(text)) {
        // Offsets -1 to 16, 18 in all; hasDay skips the ones the document lacks.
        for (int offset = -1; offset <= 16; ++offset) {
            if (!forecast.hasDay(offset))
                continue;
            forecast.dayTitle(offset, true);
            forecast.dayTitle(offset, false);
            forecast.dayIcon(offset);
            forecast.dayText(offset);
            forecast.dayDetail(offset);
            forecast.dayPrecipitation(offset);
            forecast.dayStormChance(offset);
            forecast.dayWind(offset, true);
            forecast.dayWind(offset, false);
            forecast.daySun(offset);
            forecast.dayHighLowParts(offset);
            forecast.dayHighLow(offset, true);
        }
    }
    // Runs on every input; the first 32 bytes may end inside a UTF-8 sequence, which fromUtf8
    // turns into a replacement character.
    ForecastData::readDate(QString::fromUtf8(text.left(32)));
    return 0;
}
