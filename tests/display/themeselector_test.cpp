#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/applog.h"
#include "app/appsettings.h"
#include "app/datafolder.h"
#include "display/themecandidates.h"
#include "display/themedata.h"
#include "display/themerandom.h"
#include "display/themeselector.h"
#include "displaysettings.h"
#include "events/eventlist.h"
#include "fixedclock.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"

namespace {

// A program folder of small themes the tests write, today 10 March 2009, and the program-wide
// theme, selector, event list and weather made anew for each test.
class ThemeSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_prog = m_temp.path() + QStringLiteral("/prog");
        DataFolder::setProgramFolderForTests(m_prog);
        for (const char *name : {"BlueSky.kzt", "Party.kzt", "Autumn.kzt"})
            Write(QStringLiteral("Themes/") + QLatin1String(name));
        ThemeData::Destroy();
        ThemeSelector::Destroy();
        EventList::Destroy();
        ThemeRandom::setSourceForTests([this] { return m_random; });
    }
    void TearDown() override
    {
        ThemeRandom::setSourceForTests({});
        WeatherFeeds::setInstanceForTests(nullptr);
        ThemeSelector::Destroy();
        ThemeData::Destroy();
        EventList::Destroy();
        DataFolder::setProgramFolderForTests({});
    }

    // A theme file, or an empty file with a picture's name (an image theme needs only the file
    // to exist), below the program folder.
    QString Write(const QString &relative, const QByteArray &contents = "[NAVIGATION]\r\n")
    {
        const QString path = m_prog + u'/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    // A pack in Packs/ that dresses March and April.
    QString WritePack()
    {
        Write(QStringLiteral("Packs/spring.kzt"));
        Write(QStringLiteral("Packs/Showers/april.jpg"));
        return Write(QStringLiteral("Packs/Seasons.wtp"), "[MONTH]\r\nMarch=spring.kzt\r\n"
                                                          "April=\\Showers\\april.jpg\r\n");
    }

    void Settings(int type, const QString &indicated = QStringLiteral("Themes\\BlueSky.kzt"))
    {
        AppSettings::instance().SetInt(QStringLiteral("Theme"), QStringLiteral("Type"), type);
        AppSettings::instance().SetString(QStringLiteral("General"), QStringLiteral("Theme"),
                                          indicated);
    }

    // A yearly event on the day with a theme.
    static void AddEventTheme(int month, int day, const char *theme)
    {
        EventRecord event;
        event.id = EventList::instance().Count() + 1;
        event.name = QStringLiteral("Themed");
        event.theme = QString::fromLatin1(theme);
        EventDateRecord rule;
        rule.eventId = event.id;
        rule.code = QString::asprintf("%02d%02d0000", month, day);
        event.dates.append(rule);
        EventList::instance().Events().append(event);
    }

    void SetWeatherIcon(const char *number)
    {
        if (!WeatherFeeds::exists())
            WeatherFeeds::setInstanceForTests(
                std::make_unique<WeatherFeeds>(m_temp.path() + QStringLiteral("/cache")));
        const QByteArray doc =
            QByteArrayLiteral("<adc_database><currentconditions><weathericon>") + number +
            QByteArrayLiteral("</weathericon></currentconditions></adc_database>");
        ASSERT_TRUE(WeatherFeeds::instance().weatherData().loadText(doc));
    }

    // The loaded theme below the program folder, "/" separated.
    QString Loaded() const
    {
        const QString path = QDir::cleanPath(TheTheme().path());
        return path.startsWith(m_prog + u'/') ? path.mid(m_prog.size() + 1) : path;
    }

    static bool Select(int month, int year, int reason, int day = -1)
    {
        return ThemeSelector::instance().SelectTheme(CalDate{day, month, year}, reason);
    }

    FixedClock m_clock{FixedClock::local(2009, 3, 10, 9, 0)};
    TestSettings m_settings;
    QTemporaryDir m_temp;
    QString m_prog;
    unsigned m_random = 0;
};

TEST_F(ThemeSelectorTest, TheIndicatedThemeIsLoadedOnceAndThenLeftAlone)
{
    // Fresh settings name the default theme.
    EXPECT_TRUE(Select(3, 2009, ThemeSelector::FullReason));
    EXPECT_EQ(Loaded(), QStringLiteral("Themes/BlueSky.kzt"));
    // Already on show: nothing is reloaded, and the caller refreshes nothing.
    EXPECT_FALSE(Select(3, 2009, ThemeSelector::FullReason));
    EXPECT_FALSE(Select(3, 2009, ThemeSelector::TodayReason));

    // A name with the designed backslash, in any case, is a file of the Themes folder.
    Settings(ThemeSelector::IndicatedMode, QStringLiteral("Themes\\Autumn.kzt"));
    EXPECT_TRUE(Select(3, 2009, ThemeSelector::TodayReason));
    EXPECT_EQ(Loaded(), QStringLiteral("Themes/Autumn.kzt"));
    Settings(ThemeSelector::IndicatedMode, QStringLiteral("Themes/AUTUMN.kzt"));
    EXPECT_FALSE(Select(3, 2009, ThemeSelector::TodayReason));
}

// The start-up decodes ahead the background of the theme the settings name: the picture the
// selection then shows when no event theme chooses another; nothing where the choice rests on
// more than the settings.
TEST_F(ThemeSelectorTest, TheLikelyBackgroundIsTheIndicatedThemesPicture)
{
    const QString sky = Write(QStringLiteral("Themes/sky.jpg"));
    Write(QStringLiteral("Themes/Night.kzt"), "[CALENDAR_BG]\r\nImagePath=sky.jpg\r\n");
    const QString holiday = Write(QStringLiteral("Themes/holiday.jpg"));
    WritePack();
    struct Case
    {
        int type;
        const char *indicated;
        QString expected;
    };
    const Case cases[] = {
        {ThemeSelector::IndicatedMode, "Themes\\Night.kzt", sky},
        {ThemeSelector::IndicatedMode, "Themes\\holiday.jpg", holiday}, // a picture is a theme
        {ThemeSelector::IndicatedMode, "Themes\\Party.kzt", {}},        // a theme without one
        {ThemeSelector::IndicatedMode, "Themes\\Gone.kzt", {}},
        {ThemeSelector::IndicatedMode, "Packs\\Seasons.wtp", {}},
        {ThemeSelector::RandomMode, "Themes\\Night.kzt", {}},
        {ThemeSelector::WeatherMode, "Themes\\Night.kzt", {}},
    };
    for (const Case &c : cases) {
        Settings(c.type, QLatin1String(c.indicated));
        EXPECT_EQ(QDir::cleanPath(ThemeSelector::LikelyBackground()), QDir::cleanPath(c.expected))
            << c.indicated << " " << c.type;
        if (c.type == ThemeSelector::IndicatedMode && !c.expected.isEmpty()) {
            Select(3, 2009, ThemeSelector::FullReason);
            EXPECT_EQ(QDir::cleanPath(TheTheme().bgImagePath()), QDir::cleanPath(c.expected));
        }
    }
}

// The user's theme file has gone: the shipped default stands in, said once in the log, and the
// setting keeps the user's file, which comes back on the next selection once it is there.
TEST_F(ThemeSelectorTest, AThemeFileThatHasGoneFallsBackToTheDefaultUntilItReturns)
{
    AppLog::instance().Clear();
    Settings(ThemeSelector::IndicatedMode, QStringLiteral("Themes\\Mine.kzt"));
    EXPECT_TRUE(Select(3, 2009, ThemeSelector::FullReason));
    EXPECT_EQ(Loaded(), QStringLiteral("Themes/BlueSky.kzt"));
    EXPECT_EQ(QDir::cleanPath(ThemeSelector::instance().missingTheme()),
              m_prog + QStringLiteral("/Themes/Mine.kzt"));
    ASSERT_EQ(AppLog::instance().Count(), 1);
    EXPECT_TRUE(AppLog::instance().Line(0).contains(QStringLiteral("Mine.kzt")));
    EXPECT_TRUE(AppLog::instance().Line(0).contains(QStringLiteral("default theme")));

    // Still gone: nothing reloads and nothing more is said.
    EXPECT_FALSE(Select(3, 2009, ThemeSelector::TodayReason));
    EXPECT_FALSE(Select(3, 2009, ThemeSelector::FullReason));
    EXPECT_EQ(AppLog::instance().Count(), 1);
    EXPECT_EQ(AppSettings::instance().GetString(QStringLiteral("General"), QStringLiteral("Theme"),
                                                QString()),
              QStringLiteral("Themes\\Mine.kzt"));
    // Browsing another month without a pack keeps what is shown.
    EXPECT_FALSE(Select(5, 2009, ThemeSelector::BrowseReason));
    EXPECT_EQ(Loaded(), QStringLiteral("Themes/BlueSky.kzt"));

    Write(QStringLiteral("Themes/Mine.kzt"));
    EXPECT_TRUE(Select(3, 2009, ThemeSelector::TodayReason));
    EXPECT_EQ(Loaded(), QStringLiteral("Themes/Mine.kzt"));
    EXPECT_TRUE(ThemeSelector::instance().missingTheme().isEmpty());

    // Gone again later: the default again, said again.
    QFile::remove(m_prog + QStringLiteral("/Themes/Mine.kzt"));
    ThemeData::Destroy();
    EXPECT_TRUE(Select(3, 2009, ThemeSelector::FullReason));
    EXPECT_EQ(Loaded(), QStringLiteral("Themes/BlueSky.kzt"));
    EXPECT_EQ(AppLog::instance().Count(), 2);
}

// Each source wins over every source below it: event, weather (with its fallback), pack,
// random, indicated.
TEST_F(ThemeSelectorTest, SourcesTakePrecedenceInOrder)
{
    struct Case
    {
        const char *name;
        int type;
        const char *eventTheme; // on today, 10 March
        const char *icon;
        bool pack;
        const char *expected;
    };
    const Case cases[] = {
        {"event over weather and pack", 2, "Party.kzt", "07", true, "Themes/Party.kzt"},
        {"event over random", 1, "Party.kzt", "", false, "Themes/Party.kzt"},
        {"weather over pack", 2, "", "07", true, "Themes/Weather/07.kzt"},
        {"weather fallback 14 to 12", 2, "", "14", true, "Themes/Weather/12.jpg"},
        {"weather fallback 9 to 00", 2, "", "9", true, "Themes/Weather/00.png"},
        {"no weather theme, pack", 2, "", "34", true, "Packs/spring.kzt"},
        {"no weather yet, pack", 2, "", "", true, "Packs/spring.kzt"},
        {"weather only in mode 2", 0, "", "07", true, "Packs/spring.kzt"},
        {"pack over random", 1, "", "", true, "Packs/spring.kzt"},
        {"random", 1, "", "07", false, "Themes/Autumn.kzt"},
        {"indicated", 0, "", "07", false, "Themes/BlueSky.kzt"},
        {"no weather theme, indicated", 2, "", "34", false, "Themes/BlueSky.kzt"},
    };
    Write(QStringLiteral("Themes/Weather/07.kzt"));
    Write(QStringLiteral("Themes/Weather/12.jpg"));
    Write(QStringLiteral("Themes/Weather/00.png"));
    const QString pack = WritePack();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ThemeData::Destroy();
        ThemeSelector::Destroy();
        EventList::Destroy();
        Settings(c.type, c.pack ? pack : QStringLiteral("Themes/BlueSky.kzt"));
        if (*c.eventTheme)
            AddEventTheme(3, 10, c.eventTheme);
        SetWeatherIcon(c.icon);
        m_random = 0; // Autumn.kzt, the first candidate by name
        EXPECT_TRUE(Select(3, 2009, ThemeSelector::FullReason));
        EXPECT_EQ(Loaded(), QLatin1String(c.expected));
    }
}

TEST_F(ThemeSelectorTest, APackDressesEachMonthAndAloneAppliesAwayFromTodaysMonth)
{
    Settings(ThemeSelector::WeatherMode, WritePack());
    Write(QStringLiteral("Themes/Weather/07.kzt"));
    SetWeatherIcon("07");
    AddEventTheme(4, 10, "Party.kzt");

    EXPECT_TRUE(Select(3, 2009, ThemeSelector::FullReason));
    EXPECT_EQ(Loaded(), QStringLiteral("Themes/Weather/07.kzt"));
    EXPECT_TRUE(ThemeSelector::instance().PackIsOpen());

    // April: neither the weather nor April's event day count away from today's month.
    EXPECT_TRUE(Select(4, 2009, ThemeSelector::BrowseReason));
    EXPECT_EQ(Loaded(), QStringLiteral("Packs/Showers/april.jpg"));
    EXPECT_EQ(TheTheme().weatherChooser().currentCode(), -1);

    // A month without an entry names the pack's folder, which loads nothing.
    EXPECT_FALSE(Select(5, 2009, ThemeSelector::BrowseReason));
    EXPECT_EQ(Loaded(), QStringLiteral("Packs/Showers/april.jpg"));

    // Back in March the weather wins again.
    EXPECT_TRUE(Select(3, 2009, ThemeSelector::BrowseReason));
    EXPECT_EQ(Loaded(), QStringLiteral("Themes/Weather/07.kzt"));
}

TEST_F(ThemeSelectorTest, WithoutAPackBrowsingOtherMonthsKeepsTheTheme)
{
    Settings(ThemeSelector::RandomMode);
    AddEventTheme(4, 10, "Party.kzt");
    m_random = 1;
    EXPECT_TRUE(Select(3, 2009, ThemeSelector::FullReason));
    const QString first = Loaded();
    EXPECT_FALSE(Select(4, 2009, ThemeSelector::BrowseReason));
    EXPECT_FALSE(Select(3, 2010, ThemeSelector::BrowseReason));
    EXPECT_EQ(Loaded(), first);

    // Coming back to today's month draws anew.
    m_random = 0;
    EXPECT_TRUE(Select(3, 2009, ThemeSelector::BrowseReason));
    EXPECT_NE(Loaded(), first);

    // A full evaluation while April is shown looks at 10 April, and finds its event.
    EXPECT_TRUE(Select(4, 2009, ThemeSelector::FullReason));
    EXPECT_EQ(Loaded(), QStringLiteral("Themes/Party.kzt"));
    // The 31st in a 30-day month has no event theme; the random draw stands in.
    AddEventTheme(5, 1, "BlueSky.kzt");
    m_random = 0;
    EXPECT_TRUE(Select(4, 2009, ThemeSelector::FullReason, 31));
    EXPECT_EQ(Loaded(), QStringLiteral("Themes/Autumn.kzt"));
}

TEST_F(ThemeSelectorTest, RandomCandidatesLeaveOutEventFilesAndOtherPictureTypes)
{
    Write(QStringLiteral("Themes/event-xmas.kzt"));
    Write(QStringLiteral("Themes/EVENTS.kzt"));
    Write(QStringLiteral("Themes/Deep/Deeper/Night.KZT"));
    Write(QStringLiteral("Themes/Images/Lake.jpg"));
    Write(QStringLiteral("Themes/Images/EventBirthday.jpg"));
    Write(QStringLiteral("Themes/Images/Sub/Dunes.gif"));
    Write(QStringLiteral("Themes/Images/Old.bmp"));
    Write(QStringLiteral("Themes/Images/Modern.png"));
    Write(QStringLiteral("Themes/Images/Wide.jpeg"));
    QDir().mkpath(m_prog + QStringLiteral("/Themes/Folder.kzt"));

    QStringList names;
    for (const QString &path : ThemeCandidates::RandomCandidates())
        names.append(path.mid(m_prog.size() + 1));
    // Breadth-first, theme files first, then the pictures by type.
    EXPECT_EQ(names, QStringList({"Themes/Autumn.kzt", "Themes/BlueSky.kzt", "Themes/Party.kzt",
                                  "Themes/Deep/Deeper/Night.KZT", "Themes/Images/Lake.jpg",
                                  "Themes/Images/Sub/Dunes.gif", "Themes/Images/Old.bmp"}));

    // The draw is the number modulo the count.
    m_random = 7 + 4;
    EXPECT_EQ(TheTheme().RandomTheme(), m_prog + QStringLiteral("/Themes/Images/Lake.jpg"));
    DataFolder::setProgramFolderForTests(m_temp.path() + QStringLiteral("/empty"));
    EXPECT_TRUE(TheTheme().RandomTheme().isEmpty());
}

TEST_F(ThemeSelectorTest, SeveralWeatherThemesOfOneNumberAreDrawnAtRandom)
{
    Settings(ThemeSelector::WeatherMode);
    Write(QStringLiteral("Themes/Weather/07.jpg"));
    Write(QStringLiteral("Themes/Weather/07.kzt"));
    Write(QStringLiteral("Themes/Weather/7.kzt")); // one digit is not a weather-theme name
    SetWeatherIcon("7");
    WeatherThemeChooser &chooser = TheTheme().weatherChooser();
    ASSERT_TRUE(chooser.SetCode(7));
    EXPECT_FALSE(chooser.SetCode(7));
    QStringList drawn;
    for (unsigned r : {0u, 1u, 2u, 3u}) {
        m_random = r;
        drawn.append(QFileInfo(chooser.CurrentTheme()).fileName());
    }
    EXPECT_EQ(drawn, QStringList({"07.jpg", "07.kzt", "07.jpg", "07.kzt"}));
    EXPECT_EQ(chooser.FallbackCode(44), 22);
    EXPECT_EQ(chooser.FallbackCode(22), 0);
    EXPECT_EQ(chooser.FallbackCode(-1), 0);

    // Only in the weather mode.
    Settings(ThemeSelector::RandomMode);
    EXPECT_TRUE(chooser.CurrentTheme().isEmpty());
}

TEST_F(ThemeSelectorTest, AWeatherReportLoadsAThemeOnlyWhenTheIconNumberChanged)
{
    Settings(ThemeSelector::WeatherMode, WritePack());
    Write(QStringLiteral("Themes/Weather/01.kzt"));
    Write(QStringLiteral("Themes/Weather/03.kzt"));
    AddEventTheme(3, 10, "Party.kzt");
    SetWeatherIcon("01");
    // The event theme is on show; the selection put the chooser back to -1.
    EXPECT_TRUE(Select(3, 2009, ThemeSelector::FullReason));
    EXPECT_EQ(Loaded(), QStringLiteral("Themes/Party.kzt"));

    // A report counts as a change and replaces the event theme.
    EXPECT_TRUE(TheTheme().WeatherThemeUpdate());
    EXPECT_EQ(Loaded(), QStringLiteral("Themes/Weather/01.kzt"));
    // The same number again loads nothing.
    EXPECT_FALSE(TheTheme().WeatherThemeUpdate());
    // A new number with a fallback: 2 falls back to 1.
    SetWeatherIcon("02");
    EXPECT_TRUE(TheTheme().WeatherThemeUpdate());
    EXPECT_EQ(TheTheme().weatherChooser().currentCode(), 2);
    SetWeatherIcon("03");
    EXPECT_TRUE(TheTheme().WeatherThemeUpdate());
    EXPECT_EQ(Loaded(), QStringLiteral("Themes/Weather/03.kzt"));

    // Without a theme for the number, and outside the weather mode, nothing is loaded.
    SetWeatherIcon("33");
    EXPECT_FALSE(TheTheme().WeatherThemeUpdate());
    Settings(ThemeSelector::IndicatedMode);
    SetWeatherIcon("01");
    EXPECT_FALSE(TheTheme().WeatherThemeUpdate());
    EXPECT_EQ(Loaded(), QStringLiteral("Themes/Weather/03.kzt"));
}

TEST_F(ThemeSelectorTest, PacksOpenCloseAndResolveTheirEntries)
{
    ThemeSelector &selector = ThemeSelector::instance();
    // No pack ever opened: an empty value stays empty.
    EXPECT_TRUE(selector.PackEntry({}).isEmpty());
    EXPECT_FALSE(selector.OpenPack({}));
    EXPECT_FALSE(selector.OpenPack(QStringLiteral("Packs/Missing.wtp")));
    EXPECT_FALSE(selector.PackIsOpen());

    const QString pack = WritePack();
    // A name is taken in the program folder.
    EXPECT_TRUE(selector.OpenPack(QStringLiteral("Packs/Seasons.wtp")));
    EXPECT_EQ(selector.packPath(), pack);
    EXPECT_TRUE(selector.PackIsOpen());
    const QString folder = m_prog + QStringLiteral("/Packs/");
    EXPECT_EQ(selector.PackEntry(QStringLiteral("a.kzt")), folder + QStringLiteral("a.kzt"));
    EXPECT_EQ(selector.PackEntry(QStringLiteral("\\Sub\\b.jpg")),
              folder + QStringLiteral("Sub/b.jpg"));
    EXPECT_EQ(selector.PackEntry(QStringLiteral("/abs/c.kzt")), QStringLiteral("/abs/c.kzt"));
    EXPECT_EQ(selector.PackEntry({}), folder);

    // A pack that cannot be read keeps the open one.
    EXPECT_FALSE(selector.OpenPack(folder));
    EXPECT_EQ(selector.packPath(), pack);
    EXPECT_TRUE(selector.PackIsOpen());

    // Closing empties the pack but keeps its path, so every month names the folder.
    selector.ClosePack();
    EXPECT_FALSE(selector.PackIsOpen());
    EXPECT_EQ(selector.packPath(), pack);
    Settings(ThemeSelector::IndicatedMode);
    EXPECT_FALSE(Select(3, 2009, ThemeSelector::TodayReason));
}

TEST_F(ThemeSelectorTest, ApplyMonthThemeSelectsForTheShownMonthAndRefreshesOnAChange)
{
    Settings(ThemeSelector::IndicatedMode, WritePack());
    ThemeSelector &selector = ThemeSelector::instance();
    int refreshed = 0;
    // Before the calendar exists the month is today's.
    EXPECT_TRUE(selector.ApplyMonthTheme(ThemeSelector::FullReason));
    EXPECT_EQ(Loaded(), QStringLiteral("Packs/spring.kzt"));

    int shownMonth = 4;
    selector.SetCalendarHooks(
        [&shownMonth](int &month, int &year) {
            month = shownMonth;
            year = 2009;
            return true;
        },
        [&refreshed] { ++refreshed; });
    EXPECT_TRUE(selector.ApplyMonthTheme(ThemeSelector::BrowseReason));
    EXPECT_EQ(Loaded(), QStringLiteral("Packs/Showers/april.jpg"));
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(selector.ApplyMonthTheme(ThemeSelector::BrowseReason));
    EXPECT_EQ(refreshed, 1);
}

TEST_F(ThemeSelectorTest, TheShippedPackAndWeatherThemesLoad)
{
    DataFolder::setProgramFolderForTests(QStringLiteral(TOVALO_RUNTIME_DIR));
    Settings(ThemeSelector::WeatherMode, QStringLiteral("Themes\\Seasons.wtp"));
    EXPECT_TRUE(Select(3, 2009, ThemeSelector::FullReason));
    ASSERT_TRUE(ThemeSelector::instance().PackIsOpen());
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        ThemeData::Destroy();
        EXPECT_TRUE(Select(month, 2010, ThemeSelector::BrowseReason));
        EXPECT_EQ(QFileInfo(TheTheme().path()).suffix(), QStringLiteral("kzt"));
    }
    // Whatever the chooser finds for a condition icon loads; the general theme stands in for
    // numbers without a group.
    WeatherThemeChooser &chooser = TheTheme().weatherChooser();
    for (int code = 1; code <= 44; ++code) {
        chooser.SetCode(code);
        const QString theme = chooser.CurrentTheme();
        ThemeData loaded;
        EXPECT_TRUE(theme.isEmpty() || loaded.LoadTheme(theme)) << code;
    }
    chooser.SetCode(9);
    EXPECT_EQ(QFileInfo(chooser.CurrentTheme()).fileName(), QStringLiteral("00.kzt"));
}

} // namespace
