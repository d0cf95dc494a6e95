/*
 * Checks how the tray picture is built from weather values: the text each info choice yields, the
 * font size that fits a text into a rectangle, and how TrayIconImage paints one or two coloured
 * lines into a 16 by 16 picture with a matching mask. The helpers measure text with the fonts
 * TrayIconImage::MakeFont builds, so expectations follow the running system's metrics rather than
 * fixed pixel counts. The BuildTrayIconImage tests install a temporary AppSettings so the TrayIcon
 * keys start unset. They read the result back from the shared TrayIconImage::instance(). The
 * screenshot helpers only save enlarged sheets and check nothing.
 */
#include <memory>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/appsettings.h"
#include "screenshot.h"
#include "weather/trayiconimage.h"
#include "weather/trayinfo.h"
#include "weather/traytipvalues.h"

namespace {

// The degree sign as a one-character string, appended to temperatures below.
const QString Deg(QChar(0x00B0));
// Whole is the full icon; Upper is its top half, where a two-line picture puts its first line.
const QRect Whole(0, 0, 16, 16);
const QRect Upper(0, 0, 16, 8);
const Colour Red = MakeColour(255, 0, 0);
const Colour Green = MakeColour(0, 255, 0);
const Colour LightGrey = MakeColour(192, 192, 192);

// One complete set of short values, so every info choice has something to show.
TrayTipValues Weather()
{
    TrayTipValues v;
    v.hasData = true;
    v.temperature = "72";
    v.realFeel = "70";
    v.humidity = "45";
    v.pressure = "30.12";
    v.visibility = "10";
    v.uvIndex = "5";
    v.dewPoint = "46";
    v.windDirection = "NW";
    v.windSpeed = "8";
    v.unitTemp = "F";
    v.unitDist = "MI";
    v.unitSpeed = "MPH";
    return v;
}

// Size of one line in the font MakeFont builds for a face at a size in tenths of a point, such as
// 80 for 8 points.
QSize Measure(const QString &text, const QString &face, int tenths)
{
    return QFontMetrics(TrayIconImage::MakeFont(face, tenths)).size(Qt::TextSingleLine, text);
}

// True only when both the width and the height fit; FitFontSize's answers are checked against
// this.
bool Fits(const QString &text, const QString &face, int tenths, const QRect &rect)
{
    const QSize size = Measure(text, face, tenths);
    return size.width() <= rect.width() && size.height() <= rect.height();
}

// Small mode measures with the 7-point face, the other mode with the 8-point face; TrayInfoText's
// 16-pixel choices are compared against these widths.
int Width(const QString &text, bool small)
{
    return small ? Measure(text, "Terminal", 70).width()
                 : Measure(text, "MS Sans Serif", 80).width();
}

// The colours of the opaque pixels in rows [top, bottom); every pixel is either fully opaque or
// fully transparent.
struct Probe
{
    // opaque counts fully opaque pixels, otherColour those among them whose RGB differs from the
    // expected colour, and partial those neither fully opaque nor fully transparent.
    int opaque = 0;
    int otherColour = 0;
    int partial = 0;
};
Probe ProbeRows(const QImage &picture, int top, int bottom, Colour colour)
{
    Probe p;
    const QRgb expected = ToQColor(colour).rgb();
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) == 255) {
                ++p.opaque;
                // Alpha is forced to 255 before comparing, because QColor::rgb() is always opaque;
                // only the RGB part can then differ.
                p.otherColour += (pixel | 0xFF000000) != expected;
            } else if (qAlpha(pixel) != 0) {
                ++p.partial;
            }
        }
    }
    return p;
}

// The picture enlarged on a dark and on a light panel, for people to look at.
void SaveTrayScreenshot(const QList<QImage> &pictures, const QString &name)
{
    // Each cell holds the picture enlarged eightfold to 128 pixels, with 8 pixels of margin on
    // each side, 144 in all. The top row of cells is dark and the bottom row light.
    const int zoom = 8, cell = 16 * zoom + 16;
    QImage sheet(pictures.size() * cell, 2 * cell, QImage::Format_RGB32);
    QPainter p(&sheet);
    p.fillRect(0, 0, sheet.width(), cell, QColor(0x30, 0x33, 0x38));
    p.fillRect(0, cell, sheet.width(), cell, QColor(0xe8, 0xea, 0xed));
    for (int i = 0; i < pictures.size(); ++i) {
        for (int row = 0; row < 2; ++row) {
            const QRect target(i * cell + 8, row * cell + 8, 16 * zoom, 16 * zoom);
            // The same picture is drawn on both panels, so transparent pixels show the panel
            // colour behind the text.
            p.drawImage(target, pictures[i]);
        }
    }
    p.end();
    SaveScreenshot(sheet, name);
}

TEST(TrayFitFontSize, EmptyTextGivesTheLargestSize)
{
    // An empty text fits at any size, so the search returns its upper bound, 14 points written as
    // 140 tenths.
    EXPECT_EQ(TrayIconImage::FitFontSize("", "MS Sans Serif", Whole, TrayIconImage::OneLineFlags),
              140);
}

TEST(TrayFitFontSize, TheLargestSizeThatFitsElseSeventenths)
{
    const char *texts[] = {"1", "72", "72\u00B0", "72\u00B0F", "30.12", "NW", "45%", "WWWWWWWW"};
    const QString faces[] = {"MS Sans Serif", "Terminal"};
    const QRect rects[] = {Whole, Upper, QRect(0, 0, 40, 30)};
    for (const char *utf8 : texts) {
        const QString text = QString::fromUtf8(utf8);
        for (const QString &face : faces) {
            for (const QRect &rect : rects) {
                SCOPED_TRACE(QStringLiteral("%1 in %2 at %3x%4")
                                 .arg(text, face)
                                 .arg(rect.width())
                                 .arg(rect.height())
                                 .toStdString());
                const int size =
                    TrayIconImage::FitFontSize(text, face, rect, TrayIconImage::TwoLineFlags);
                // Results are 70 or a multiple of 10 from 80 to 140. 70 is the fallback rather
                // than a fitted size, so it is not checked with Fits.
                ASSERT_TRUE(size == 70 || (size >= 80 && size <= 140 && size % 10 == 0)) << size;
                if (size >= 80) {
                    EXPECT_TRUE(Fits(text, face, size, rect));
                }
                // Below the top, the next size up must not fit; from the fallback 70 the next size
                // is 80. For example, a result of 100 means 100 fits and 110 does not.
                if (size < 140) {
                    EXPECT_FALSE(Fits(text, face, size == 70 ? 80 : size + 10, rect));
                }
            }
        }
    }
    // A line of 8 pixels holds no font from 8 points up; a long text fits nowhere.
    EXPECT_EQ(TrayIconImage::FitFontSize("72", "Terminal", Upper, TrayIconImage::TwoLineFlags), 70);
    EXPECT_EQ(
        TrayIconImage::FitFontSize("WWWWWWWW", "MS Sans Serif", Whole, TrayIconImage::OneLineFlags),
        70);
    // A single digit in the whole icon fits at 10 points or more.
    EXPECT_GE(TrayIconImage::FitFontSize("1", "MS Sans Serif", Whole, TrayIconImage::OneLineFlags),
              100);
}

TEST(TrayFont, DesignedFacesGetInstalledSubstitutesAtTheDesignedHeight)
{
    const QFont sans = TrayIconImage::MakeFont("MS Sans Serif", 80);
    EXPECT_EQ(sans.pixelSize(), 11); // 8 points on a 96-dpi screen
    EXPECT_EQ(TrayIconImage::MakeFont("Terminal", 70).pixelSize(), 9);
    EXPECT_EQ(TrayIconImage::MakeFont("Terminal", 140).pixelSize(), 19);
    // The designed face leads the family list, with at least one installed substitute after it.
    EXPECT_EQ(sans.families().first(), "MS Sans Serif");
    EXPECT_GE(sans.families().size(), 2);
}

struct InfoCase
{
    // Index into TrayInfoChoices(): 1 temperature, 2 feels like, 3 humidity, up to 9 wind speed.
    int choice;
    bool small;
    // The candidates from the longest down; the result is the first that fits in 16 pixels,
    // else the last.
    QStringList candidates;
};

TEST(TrayInfoTextTest, LongestCandidateThatFits)
{
    const InfoCase cases[] = {
        {1, false, {"72" + Deg + "F", "72" + Deg, "72"}},
        {1, true, {"72F", "72", "72"}}, // small mode drops the degree sign
        {2, false, {"70" + Deg + "F", "70" + Deg, "70"}},
        {3, false, {"45%", "45%", "45"}},
        {3, true, {"45%", "45%", "45"}}, // other suffixes stay in small mode
        {4, false, {"30.12", "30.12", "30.12"}},
        {5, false, {"10MI", "10", "10"}},
        {6, true, {"5uv", "5uv", "5"}},
        {7, true, {"46F", "46", "46"}},
        {8, false, {"NW", "NW", "NW"}},
        {9, false, {"8MPH", "8", "8"}},
    };
    const TrayTipValues values = Weather();
    for (const InfoCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.choice << " small " << c.small);
        // The expectation comes from measured widths. For 72°F, 72° and 72, the first one at most
        // 16 pixels wide wins; if none fits, the last and shortest does.
        QString expected = c.candidates.last();
        for (const QString &candidate : c.candidates) {
            if (Width(candidate, c.small) <= 16) {
                expected = candidate;
                break;
            }
        }
        const QString text = TrayInfoText(c.choice, c.small, values);
        EXPECT_EQ(text, expected);
        if (c.small) {
            // Small mode never keeps the degree sign, even when a candidate with it would fit.
            EXPECT_FALSE(text.contains(Deg));
        }
    }
}

TEST(TrayInfoTextTest, EmptyForNoneUnknownChoicesAndMissingValues)
{
    const TrayTipValues values = Weather();
    // 0 is None; -1, 10 and 99 lie outside the ten choices.
    for (const int choice : {0, -1, 10, 99})
        EXPECT_EQ(TrayInfoText(choice, false, values), "") << choice;
    // Before any weather: no lone suffix or unit.
    for (int choice = 0; choice < 10; ++choice)
        EXPECT_EQ(TrayInfoText(choice, false, TrayTipValues()), "") << choice;
    TrayTipValues noUv = values;
    noUv.uvIndex.clear();
    // Without a UV index the UV choice gives nothing rather than a bare suffix.
    EXPECT_EQ(TrayInfoText(6, false, noUv), "");
}

TEST(TrayInfoTextTest, ChoiceNamesInComboBoxOrder)
{
    QStringList names;
    for (const TrayInfoChoice &c : TrayInfoChoices())
        names << c.name;
    EXPECT_EQ(names,
              QStringList({"None", "Temperature", "Feels Like", "Humidity", "Barometer",
                           "Visibility", "UV Index", "Dew Point", "Wind Direction", "Wind Speed"}));
}

TEST(TrayIconImageRender, OneLineInItsColourOnATransparentGround)
{
    TrayIconImage image;
    // An empty second text with colour 0 asks for a one-line picture.
    const QIcon icon = image.Render("72" + Deg, Red, "", 0);
    EXPECT_FALSE(icon.isNull());
    const QImage &picture = image.currentImage();
    ASSERT_EQ(picture.size(), QSize(16, 16));
    const Probe p = ProbeRows(picture, 0, 16, Red);
    EXPECT_GT(p.opaque, 15);
    EXPECT_EQ(p.otherColour, 0);
    EXPECT_EQ(p.partial, 0);
    // Vertically centred: the top and bottom rows stay clear.
    EXPECT_EQ(ProbeRows(picture, 0, 1, Red).opaque, 0);
    EXPECT_EQ(ProbeRows(picture, 15, 16, Red).opaque, 0);

    // The mask is black exactly where the colour bitmap has the text.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool text = image.colourBitmap().pixel(x, y) != QColor(Qt::black).rgb();
            const bool opaque = image.maskBitmap().pixel(x, y) == QColor(Qt::black).rgb();
            EXPECT_EQ(text, opaque) << x << "," << y;
            // The composed picture is opaque exactly where the mask marks text; together with the
            // probe above, no pixel is partly transparent.
            EXPECT_EQ(qAlpha(picture.pixel(x, y)) == 255, opaque) << x << "," << y;
        }
    }
    SaveTrayScreenshot({picture}, "tray_icon_one_line");
}

TEST(TrayIconImageRender, TwoLinesEachInItsHalfAndColour)
{
    TrayIconImage image;
    image.Render("72F", Red, "45%", Green);
    const QImage &picture = image.currentImage();
    // Rows 0 to 7 must hold only the first colour and rows 8 to 15 only the second, so neither
    // line spills into the other half.
    const Probe upper = ProbeRows(picture, 0, 8, Red);
    const Probe lower = ProbeRows(picture, 8, 16, Green);
    EXPECT_GT(upper.opaque, 10);
    EXPECT_EQ(upper.otherColour, 0);
    EXPECT_GT(lower.opaque, 10);
    EXPECT_EQ(lower.otherColour, 0);
    EXPECT_EQ(upper.partial + lower.partial, 0);
    SaveTrayScreenshot({picture}, "tray_icon_two_lines");
}

TEST(TrayIconImageRender, TooWideForEightPointsDropsTheDegreeSign)
{
    TrayIconImage image;
    image.Render("8888888" + Deg, Red, "", 0);
    const QImage withDegree = image.currentImage();
    image.Render("8888888", Red, "", 0);
    // Too wide at 8 points, the text is drawn without its degree sign, so it matches the same text
    // written without one.
    EXPECT_EQ(withDegree, image.currentImage());
    // A text that fits keeps it.
    image.Render("72" + Deg, Red, "", 0);
    const QImage fitted = image.currentImage();
    image.Render("72", Red, "", 0);
    EXPECT_NE(fitted, image.currentImage());
}

TEST(TrayIconImageRender, EachRenderReplacesTheLastPicture)
{
    TrayIconImage image;
    image.Render("72", Red, "", 0);
    const QImage first = image.currentImage();
    image.Render("1", Green, "", 0);
    EXPECT_NE(first, image.currentImage());
    // Nothing of the first text is left: every opaque pixel is the second one's colour.
    EXPECT_EQ(ProbeRows(image.currentImage(), 0, 16, Green).otherColour, 0);
}

class BuildTrayIconImageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        // Each test gets a settings file in a fresh temporary folder, so the TrayIcon keys start
        // unset. TearDown removes the instance so later tests do not see this file.
        AppSettings::setInstanceForTests(
            std::make_unique<AppSettings>(m_temp.filePath("settings.ini")));
    }
    void TearDown() override { AppSettings::setInstanceForTests(nullptr); }

    QTemporaryDir m_temp;
};

TEST_F(BuildTrayIconImageTest, DefaultsShowTheTemperatureInLightGrey)
{
    EXPECT_FALSE(BuildTrayIconImage(Weather()).isNull());
    // BuildTrayIconImage paints into the shared instance, so the picture is read from there; with
    // unset keys it shows the temperature in light grey.
    const Probe p = ProbeRows(TrayIconImage::instance().currentImage(), 0, 16, LightGrey);
    EXPECT_GT(p.opaque, 15);
    EXPECT_EQ(p.otherColour, 0);
}

TEST_F(BuildTrayIconImageTest, NoPictureWithoutWeatherOrWithNothingChosen)
{
    // Values without data give a null icon whatever the settings.
    EXPECT_TRUE(BuildTrayIconImage(TrayTipValues()).isNull());
    AppSettings::instance().SetString("TrayIcon", "Info1", "0");
    AppSettings::instance().SetString("TrayIcon", "Info2", "0");
    EXPECT_TRUE(BuildTrayIconImage(Weather()).isNull());
    AppSettings::instance().SetString("TrayIcon", "Info1", "12");
    EXPECT_TRUE(BuildTrayIconImage(Weather()).isNull());
}

TEST_F(BuildTrayIconImageTest, SettingsChooseTheLinesAndTheirColours)
{
    AppSettings::instance().SetString("TrayIcon", "Info1", "1");
    AppSettings::instance().SetString("TrayIcon", "Info2", "3");
    AppSettings::instance().SetString("TrayIcon", "rgbInfo1", "FF0000");
    // A colour may be six hex digits or three decimal numbers separated by spaces.
    AppSettings::instance().SetString("TrayIcon", "rgbInfo2", "0 255 0");
    ASSERT_FALSE(BuildTrayIconImage(Weather()).isNull());
    const QImage picture = TrayIconImage::instance().currentImage();
    EXPECT_GT(ProbeRows(picture, 0, 8, Red).opaque, 10);
    EXPECT_EQ(ProbeRows(picture, 0, 8, Red).otherColour, 0);
    EXPECT_GT(ProbeRows(picture, 8, 16, Green).opaque, 10);
    EXPECT_EQ(ProbeRows(picture, 8, 16, Green).otherColour, 0);

    // Only line 2 chosen: drawn in the lower half, the upper stays clear.
    AppSettings::instance().SetString("TrayIcon", "Info1", "0");
    ASSERT_FALSE(BuildTrayIconImage(Weather()).isNull());
    const QImage lowerOnly = TrayIconImage::instance().currentImage();
    EXPECT_EQ(ProbeRows(lowerOnly, 0, 8, Red).opaque, 0);
    EXPECT_GT(ProbeRows(lowerOnly, 8, 16, Green).opaque, 10);
}

TEST_F(BuildTrayIconImageTest, ScreenshotsOfTypicalPictures)
{
    const TrayTipValues v = Weather();
    TrayTipValues cold = v;
    cold.temperature = "-12";
    cold.unitTemp = "C";
    TrayTipValues hot = v;
    hot.temperature = "104";
    QList<QImage> pictures;
    // Each shot picks values and two info choices; the colours go straight to the overload that
    // takes them, so no settings are read for colours.
    const struct
    {
        const TrayTipValues &values;
        int info1, info2;
    } shots[] = {{v, 1, 0}, {cold, 1, 0}, {hot, 1, 0}, {v, 1, 3},
                 {v, 1, 2}, {v, 8, 9},    {v, 4, 0},   {cold, 2, 6}};
    for (const auto &s : shots) {
        ASSERT_FALSE(
            BuildTrayIconImage(s.values, s.info1, LightGrey, s.info2, MakeColour(0x7f, 0xd0, 0xff))
                .isNull());
        // The picture is taken from the shared instance before the next build replaces it.
        pictures << TrayIconImage::instance().currentImage();
    }
    SaveTrayScreenshot(pictures, "tray_icon_examples");
}

} // namespace
