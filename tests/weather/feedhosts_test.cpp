/*
 * Checks that FeedHosts takes its base addresses from the Weather section of a settings instance
 * installed for the test. An unset provider host gives an empty URL, while the alert base has a
 * built-in value. A configured host is trimmed, gets https when it has no scheme, and is joined to
 * a path without doubling the slash.
 */
#include <memory>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/appsettings.h"
#include "weather/feedhosts.h"

namespace {

TEST(FeedHosts, BaseAddressesComeFromTheWeatherSection)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    AppSettings::setInstanceForTests(std::make_unique<AppSettings>(temp.filePath("settings.ini")));

    // No provider host configured: no URL, so no request is made.
    EXPECT_EQ(FeedHosts::Url(FeedHosts::Provider, "/widget/tovalo/weather-data.asp"), "");
    EXPECT_EQ(FeedHosts::Base(FeedHosts::Alert), "https://alerts.weather.gov");

    AppSettings::instance().SetString("Weather", "ProviderHost", "http://127.0.0.1:8080/");
    AppSettings::instance().SetString("Weather", "HourlyHost", " forecasts.example.invalid ");
    EXPECT_EQ(FeedHosts::Url(FeedHosts::Provider, "/widget/tovalo/weather-data.asp"),
              "http://127.0.0.1:8080/widget/tovalo/weather-data.asp");
    EXPECT_EQ(FeedHosts::Base(FeedHosts::Hourly), "https://forecasts.example.invalid");

    // Removes the test instance so later tests do not read this temporary settings file.
    AppSettings::setInstanceForTests(nullptr);
}

} // namespace
