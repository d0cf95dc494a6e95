#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/appconstants.h"
#include "app/appsettings.h"
#include "app/datafolder.h"
#include "app/notifications.h"
#include "fixedclock.h"
#include "recordingshell.h"
#include "screenshot.h"
#include "ui/localfileguard.h"
#include "ui/viewweather.h"
#include "ui/weatherbrowser.h"
#include "ui/weatherpagehtml.h"
#include "uitestdatabase.h"
#include "weatherfixture.h"

namespace {

class ViewWeatherTest : public ::testing::Test
{
protected:
    static AppSettings &Settings() { return AppSettings::instance(); }

    static QString PageText(const char *name)
    {
        QFile page(QDir(DataFolder::CacheFolder()).filePath(QString::fromLatin1(name)));
        return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
    }

    FixedClock m_clock{FixedClock::local(2024, 6, 1, 11, 0)};
    UiTestDatabase m_database;
    WeatherFixture m_weather;
    RecordingShell m_shell;
};

TEST_F(ViewWeatherTest, TheHtmlViewStartsOnFirstUseWithoutScripts)
{
    Settings().SetString("Weather", "LocId", "97630");
    ViewWeather view;
    EXPECT_EQ(view.browser(), nullptr);
    view.resize(800, 600);
    view.showPage(ViewWeather::CurrentPage);
    ASSERT_NE(view.browser(), nullptr);
    // Rich text runs nothing, and a link never takes the view away from the page.
    EXPECT_FALSE(view.browser()->openLinks());
    EXPECT_FALSE(view.browser()->openExternalLinks());

    // The page is written to the cache folder from the current weather and shown from there.
    EXPECT_TRUE(view.lastUrl().isLocalFile());
    EXPECT_EQ(view.lastUrl().fileName(), u"current.html");
    EXPECT_TRUE(PageText("current.html").contains(u"Lakeview"));
    EXPECT_TRUE(view.button(ViewWeather::CurrentPage)->isChecked());
    EXPECT_TRUE(view.browser()->toPlainText().contains(u"Lakeview"));
    view.show();
    SaveScreenshot(&view, QStringLiteral("viewweather-current"));

    // Asking for the page shown builds nothing; new weather builds it again.
    QFile::remove(QDir(DataFolder::CacheFolder()).filePath(QStringLiteral("current.html")));
    view.showPage(ViewWeather::CurrentPage);
    EXPECT_TRUE(PageText("current.html").isEmpty());
    view.WeatherUpdated(1);
    EXPECT_TRUE(PageText("current.html").isEmpty());
    view.WeatherUpdated(0);
    EXPECT_FALSE(PageText("current.html").isEmpty());
}

// Without a place the pages would be labels without values: the view says how to choose one,
// and shows the weather once a place is set and its weather has come.
TEST_F(ViewWeatherTest, WithoutALocationTheViewSaysHowToChooseOne)
{
    Settings().SetString("Weather", "LocId", "");
    ViewWeather view;
    view.resize(800, 600);
    view.show();
    auto *hint = view.findChild<QWidget *>(QStringLiteral("noLocationHint"));
    ASSERT_TRUE(hint);
    view.setHourlyQuestion([](QWidget *) { return ViewWeather::HourlyAnswer{}; });
    for (const int page :
         {ViewWeather::HourlyPage, ViewWeather::ForecastPage, ViewWeather::CurrentPage}) {
        view.showPage(page);
        EXPECT_TRUE(hint->isVisible()) << page;
        EXPECT_TRUE(view.button(page)->isChecked()) << page;
    }
    SaveScreenshot(&view, QStringLiteral("viewweather-no-location"));
    EXPECT_EQ(view.browser(), nullptr);
    EXPECT_TRUE(PageText("current.html").isEmpty());
    EXPECT_TRUE(view.findChild<QLabel *>(QStringLiteral("noLocationText"))
                    ->text()
                    .contains(u"\"Set Location...\""));

    // Its button runs the program's "Set Location..." command.
    QSignalSpy commands(&Notifications::instance(), &Notifications::commandPosted);
    view.findChild<QPushButton *>(QStringLiteral("setLocationButton"))->click();
    QCoreApplication::sendPostedEvents(&Notifications::instance());
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.at(0).at(0).toInt(), int(CommandId::SetLocation));

    // A place chosen, its weather in: the page asked for is built and shown.
    Settings().SetString("Weather", "LocId", "97630");
    view.WeatherUpdated(0);
    ASSERT_NE(view.browser(), nullptr);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(view.lastUrl().fileName(), u"current.html");
    EXPECT_TRUE(PageText("current.html").contains(u"Lakeview"));
}

TEST_F(ViewWeatherTest, LinkButtonsNeedATitleAndAnAddress)
{
    Settings().SetString("Weather", "CustTitle01", "-");
    Settings().SetString("Weather", "CustUrl01", "example.org/a");
    Settings().SetString("Weather", "CustTitle02", "Radar");
    Settings().SetString("Weather", "CustUrl02", "-");
    Settings().SetString("Weather", "CustTitle03", "Tides");
    Settings().SetString("Weather", "CustUrl03", "tides.example.org/%loc%");
    Settings().SetString("Weather", "LocId", "97630");
    ViewWeather view;
    EXPECT_TRUE(view.button(3)->isHidden());
    EXPECT_TRUE(view.button(4)->isHidden());
    EXPECT_FALSE(view.button(5)->isHidden());
    EXPECT_EQ(view.button(5)->text(), u"Tides");

    view.button(5)->click();
    EXPECT_EQ(view.lastUrl(), QUrl(QStringLiteral("http://tides.example.org/97630")));

    // The link opens in the user's browser at every click, and the view says so; new weather
    // does not open it again.
    const auto opened = [this] {
        QStringList targets;
        for (const RecordingShell::Call &call : m_shell.calls())
            targets.append(call.target);
        return targets;
    };
    EXPECT_EQ(opened(), QStringList{"http://tides.example.org/97630"});
    EXPECT_TRUE(view.browser()->toPlainText().contains(u"Tides"));
    EXPECT_TRUE(view.button(5)->isChecked());
    view.WeatherUpdated(0);
    EXPECT_EQ(opened().size(), 1);
    view.button(5)->click();
    EXPECT_EQ(opened().size(), 2);
}

TEST_F(ViewWeatherTest, HourlyWithoutDataAsksAndFollowsTheAnswer)
{
    Settings().SetString("Weather", "ProviderUrl", "https://provider.example");
    Settings().SetString("Weather", "LocId", "97630");
    ViewWeather view;
    int asked = 0;
    ViewWeather::HourlyAnswer answer{3, false};
    view.setHourlyQuestion([&](QWidget *) {
        ++asked;
        return answer;
    });

    // "Disable hourly forecast", not remembered: our page, its table replaced by the link.
    view.showPage(ViewWeather::HourlyPage);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(view.lastUrl().fileName(), u"hourly.html");
    EXPECT_TRUE(
        PageText("hourly.html").contains(u">Display hourly forecast from Weather Provider</a>"));
    EXPECT_EQ(Settings().GetInt("Weather", "HourlyAction"), 0);

    // "Always the provider's", remembered: their page, and no question next time.
    answer = {2, true};
    view.WeatherUpdated(0);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(view.lastUrl().host(), u"provider.example");
    EXPECT_EQ(view.lastUrl().path(), u"/forecast-hourly.asp");
    EXPECT_EQ(Settings().GetInt("Weather", "HourlyAction"), 2);
    view.WeatherUpdated(0);
    EXPECT_EQ(asked, 2);
    // Their page opens in the user's browser when asked for, not at every new weather.
    EXPECT_TRUE(m_shell.calls().isEmpty());
    view.showPage(ViewWeather::CurrentPage);
    view.showPage(ViewWeather::HourlyPage);
    ASSERT_EQ(m_shell.calls().size(), 1);
    EXPECT_EQ(QUrl(m_shell.calls().at(0).target).host(), u"provider.example");

    // Cancel asks again next time and shows our page.
    Settings().SetInt("Weather", "HourlyAction", 0);
    answer = {0, false};
    view.WeatherUpdated(0);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(view.lastUrl().fileName(), u"hourly.html");
}

// Pictures come only from the allowed folders, and nothing else from anywhere: a refused or
// missing one is blank; links go to the user's browser and never take the view along.
TEST(WeatherBrowser, LoadsPicturesOnlyFromItsFoldersAndOpensWebLinksOutside)
{
    RecordingShell shell;
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("Images"));
    QDir(root.path()).mkpath(QStringLiteral("private"));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(root.filePath(QStringLiteral("Images/a.png"))));
    ASSERT_TRUE(red.save(root.filePath(QStringLiteral("private/b.png"))));
    WeatherBrowser browser({root.filePath(QStringLiteral("Images"))});
    const QUrl page = QUrl::fromLocalFile(root.filePath(QStringLiteral("Images/page.html")));
    browser.showHtml(QStringLiteral("<p>x</p>"), page);

    const struct
    {
        QUrl url;
        bool shown;
    } pictures[] = {
        {QUrl::fromLocalFile(root.filePath(QStringLiteral("Images/a.png"))), true},
        {QUrl(QStringLiteral("a.png")), true}, // beside the page
        {QUrl::fromLocalFile(root.filePath(QStringLiteral("private/b.png"))), false},
        {QUrl(QStringLiteral("../private/b.png")), false},
        {QUrl::fromLocalFile(root.filePath(QStringLiteral("Images/none.png"))), false},
        {QUrl(QStringLiteral("https://example.org/a.png")), false},
    };
    for (const auto &p : pictures) {
        const QImage image =
            browser.loadResource(QTextDocument::ImageResource, p.url).value<QImage>();
        ASSERT_FALSE(image.isNull()) << p.url.toString().toStdString();
        EXPECT_EQ(image.size() == QSize(8, 8), p.shown) << p.url.toString().toStdString();
        if (!p.shown) {
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << p.url.toString().toStdString();
        }
    }
    // Style sheets and other documents are never read.
    EXPECT_FALSE(
        browser.loadResource(QTextDocument::StyleSheetResource, pictures[0].url).isValid());

    emit browser.anchorClicked(QUrl(QStringLiteral("https://open-meteo.com/")));
    emit browser.anchorClicked(QUrl::fromLocalFile(root.filePath(QStringLiteral("private/b.png"))));
    emit browser.anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
    ASSERT_EQ(shell.calls().size(), 1);
    EXPECT_EQ(shell.calls().at(0).target, u"https://open-meteo.com/");
    EXPECT_EQ(browser.pageHtml(), u"<p>x</p>");
}

TEST(LocalFileGuard, LetsPagesLoadOnlyFilesOfTheGivenFolders)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("Images/Weather"));
    QDir(root.path()).mkpath(QStringLiteral("cache"));
    QDir(root.path()).mkpath(QStringLiteral("private"));
    const LocalFileGuard guard(
        {root.filePath(QStringLiteral("Images")), root.filePath(QStringLiteral("cache"))});
    const auto file = [&root](const char *path) {
        return QUrl::fromLocalFile(root.filePath(QString::fromLatin1(path)));
    };
    EXPECT_TRUE(guard.Allows(file("Images/Weather/03.png")));
    EXPECT_TRUE(guard.Allows(file("cache/current.html")));
    EXPECT_FALSE(guard.Allows(file("private/notes.txt")));
    EXPECT_FALSE(guard.Allows(file("cache/../private/notes.txt")));
    EXPECT_FALSE(guard.Allows(file("Images2/x.png")));
    EXPECT_FALSE(guard.Allows(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_TRUE(guard.Allows(QUrl(QStringLiteral("https://provider.example/radar"))));
}

} // namespace
