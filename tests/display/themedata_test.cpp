/*
 * Checks ThemeData, the theme record read either from a CR LF theme file or from a picture. A
 * theme file starts every one of the 29 colour slots at its default and changes only the keys it
 * sets. Colours are read as hex or as three numbers, integers as atoi would read them, sizes by
 * their low eight bits, and image paths against the theme's folder. A picture becomes an image
 * theme whose slot colours follow the lightness of a base colour. Failed loads keep the previous
 * theme, and print mode, derived shades, outline colours and the program-wide instance are checked
 * as well.
 */
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/datafolder.h"
#include "display/colourslots.h"
#include "display/themedata.h"

namespace {

constexpr Colour Rgb(unsigned rrggbb)
{
    // Splits 0xRRGGBB into its three channels for MakeColour, so 0x2050A0 gives red 32, green 80
    // and blue 160.
    return MakeColour(int((rrggbb >> 16) & 0xFF), int((rrggbb >> 8) & 0xFF), int(rrggbb & 0xFF));
}

// The defaults of the 29 slots, as the theme file format documents them.
const Colour Defaults[ColourSlot::Count] = {
    Rgb(0x000000), Rgb(0xC40000), Rgb(0xA40000), Rgb(0xC40000), Rgb(0xFFFFFF), Rgb(0xC4C4C4),
    Rgb(0x000000), NoColour,      Rgb(0xE0E0E0), Rgb(0xFFFFFF), Rgb(0xA4A4A4), Rgb(0x80FF80),
    Rgb(0x0000FF), Rgb(0xFF0000), Rgb(0xFFFF00), Rgb(0xFF4040), Rgb(0xCCCCFF), Rgb(0xFFFF00),
    Rgb(0xC4C4C4), Rgb(0xFFFFFF), Rgb(0x000080), Rgb(0xAA0000), Rgb(0x222280), Rgb(0x000000),
    Rgb(0xFFFFFF), Rgb(0xFF0000), Rgb(0xFFFF00), Rgb(0x00B000), Rgb(0x003600),
};

// Each test gets a temporary program folder that holds a Themes subfolder. DataFolder points at it
// from SetUp until TearDown, so relative theme and image names resolve inside it.
class ThemeDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT in SetUp stops the test at once if the temporary folder could not be made.
        ASSERT_TRUE(m_temp.isValid());
        m_prog = m_temp.path() + QStringLiteral("/prog");
        QDir().mkpath(m_prog + QStringLiteral("/Themes"));
        DataFolder::setProgramFolderForTests(m_prog);
    }
    void TearDown() override { DataFolder::setProgramFolderForTests({}); }

    // Theme files are CR LF text, as the reader expects.
    QString writeTheme(const QString &name, const QByteArray &lines)
    {
        QByteArray crlf = lines;
        // Every LF in the literal becomes CR LF, so test sources can write their files with plain
        // newlines.
        crlf.replace("\n", "\r\n");
        const QString path = m_prog + QStringLiteral("/Themes/") + name;
        // Makes the parent folders first, so names that include subfolders can be written too.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // EXPECT is used rather than ASSERT because gtest's ASSERT cannot be used in a function
        // that returns a value. A failed open still fails the test.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(crlf);
        return path;
    }

    QString writePicture(const QString &name, const QColor &colour, const char *format)
    {
        // Pictures go under Themes/Images. The 200×150 image is filled with a single colour and
        // saved in the given format.
        const QString path = m_prog + QStringLiteral("/Themes/Images/") + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(200, 150, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    QTemporaryDir m_temp;
    QString m_prog;
};

// Lists the non-colour fields at the values a theme file leaves when it does not set them. Tests
// use it to show that every load starts from these values and not from the previous theme.
void ExpectResetFields(const ThemeData &t)
{
    // A NoColour base with lightness 0 means that no base colour has been set.
    EXPECT_EQ(t.baseColour(), NoColour);
    EXPECT_EQ(t.baseLightness(), 0);
    EXPECT_EQ(t.bgImagePath(), QString());
    EXPECT_EQ(t.fontOutline(), 0);
    EXPECT_EQ(t.headerBmpStartY(), 0);
    EXPECT_EQ(t.headerBmpHeight(), 0);
    EXPECT_EQ(t.headerBmpStartX(), 0);
    EXPECT_EQ(t.headerBmpWidth(), 0);
    EXPECT_EQ(t.bgBmpStartX(), 0);
    EXPECT_EQ(t.blendValue(), 0);
    EXPECT_EQ(t.monthFont(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(t.monthSize(), 36);
    EXPECT_EQ(t.yearFont(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(t.yearSize(), 24);
    EXPECT_EQ(t.miniFont(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(t.miniSize(), 8);
    EXPECT_EQ(t.eventsFont(), QStringLiteral("Arial"));
    EXPECT_EQ(t.eventsSize(), 10);
    EXPECT_EQ(t.forecastFont(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(t.forecastSize(), 12);
    EXPECT_EQ(t.navBmpStartY(), 0);
    EXPECT_EQ(t.navBmpHeight(), 0);
    EXPECT_EQ(t.navBmpStartX(), 0);
    EXPECT_EQ(t.navBmpWidth(), 0);
    EXPECT_TRUE(t.styleCommon().isEmpty());
    EXPECT_TRUE(t.styleCurrent().isEmpty());
    EXPECT_TRUE(t.styleForecast().isEmpty());
    EXPECT_TRUE(t.styleHourly().isEmpty());
}

TEST_F(ThemeDataTest, FileWithOneKeyChangesOnlyThatSlot)
{
    ThemeData theme;
    // The file sets only GridColor, so every other slot must still equal the documented default.
    const QString path = writeTheme("Grid.kzt", "[CALENDAR_BODY]\nGridColor=#102030\n");
    ASSERT_TRUE(theme.LoadTheme(path));
    EXPECT_EQ(theme.path(), path);
    ExpectResetFields(theme);
    for (int slot = 0; slot < ColourSlot::Count; ++slot) {
        const Colour expected = slot == ColourSlot::GridColor ? Rgb(0x102030) : Defaults[slot];
        EXPECT_EQ(theme.SlotColour(slot), expected) << "slot " << slot;
    }
}

// One value in a theme file and what the record makes of it.
struct ValueCase
{
    const char *name;
    QByteArray file;
    // Runs the expectations on the loaded theme, which it gets by const reference.
    std::function<void(const ThemeData &)> check;
};

// Joins the file fixture with value parameters, so each ValueCase gets its own temporary program
// folder.
class ThemeValueTest : public ThemeDataTest, public ::testing::WithParamInterface<ValueCase>
{};

TEST_P(ThemeValueTest, ReadsValue)
{
    ThemeData theme;
    // Every case writes the same file name, which is safe because each test has its own folder.
    ASSERT_TRUE(theme.LoadTheme(writeTheme("Value.kzt", GetParam().file)));
    GetParam().check(theme);
}

// Builds a check that one slot holds one colour. The lambda captures by value because it outlives
// this call.
auto Slot(int slot, Colour expected)
{
    return [slot, expected](const ThemeData &t) { EXPECT_EQ(t.SlotColour(slot), expected); };
}

// Holds the GridColor slot index in a Colour, and Slot takes it back as an int.
const Colour Grid = ColourSlot::GridColor;
const Colour GridDefault = Defaults[ColourSlot::GridColor];

// The cases show these rules. Six hex digits are read with or without '#'. Three decimal numbers
// are each taken modulo 256, so 266 gives 10. Five digits or a non-hex digit keep the default.
// Only the first word counts. -1 clears a slot even when its default has a colour, while an empty
// value keeps the default. Section and key names must match case. Each case's name becomes the
// test name.
INSTANTIATE_TEST_SUITE_P(
    Values, ThemeValueTest,
    ::testing::Values(
        ValueCase{"HexWithHash", "[CALENDAR_BODY]\nGridColor=#2050A0\n", Slot(Grid, Rgb(0x2050A0))},
        ValueCase{"HexWithoutHash", "[CALENDAR_BODY]\nGridColor=2050A0\n",
                  Slot(Grid, Rgb(0x2050A0))},
        ValueCase{"ThreeNumbers", "[CALENDAR_BODY]\nGridColor=32 80 160\n",
                  Slot(Grid, Rgb(0x2050A0))},
        ValueCase{"NumbersEqualHex", "[CALENDAR_BODY]\nGridColor=10 20 30\n",
                  Slot(Grid, Rgb(0x0A141E))},
        ValueCase{"NumbersModulo256", "[CALENDAR_BODY]\nGridColor=266 20 30\n",
                  Slot(Grid, Rgb(0x0A141E))},
        ValueCase{"FiveHexDigitsKeepDefault", "[CALENDAR_BODY]\nGridColor=#0A141\n",
                  Slot(Grid, GridDefault)},
        ValueCase{"NonHexKeepsDefault", "[CALENDAR_BODY]\nGridColor=#0G141E\n",
                  Slot(Grid, GridDefault)},
        ValueCase{"FirstWordOnly", "[CALENDAR_BODY]\nGridColor=#0A141E grid lines\n",
                  Slot(Grid, Rgb(0x0A141E))},
        ValueCase{"MinusOneIsNone", "[CALENDAR_BODY]\nBackColor=-1\n",
                  Slot(ColourSlot::BodyBackColor, NoColour)},
        ValueCase{"MinusOneClearsADefault", "[CALENDAR_DOW]\nBackColor=-1\n",
                  Slot(ColourSlot::DowBackColor, NoColour)},
        ValueCase{"EmptyValueKeepsDefault", "[CALENDAR_DOW]\nBackColor=\n",
                  Slot(ColourSlot::DowBackColor, Defaults[ColourSlot::DowBackColor])},
        ValueCase{"SectionNamesAreCaseSensitive", "[calendar_body]\nGridColor=#102030\n",
                  Slot(Grid, GridDefault)},
        ValueCase{"KeyNamesAreCaseSensitive", "[CALENDAR_BODY]\ngridcolor=#102030\n",
                  Slot(Grid, GridDefault)},
        ValueCase{"SameKeyInTwoSections",
                  "[CALENDAR_BODY]\nEventsColor=#010203\n[CALENDAR_HOVER]\nEventsColor=#040506\n",
                  [](const ThemeData &t) {
                      // The same key name lands in different slots depending on its section.
                      EXPECT_EQ(t.SlotColour(ColourSlot::EventsColor), Rgb(0x010203));
                      EXPECT_EQ(t.SlotColour(ColourSlot::HoverEventsColor), Rgb(0x040506));
                  }},
        ValueCase{"EveryColourKey",
                  "[CALENDAR_HEADER]\nBackColor=000001\nMonthColor=000002\nYearColor=000003\n"
                  "MiniColor=000004\nMiniDaysColor=000005\n"
                  "[CALENDAR_DOW]\nBackColor=000006\nTextColor=000007\n"
                  "[CALENDAR_BODY]\nBackColor=000008\nGridColor=000009\nCurMonthColor=00000A\n"
                  "NonMonthColor=00000B\nNotesColor=00000C\nRemindTickColor=00000D\n"
                  "HiliteTodayColor=00000E\nHiliteSelectColor=00000F\nEventsColor=000010\n"
                  "ForecastColor=000011\n"
                  "[CALENDAR_NOTES]\nNotesDateColor=000012\nNotesSepColor=000013\n"
                  "NotesWxColor=000014\n"
                  "[CALENDAR_HOVER]\nRemindersColor=000015\nEventsColor=000016\n"
                  "WeatherColor=000017\n"
                  "[NAVIGATION]\nBackColor=000018\nTextColor=000019\nSevereColor=00001A\n"
                  "HiliteColor=00001B\nClockColorOn=00001C\nClockColorOff=00001D\n",
                  [](const ThemeData &t) {
                      // The file gives slot n the value n + 1, so a key mapped to the wrong slot
                      // shows up as an off value.
                      for (int slot = 0; slot < ColourSlot::Count; ++slot)
                          EXPECT_EQ(t.SlotColour(slot), Rgb(unsigned(slot + 1))) << slot;
                  }},
        ValueCase{"IntegersReadLikeAtoi",
                  "[CALENDAR_BG]\nFontOutline=abc\nBmpStartX=  42px\n"
                  "[CALENDAR_HEADER]\nBmpStartY=-1\nBmpHeight=+7\nBmpWidth=12.9\n",
                  [](const ThemeData &t) {
                      // abc reads as 0, leading spaces are skipped, trailing text is ignored,
                      // signs are honoured, and 12.9 stops at the point.
                      EXPECT_EQ(t.fontOutline(), 0);
                      EXPECT_EQ(t.bgBmpStartX(), 42);
                      EXPECT_EQ(t.headerBmpStartY(), -1);
                      EXPECT_EQ(t.headerBmpHeight(), 7);
                      EXPECT_EQ(t.headerBmpWidth(), 12);
                  }},
        ValueCase{"SizesKeepTheirLowEightBits",
                  "[CALENDAR_HEADER]\nMonthSize=300\nBlendValue=-1\nYearSize=256\n"
                  "[CALENDAR_BODY]\nEventsSize=9\nForecastSize=264\n",
                  [](const ThemeData &t) {
                      // Only the low byte is kept: 300 gives 44, −1 gives 255, 256 gives 0 and 264
                      // gives 8.
                      EXPECT_EQ(t.monthSize(), 44);
                      EXPECT_EQ(t.blendValue(), 255);
                      EXPECT_EQ(t.yearSize(), 0);
                      EXPECT_EQ(t.eventsSize(), 9);
                      EXPECT_EQ(t.forecastSize(), 8);
                  }},
        ValueCase{"FontsAndStyles",
                  "[CALENDAR_HEADER]\nMonthFont=Georgia\nYearFont=Verdana\nMiniFont=Tahoma\n"
                  "[CALENDAR_BODY]\nEventsFont=Courier New\nForecastFont=Segoe UI\n"
                  "[WEATHER_HTML]\nStyle_Common=body { color: red }\nStyle_Current=a\n"
                  "Style_Forecast=b\nStyle_Hourly=c\n",
                  [](const ThemeData &t) {
                      EXPECT_EQ(t.monthFont(), QStringLiteral("Georgia"));
                      EXPECT_EQ(t.yearFont(), QStringLiteral("Verdana"));
                      EXPECT_EQ(t.miniFont(), QStringLiteral("Tahoma"));
                      EXPECT_EQ(t.eventsFont(), QStringLiteral("Courier New"));
                      EXPECT_EQ(t.forecastFont(), QStringLiteral("Segoe UI"));
                      EXPECT_EQ(t.styleCommon(), QStringLiteral("body { color: red }"));
                      // The hourly page style is the common style and the hourly style joined by a
                      // blank line.
                      EXPECT_EQ(t.pageTheme().hourlyPageStyle(),
                                QStringLiteral("body { color: red }\n\nc"));
                      EXPECT_EQ(t.styleCurrent(), QStringLiteral("a"));
                      EXPECT_EQ(t.styleForecast(), QStringLiteral("b"));
                      EXPECT_EQ(t.styleHourly(), QStringLiteral("c"));
                  }},
        ValueCase{"NavigationPart",
                  "[NAVIGATION]\nBmpStartY=10\nBmpHeight=20\nBmpStartX=30\nBmpWidth=40\n",
                  [](const ThemeData &t) {
                      EXPECT_EQ(t.navBmpStartY(), 10);
                      EXPECT_EQ(t.navBmpHeight(), 20);
                      EXPECT_EQ(t.navBmpStartX(), 30);
                      EXPECT_EQ(t.navBmpWidth(), 40);
                      // Bitmap numbers alone set no navigation image path.
                      EXPECT_EQ(t.navImagePath(), QString());
                  }}),
    [](const ::testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.name); });

TEST_F(ThemeDataTest, LoadingStartsFromTheDefaults)
{
    ThemeData theme;
    ASSERT_TRUE(theme.LoadTheme(writeTheme(
        "First.kzt", "[CALENDAR_BG]\nImagePath=Sky.jpg\nFontOutline=1\n"
                     "[CALENDAR_HEADER]\nMonthSize=50\n[CALENDAR_BODY]\nGridColor=#102030\n")));
    // The second file sets only a DOW colour, so the image path, outline, month size and grid
    // colour from the first file must all go back to their defaults.
    ASSERT_TRUE(theme.LoadTheme(writeTheme("Second.kzt", "[CALENDAR_DOW]\nTextColor=#FFFFFF\n")));
    ExpectResetFields(theme);
    EXPECT_EQ(theme.SlotColour(ColourSlot::GridColor), GridDefault);
    EXPECT_EQ(theme.SlotColour(ColourSlot::DowTextColor), Rgb(0xFFFFFF));
}

TEST_F(ThemeDataTest, ImagePathsResolveAgainstTheThemeFolder)
{
    ThemeData theme;
    const QString folder = m_prog + QStringLiteral("/Themes/");
    ASSERT_TRUE(theme.LoadTheme(writeTheme(
        "Blue.kzt",
        "[CALENDAR_BG]\nImagePath=Images\\Sky.jpg\n[NAVIGATION]\nImagePath=\\Images\\Nav.jpg\n")));
    // Backslashes become slashes and a leading backslash is dropped, so both forms resolve below
    // the folder of the loaded theme file.
    EXPECT_EQ(theme.bgImagePath(), folder + QStringLiteral("Images/Sky.jpg"));
    EXPECT_EQ(theme.navImagePath(), folder + QStringLiteral("Images/Nav.jpg"));

    EXPECT_EQ(theme.ResolveImagePath(QStringLiteral("Images\\Sky.jpg")),
              folder + QStringLiteral("Images/Sky.jpg"));
    EXPECT_EQ(theme.ResolveImagePath(QStringLiteral("\\Images\\Sky.jpg")),
              folder + QStringLiteral("Images/Sky.jpg"));
    // An absolute path comes back unchanged, and an empty path stays empty.
    EXPECT_EQ(theme.ResolveImagePath(QStringLiteral("/pics/Sky.jpg")),
              QStringLiteral("/pics/Sky.jpg"));
    EXPECT_EQ(theme.ResolveImagePath({}), QString());
}

TEST_F(ThemeDataTest, ImagePathWithoutThemePathUsesTheThemesFolder)
{
    const ThemeData theme;
    // With nothing loaded there is no theme folder, so relative names resolve against Themes in
    // the program folder.
    EXPECT_EQ(theme.ResolveImagePath(QStringLiteral("Sky.jpg")),
              m_prog + QStringLiteral("/Themes/Sky.jpg"));
}

TEST_F(ThemeDataTest, AbsentImagePathClearsThePreviousOne)
{
    ThemeData theme;
    ASSERT_TRUE(theme.LoadTheme(writeTheme(
        "A.kzt", "[CALENDAR_BG]\nImagePath=Sky.jpg\n[NAVIGATION]\nImagePath=Nav.jpg\n")));
    ASSERT_FALSE(theme.navImagePath().isEmpty());
    // The second file has no ImagePath keys, so both image paths are cleared rather than kept from
    // the first load.
    ASSERT_TRUE(theme.LoadTheme(writeTheme("B.kzt", "[CALENDAR_DOW]\nTextColor=#FFFFFF\n")));
    EXPECT_TRUE(theme.bgImagePath().isEmpty());
    EXPECT_TRUE(theme.navImagePath().isEmpty());
}

TEST_F(ThemeDataTest, RelativeThemePathsStartAtTheProgramFolder)
{
    ThemeData theme;
    const QString path = writeTheme("Rel.kzt", "[CALENDAR_BODY]\nGridColor=#102030\n");
    // A relative name with backslashes is taken from the program folder, and path() then holds the
    // full path the writer returned.
    ASSERT_TRUE(theme.LoadTheme(QStringLiteral("Themes\\Rel.kzt")));
    EXPECT_EQ(theme.path(), path);
    EXPECT_EQ(theme.SlotColour(ColourSlot::GridColor), Rgb(0x102030));
}

TEST_F(ThemeDataTest, FailedLoadsLeaveTheThemeAsItWas)
{
    ThemeData theme;
    const QString path = writeTheme("Kept.kzt", "[CALENDAR_BODY]\nGridColor=#102030\n");
    ASSERT_TRUE(theme.LoadTheme(path));

    // An empty name, a missing file, the Themes folder itself and a folder named like a theme file
    // all fail. Afterwards path and colours still show the first load.
    EXPECT_FALSE(theme.LoadTheme({}));
    EXPECT_FALSE(theme.LoadTheme(m_prog + QStringLiteral("/Themes/Missing.kzt")));
    EXPECT_FALSE(theme.LoadTheme(m_prog + QStringLiteral("/Themes")));
    QDir().mkpath(m_prog + QStringLiteral("/Themes/Folder.kzt"));
    EXPECT_FALSE(theme.LoadTheme(m_prog + QStringLiteral("/Themes/Folder.kzt")));

    EXPECT_EQ(theme.path(), path);
    EXPECT_EQ(theme.SlotColour(ColourSlot::GridColor), Rgb(0x102030));
}

TEST_F(ThemeDataTest, PictureExtensionsMakeImageThemes)
{
    const ThemeData theme;
    // Extensions match in any case, and only jpg, jpeg, png, gif and bmp count. The last suffix
    // decides, so a.jpg.kzt is not a picture and neither is a.tif.
    for (const char *name : {"Photo.JPG", "a.jpeg", "b.Png", "c.gif", "d.bmp", "e.jpg"})
        EXPECT_TRUE(theme.IsImageTheme(QString::fromLatin1(name))) << name;
    for (const char *name : {"a.kzt", "a.wtp", "noextension", "a.jpg.kzt", "a.tif"})
        EXPECT_FALSE(theme.IsImageTheme(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(theme.IsImageTheme()); // nothing loaded
}

TEST_F(ThemeDataTest, ImageThemeUsesThePictureForEverything)
{
    ThemeData theme;
    const QString photo = writePicture("Photo.JPG", QColor(20, 30, 60), "JPG");
    // Loading a picture makes it an image theme, with no theme file involved.
    ASSERT_TRUE(theme.LoadTheme(photo));
    EXPECT_TRUE(theme.IsImageTheme());
    EXPECT_EQ(theme.path(), photo);
    // A picture turns the outline on and uses the one file for both background and navigation. The
    // navigation strip is 130 wide with a very large height, the background starts at x = 130, and
    // the header and body backgrounds are cleared.
    EXPECT_EQ(theme.fontOutline(), 1);
    EXPECT_EQ(theme.bgImagePath(), photo);
    EXPECT_EQ(theme.navImagePath(), photo);
    EXPECT_EQ(theme.headerBmpStartY(), -1);
    EXPECT_EQ(theme.navBmpStartX(), 0);
    EXPECT_EQ(theme.navBmpStartY(), 0);
    EXPECT_EQ(theme.navBmpWidth(), 130);
    EXPECT_EQ(theme.navBmpHeight(), 500000);
    EXPECT_EQ(theme.bgBmpStartX(), 130);
    EXPECT_EQ(theme.SlotColour(ColourSlot::HeaderBackColor), NoColour);
    EXPECT_EQ(theme.SlotColour(ColourSlot::BodyBackColor), NoColour);

    // ClampNavPart cuts the strip to the window size: the height goes from 500000 to 480, then the
    // width from 130 to 100. The second call passes 600 but the height stays 480, so clamping only
    // ever lowers a value.
    theme.ClampNavPart(640, 480);
    EXPECT_EQ(theme.navBmpHeight(), 480);
    EXPECT_EQ(theme.navBmpWidth(), 130);
    theme.ClampNavPart(100, 600);
    EXPECT_EQ(theme.navBmpWidth(), 100);
    EXPECT_EQ(theme.navBmpHeight(), 480);
}

TEST_F(ThemeDataTest, MissingPictureFails)
{
    ThemeData theme;
    const QString path = writeTheme("Kept.kzt", "[CALENDAR_BODY]\nGridColor=#102030\n");
    ASSERT_TRUE(theme.LoadTheme(path));
    // The picture file does not exist, so the load fails and changes nothing.
    EXPECT_FALSE(theme.LoadTheme(m_prog + QStringLiteral("/Themes/Images/None.jpg")));
    // The theme on show stays what it was, colours and all.
    EXPECT_EQ(theme.path(), path);
    EXPECT_FALSE(theme.IsImageTheme());
    EXPECT_EQ(theme.SlotColour(ColourSlot::GridColor), Rgb(0x102030));
    EXPECT_EQ(theme.SlotColour(ColourSlot::HeaderBackColor), Defaults[ColourSlot::HeaderBackColor]);
}

TEST_F(ThemeDataTest, BaseColourOfAnImageThemeSetsTheMiniFont)
{
    ThemeData theme;
    ASSERT_TRUE(theme.LoadTheme(writePicture("Sky.png", Qt::blue, "PNG")));
    // For an image theme, setting a base colour puts a fixed mini font and size in place.
    theme.SetBaseColour(Rgb(0x202020));
    EXPECT_EQ(theme.miniFont(), QStringLiteral("Arial"));
    EXPECT_EQ(theme.miniSize(), 8);

    ThemeData file;
    ASSERT_TRUE(file.LoadTheme(
        writeTheme("Mini.kzt", "[CALENDAR_HEADER]\nMiniFont=Tahoma\nMiniSize=11\n")));
    // A theme file keeps its own MiniFont and MiniSize when a base colour is set.
    file.SetBaseColour(Rgb(0x202020));
    EXPECT_EQ(file.miniFont(), QStringLiteral("Tahoma"));
    EXPECT_EQ(file.miniSize(), 11);
}

TEST(ThemeBaseColour, LightnessIsTheHslLightnessOnA255Scale)
{
    ThemeData theme;
    const struct
    {
        Colour colour;
        int lightness;
    } cases[] = {
        {Rgb(0x000000), 0},  {Rgb(0xFFFFFF), 255}, {Rgb(0xFF0000), 128}, {Rgb(0x5A8CD2), 150},
        {Rgb(0x0A141E), 20}, {Rgb(0x808080), 128}, {Rgb(0xAAAAAB), 171}, {Rgb(0xAAAAAA), 170},
    };
    for (const auto &c : cases) {
        theme.SetBaseColour(c.colour);
        EXPECT_EQ(theme.baseColour(), c.colour);
        EXPECT_EQ(theme.baseLightness(), c.lightness) << std::hex << c.colour;
    }
}

// What an image theme gives for each slot, dark picture first, light second.
struct ImageSlotCase
{
    int slot;
    // The expected colour when the base lightness is 170 or below; light is used from 171 up, as
    // the threshold test below shows.
    Colour dark;
    Colour light;
};

constexpr Colour DarkBase = Rgb(0x283C64);  // lightness 70
constexpr Colour LightBase = Rgb(0xD0E0F0); // lightness 224
// -100 only marks this case inside the test; the loop swaps it for the base colour before
// comparing.
constexpr Colour FromBase = -100;           // the base colour itself

TEST_F(ThemeDataTest, ImageThemeColoursFollowTheBaseLightness)
{
    // Each row gives one slot's dark and light value. Slots 20 to 22 keep their defaults in both
    // rounds, and slots 13 and 14 have the same value in both.
    const ImageSlotCase cases[] = {
        {0, NoColour, NoColour},
        {1, Rgb(0x9494FF), Rgb(0x183588)},
        {2, Rgb(0x9494FF), Rgb(0x183588)},
        {3, Rgb(0xFFFFFF), Rgb(0x000000)},
        {4, Rgb(0xFFFFFF), Rgb(0x000000)},
        {5, FromBase, FromBase},
        {6, Rgb(0xFFFFFF), Rgb(0x000000)},
        {7, NoColour, NoColour},
        {8, Rgb(0xA4A4A4), Rgb(0x404040)},
        {9, Rgb(0xFFFFFF), Rgb(0x000000)},
        {10, Rgb(0xFFFFFF), Rgb(0x000000)},
        {11, Rgb(0x80FF80), Rgb(0x004000)},
        {12, Rgb(0xFFC094), Rgb(0x804000)},
        {13, Rgb(0xFF0000), Rgb(0xFF0000)},
        {14, Rgb(0xFFFF00), Rgb(0xFFFF00)},
        {15, Rgb(0xF0C8FF), Rgb(0x200060)},
        {16, Rgb(0x40C0C0), Rgb(0x206060)},
        {17, Rgb(0xFFFFFF), Rgb(0x000000)},
        {18, Rgb(0xC4C4C4), Rgb(0x404040)},
        {19, Rgb(0x40C0C0), Rgb(0x206060)},
        {20, Defaults[20], Defaults[20]},
        {21, Defaults[21], Defaults[21]},
        {22, Defaults[22], Defaults[22]},
        {23, FromBase, FromBase},
        {24, Rgb(0xFFFFFF), Rgb(0x000000)},
        {25, Rgb(0xFFC0C0), Rgb(0x800000)},
        {26, Rgb(0xFFFF00), Rgb(0x808000)},
        // The base colour at HSL lightness 0.8 and 0.3 (worked out by hand).
        {27, MakeColour(182, 196, 225), MakeColour(37, 76, 115)},
        {28, NoColour, NoColour},
    };
    ThemeData theme;
    // The picture is plain grey, so only the base colour set next decides whether the colours are
    // dark or light.
    ASSERT_TRUE(theme.LoadTheme(writePicture("Photo.jpg", Qt::gray, "JPG")));
    // One theme serves both rounds, so SetBaseColour must recompute every slot and leave nothing
    // behind from the dark round.
    for (const bool dark : {true, false}) {
        const Colour base = dark ? DarkBase : LightBase;
        theme.SetBaseColour(base);
        for (const ImageSlotCase &c : cases) {
            Colour expected = dark ? c.dark : c.light;
            if (expected == FromBase)
                expected = base;
            EXPECT_EQ(theme.SlotColour(c.slot), expected)
                << "slot " << c.slot << (dark ? " dark" : " light");
        }
    }
}

TEST_F(ThemeDataTest, LightnessThresholdBetweenDarkAndLight)
{
    ThemeData theme;
    ASSERT_TRUE(theme.LoadTheme(writePicture("Photo.jpg", Qt::gray, "JPG")));
    theme.SetBaseColour(Rgb(0xAAAAAA)); // 170: still dark
    // At lightness 170 MonthColor still takes the dark value of slot 1, and at 171 it takes the
    // light one.
    EXPECT_EQ(theme.SlotColour(ColourSlot::MonthColor), Rgb(0x9494FF));
    theme.SetBaseColour(Rgb(0xAAAAAB)); // 171: light
    EXPECT_EQ(theme.SlotColour(ColourSlot::MonthColor), Rgb(0x183588));
}

TEST(ThemePrintMode, PaperColoursForTheCalendarSlots)
{
    // Fixed paper colours for the first 20 slots; the rest keep their defaults in print mode.
    const Colour print[20] = {
        Rgb(0xFFFFFF), Rgb(0x000000), Rgb(0x000000), Rgb(0x000000), Rgb(0x000000),
        Rgb(0xFFFFFF), Rgb(0x000000), Rgb(0xFFFFFF), Rgb(0xC0C0C0), Rgb(0x000000),
        Rgb(0x808080), Rgb(0x000000), Rgb(0x0000FF), NoColour,      NoColour,
        Rgb(0x000000), Rgb(0x000000), Rgb(0x000000), Rgb(0x808080), Rgb(0x000000),
    };
    ThemeData theme;
    // Print mode needs no file: it sets a white base with lightness 255 and these slot colours.
    theme.SetPrintMode();
    EXPECT_TRUE(theme.printMode());
    EXPECT_EQ(theme.baseColour(), Rgb(0xFFFFFF));
    EXPECT_EQ(theme.baseLightness(), 255);
    for (int slot = 0; slot < 20; ++slot)
        EXPECT_EQ(theme.SlotColour(slot), print[slot]) << "slot " << slot;
    for (int slot = 20; slot < ColourSlot::Count; ++slot)
        EXPECT_EQ(theme.SlotColour(slot), Defaults[slot]) << "slot " << slot;
    EXPECT_EQ(theme.OutlineColour(), NoColour);
    // In print mode the non-month shade is black at alpha 0x20, fainter than the 0x60 shades used
    // on screen below.
    EXPECT_EQ(theme.NonMonthShade(), qRgba(0, 0, 0, 0x20));
}

TEST(ThemeSlots, OutOfRangeSlotsHaveNoColour)
{
    const ThemeData theme;
    // Only 0 to 28 are slots, so -1 and 29 both give NoColour.
    EXPECT_EQ(theme.SlotColour(-1), NoColour);
    EXPECT_EQ(theme.SlotColour(29), NoColour);
}

TEST_F(ThemeDataTest, OutlineColourByBaseLightness)
{
    ThemeData theme;
    // The file turns FontOutline on, so only the base colour set below decides the outline.
    ASSERT_TRUE(theme.LoadTheme(writeTheme("Outline.kzt", "[CALENDAR_BG]\nFontOutline=1\n")));
    EXPECT_EQ(theme.OutlineColour(), NoColour); // no picture loaded yet

    const struct
    {
        Colour base;
        Colour outline;
    } cases[] = {
        {Rgb(0x283C64), Rgb(0x283C64)},          // 70: the base colour
        {Rgb(0x8D8D8D), Rgb(0x8D8D8D)},          // 141
        {Rgb(0x5A8CD2), MakeColour(20, 43, 75)}, // 150: darkened by 0.4 (worked out by hand)
        {Rgb(0x333333), Rgb(0x333333)},          {Rgb(0xAAAAAB), Rgb(0xAAAAAB)}, // 171
        {Rgb(0xFFFFFF), Rgb(0xFFFFFF)},
    };
    // In every case here the outline is the base colour itself, except at lightness 150, where it
    // comes out darker.
    for (const auto &c : cases) {
        theme.SetBaseColour(c.base);
        EXPECT_EQ(theme.OutlineColour(), c.outline) << std::hex << c.base;
    }
}

TEST_F(ThemeDataTest, NoOutlineWithoutFontOutline)
{
    ThemeData theme;
    ASSERT_TRUE(theme.LoadTheme(writeTheme("Plain.kzt", "[CALENDAR_BODY]\nGridColor=#102030\n")));
    // Without FontOutline in the file, even a base colour that darkens above gives no outline.
    theme.SetBaseColour(Rgb(0x5A8CD2));
    EXPECT_EQ(theme.OutlineColour(), NoColour);
}

TEST(ThemeDerived, DowHighlightMovesTheLightness)
{
    const struct
    {
        const char *value;
        QRgb expected;
    } cases[] = {
        {"C4C4C4", qRgb(127, 127, 127)}, // light grey: lightness 0.5
        {"000000", qRgb(127, 127, 127)}, // black too
        {"4060A0", qRgb(36, 54, 91)},    // 0.44: down to 0.25
        {"A0B0C0", qRgb(101, 127, 153)}, // 0.69: 0.5
        {"-1", qRgb(127, 127, 127)},     // none
    };
    // Each case writes its own file in a fresh temporary folder, so it needs no fixture. Black and
    // -1 give the same grey as light grey.
    for (const auto &c : cases) {
        QTemporaryDir temp;
        const QString path = temp.path() + QStringLiteral("/Dow.kzt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[CALENDAR_DOW]\r\nBackColor=") + c.value + "\r\n");
        file.close();
        ThemeData theme;
        ASSERT_TRUE(theme.LoadTheme(path));
        EXPECT_EQ(theme.DowHighlightColour(), c.expected) << c.value;
    }
}

TEST(ThemeDerived, ShadesFollowTheBaseLightness)
{
    const struct
    {
        Colour base;
        QRgb nonMonth;
        int todayAlpha;
    } cases[] = {
        {Rgb(0x000000), qRgba(0x60, 0x60, 0x60, 0x60), 48},  // |0 - 48|
        {Rgb(0x646464), qRgba(0x60, 0x60, 0x60, 0x60), 52},  // 100
        {Rgb(0x141414), qRgba(0x60, 0x60, 0x60, 0x60), 48},  // 20: |20 - 48| = 28, raised
        {Rgb(0xAAAAAA), qRgba(0x60, 0x60, 0x60, 0x60), 122}, // 170
        {Rgb(0xAAAAAB), qRgba(0, 0, 0, 0x60), 123},          // 171
        {Rgb(0xACACAC), qRgba(0, 0, 0, 0x60), 48},           // 172: |172 - 128| = 44, raised
        {Rgb(0xC8C8C8), qRgba(0, 0, 0, 0x60), 72},           // 200
        {Rgb(0xFFFFFF), qRgba(0, 0, 0, 0x60), 127},
    };
    // No file is loaded, so SetBaseColour alone drives both shades.
    ThemeData theme;
    // In these cases the non-month shade turns from grey to black between lightness 170 and 171.
    // The today shade is yellow, and its alpha is never below 48 here.
    for (const auto &c : cases) {
        theme.SetBaseColour(c.base);
        EXPECT_EQ(theme.NonMonthShade(), c.nonMonth) << std::hex << c.base;
        EXPECT_EQ(theme.TodayShade(), qRgba(255, 255, 0, c.todayAlpha)) << std::hex << c.base;
    }
}

TEST(ThemeProgramObject, CreatedOnFirstUseAndDestroyed)
{
    // Destroy comes first, so an instance left by an earlier test cannot make exists() true.
    ThemeData::Destroy();
    EXPECT_FALSE(ThemeData::exists());
    // The first call to TheTheme creates the instance, and it is the same object that instance()
    // returns.
    ThemeData &theme = TheTheme();
    EXPECT_TRUE(ThemeData::exists());
    EXPECT_EQ(&theme, &ThemeData::instance());
    // A fresh instance has no path, is not in print mode and has default slot colours.
    EXPECT_TRUE(theme.path().isEmpty());
    EXPECT_FALSE(theme.printMode());
    EXPECT_EQ(theme.SlotColour(ColourSlot::MonthColor), Rgb(0xC40000));
    // After Destroy, exists() reports false, so the next test starts without an instance.
    ThemeData::Destroy();
    EXPECT_FALSE(ThemeData::exists());
}

} // namespace
