#pragma once

#include <QString>

struct TrayTipValues;

// The tray tooltip's template language: % codes filled from the main weather feed, plus the
// stored escapes backslash-t (tab) and backslash-n (carriage return and line feed).
class TrayTip
{
public:
    // The shell's tip buffer, terminator included: a tip holds at most Capacity - 1 characters.
    static constexpr int Capacity = 128;

    // "%T°%t  (%F°%t)", a real line feed, "%C".
    static QString DefaultFormat();

    // The tooltip for format; empty whatever the format while values hold no data. The codes are
    // replaced one after another in a fixed order, each left to right without searching its own
    // inserted values again, so later codes are also replaced inside earlier values.
    static QString tipText(const QString &format, const TrayTipValues &values);

    // The tip cut to what the shell shows: at most capacity - 1 characters.
    static QString Limit(const QString &tip, int capacity = Capacity);

    // The Tray Tips option page's check boxes.
    struct Boxes
    {
        bool temperature = false; // %T
        bool feelsLike = false;   // %F
        bool conditions = false;  // %C
        bool humidity = false;    // %H
        bool barometer = false;   // %B
        bool visibility = false;  // %V
        bool uvIndex = false;     // %U
        bool dewPoint = false;    // %D
        bool wind = false;        // %W
        bool sun = false;         // %S
        bool location = false;    // %L
    };
    // The format the ticked boxes make.
    static QString FormatFromBoxes(const Boxes &boxes);
    // Which boxes a format ticks: a box is ticked when the format contains its code anywhere.
    static Boxes BoxesFromFormat(const QString &format);
};
