#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QFile>
#include <QTemporaryDir>

#include "app/clock.h"
#include "weather/weatherfeeds.h"

// The program's weather feeds over a cache that holds the main-feed fixture (Lakeview, OR, with
// an active alert), fetched some minutes before now; gone with the object.
class WeatherFixture
{
public:
    explicit WeatherFixture(int minutesAgo = 10)
    {
        const QString current = m_cache.filePath(QStringLiteral("Current.xml"));
        EXPECT_TRUE(
            QFile::copy(QStringLiteral(TOVALO_FIXTURES_DIR "/weather/current.xml"), current));
        QFile file(current);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(Clock::instance().nowUtc().addSecs(-60 * minutesAgo),
                                     QFileDevice::FileModificationTime));
        file.close();
        WeatherFeeds::setInstanceForTests(std::make_unique<WeatherFeeds>(m_cache.path()));
    }
    ~WeatherFixture() { WeatherFeeds::setInstanceForTests(nullptr); }

private:
    QTemporaryDir m_cache;
};
