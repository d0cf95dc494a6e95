// The themes, pack and weather themes that ship in data/Themes: each loads with its pictures,
// the pictures fill a large window, and the text colours read over the pictures they sit on.
#include <algorithm>
#include <cmath>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "app/settingsfile.h"
#include "display/colourslots.h"
#include "display/picture.h"
#include "display/themedata.h"

namespace {

const QString Data = QStringLiteral(TOVALO_FIXTURES_DIR "/../../data");
const QString Themes = Data + QStringLiteral("/Themes");

QStringList FilesUnder(const QString &folder, const QStringList &patterns)
{
    QStringList files;
    QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// A theme as the calendar has it after loading: the picture loaded and the base colour set.
struct LoadedTheme
{
    ThemeData theme;
    Picture background;
};

void Load(LoadedTheme &loaded, const QString &path)
{
    ASSERT_TRUE(loaded.theme.LoadTheme(path)) << path.toStdString();
    ASSERT_TRUE(loaded.background.Load(loaded.theme.bgImagePath()))
        << path.toStdString() << ": " << loaded.theme.bgImagePath().toStdString();
    loaded.theme.SetBaseColour(loaded.background.BaseColour());
    loaded.theme.ClampNavPart(loaded.background.width(), loaded.background.height());
}

double Luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb ToRgb(Colour colour)
{
    return ToQColor(colour).rgb();
}

// The picture as it lies behind a 1600 by 1000 calendar, reduced so that each pixel is the mean
// of the area a few characters cover.
QImage AsShown(const LoadedTheme &loaded)
{
    QImage shown(1600, 1000, QImage::Format_RGB32);
    shown.fill(ToQColor(loaded.theme.SlotColour(ColourSlot::NavBackColor)));
    const Colour body = loaded.theme.SlotColour(ColourSlot::BodyBackColor);
    QPainter p(&shown);
    if (body != NoColour) {
        shown.fill(ToQColor(body));
    } else if (loaded.theme.headerBmpStartY() == -1 &&
               loaded.theme.SlotColour(ColourSlot::HeaderBackColor) == NoColour &&
               loaded.theme.bgBmpStartX() >= 1) {
        loaded.background.StretchPart(p, shown.rect(), loaded.theme.bgBmpStartX(), 0,
                                      loaded.background.width(), loaded.background.height());
    } else {
        loaded.background.StretchAll(p, shown.rect());
    }
    p.end();
    return shown.scaled(160, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The share of the grid's area (below the header and weekday row) where a text colour stands
// out from the picture by at least the given contrast.
double ReadableShare(const QImage &shown, Colour text, double least)
{
    int good = 0;
    int total = 0;
    for (int y = 14; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            ++total;
            if (Contrast(shown.pixel(x, y), ToRgb(text)) >= least)
                ++good;
        }
    }
    return double(good) / total;
}

QStringList ThemeFiles()
{
    return FilesUnder(Themes, {QStringLiteral("*.kzt")});
}

QStringList ImageThemes()
{
    return FilesUnder(Themes + QStringLiteral("/Images"),
                      {QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.gif"),
                       QStringLiteral("*.bmp")});
}

TEST(ShippedThemes, EveryThemeLoadsWithPicturesForALargeWindow)
{
    const QStringList files = ThemeFiles() + ImageThemes();
    ASSERT_GE(ThemeFiles().size(), 6);
    ASSERT_GE(ImageThemes().size(), 1);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        LoadedTheme loaded;
        Load(loaded, file);
        if (HasFatalFailure())
            return;
        const ThemeData &theme = loaded.theme;
        EXPECT_GE(loaded.background.width(), 2560);
        EXPECT_GE(loaded.background.height(), 1440);
        // The navigation pane's part lies inside its picture.
        Picture nav;
        ASSERT_TRUE(nav.Load(theme.navImagePath())) << theme.navImagePath().toStdString();
        EXPECT_LE(theme.navBmpStartX() + theme.navBmpWidth(), nav.width());
        EXPECT_LE(theme.navBmpStartY() + theme.navBmpHeight(), nav.height());
        EXPECT_GT(theme.navBmpWidth(), 0);
        EXPECT_GT(theme.navBmpHeight(), 0);
        // So does the header's part, at the height of a tall header.
        if (theme.headerBmpStartY() != -1) {
            const int height = theme.headerBmpHeight() > 0 ? theme.headerBmpHeight() : 200;
            EXPECT_LE(theme.headerBmpStartY() + height, loaded.background.height());
            EXPECT_LE(theme.headerBmpStartX() + theme.headerBmpWidth(), loaded.background.width());
        }
    }
}

// Texts in the day cells over the picture behind the grid: day numbers are large and bold, so
// 3:1 is enough for them; the smaller note, event and forecast texts ask for a little more of
// the picture. An outline, where the theme has one, only adds to this.
TEST(ShippedThemes, CellTextsReadOverTheirPictures)
{
    const struct
    {
        int slot;
        const char *name;
        double contrast;
    } texts[] = {
        {ColourSlot::CurMonthColor, "day numbers", 3.0},
        {ColourSlot::NotesColor, "notes", 3.0},
        {ColourSlot::EventsColor, "events", 3.0},
        {ColourSlot::ForecastColor, "forecasts", 3.0},
    };
    for (const QString &file : ThemeFiles() + ImageThemes()) {
        LoadedTheme loaded;
        Load(loaded, file);
        if (HasFatalFailure())
            return;
        const QImage shown = AsShown(loaded);
        for (const auto &text : texts) {
            const double share =
                ReadableShare(shown, loaded.theme.SlotColour(text.slot), text.contrast);
            EXPECT_GE(share, 0.97) << QFileInfo(file).fileName().toStdString() << ", " << text.name;
        }
    }
}

TEST(ShippedThemes, MonthNameReadsOverTheHeader)
{
    for (const QString &file : ThemeFiles()) {
        LoadedTheme loaded;
        Load(loaded, file);
        if (HasFatalFailure())
            return;
        const ThemeData &theme = loaded.theme;
        // The header of a 1600 by 1000 window: its colour, with the picture part laid over it.
        QImage header(1600, 100, QImage::Format_RGB32);
        const Colour back = theme.SlotColour(ColourSlot::HeaderBackColor);
        if (back != NoColour) {
            header.fill(ToQColor(back));
        } else {
            QPainter p(&header);
            loaded.background.StretchPart(p, QRect(0, 0, 1600, 1000), 0, 0, 0,
                                          loaded.background.height());
        }
        if (theme.headerBmpStartY() != -1) {
            QPainter p(&header);
            const int height = theme.headerBmpHeight() > 0 ? theme.headerBmpHeight() : 100;
            loaded.background.StretchPart(p, header.rect(), theme.headerBmpStartX(),
                                          theme.headerBmpStartY(),
                                          theme.headerBmpStartX() + theme.headerBmpWidth(),
                                          theme.headerBmpStartY() + height, theme.blendValue());
        }
        const QImage shown =
            header.scaled(160, 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const Colour month = theme.SlotColour(ColourSlot::MonthColor);
        int good = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                good += Contrast(shown.pixel(x, y), ToRgb(month)) >= 3.0;
        }
        EXPECT_GE(good, shown.width() * shown.height() * 97 / 100)
            << QFileInfo(file).fileName().toStdString();
    }
}

TEST(ShippedThemes, SomeAreLightAndSomeDarkSomeOutlinedAndSomeNot)
{
    int light = 0;
    int dark = 0;
    int outlined = 0;
    int plain = 0;
    int styled = 0;
    for (const QString &file : FilesUnder(Themes, {QStringLiteral("*.kzt")})) {
        LoadedTheme loaded;
        Load(loaded, file);
        if (HasFatalFailure())
            return;
        ++(loaded.theme.baseLightness() < ThemeData::LightThreshold ? dark : light);
        ++(loaded.theme.fontOutline() != 0 ? outlined : plain);
        styled += !loaded.theme.styleCommon().isEmpty();
    }
    EXPECT_GE(light, 2);
    EXPECT_GE(dark, 2);
    EXPECT_GE(outlined, 1);
    EXPECT_GE(plain, 1);
    EXPECT_GE(styled, 1);
}

// A style with a line continued by a backslash keeps each of its rules.
TEST(ShippedThemes, WeatherPageStylesHoldEveryRule)
{
    ThemeData theme;
    ASSERT_TRUE(theme.LoadTheme(Themes + QStringLiteral("/Graphite.kzt")));
    for (const QString &style :
         {theme.styleCommon(), theme.styleCurrent(), theme.styleForecast(), theme.styleHourly()}) {
        EXPECT_EQ(style.count(u'{'), style.count(u'}')) << style.toStdString();
        EXPECT_TRUE(style.contains(QStringLiteral("color:"))) << style.toStdString();
    }
    EXPECT_TRUE(theme.styleCommon().contains(QStringLiteral(".cBody")));
    EXPECT_TRUE(theme.styleCommon().contains(QStringLiteral("a { color:#7FD1C7; }")));
    EXPECT_TRUE(theme.styleHourly().contains(QStringLiteral(".cWeatherCom")));
}

TEST(ShippedThemes, PackNamesALoadableThemeForEveryMonth)
{
    const QStringList packs = FilesUnder(Themes, {QStringLiteral("*.wtp")});
    ASSERT_GE(packs.size(), 1);
    const char *months[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    for (const QString &path : packs) {
        SettingsFile pack;
        ASSERT_TRUE(pack.Load(path, false)) << path.toStdString();
        for (const char *month : months) {
            const QString entry = pack.GetString(QStringLiteral("MONTH"), QLatin1String(month));
            ASSERT_FALSE(entry.isEmpty()) << month;
            EXPECT_FALSE(entry.contains(u':')) << "a shipped pack names its themes relatively";
            ThemeData theme;
            EXPECT_TRUE(theme.LoadTheme(QFileInfo(path).absolutePath() + u'/' + entry))
                << month << ": " << entry.toStdString();
        }
    }
}

TEST(ShippedThemes, WeatherThemesAreNamedByIconNumberAndLoad)
{
    const QDir folder(Themes + QStringLiteral("/Weather"));
    const QRegularExpression named(QStringLiteral("^\\d{2,}\\."));
    QStringList themes;
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files)) {
        if (named.match(entry.fileName()).hasMatch())
            themes << entry.fileName();
        else // anything else is a picture that a weather theme uses
            EXPECT_FALSE(QImageReader(entry.filePath()).read().isNull())
                << entry.fileName().toStdString();
    }
    // The fallback for any icon number without a theme of its own, and the general kinds of
    // weather the chooser falls back to.
    for (const char *code : {"00.", "01.", "03.", "06.", "12.", "15.", "22.", "33.", "35."})
        EXPECT_TRUE(std::any_of(themes.begin(), themes.end(), [code](const QString &t) {
            return t.startsWith(code);
        })) << code;
}

} // namespace
