#pragma once

#include <array>
#include <cstdint>

#include <QRgb>
#include <QString>

#include "app/colour.h"
#include "display/colourslots.h"
#include "display/weatherthemechooser.h"
#include "weather/pagetheme.h"

class SettingsFile;

// The loaded theme: a theme file (*.kzt) or a bare picture (an image theme, whose colours are
// derived from the picture's base colour). The program has one, reached through TheTheme();
// printing builds a private one in print mode.
class ThemeData
{
public:
    // Created (and Reset) on first use; destroyed by Destroy() at shut-down. The theme belongs to
    // the user-interface thread.
    static ThemeData &instance();
    static bool exists();
    static void Destroy();

    ThemeData();

    // Loads a theme file or an image theme (see IsImageTheme for what counts as a picture). A
    // theme that cannot be loaded leaves the record as it was, its path included.
    bool LoadTheme(const QString &path);
    // Every field to its default; `path` and `printMode` stay.
    void Reset();

    Colour SlotColour(int slot) const;
    // None when texts get no outline.
    Colour OutlineColour() const;
    // Also sets the mini-calendar font of an image theme (Arial 8).
    void SetBaseColour(Colour colour);
    void SetPrintMode();
    // Cuts the navigation part to the background picture's size.
    void ClampNavPart(int pictureWidth, int pictureHeight);
    // True when the path (or, when empty, the loaded path) has a picture extension.
    bool IsImageTheme(const QString &path = {}) const;
    // A picture path of the theme file made absolute against the theme's folder.
    QString ResolveImagePath(const QString &relative) const;

    // Derived colours of the month view, with alpha.
    QRgb DowHighlightColour() const;
    QRgb NonMonthShade() const;
    QRgb TodayShade() const;

    // A theme counts as dark below this base lightness.
    static constexpr int LightThreshold = 171;

    const QString &path() const { return m_path; }
    bool printMode() const { return m_printMode; }
    Colour baseColour() const { return m_baseColour; }
    int baseLightness() const { return m_baseLightness; }
    const QString &bgImagePath() const { return m_bgImagePath; }
    int fontOutline() const { return m_fontOutline; }
    int headerBmpStartY() const { return m_headerBmpStartY; }
    int headerBmpHeight() const { return m_headerBmpHeight; }
    int headerBmpStartX() const { return m_headerBmpStartX; }
    int headerBmpWidth() const { return m_headerBmpWidth; }
    int bgBmpStartX() const { return m_bgBmpStartX; }
    int blendValue() const { return m_blendValue; }
    const QString &monthFont() const { return m_monthFont; }
    int monthSize() const { return m_monthSize; }
    const QString &yearFont() const { return m_yearFont; }
    int yearSize() const { return m_yearSize; }
    const QString &miniFont() const { return m_miniFont; }
    int miniSize() const { return m_miniSize; }
    const QString &eventsFont() const { return m_eventsFont; }
    int eventsSize() const { return m_eventsSize; }
    const QString &forecastFont() const { return m_forecastFont; }
    int forecastSize() const { return m_forecastSize; }
    const QString &navImagePath() const { return m_navImagePath; }
    int navBmpStartY() const { return m_navBmpStartY; }
    int navBmpHeight() const { return m_navBmpHeight; }
    int navBmpStartX() const { return m_navBmpStartX; }
    int navBmpWidth() const { return m_navBmpWidth; }
    const QString &styleCommon() const { return m_styleCommon; }
    const QString &styleForecast() const { return m_styleForecast; }
    const QString &styleCurrent() const { return m_styleCurrent; }
    const QString &styleHourly() const { return m_styleHourly; }
    // What the weather pages take from the theme: its style sheets and background colour.
    PageTheme pageTheme() const;
    // The colour as the theme file gave it, without derivations.
    Colour StoredColour(int slot) const;

    // The defaults a theme file starts from.
    static Colour DefaultColour(int slot);

    // A theme or picture drawn at random from the Themes folders; empty when there is none.
    QString RandomTheme() const;
    // On new weather: loads the weather theme of a changed icon number (Theme/Type 2 only),
    // over whatever theme is on show. True when one was loaded.
    bool WeatherThemeUpdate();
    WeatherThemeChooser &weatherChooser() { return m_weatherChooser; }

private:
    bool LoadImageTheme(const QString &picturePath);
    void ReadThemeFile(const SettingsFile &file);
    Colour ImageThemeColour(int slot) const;

    QString m_path;
    bool m_printMode = false;
    Colour m_baseColour = NoColour;
    std::uint8_t m_baseLightness = 0;
    QString m_bgImagePath;
    int m_fontOutline = 0;
    int m_headerBmpStartY = 0;
    int m_headerBmpHeight = 0;
    int m_headerBmpStartX = 0;
    int m_headerBmpWidth = 0;
    int m_bgBmpStartX = 0;
    std::uint8_t m_blendValue = 0;
    QString m_monthFont;
    std::uint8_t m_monthSize = 0;
    QString m_yearFont;
    std::uint8_t m_yearSize = 0;
    QString m_miniFont;
    std::uint8_t m_miniSize = 0;
    QString m_eventsFont;
    std::uint8_t m_eventsSize = 0;
    QString m_forecastFont;
    std::uint8_t m_forecastSize = 0;
    QString m_navImagePath;
    int m_navBmpStartY = 0;
    int m_navBmpHeight = 0;
    int m_navBmpStartX = 0;
    int m_navBmpWidth = 0;
    QString m_styleCommon;
    QString m_styleForecast;
    QString m_styleCurrent;
    QString m_styleHourly;
    std::array<Colour, ColourSlot::Count> m_colours{};
    WeatherThemeChooser m_weatherChooser;
};

// The program's theme.
ThemeData &TheTheme();
