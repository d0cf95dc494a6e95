#pragma once

#include <array>

#include <QIcon>
#include <QString>

#include "app/colour.h"

struct TrayTipValues;

// What a line of the tray picture can show (settings TrayIcon/Info1 and Info2 store the index).
struct TrayInfoChoice
{
    const char *name;      // as the option page lists it
    const char *valueCode; // tooltip code of the value; nullptr for "None"
    const char *suffix;    // written after the value; may be empty
    const char *unitCode;  // tooltip code of the unit; nullptr for none
};

inline constexpr int TrayInfoChoiceCount = 10;
// The colour of both lines when the settings name none.
inline constexpr Colour TrayInfoDefaultColour = 12632256;
const std::array<TrayInfoChoice, TrayInfoChoiceCount> &TrayInfoChoices();

// The text of one line of the tray picture: value, suffix and unit when they fit in 16 pixels,
// else value and suffix, else the value alone. In small (two-line) mode a degree suffix is left
// out. Empty for "None", for an index outside the table and when the weather lacks the value.
QString TrayInfoText(int choice, bool small, const TrayTipValues &values);

// The tray picture for the settings TrayIcon/Info1, Info2, rgbInfo1 and rgbInfo2; a null icon when
// both lines are empty (the caller then shows the program's own icon).
QIcon BuildTrayIconImage(const TrayTipValues &values);
// The same for explicit choices and colours.
QIcon BuildTrayIconImage(const TrayTipValues &values, int info1, Colour colour1, int info2,
                         Colour colour2);
