// The local weather service: serves the weather fixtures on 127.0.0.1 under the request paths of
// the real services, so that anyone can run the program with weather. The main feed is observed
// within the last quarter hour with its forecast starting today, and the hourly forecast starts at
// the current hour; everything else is sent as it lies.
//
//   tovalo-weatherservice [--port 8080] [--fixtures DIR] [--settings FILE]
//                                         serve until interrupted; FILE points at the service
//   tovalo-weatherservice --self-test     fetch through the feeds and check

#include <csignal>
#include <cstdio>
#include <memory>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrlQuery>

#include "app/appsettings.h"
#include "app/settingsfile.h"
#include "localhttpserver.h"
#include "weather/forecastdata.h"
#include "weather/hourlydata.h"
#include "weather/livegeocoding.h"
#include "weather/liveupdate.h"
#include "weather/weatherdata.h"
#include "weather/weathersource.h"

namespace {

// Settings taken from the command line; the fixture folder defaults to the weather folder under
// the build-defined TOVALO_FIXTURES_DIR, and valid turns false on any argument that cannot be
// used.
struct Options
{
    quint16 port = 8080;
    QString fixtures = QStringLiteral(TOVALO_FIXTURES_DIR "/weather");
    QString settings;
    bool selfTest = false;
    bool noLocation = false;
    bool valid = true;
};

// Argument 0, the program name, is skipped. A flag that takes a value consumes the next argument.
// If it is last with nothing after it, it falls through to the final branch and makes the options
// invalid, as does any unknown argument. A repeated flag keeps its last value, and --no-location
// is accepted whether or not --settings is given.
Options ReadOptions(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == u"--self-test") {
            options.selfTest = true;
        } else if (argument == u"--no-location") {
            options.noLocation = true;
        } else if (argument == u"--port" && i + 1 < arguments.size()) {
            bool ok = false;
            // toUShort fails on text that is not a number or is above 65535, and port 0 is refused
            // too; for example "--port 70000" leaves valid false. Once valid is false, a later
            // good port cannot reset it.
            options.port = arguments.at(++i).toUShort(&ok);
            options.valid = options.valid && ok && options.port != 0;
        } else if (argument == u"--fixtures" && i + 1 < arguments.size()) {
            options.fixtures = arguments.at(++i);
        } else if (argument == u"--settings" && i + 1 < arguments.size()) {
            options.settings = arguments.at(++i);
        } else {
            options.valid = false;
        }
    }
    return options;
}

// A missing or unreadable fixture gives an empty array, which Json and Xml answer with status 404
// instead of an empty 200.
QByteArray Fixture(const QString &folder, const char *name)
{
    QFile file(folder + u'/' + QLatin1StringView(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The forecast days dated today, tomorrow and so on, in the order they stand.
QByteArray DatedForToday(QByteArray feed, const QDate &today)
{
    // Each obsdate element, in document order, gets today plus its position in days, so the third
    // one becomes today plus two. Text between the matches is copied unchanged.
    static const QRegularExpression obsdate(QStringLiteral("<obsdate>[^<]*</obsdate>"));
    QString text = QString::fromUtf8(feed);
    QString out;
    qsizetype from = 0;
    int day = 0;
    for (const QRegularExpressionMatch &match : obsdate.globalMatch(text)) {
        out += QStringView(text).mid(from, match.capturedStart() - from);
        out += QStringLiteral("<obsdate>") +
               today.addDays(day++).toString(QStringLiteral("M/d/yyyy")) +
               QStringLiteral("</obsdate>");
        from = match.capturedEnd();
    }
    // The text after the last obsdate, or the whole feed when there is none, is appended
    // unchanged.
    out += QStringView(text).mid(from);
    return out.toUtf8();
}

// The observation made at the last quarter hour of the location's clock, so that the data look
// as fresh as they are.
QByteArray ObservedNow(const QByteArray &feed, const QDateTime &nowUtc)
{
    // The location's offset is the timeZone value in hours, which may be fractional (5.5 gives 330
    // minutes), plus 60 minutes when obsDaylight is a nonzero number. Without a timeZone element
    // the feed is returned as is. A missing obsDaylight reads as 0, so no hour is added.
    static const QRegularExpression zone(QStringLiteral("<timeZone>([^<]*)</timeZone>"));
    static const QRegularExpression daylight(QStringLiteral("<obsDaylight>([^<]*)</obsDaylight>"));
    QString text = QString::fromUtf8(feed);
    const QRegularExpressionMatch zoneMatch = zone.match(text);
    if (!zoneMatch.hasMatch())
        return feed;
    const QRegularExpressionMatch daylightMatch = daylight.match(text);
    const int offsetMinutes = qRound(zoneMatch.captured(1).trimmed().toDouble() * 60) +
                              (daylightMatch.captured(1).trimmed().toInt() != 0 ? 60 : 0);
    // Only the clock time is used; the date is set separately by DatedForToday. Example: 14:37 UTC
    // with timeZone -5 and obsDaylight 1 gives an offset of -240 minutes, so the local time is
    // 10:37.
    const QTime local = nowUtc.addSecs(offsetMinutes * 60).time();
    // Integer division rounds the minute down to the quarter, so 37 becomes 30. The result appears
    // as "10:30" in every time element and as "10:30 AM" in every observationtime element.
    const QTime observed(local.hour(), local.minute() / 15 * 15);
    text.replace(QRegularExpression(QStringLiteral("<time>[^<]*</time>")),
                 QStringLiteral("<time>") + observed.toString(QStringLiteral("HH:mm")) +
                     QStringLiteral("</time>"));
    text.replace(QRegularExpression(QStringLiteral("<observationtime>[^<]*</observationtime>")),
                 QStringLiteral("<observationtime>") +
                     observed.toString(QStringLiteral("h:mm AP")) +
                     QStringLiteral("</observationtime>"));
    return text.toUtf8();
}

// Every start time moved by the same whole hours, so that the first is the current hour; each
// keeps its offset from UTC.
QByteArray StartingThisHour(const QByteArray &forecast, const QDateTime &nowUtc)
{
    // The shift is measured from the first start-valid-time only, and every entry then moves by
    // it, so the spacing between entries is kept.
    static const QRegularExpression start(
        QStringLiteral("<start-valid-time>([^<]*)</start-valid-time>"));
    const QString text = QString::fromUtf8(forecast);
    const QRegularExpressionMatch first = start.match(text);
    if (!first.hasMatch())
        return forecast;
    const QDateTime firstTime = QDateTime::fromString(first.captured(1).trimmed(), Qt::ISODate);
    QDateTime hour = nowUtc;
    // Minutes and seconds are dropped from the current UTC time, which keeps its date.
    hour.setTime(QTime(nowUtc.time().hour(), 0));
    // Integer division truncates toward zero, so whole hours remain. If the first start lies 50
    // hours 20 minutes before the current hour, the shift is 180000 seconds. A negative gap also
    // loses its part hour.
    const qint64 shift = (hour.toSecsSinceEpoch() - firstTime.toSecsSinceEpoch()) / 3600 * 3600;

    QString out;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : start.globalMatch(text)) {
        const QDateTime time = QDateTime::fromString(match.captured(1).trimmed(), Qt::ISODate);
        out += QStringView(text).mid(from, match.capturedStart() - from);
        // Converting back to the entry's own offset keeps its written suffix, such as -05:00, so
        // only the clock values in the text change.
        const QDateTime moved = time.addSecs(shift).toOffsetFromUtc(time.offsetFromUtc());
        out += QStringLiteral("<start-valid-time>") + moved.toString(Qt::ISODate) +
               QStringLiteral("</start-valid-time>");
        from = match.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out.toUtf8();
}

// The live forecast moved by whole days so that its first day is the location's today, observed
// at the last quarter hour of the location's clock.
QByteArray LiveDatedForToday(const QByteArray &answer, const QDateTime &nowUtc)
{
    // utc_offset_seconds reads as 0 when it is missing. If the first daily time is missing or is
    // not a date, the answer goes out unchanged.
    QJsonObject root = QJsonDocument::fromJson(answer).object();
    const int offset = root.value(QStringLiteral("utc_offset_seconds")).toInt();
    const QDateTime local = nowUtc.addSecs(offset);
    QJsonObject daily = root.value(QStringLiteral("daily")).toObject();
    const QDate first = QDate::fromString(
        daily.value(QStringLiteral("time")).toArray().at(0).toString(), Qt::ISODate);
    if (!first.isValid())
        return answer;
    // The shift is in whole days and can be negative, when the fixture's first day lies after the
    // location's today.
    const qint64 shift = first.daysTo(local.date());
    // Only the first ten characters are read as a date. A value with a time after it keeps that
    // tail, such as "T06:12", and only the date part moves. Values whose start is not a date are
    // returned as they are.
    const auto moved = [shift](const QJsonValue &value) {
        const QString text = value.toString();
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        return date.isValid() ? QJsonValue(date.addDays(shift).toString(Qt::ISODate) + text.mid(10))
                              : value;
    };
    // QJsonObject::value returns a copy, so the edited array has to be inserted again. For the
    // same reason daily, hourly and current are each written back into root below.
    const auto moveAll = [&moved](QJsonObject &block, const char *key) {
        QJsonArray values = block.value(QLatin1StringView(key)).toArray();
        for (qsizetype i = 0; i < values.size(); ++i)
            values[i] = moved(values.at(i));
        block.insert(QLatin1StringView(key), values);
    };
    for (const char *key : {"time", "sunrise", "sunset"})
        moveAll(daily, key);
    root.insert(QStringLiteral("daily"), daily);
    QJsonObject hourly = root.value(QStringLiteral("hourly")).toObject();
    moveAll(hourly, "time");
    root.insert(QStringLiteral("hourly"), hourly);
    QJsonObject current = root.value(QStringLiteral("current")).toObject();
    // The current time gets the location's date and the quarter hour rounded down, written without
    // seconds.
    const QDateTime observed(local.date(),
                             QTime(local.time().hour(), local.time().minute() / 15 * 15));
    current.insert(QStringLiteral("time"), observed.toString(QStringLiteral("yyyy-MM-ddTHH:mm")));
    root.insert(QStringLiteral("current"), current);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// The places of the search fixture whose name begins with the query's first word.
QByteArray Places(const QByteArray &answer, const QString &query)
{
    // The search word is the first piece of the query split at spaces and commas, so "Lakeview,
    // Oregon" gives "Lakeview". Place names lose their spaces before comparing, so "Lake" also
    // matches "Lake View".
    QJsonObject root = QJsonDocument::fromJson(answer).object();
    const QString word =
        query.section(QRegularExpression(QStringLiteral("[ ,]+")), 0, 0, QString::SectionSkipEmpty)
            .remove(u' ');
    QJsonArray found;
    for (const QJsonValue &place : root.value(QStringLiteral("results")).toArray()) {
        const QString name = place.toObject().value(QStringLiteral("name")).toString().remove(u' ');
        // A word shorter than two characters matches no place.
        if (word.size() >= 2 && name.startsWith(word, Qt::CaseInsensitive))
            found.append(place);
    }
    // When nothing matches, the results key is removed completely rather than left as an empty
    // array.
    root.remove(QStringLiteral("results"));
    if (!found.isEmpty())
        root.insert(QStringLiteral("results"), found);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// An empty body, from a missing fixture, is answered with 404 and no content.
LocalHttpServer::Route Json(const QByteArray &body)
{
    LocalHttpServer::Route route;
    route.body = body;
    route.status = body.isEmpty() ? 404 : 200;
    route.contentType = "application/json";
    return route;
}

// The raw request target is split at its first '?'. A target without a query, or a query without
// the key, gives an empty string. Values come back percent-decoded.
QString QueryValue(const LocalHttpServer::Request &request, const QString &key)
{
    const qsizetype mark = request.target.indexOf('?');
    if (mark < 0)
        return {};
    return QUrlQuery(QString::fromLatin1(request.target.mid(mark + 1)))
        .queryItemValue(key, QUrl::FullyDecoded);
}

// Same as Json, except that contentType keeps the Route default.
LocalHttpServer::Route Xml(const QByteArray &body)
{
    LocalHttpServer::Route route;
    route.body = body;
    route.status = body.isEmpty() ? 404 : 200;
    return route;
}

// The provider's public web site: a plain page for every address the link buttons open.
LocalHttpServer::Route SitePage(const LocalHttpServer::Request &request)
{
    LocalHttpServer::Route route;
    route.contentType = "text/html; charset=utf-8";
    route.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Local weather "
                 "service</title></head><body style=\"font-family: sans-serif\"><h1>Local weather "
                 "service</h1><p>This page stands in for the weather provider's web site.</p>"
                 "<p>Requested: <code>" +
                 QString::fromLatin1(request.target).toHtmlEscaped().toUtf8() +
                 "</code></p></body></html>";
    return route;
}

// Each fixture is read once, here, and captured by value in its handler, so a changed fixture file
// takes effect only after a restart. Per request, only dates and times are rewritten.
void Install(LocalHttpServer &server, const QString &fixtures)
{
    const QByteArray main = Fixture(fixtures, "current.xml");
    const QByteArray failure = Fixture(fixtures, "failure.xml");
    const QByteArray hourly = Fixture(fixtures, "hourly.xml");
    server.setHandler(WeatherData::RequestPath, [=](const LocalHttpServer::Request &request) {
        // The location "error" shows how a provider's error document is handled.
        if (QueryValue(request, QStringLiteral("location")) == u"error")
            return Xml(failure);
        // The dates follow the machine's local calendar, while the observation time follows the
        // zone written in the feed.
        return Xml(ObservedNow(DatedForToday(main, QDate::currentDate()),
                               QDateTime::currentDateTimeUtc()));
    });
    server.setHandler(HourlyData::RequestPath, [=](const LocalHttpServer::Request &) {
        return Xml(StartingThisHour(hourly, QDateTime::currentDateTimeUtc()));
    });
    // This and the city-find fixture go out exactly as read, with no date rewriting.
    server.serve("/alerts/wwarssget.php", Fixture(fixtures, "severe.xml"));

    // The live services: forecast in the units asked for, air quality and pollen (the European
    // answer east of the Atlantic), alerts for the point, and the place search.
    const QByteArray fahrenheit = Fixture(fixtures, "openmeteo-forecast-fahrenheit.json");
    const QByteArray celsius = Fixture(fixtures, "openmeteo-forecast-celsius.json");
    server.setHandler(LiveForecastSource::RequestPath,
                      [=](const LocalHttpServer::Request &request) {
                          // Only the exact value "fahrenheit" selects the Fahrenheit fixture; no
                          // value or any other value gets Celsius.
                          const bool us = QueryValue(request, QStringLiteral("temperature_unit")) ==
                                          u"fahrenheit";
                          return Json(LiveDatedForToday(us ? fahrenheit : celsius,
                                                        QDateTime::currentDateTimeUtc()));
                      });
    const QByteArray airEurope = Fixture(fixtures, "openmeteo-air-quality.json");
    const QByteArray airUs = Fixture(fixtures, "openmeteo-air-quality-us.json");
    server.setHandler(LiveAirQuality::RequestPath, [=](const LocalHttpServer::Request &request) {
        // A longitude below -30 gets the US answer. A missing longitude reads as 0 and so gets the
        // European answer.
        const bool west = QueryValue(request, QStringLiteral("longitude")).toDouble() < -30;
        return Json(west ? airUs : airEurope);
    });
    const QByteArray alerts = Fixture(fixtures, "nws-alerts.json");
    server.setHandler(NwsAlerts::RequestPath,
                      [=](const LocalHttpServer::Request &) { return Json(alerts); });
    const QByteArray places = Fixture(fixtures, "openmeteo-search.json");
    server.setHandler(LiveGeocoding::RequestPath, [=](const LocalHttpServer::Request &request) {
        return Json(Places(places, QueryValue(request, QStringLiteral("name"))));
    });
    server.serve("/widget/tovalo/city-find.asp", Fixture(fixtures, "location.xml"));
    // Every one of these site addresses is answered by the same plain page.
    for (const char *page :
         {"/", "/world-index-forecast.asp", "/world-forecast-15day.asp", "/forecast-15day.asp",
          "/forecast-hourly.asp", "/world-forecast-hourly.asp", "/radar-state.asp"})
        server.setHandler(page, SitePage);
}

// DemoLocation is the location id used with the provider feeds. LiveDemoLocation is latitude and
// longitude text that LiveLocation::Parse reads in SelfTest.
const char *const DemoLocation = "97630";
const char *const LiveDemoLocation = "42.1888,-120.3458";
const char *const LiveDemoName = "Lakeview, Oregon, US";
const char *const ServiceName = "Local weather service";

// Points a settings file at the service, keeping everything else in it.
const char *const ServiceHostKeys[] = {"ProviderHost", "HourlyHost",    "AlertHost",
                                       "ForecastHost", "GeocodingHost", "AirQualityHost",
                                       "AlertApiHost"};

// The parent folder is created first, and an existing file is loaded so that its other keys
// survive the save. Every host key points at base. ProviderUrl and ProviderName are set only when
// Source names the provider. A file without Source counts as live and gets the live demo place
// with its name and country. A failure at mkpath, Load or Save returns false.
bool WriteSettings(const QString &path, const QString &base, bool noLocation)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    SettingsFile file;
    if (QFileInfo::exists(path) && !file.Load(path, false))
        return false;
    const QString section = QStringLiteral("Weather");
    for (const char *key : ServiceHostKeys)
        file.Set(section, QLatin1StringView(key), base);
    const bool provider = file.GetString(section, QStringLiteral("Source")).trimmed() ==
                          QLatin1StringView(WeatherSource::ProviderName);
    if (provider) {
        file.Set(section, QStringLiteral("ProviderUrl"), base);
        file.Set(section, QStringLiteral("ProviderName"), QLatin1StringView(ServiceName));
    }
    // A place chosen in an earlier trial stays; noLocation leaves the choice to the first start.
    if (file.GetString(section, QStringLiteral("LocId")).isEmpty() && !noLocation) {
        file.Set(section, QStringLiteral("LocId"),
                 QLatin1StringView(provider ? DemoLocation : LiveDemoLocation));
        if (!provider) {
            file.Set(section, QStringLiteral("LocName"), QLatin1StringView(LiveDemoName));
            file.Set(section, QStringLiteral("LocCountry"), QStringLiteral("US"));
        }
    }
    return file.Save(path);
}

// One update through the program's own feeds, as the update cycle makes it.
int SelfTest(const QString &fixtures)
{
    // The temporary folder holds the settings and caches for the whole test and is deleted when it
    // goes out of scope.
    LocalHttpServer server;
    if (!server.isListening())
        return 1;
    Install(server, fixtures);
    QTemporaryDir temp;
    AppSettings::setInstanceForTests(std::make_unique<AppSettings>(temp.filePath("settings.ini")));
    // The first block points only the three provider hosts at the service.
    for (const char *key : {"ProviderHost", "HourlyHost", "AlertHost"})
        AppSettings::instance().SetString(QStringLiteral("Weather"), QLatin1StringView(key),
                                          server.url({}));
    int failures = 0;
    const auto check = [&](bool ok, const char *what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
        failures += ok ? 0 : 1;
    };
    {
        // The three readers share one cache folder and are scoped so that they are gone before the
        // live checks start.
        WeatherData weather(temp.filePath("cache"));
        ForecastData forecast(temp.filePath("cache"));
        HourlyData hourly(&weather, temp.filePath("cache"));
        check(weather.fetchMain(QStringLiteral("97630"), false), "main feed fetched");
        check(!weather.alertTitle().isEmpty(), "an alert is active");
        check(forecast.loadText(weather.textCopy()) && forecast.hasDay(0) && forecast.hasDay(4),
              "the forecast covers today and four more days");
        check(hourly.fetchHourly(weather.latitude(), weather.longitude(), false),
              "hourly forecast fetched");
        int hour = -1;
        // The check passes only if StartingThisHour moved the hourly feed so that it covers the
        // coming hour.
        check(!hourly.hourLabel(QDateTime::currentDateTime().addSecs(3600), hour).isEmpty(),
              "the hourly forecast covers the next hour");
        // The location "error" makes the service answer with the failure fixture, and fetchMain
        // has to refuse it.
        check(!weather.fetchMain(QStringLiteral("error"), false), "a provider error is refused");
    }
    {
        // The live services need every host key pointed at the service, not just the three
        // provider hosts.
        for (const char *key : ServiceHostKeys)
            AppSettings::instance().SetString(QStringLiteral("Weather"), QLatin1StringView(key),
                                              server.url({}));
        LiveLocation place;
        LiveLocation::Parse(QLatin1StringView(LiveDemoLocation), place);
        place.name = QLatin1StringView(LiveDemoName);
        place.country = QStringLiteral("US");
        LiveUpdate live;
        // Ten days, and a current time dated on the first day, both depend on LiveDatedForToday
        // shifting the fixture to the location's today.
        check(live.fetch(place, false) && live.forecast().days().size() == 10 &&
                  live.forecast().current().time.date() == live.forecast().days().first().date,
              "live forecast fetched, ten days from the location's today");
        check(live.hasAirQuality() && live.hasAlerts() && live.alerts().alerts().size() == 3,
              "live air quality and three alerts fetched");
        WeatherData weather(temp.filePath("live"));
        HourlyData hourly(&weather, temp.filePath("live"));
        // A separate "live" cache keeps these readers apart from the provider checks above.
        check(weather.loadText(live.forecast().mainFeed(place, &live.airQuality(), 3, {})) &&
                  hourly.loadText(live.forecast().hourlyFeed()) && !hourly.layouts().isEmpty(),
              "the live answers translate into the feeds' documents");
    }
    {
        const QString path = temp.filePath("demo/settings.ini");
        SettingsFile file;
        // A new file has no Source, so WriteSettings must choose the live demo location.
        check(WriteSettings(path, server.url({}), false) && file.Load(path, false) &&
                  file.GetString(QStringLiteral("Weather"), QStringLiteral("ProviderHost")) ==
                      server.url({}) &&
                  file.GetString(QStringLiteral("Weather"), QStringLiteral("LocId")) ==
                      QLatin1StringView(LiveDemoLocation),
              "a settings file is pointed at the service");
    }
    // The global settings instance is cleared before the temporary folder holding its file is
    // deleted.
    AppSettings::setInstanceForTests(nullptr);
    return failures == 0 ? 0 : 1;
}

// The mask is set before the server exists, so any thread started later inherits it. SIGINT and
// SIGTERM then stay pending for sigwait below instead of ending the process, and this thread waits
// there without running an event loop.
int Serve(const Options &options)
{
    // Interrupts are taken in turn below, so the server stops cleanly.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    // Failing to listen, for example on a port already in use, ends the program with status 1.
    LocalHttpServer server(options.port);
    if (!server.isListening()) {
        std::fprintf(stderr, "Cannot listen on 127.0.0.1:%u\n", unsigned(options.port));
        return 1;
    }
    Install(server, options.fixtures);
    const QByteArray base = server.url({}).toUtf8();
    std::printf("Local weather service on %s (fixtures in %s)\n", base.constData(),
                qPrintable(options.fixtures));
    // Without --settings the keys are only printed for the user to enter by hand; with it they are
    // written into the file, and a failed write exits with 1.
    if (options.settings.isEmpty()) {
        std::printf("Set these keys in section [Weather] of the settings file (or start the "
                    "service with --settings FILE):\n"
                    "ForecastHost = %s\nGeocodingHost = %s\nAirQualityHost = %s\n"
                    "AlertApiHost = %s\nLocId = %s\nLocName = %s\nLocCountry = US\n"
                    "For the designed provider feeds (Source = provider) also:\n"
                    "ProviderHost = %s\nHourlyHost = %s\nAlertHost = %s\nProviderUrl = %s\n"
                    "ProviderName = %s\nLocId = %s\n",
                    base.constData(), base.constData(), base.constData(), base.constData(),
                    LiveDemoLocation, LiveDemoName, base.constData(), base.constData(),
                    base.constData(), base.constData(), ServiceName, DemoLocation);
    } else if (WriteSettings(options.settings, server.url({}), options.noLocation)) {
        std::printf("Settings written to %s; start the program with: tovalo -ini %s\n",
                    qPrintable(options.settings), qPrintable(options.settings));
    } else {
        std::fprintf(stderr, "Cannot write the settings file %s\n", qPrintable(options.settings));
        return 1;
    }
    std::printf("Interrupt (Ctrl+C) to stop.\n");
    std::fflush(stdout);
    int signal = 0;
    // sigwait returns on the first SIGINT or SIGTERM. Returning normally lets the server's
    // destructor run.
    sigwait(&stop, &signal);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Invalid options print the usage and exit with 2. --self-test uses the fixture folder too and
    // ignores the port and settings.
    const Options options = ReadOptions(app.arguments());
    if (!options.valid) {
        std::fprintf(stderr,
                     "Usage: tovalo-weatherservice [--port N] [--fixtures DIR] [--settings FILE "
                     "[--no-location]] | "
                     "--self-test\n");
        return 2;
    }
    return options.selfTest ? SelfTest(options.fixtures) : Serve(options);
}
