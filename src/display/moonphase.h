#pragma once

#include <array>

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include "app/caldate.h"

// Phase codes as the day cells and the pictures use them.
namespace MoonPhaseCode {
enum : int
{
    None = -1,
    FullMoon = 0,
    LastQuarter = 1,
    NewMoon = 2,
    FirstQuarter = 3,
};
} // namespace MoonPhaseCode

// The times of the moon's principal phases by the mean-and-true-phase method of Meeus'
// "Astronomical Formulae for Calculators". Julian days are UTC.
class MoonPhase
{
public:
    static constexpr double SynodicMonth = 29.53058868;
    static constexpr double UnixEpochJulianDay = 2440587.5;

    // The mean new moon of lunation k near the Julian day.
    static double MeanNewMoon(double julianDay, double k);
    // Lunation k at fraction p: 0 new moon, 0.25 first quarter, 0.5 full, 0.75 last quarter.
    static double TruePhase(double k, double p);

    // The Julian day (x.5) of the UTC day in which the local midnight of the date falls.
    static double JulianDayOfDate(const CalDate &date, const QTimeZone &zone);
    // Gregorian from Julian day 2299161 on, Julian calendar before.
    static void JulianDayToCalendar(double julianDay, int &year, int &month, double &day);
    // Whole seconds, as UTC.
    static QDateTime JulianDayToUtc(double julianDay);

    // The lunation whose mean new moon is the last at or before the local midnight of the date.
    static int LunationAround(const CalDate &date, const QTimeZone &zone);
    // New moon, first quarter, full moon and last quarter of lunations k and k + 1, in UTC.
    static std::array<QDateTime, 8> PhasesOfLunations(int k);
    static std::array<QDateTime, 8> PhasesAround(const CalDate &date, const QTimeZone &zone);

    // "Full Moon", "Last Quarter", "New Moon", "First Quarter"; empty for other codes.
    static QString PhaseName(int code);
};
