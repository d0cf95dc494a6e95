#pragma once

#include <optional>

#include <QString>

// How the user's clock writes a time of day: 12 or 24 hours, and whether the hour has a leading
// zero. Read from the locale's short time format.
struct ClockStyle
{
    bool twelveHour = false;
    bool leadingZero = true;

    // "h:mm AP" is a 12-hour clock without leading zero, "HH:mm" a 24-hour clock with one.
    static ClockStyle fromTimeFormat(const QString &format);
    // The user's style (QLocale::system()), or the one a test fixed.
    static ClockStyle system();
    // Tests fix the style; std::nullopt goes back to the locale's.
    static void setOverrideForTests(std::optional<ClockStyle> style);

    bool operator==(const ClockStyle &) const = default;
};
