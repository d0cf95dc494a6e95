/*
 * Runs the command-line weather report: checks the settings, fetches one LiveUpdate for the stored
 * place and writes it as plain text or as indented JSON. Run makes its checks in a fixed order,
 * each with its own exit code, and calls one of two formatters only after a successful fetch. Both
 * formatters read the same forecast and get their unit labels from UnitsOf. They show missing
 * numbers differently: JSON writes null through Number, and text writes "-" through Text.
 */
#include "weather/weathercommand.h"

#include <cmath>

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "weather/liveupdate.h"
#include "weather/weathersource.h"
#include "weather/wmocodes.h"

namespace {

// Last line of the text report and the "attribution" field of the JSON one.
const QString Attribution = QStringLiteral("Weather data by Open-Meteo.com");

QJsonValue Number(double value)
{
    // NaN marks a value the service did not send; it becomes JSON null because JSON has no NaN.
    return std::isnan(value) ? QJsonValue() : QJsonValue(value);
}

QString Text(double value, const QString &unit, int decimals = 0)
{
    if (std::isnan(value))
        return QStringLiteral("-");
    // Fixed-point with the given decimals and a space before the unit: 21.6 with "°C" and 0
    // decimals gives "22 °C".
    return QString::number(value, 'f', decimals) + u' ' + unit;
}

struct Units
{
    QString temperature;
    QString speed;
    QString precipitation;
};

Units UnitsOf(const LiveForecastSource &forecast)
{
    Units units;
    units.temperature = QString(QChar(0xB0)) + forecast.temperatureUnit();
    const QString speed = forecast.speedUnit();
    // Source codes become labels: "MPH" gives "mph", "KTS" gives "kn" and any other code is just
    // lower-cased. Precipitation is "inch" only for "IN" and "mm" for every other code.
    units.speed = speed == u"MPH"   ? QStringLiteral("mph")
                  : speed == u"KTS" ? QStringLiteral("kn")
                                    : speed.toLower();
    units.precipitation =
        forecast.precipitationUnit() == u"IN" ? QStringLiteral("inch") : QStringLiteral("mm");
    return units;
}

QByteArray JsonOutput(const LiveLocation &place, const LiveUpdate &update)
{
    const LiveForecastSource &forecast = update.forecast();
    const Units units = UnitsOf(forecast);
    const LiveForecastSource::Current &now = forecast.current();

    // A negative weather code is written as null, while "condition" holds whatever WmoCodes::Text
    // returns, even an empty text.
    QJsonObject current{
        {"time", now.time.toString(Qt::ISODate)},
        {"temperature", Number(now.temperature)},
        {"apparent_temperature", Number(now.apparent)},
        {"dew_point", Number(now.dewPoint)},
        {"humidity", Number(now.humidity)},
        {"condition", WmoCodes::Text(now.code)},
        {"weather_code", now.code < 0 ? QJsonValue() : QJsonValue(now.code)},
        {"is_day", now.day},
        {"wind_speed", Number(now.windSpeed)},
        {"wind_gusts", Number(now.windGusts)},
        {"wind_direction", Number(now.windDirection)},
        {"pressure", Number(now.pressure)},
        {"cloud_cover", Number(now.cloudCover)},
        {"precipitation", Number(now.precipitation)},
        {"uv_index", Number(now.uvIndex)},
    };
    QJsonArray days;
    for (const LiveForecastSource::Day &day : forecast.days()) {
        // One object per forecast day; the sun times keep hours and minutes only, and an invalid
        // time becomes null.
        days.append(QJsonObject{
            {"date", day.date.toString(Qt::ISODate)},
            {"high", Number(day.high)},
            {"low", Number(day.low)},
            {"condition", WmoCodes::Text(day.code)},
            {"weather_code", day.code < 0 ? QJsonValue() : QJsonValue(day.code)},
            {"precipitation", Number(day.precipitation)},
            {"precipitation_probability", Number(day.precipitationChance)},
            {"sunrise",
             day.sunrise.isValid() ? QJsonValue(day.sunrise.toString("HH:mm")) : QJsonValue()},
            {"sunset",
             day.sunset.isValid() ? QJsonValue(day.sunset.toString("HH:mm")) : QJsonValue()},
        });
    }
    // Stays null when hasAlerts is false. When it is true the field is an array, empty if the list
    // is empty, so null and [] mean different things.
    QJsonValue alerts;
    if (update.hasAlerts()) {
        QJsonArray list;
        for (const NwsAlerts::Alert &alert : update.alerts().alerts())
            list.append(QJsonObject{{"event", alert.event},
                                    {"severity", alert.severity},
                                    {"urgency", alert.urgency},
                                    {"headline", alert.headline},
                                    {"area", alert.area},
                                    {"onset", alert.onset},
                                    {"expires", alert.expires}});
        alerts = list;
    }
    const QJsonObject document{
        {"place", QJsonObject{{"name", place.name},
                              {"country", place.country},
                              {"latitude", place.latitude},
                              {"longitude", place.longitude}}},
        {"units", QJsonObject{{"temperature", units.temperature},
                              {"wind_speed", units.speed},
                              {"wind_direction", QString(QChar(0xB0))},
                              {"pressure", "hPa"},
                              {"precipitation", units.precipitation},
                              {"humidity", "%"}}},
        {"current", current},
        {"days", days},
        // null when not asked for (outside the US) or not answered.
        {"alerts", alerts},
        {"attribution", Attribution},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

QString TextOutput(const LiveLocation &place, const LiveUpdate &update)
{
    const LiveForecastSource &forecast = update.forecast();
    const Units units = UnitsOf(forecast);
    const LiveForecastSource::Current &now = forecast.current();
    // Inches get two decimals and millimetres one, for daily precipitation only; every other
    // number is rounded to a whole.
    const int decimals = units.precipitation == u"inch" ? 2 : 1;
    QStringList lines;
    lines.append(
        QStringLiteral("%1 (%2)").arg(place.name.isEmpty() ? place.id() : place.name, place.id()));
    // An empty condition text is shown as "-", the same mark Text uses for a missing number.
    QString condition = WmoCodes::Text(now.code);
    lines.append(QStringLiteral("Now (%1): %2, feels like %3, %4; humidity %5, wind %6 from %7, "
                                "pressure %8")
                     .arg(now.time.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                          Text(now.temperature, units.temperature),
                          Text(now.apparent, units.temperature),
                          condition.isEmpty() ? QStringLiteral("-") : condition,
                          Text(now.humidity, QStringLiteral("%")), Text(now.windSpeed, units.speed),
                          Text(now.windDirection, QString(QChar(0xB0))),
                          Text(now.pressure, QStringLiteral("hPa"))));
    lines.append(QStringLiteral("Forecast:"));
    for (const LiveForecastSource::Day &day : forecast.days()) {
        condition = WmoCodes::Text(day.code);
        lines.append(QStringLiteral("  %1  high %2  low %3  %4  precipitation %5 (%6)")
                         .arg(day.date.toString(Qt::ISODate), Text(day.high, units.temperature),
                              Text(day.low, units.temperature),
                              condition.isEmpty() ? QStringLiteral("-") : condition,
                              Text(day.precipitation, units.precipitation, decimals),
                              Text(day.precipitationChance, QStringLiteral("%"))));
    }
    // Places outside the United States were not asked. A US place with no answer says so, an
    // answered empty list gives "none", and otherwise each alert gets one line.
    if (!place.isUnitedStates()) {
        lines.append(QStringLiteral("Alerts: only asked for places in the United States"));
    } else if (!update.hasAlerts()) {
        lines.append(QStringLiteral("Alerts: the alert service did not answer"));
    } else if (update.alerts().alerts().isEmpty()) {
        lines.append(QStringLiteral("Alerts: none"));
    } else {
        lines.append(QStringLiteral("Alerts:"));
        for (const NwsAlerts::Alert &alert : update.alerts().alerts())
            lines.append(QStringLiteral("  %1 (%2) - %3, until %4")
                             .arg(alert.event, alert.severity, alert.area, alert.expires));
    }
    lines.append(Attribution);
    // Lines are joined with line feeds, and the report ends with one.
    return lines.join(u'\n') + u'\n';
}

} // namespace

int WeatherCommand::Run(bool json, QIODevice &out, QIODevice &err)
{
    LiveLocation place;
    // Checks run in order: live source, stored place, then fetch. Nothing reaches out unless all
    // three pass.
    if (!WeatherSource::IsLive()) {
        err.write("--weather reads the live weather services; Weather/Source is \"provider\"\n");
        return ExitFailed;
    }
    if (!LiveLocation::FromSettings(place)) {
        err.write("No weather location is set: choose one with \"Set Location...\" (the "
                  "setting Weather/LocId holds LAT,LON)\n");
        return ExitNoLocation;
    }
    LiveUpdate update;
    // Units follow WeatherSource::Metric. On failure the update's reason goes to err and the exit
    // code is 1.
    if (!update.fetch(place, WeatherSource::Metric())) {
        err.write((update.reason() + u'\n').toUtf8());
        return ExitFailed;
    }
    // The JSON is already UTF-8 bytes; the text report is converted here.
    out.write(json ? JsonOutput(place, update) : TextOutput(place, update).toUtf8());
    return 0;
}
