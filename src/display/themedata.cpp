/*
 * Holds the calendar's theme as one lazily created instance: fonts, sizes, picture parts, weather
 * page styles and a colour per slot, read from a theme file or set up for a picture used as an
 * image theme. Every colour request goes through SlotColour, which picks between the stored
 * colour, a fixed paper table in print mode and, for image themes, a table of dark and light
 * entries chosen by the base colour's lightness. SetBaseColour supplies that lightness. Reset
 * restores fonts, sizes, parts and colours before each load but leaves the navigation picture path
 * and print mode.
 */
#include "themedata.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <QFileInfo>

#include "app/datafolder.h"
#include "app/pathrules.h"
#include "app/settingsfile.h"
#include "display/hslcolour.h"
#include "display/themecandidates.h"
#include "display/themerandom.h"
#include "display/themeselector.h"

namespace {

// Colours in the tables are written RRGGBB, as in the theme files.
constexpr Colour Rgb(unsigned rrggbb)
{
    // Takes the three bytes of the table's RRGGBB apart: 0xC40000 gives 0xC4, 0 and 0 as red,
    // green and blue.
    return MakeColour(int((rrggbb >> 16) & 0xFF), int((rrggbb >> 8) & 0xFF), int(rrggbb & 0xFF));
}

constexpr Colour White = Rgb(0xFFFFFF);

struct SlotKey
{
    const char *section;
    const char *key;
    Colour def;
};

// Indexed by slot number, so entry n must be slot n's section, key and default; the two
// EventsColor keys differ only by section, and DefaultColour and Reset read their defaults from
// here.
constexpr std::array<SlotKey, ColourSlot::Count> SlotKeys = {{
    {"CALENDAR_HEADER", "BackColor", Rgb(0x000000)},
    {"CALENDAR_HEADER", "MonthColor", Rgb(0xC40000)},
    {"CALENDAR_HEADER", "YearColor", Rgb(0xA40000)},
    {"CALENDAR_HEADER", "MiniColor", Rgb(0xC40000)},
    {"CALENDAR_HEADER", "MiniDaysColor", Rgb(0xFFFFFF)},
    {"CALENDAR_DOW", "BackColor", Rgb(0xC4C4C4)},
    {"CALENDAR_DOW", "TextColor", Rgb(0x000000)},
    {"CALENDAR_BODY", "BackColor", NoColour},
    {"CALENDAR_BODY", "GridColor", Rgb(0xE0E0E0)},
    {"CALENDAR_BODY", "CurMonthColor", Rgb(0xFFFFFF)},
    {"CALENDAR_BODY", "NonMonthColor", Rgb(0xA4A4A4)},
    {"CALENDAR_BODY", "NotesColor", Rgb(0x80FF80)},
    {"CALENDAR_BODY", "RemindTickColor", Rgb(0x0000FF)},
    {"CALENDAR_BODY", "HiliteTodayColor", Rgb(0xFF0000)},
    {"CALENDAR_BODY", "HiliteSelectColor", Rgb(0xFFFF00)},
    {"CALENDAR_BODY", "EventsColor", Rgb(0xFF4040)},
    {"CALENDAR_BODY", "ForecastColor", Rgb(0xCCCCFF)},
    {"CALENDAR_NOTES", "NotesDateColor", Rgb(0xFFFF00)},
    {"CALENDAR_NOTES", "NotesSepColor", Rgb(0xC4C4C4)},
    {"CALENDAR_NOTES", "NotesWxColor", Rgb(0xFFFFFF)},
    {"CALENDAR_HOVER", "RemindersColor", Rgb(0x000080)},
    {"CALENDAR_HOVER", "EventsColor", Rgb(0xAA0000)},
    {"CALENDAR_HOVER", "WeatherColor", Rgb(0x222280)},
    {"NAVIGATION", "BackColor", Rgb(0x000000)},
    {"NAVIGATION", "TextColor", Rgb(0xFFFFFF)},
    {"NAVIGATION", "SevereColor", Rgb(0xFF0000)},
    {"NAVIGATION", "HiliteColor", Rgb(0xFFFF00)},
    {"NAVIGATION", "ClockColorOn", Rgb(0x00B000)},
    {"NAVIGATION", "ClockColorOff", Rgb(0x003600)},
}};

// Markers in the derivation tables for entries that are not plain colours.
constexpr Colour Stored = -2;       // the slot's stored colour
constexpr Colour Base = -3;         // the base colour
constexpr Colour AsSlot16 = -4;     // whatever slot 16 gives
constexpr Colour BaseLightned = -5; // the base colour at a fixed HSL lightness

// An image theme's colour for one slot, for a base lightness below LightThreshold and for one at
// or above it; each is a colour or one of the markers.
struct ImageEntry
{
    Colour dark;
    Colour light;
};

// Row n serves slot n. Rows 20 to 22 keep the hover colours the file stored, row 19 follows
// whatever row 16 gives (0x40C0C0 when dark), and row 27 is the base colour lightened.
constexpr std::array<ImageEntry, ColourSlot::Count> ImageTable = {{
    {NoColour, NoColour},
    {Rgb(0x9494FF), Rgb(0x183588)},
    {Rgb(0x9494FF), Rgb(0x183588)},
    {Rgb(0xFFFFFF), Rgb(0x000000)},
    {Rgb(0xFFFFFF), Rgb(0x000000)},
    {Base, Base},
    {Rgb(0xFFFFFF), Rgb(0x000000)},
    {NoColour, NoColour},
    {Rgb(0xA4A4A4), Rgb(0x404040)},
    {Rgb(0xFFFFFF), Rgb(0x000000)},
    {Rgb(0xFFFFFF), Rgb(0x000000)},
    {Rgb(0x80FF80), Rgb(0x004000)},
    {Rgb(0xFFC094), Rgb(0x804000)},
    {Rgb(0xFF0000), Rgb(0xFF0000)},
    {Rgb(0xFFFF00), Rgb(0xFFFF00)},
    {Rgb(0xF0C8FF), Rgb(0x200060)},
    {Rgb(0x40C0C0), Rgb(0x206060)},
    {Rgb(0xFFFFFF), Rgb(0x000000)},
    {Rgb(0xC4C4C4), Rgb(0x404040)},
    {AsSlot16, AsSlot16},
    {Stored, Stored},
    {Stored, Stored},
    {Stored, Stored},
    {Base, Base},
    {Rgb(0xFFFFFF), Rgb(0x000000)},
    {Rgb(0xFFC0C0), Rgb(0x800000)},
    {Rgb(0xFFFF00), Rgb(0x808000)},
    {BaseLightned, BaseLightned},
    {NoColour, NoColour},
}};

// Slots 0 to 19 on paper: black on white, no highlights.
constexpr int PrintSlots = 20;
// Taken before the image check, so file and image themes print alike, except the header and
// navigation backgrounds of an image theme, which SlotColour settles first; rows 13 and 14,
// today's and the selection's highlight, are NoColour.
constexpr std::array<Colour, PrintSlots> PrintTable = {
    Rgb(0xFFFFFF), Rgb(0x000000), Rgb(0x000000), Rgb(0x000000), Rgb(0x000000),
    Rgb(0xFFFFFF), Rgb(0x000000), Rgb(0xFFFFFF), Rgb(0xC0C0C0), Rgb(0x000000),
    Rgb(0x808080), Rgb(0x000000), Rgb(0x0000FF), NoColour,      NoColour,
    Rgb(0x000000), Rgb(0x000000), Rgb(0x000000), Rgb(0x808080), Rgb(0x000000),
};

// An image theme: the picture is the navigation pane's left strip and the calendar's background.
constexpr int ImageNavWidth = 130;
// ClampNavPart cuts this down to the picture's height.
constexpr int ImageNavHeight = 500000;

bool IsSlot(int slot)
{
    return slot >= 0 && slot < ColourSlot::Count;
}

// Keeps the hue and saturation; `lightness` is on the 0 to 1 scale HslColour uses, as with 0.8 and
// 0.3 below.
Colour WithLightness(Colour colour, double lightness)
{
    HslColour hsl = HslColour::FromColour(colour);
    hsl.lightness = lightness;
    return hsl.ToColour();
}

// Held here so Destroy can drop the theme, instance() can build a fresh one at defaults, and
// exists() can ask without building one.
std::unique_ptr<ThemeData> &Instance()
{
    static std::unique_ptr<ThemeData> theme;
    return theme;
}

} // namespace

ThemeData &ThemeData::instance()
{
    std::unique_ptr<ThemeData> &theme = Instance();
    if (!theme)
        theme = std::make_unique<ThemeData>();
    return *theme;
}

bool ThemeData::exists()
{
    return Instance() != nullptr;
}

void ThemeData::Destroy()
{
    Instance().reset();
}

ThemeData &TheTheme()
{
    return ThemeData::instance();
}

ThemeData::ThemeData()
{
    Reset();
}

Colour ThemeData::DefaultColour(int slot)
{
    return IsSlot(slot) ? SlotKeys[slot].def : NoColour;
}

void ThemeData::Reset()
{
    m_baseColour = NoColour;
    m_baseLightness = 0;
    m_bgImagePath.clear();
    m_fontOutline = 0;
    m_headerBmpStartY = 0;
    m_headerBmpHeight = 0;
    m_headerBmpStartX = 0;
    m_headerBmpWidth = 0;
    m_bgBmpStartX = 0;
    m_blendValue = 0;
    m_monthFont = QStringLiteral("Times New Roman");
    m_monthSize = 36;
    m_yearFont = QStringLiteral("Times New Roman");
    m_yearSize = 24;
    m_miniFont = QStringLiteral("MS Sans Serif");
    m_miniSize = 8;
    m_eventsFont = QStringLiteral("Arial");
    m_eventsSize = 10;
    m_forecastFont = QStringLiteral("MS Sans Serif");
    m_forecastSize = 12;
    // The navigation picture itself is left alone; its part is not.
    m_navBmpStartY = 0;
    m_navBmpHeight = 0;
    m_navBmpStartX = 0;
    m_navBmpWidth = 0;
    m_styleCommon.clear();
    m_styleForecast.clear();
    m_styleCurrent.clear();
    m_styleHourly.clear();
    for (int slot = 0; slot < ColourSlot::Count; ++slot)
        m_colours[slot] = SlotKeys[slot].def;
}

// Each failure returns before Reset, so a failed load leaves the current theme as it was; an image
// file is recognised by its name alone and loaded by LoadImageTheme.
bool ThemeData::LoadTheme(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString full = PathRules::AbsolutePath(DataFolder::ProgramFolder(), path, true);
    // A missing picture leaves the path too: with the picture's name in `path` the old theme's
    // colours would be taken for an image theme's.
    if (IsImageTheme(full))
        return LoadImageTheme(full);

    // A folder is no theme, even where the file system lets it be opened.
    if (!QFileInfo(full).isFile())
        return false;
    SettingsFile file;
    if (!file.Load(full, false))
        return false;
    // Reset must come first: ReadThemeFile passes each current value as the default, so a key the
    // file lacks takes the built-in value instead of the previous theme's.
    Reset();
    m_path = full;
    ReadThemeFile(file);
    return true;
}

// One picture serves as background from x = 130 and as a navigation strip 130 wide, and the
// header's start y is set to -1. Reset leaves the base colour NoColour and its lightness 0 until
// SetBaseColour sets them.
bool ThemeData::LoadImageTheme(const QString &picturePath)
{
    if (!QFileInfo(picturePath).isFile())
        return false;
    Reset();
    m_path = picturePath;
    m_fontOutline = 1;
    m_bgImagePath = picturePath;
    m_headerBmpStartY = -1;
    m_navImagePath = picturePath;
    m_navBmpStartX = 0;
    m_navBmpStartY = 0;
    m_navBmpWidth = ImageNavWidth;
    m_navBmpHeight = ImageNavHeight;
    m_bgBmpStartX = ImageNavWidth;
    return true;
}

void ThemeData::ReadThemeFile(const SettingsFile &file)
{
    auto text = [&file](const char *section, const char *key, const QString &def) {
        return file.GetString(QLatin1String(section), QLatin1String(key), def);
    };
    auto number = [&file](const char *section, const char *key, int def) {
        return file.GetInt(QLatin1String(section), QLatin1String(key), def);
    };
    // Keeps only the low byte: a size of 300 in the file reads as 44.
    auto byte = [&number](const char *section, const char *key, int def) {
        return std::uint8_t(number(section, key, def) & 0xFF);
    };
    auto colour = [&file, this](int slot) {
        const SlotKey &k = SlotKeys[slot];
        m_colours[slot] =
            file.GetColour(QLatin1String(k.section), QLatin1String(k.key), m_colours[slot]);
    };

    const char *bg = "CALENDAR_BG";
    // ResolveImagePath resolves against m_path, which LoadTheme sets before this call.
    m_bgImagePath = ResolveImagePath(text(bg, "ImagePath", {}));
    m_fontOutline = number(bg, "FontOutline", m_fontOutline);
    m_bgBmpStartX = number(bg, "BmpStartX", m_bgBmpStartX);

    const char *header = "CALENDAR_HEADER";
    m_headerBmpStartY = number(header, "BmpStartY", m_headerBmpStartY);
    m_headerBmpHeight = number(header, "BmpHeight", m_headerBmpHeight);
    m_headerBmpStartX = number(header, "BmpStartX", m_headerBmpStartX);
    m_headerBmpWidth = number(header, "BmpWidth", m_headerBmpWidth);
    colour(ColourSlot::HeaderBackColor);
    m_blendValue = byte(header, "BlendValue", m_blendValue);
    m_monthFont = text(header, "MonthFont", m_monthFont);
    m_monthSize = byte(header, "MonthSize", m_monthSize);
    colour(ColourSlot::MonthColor);
    m_yearFont = text(header, "YearFont", m_yearFont);
    m_yearSize = byte(header, "YearSize", m_yearSize);
    colour(ColourSlot::YearColor);
    m_miniFont = text(header, "MiniFont", m_miniFont);
    m_miniSize = byte(header, "MiniSize", m_miniSize);
    colour(ColourSlot::MiniColor);
    colour(ColourSlot::MiniDaysColor);

    colour(ColourSlot::DowBackColor);
    colour(ColourSlot::DowTextColor);

    const char *body = "CALENDAR_BODY";
    // Slots BodyBackColor to HiliteSelectColor are numbered in a row, so the loop reads them all;
    // EventsColor and ForecastColor follow their fonts.
    for (int slot = ColourSlot::BodyBackColor; slot <= ColourSlot::HiliteSelectColor; ++slot)
        colour(slot);
    m_eventsFont = text(body, "EventsFont", m_eventsFont);
    m_eventsSize = byte(body, "EventsSize", m_eventsSize);
    colour(ColourSlot::EventsColor);
    m_forecastFont = text(body, "ForecastFont", m_forecastFont);
    m_forecastSize = byte(body, "ForecastSize", m_forecastSize);
    colour(ColourSlot::ForecastColor);

    for (int slot = ColourSlot::NotesDateColor; slot <= ColourSlot::HoverWeatherColor; ++slot)
        colour(slot);

    const char *nav = "NAVIGATION";
    // A missing key clears a navigation picture left from before, which Reset does not clear.
    m_navImagePath = ResolveImagePath(text(nav, "ImagePath", {}));
    m_navBmpStartY = number(nav, "BmpStartY", m_navBmpStartY);
    m_navBmpHeight = number(nav, "BmpHeight", m_navBmpHeight);
    m_navBmpStartX = number(nav, "BmpStartX", m_navBmpStartX);
    m_navBmpWidth = number(nav, "BmpWidth", m_navBmpWidth);
    for (int slot = ColourSlot::NavBackColor; slot <= ColourSlot::ClockColorOff; ++slot)
        colour(slot);

    const char *html = "WEATHER_HTML";
    m_styleCommon = text(html, "Style_Common", m_styleCommon);
    m_styleCurrent = text(html, "Style_Current", m_styleCurrent);
    m_styleForecast = text(html, "Style_Forecast", m_styleForecast);
    m_styleHourly = text(html, "Style_Hourly", m_styleHourly);
}

bool ThemeData::IsImageTheme(const QString &path) const
{
    // Asked for every colour of every drawing: the name alone tells, without the file system.
    const QString &file = path.isEmpty() ? m_path : path;
    // Only a dot after the last '/' marks a suffix: "/a.b/theme" has none, while "/pics/Sea.JPG"
    // is an image.
    const qsizetype dot = file.lastIndexOf(u'.');
    if (dot < 0 || dot < file.lastIndexOf(u'/'))
        return false;
    const QStringView suffix = QStringView(file).mid(dot + 1);
    for (const char *image : {"jpg", "jpeg", "bmp", "png", "gif"}) {
        if (suffix.compare(QLatin1String(image), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString ThemeData::ResolveImagePath(const QString &relative) const
{
    if (relative.isEmpty())
        return {};
    if (PathRules::IsAbsolute(relative))
        return relative;
    const QString rest =
        PathRules::Normalized(relative.startsWith(u'\\') ? relative.mid(1) : relative);
    // Relative to the theme file's folder: with m_path /prog/Themes/Sea/sea.kzt, the rest is
    // appended to /prog/Themes/Sea/. Without a slash in m_path, the base is the program folder's
    // Themes folder.
    const qsizetype slash = m_path.lastIndexOf(u'/');
    const QString folder = slash >= 0 ? m_path.left(slash + 1)
                                      : PathRules::AddBackslash(DataFolder::ProgramFolder()) +
                                            QStringLiteral("Themes/");
    return folder + rest;
}

Colour ThemeData::StoredColour(int slot) const
{
    return IsSlot(slot) ? m_colours[slot] : NoColour;
}

// The order matters: an image theme's navigation back is its base colour and its header back none,
// even on paper; print mode then takes its table; a file theme gives what it stored; an image
// theme looks up its table.
Colour ThemeData::SlotColour(int slot) const
{
    if (!IsSlot(slot))
        return NoColour;
    const bool image = IsImageTheme();
    if (image && slot == ColourSlot::NavBackColor)
        return m_baseColour;
    if (image && slot == ColourSlot::HeaderBackColor)
        return NoColour;
    if (m_printMode)
        return slot < PrintSlots ? PrintTable[slot] : m_colours[slot];
    if (!image)
        return m_colours[slot];
    return ImageThemeColour(slot);
}

Colour ThemeData::ImageThemeColour(int slot) const
{
    const bool dark = m_baseLightness < LightThreshold;
    const Colour entry = dark ? ImageTable[slot].dark : ImageTable[slot].light;
    switch (entry) {
    case Stored:
        return m_colours[slot];
    case Base:
        return m_baseColour;
    // Slot 16's row holds plain colours, so this recursion stops after one step.
    case AsSlot16:
        return ImageThemeColour(ColourSlot::ForecastColor);
    case BaseLightned:
        if (m_baseColour == NoColour)
            return NoColour;
        // A lightness of 0.8 over a dark base and 0.3 over a light one, keeping the base's hue.
        return WithLightness(m_baseColour, dark ? 0.8 : 0.3);
    default:
        return entry;
    }
}

Colour ThemeData::OutlineColour() const
{
    // No outline when the theme turns it off, or on paper without a background picture.
    if (m_fontOutline == 0)
        return NoColour;
    if (m_printMode && m_bgImagePath.isEmpty())
        return NoColour;
    // Lightness here is the 0 to 255 byte from SetBaseColour. Below 142, or at LightThreshold and
    // above, the base colour itself is the outline; in between, its HSL lightness is lowered by
    // 0.4, so 0.6 becomes 0.2.
    if (m_baseLightness < 142 || m_baseLightness >= LightThreshold)
        return m_baseColour;
    const HslColour hsl = HslColour::FromColour(m_baseColour);
    return WithLightness(m_baseColour, std::max(0.0, hsl.lightness - 0.4));
}

void ThemeData::SetBaseColour(Colour colour)
{
    m_baseColour = colour;
    if (colour == NoColour) {
        m_baseLightness = 0;
    } else {
        // Max and min ignore channel order; the byte lightness is their mean, rounded: 201 and 50
        // give 251 * 0.5 + 0.5 = 126.
        const int r = colour & 0xFF;
        const int g = (colour >> 8) & 0xFF;
        const int b = (colour >> 16) & 0xFF;
        const int high = std::max({r, g, b});
        const int low = std::min({r, g, b});
        m_baseLightness = std::uint8_t((high + low) * 0.5 + 0.5);
    }
    // An image theme swaps Reset's small-calendar face for Arial at 8 points.
    if (IsImageTheme()) {
        m_miniFont = QStringLiteral("Arial");
        m_miniSize = 8;
    }
}

void ThemeData::SetPrintMode()
{
    m_printMode = true;
    SetBaseColour(White);
}

void ThemeData::ClampNavPart(int pictureWidth, int pictureHeight)
{
    m_navBmpHeight = std::min(m_navBmpHeight, pictureHeight);
    m_navBmpWidth = std::min(m_navBmpWidth, pictureWidth);
}

QRgb ThemeData::DowHighlightColour() const
{
    // No weekday colour reads as white, which lands on mid grey below.
    const Colour back = SlotColour(ColourSlot::DowBackColor);
    HslColour hsl = HslColour::FromColour(back == NoColour ? White : back);
    // Mid lightnesses move away from the middle and the others move to it: 0.9 becomes 0.5, 0.4
    // becomes 0.25 and 0.6 becomes 0.75.
    if (hsl.lightness < 0.35 || hsl.lightness > 0.65)
        hsl.lightness = 0.5;
    else
        hsl.lightness = hsl.lightness < 0.5 ? 0.25 : 0.75;
    const Colour c = hsl.ToColour();
    // The low byte goes in as red, as SetBaseColour also reads it; alpha is 255.
    return qRgba(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 255);
}

QRgb ThemeData::NonMonthShade() const
{
    if (m_printMode)
        return qRgba(0, 0, 0, 0x20);
    if (m_baseLightness >= LightThreshold)
        return qRgba(0, 0, 0, 0x60);
    return qRgba(0x60, 0x60, 0x60, 0x60);
}

QRgb ThemeData::TodayShade() const
{
    const int l = m_baseLightness;
    // Alpha comes from the byte lightness, kept within 48 to 128: 100 gives 52, 20 gives 28 raised
    // to 48, 200 gives 72 and 255 gives 127.
    const int alpha = std::clamp(l < 172 ? std::abs(l - 48) : std::abs(l - 128), 48, 128);
    return qRgba(255, 255, 0, alpha);
}

PageTheme ThemeData::pageTheme() const
{
    PageTheme theme;
    theme.styleCommon = m_styleCommon;
    theme.styleCurrent = m_styleCurrent;
    theme.styleForecast = m_styleForecast;
    theme.styleHourly = m_styleHourly;
    theme.baseColour = m_baseColour;
    theme.baseLightness = m_baseLightness;
    theme.printMode = m_printMode;
    return theme;
}

QString ThemeData::RandomTheme() const
{
    const QStringList candidates = ThemeCandidates::RandomCandidates();
    if (candidates.isEmpty())
        return QString();
    // Empty when no candidate exists; Pick is given the count and its result indexes the list.
    return candidates.at(ThemeRandom::Pick(int(candidates.size())));
}

bool ThemeData::WeatherThemeUpdate()
{
    int code = ThemeSelector::CurrentIconCode();
    // An icon code of 0 goes to the chooser as -1. A false from SetCode or an empty theme name
    // leaves the current theme; otherwise the result is LoadTheme's.
    if (code == 0)
        code = -1;
    if (!m_weatherChooser.SetCode(code))
        return false;
    const QString theme = m_weatherChooser.CurrentTheme();
    if (theme.isEmpty())
        return false;
    return LoadTheme(theme);
}
