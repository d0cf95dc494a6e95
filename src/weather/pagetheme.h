#pragma once

#include <QString>

#include "app/colour.h"

// What the weather pages take from the current theme: the style sheets a theme file may bring
// (section WEATHER_HTML) and the colour that stands for its background picture. The display's
// theme record fills one; the weather layer cannot reach that record itself.
struct PageTheme
{
    QString styleCommon;
    QString styleCurrent;
    QString styleForecast;
    QString styleHourly;
    Colour baseColour = NoColour;
    int baseLightness = 0;
    bool printMode = false;

    // A theme with pictures not loaded yet has no base colour; its pages are drawn as if on
    // white, as the calendar falls back to white when its picture cannot be loaded.
    bool isLight() const;
    // ".cBody { background-color:#RRGGBB; color:#000000; }" (white text on a dark base).
    QString bodyRule() const;
    QString accentColour() const;
    QString alertColour() const;

    // The theme's common style (or the body rule), a blank line, then the theme's page style
    // (or the built-in rules for the page).
    QString currentPageStyle() const;
    QString forecastPageStyle() const;
    QString hourlyPageStyle() const;

    static QString BuiltInCurrentRules(const QString &accent, const QString &alert);
    static QString BuiltInForecastRules();
    static QString BuiltInHourlyRules();

private:
    QString pageStyle(const QString &pageRules) const;
};
