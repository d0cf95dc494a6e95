/*
 * Tests WeatherLinks, which builds provider and custom-button URLs from the Weather settings. The
 * standalone test covers how the kind of location id selects zip-code or world URLs, and how
 * placeholders are expanded and escaped. The fixture tests use TemporarySettingsTest's settings to
 * check the provider site, its display name, and the link buttons.
 */
#include <gtest/gtest.h>

#include "app/appsettings.h"
#include "weather/weatherlinks.h"
#include "weathertestsupport.h"

namespace {

class WeatherLinksTest : public TemporarySettingsTest
{
protected:
    // Writes one key in the Weather group of the temporary settings.
    static void set(const char *key, const char *value)
    {
        AppSettings::instance().SetString("Weather", key, value);
    }
};

TEST(WeatherLinks, ExpandAndProviderPagesByKindOfLocation)
{
    struct Case
    {
        const char *locId;
        const char *expanded, *hourly;
    } cases[] = {
        {"97630", "forecast-15day.asp?zipcode=97630&loc=97630&m=1",
         "https://p.example/forecast-hourly.asp?partner=tovalo&zipCode=97630&metric=1"},
        {"9763", "world-forecast-15day.asp?locCode=9763&loc=9763&m=1",
         "https://p.example/world-forecast-hourly.asp?partner=tovalo&locCode=9763&metric=1"},
        {"9763A", "world-forecast-15day.asp?locCode=9763A&loc=9763A&m=1",
         "https://p.example/world-forecast-hourly.asp?partner=tovalo&locCode=9763A&metric=1"},
        {"LAKE VIEW|OR",
         "world-forecast-15day.asp?locCode=LAKE%20VIEW%7COR&loc=LAKE%20VIEW%7COR&m=1",
         "https://p.example/world-forecast-hourly.asp?partner=tovalo&locCode=LAKE%20VIEW%7COR&"
         "metric=1"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(
            WeatherLinks::Expand("%extforecasturl%?%loccgi%&loc=%loc%&m=%metric%", c.locId, "1"),
            c.expanded)
            << c.locId;
        EXPECT_EQ(WeatherLinks::ProviderHourlyUrl("https://p.example", c.locId, "1"), c.hourly)
            << c.locId;
    }
    EXPECT_EQ(WeatherLinks::ForecastPageUrl("https://p.example", "A B", "0"),
              "https://p.example/world-forecast-15day.asp?partner=tovalo&locCode=A%20B&metric=0");
    // An empty provider site gives an empty URL, not a relative path.
    EXPECT_EQ(WeatherLinks::CurrentPageUrl("", "97630", "0"), "");
}

TEST_F(WeatherLinksTest, ProviderSiteAndName)
{
    EXPECT_EQ(WeatherLinks::ProviderSite(), "");
    EXPECT_EQ(WeatherLinks::ProviderName(), "");
    set("ProviderUrl", " weather.example/ ");
    EXPECT_EQ(WeatherLinks::ProviderSite(), "https://weather.example");
    EXPECT_EQ(WeatherLinks::ProviderName(), "weather.example");
    set("ProviderName", "Example Weather");
    EXPECT_EQ(WeatherLinks::ProviderName(), "Example Weather");
}

TEST_F(WeatherLinksTest, LinkButtons)
{
    set("LocId", "97630");
    set("Metric", "1");
    // Without a provider site the default links have nowhere to go.
    EXPECT_FALSE(WeatherLinks::CustomButton(1).visible());

    set("ProviderUrl", "http://127.0.0.1:8080");
    // With a provider site set, buttons 1 and 2 get default titles and URLs built from LocId and
    // Metric. Button 3 has no default and stays hidden until configured.
    WeatherLinks::Button first = WeatherLinks::CustomButton(1);
    EXPECT_EQ(first.title, "Extended Forecast");
    EXPECT_EQ(first.url, "http://127.0.0.1:8080/forecast-15day.asp?partner=tovalo&traveler=0&"
                         "zipcode=97630&metric=1");
    EXPECT_EQ(WeatherLinks::CustomButton(2).url,
              "http://127.0.0.1:8080/radar-state.asp?partner=tovalo&traveler=0&zipChg=1&"
              "zipcode=97630&metric=1");
    EXPECT_FALSE(WeatherLinks::CustomButton(3).visible());

    set("CustTitle03", "Local News");
    set("CustUrl03", "news.example/%loc%");
    // The custom URL has no scheme, so http is added, and %loc% becomes the location id.
    EXPECT_EQ(WeatherLinks::CustomButton(3).url, "http://news.example/97630");
    EXPECT_TRUE(WeatherLinks::CustomButton(3).visible());

    set("CustTitle01", "-");
    // A title of "-" hides a default button.
    EXPECT_FALSE(WeatherLinks::CustomButton(1).visible());
    set("CustTitle02", "Radar");
    set("CustUrl02", " - ");
    // A URL of "-" with spaces around it hides the button, even when it has a title.
    EXPECT_FALSE(WeatherLinks::CustomButton(2).visible());
}

} // namespace
