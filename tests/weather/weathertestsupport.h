#pragma once

// Shared by the weather record tests: fixture files, and a temporary settings object whose
// feed hosts point at a local HTTP server.

#include <memory>

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "app/appsettings.h"
#include "localhttpserver.h"
#include "weather/connectionstate.h"
#include "weather/httpfetcher.h"

inline QByteArray WeatherFixture(const QString &name)
{
    QFile file(QStringLiteral(TOVALO_FIXTURES_DIR "/weather/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The query of a request target as key/value pairs, in order.
inline QList<std::pair<QString, QString>> QueryItems(const QByteArray &target)
{
    const qsizetype mark = target.indexOf('?');
    if (mark < 0)
        return {};
    return QUrlQuery(QString::fromLatin1(target.mid(mark + 1))).queryItems(QUrl::FullyDecoded);
}

inline QByteArray TargetPath(const QByteArray &target)
{
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? target : target.left(mark);
}

// A temporary folder with its own settings object, installed for the test.
class TemporarySettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        AppSettings::setInstanceForTests(
            std::make_unique<AppSettings>(m_temp.filePath("settings.ini")));
    }
    void TearDown() override { AppSettings::setInstanceForTests(nullptr); }

    QTemporaryDir m_temp;
};

// A temporary folder with a settings object that sends every feed to the local server.
class WeatherServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        ASSERT_TRUE(m_server.isListening());
        AppSettings::setInstanceForTests(
            std::make_unique<AppSettings>(m_temp.filePath("settings.ini")));
        const QString base = m_server.url(QString());
        for (const char *key : {"ProviderHost", "HourlyHost", "AlertHost", "ForecastHost",
                                "GeocodingHost", "AirQualityHost", "AlertApiHost"})
            AppSettings::instance().SetString("Weather", key, base);
        // The designed feeds in US units unless a test asks otherwise (without a stored value
        // the units would follow the test's locale).
        AppSettings::instance().SetString("Weather", "Source", "provider");
        AppSettings::instance().SetString("Weather", "Metric", "0");
        ConnectionState::setOverrideForTests(true);
        HttpFetcher::setDefaultTimeouts(2000, 4000);
    }
    void TearDown() override
    {
        ConnectionState::setOverrideForTests(std::nullopt);
        HttpFetcher::setDefaultTimeouts(HttpFetcher::DefaultConnectTimeoutMs,
                                        HttpFetcher::DefaultTotalTimeoutMs);
        AppSettings::setInstanceForTests(nullptr);
    }

    QString cacheFolder() const { return m_temp.filePath("cache"); }
    QString cacheFile(const QString &name) const { return m_temp.filePath("cache/" + name); }

    QTemporaryDir m_temp;
    LocalHttpServer m_server;
};
