#pragma once

#include <QString>

class ThemeData;

// The theme the settings name (General/Theme), loaded as the calendar opens; the default theme
// when that one cannot be loaded. Choosing themes by event, weather, pack or chance is the theme
// selection's business; this is where it starts from.
class IndicatedTheme
{
public:
    static constexpr char DefaultTheme[] = "Themes\\BlueSky.kzt";

    // The absolute path of the indicated theme.
    static QString Path();
    // True when a theme was loaded; without one the theme keeps its defaults.
    static bool Load(ThemeData &theme);
};
