#pragma once

#include <map>

#include <QString>

// Picks a theme for the current weather from "Themes/Weather" below the program folder, where a
// file belongs to icon number N when its name is N with at least two digits, a point and any
// extension (07.kzt, 07.jpg, 12.png). A number without a file of its own tries one more general
// number (fallbackCodes, 0 for any number not listed), and no further.
class WeatherThemeChooser
{
public:
    WeatherThemeChooser();

    // True when the code differs from the one followed before.
    bool SetCode(int code);
    // One weather-theme file of the number, chosen at random among several; empty when none.
    QString ThemeForCode(int code) const;
    // The theme for the current code, or its fallback's; empty unless Theme/Type is 2.
    QString CurrentTheme() const;

    int currentCode() const { return m_currentCode; }
    int FallbackCode(int code) const;

    static QString WeatherThemeFolder();

private:
    int m_currentCode = -1;
    std::map<int, int> m_fallbackCodes;
};
