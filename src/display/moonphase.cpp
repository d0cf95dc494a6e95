/*
 * Computes the times of the moon's principal phases by the mean-and-true-phase method. MeanPhase
 * gives the mean new moon of a lunation, and TruePhase adds the periodic terms for one of the four
 * phases. The calendar helpers convert between dates, Julian days and UTC times. LunationAround
 * seeds a lunation number from a date six weeks back and walks forward until the date lies between
 * two mean new moons; PhasesOfLunations then lists the phases of that lunation and the next. Every
 * method is static and keeps no state.
 */
#include "moonphase.h"

#include <cmath>
#include <numbers>

namespace {

// Degrees in, no reduction to 0..360 (the series were fitted that way).
double Sin(double degrees)
{
    return std::sin(degrees * std::numbers::pi / 180.0);
}

double Cos(double degrees)
{
    return std::cos(degrees * std::numbers::pi / 180.0);
}

// k counts lunations, with fractions for the quarters; t is in Julian centuries. The result is a
// Julian day.
double MeanPhase(double k, double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    return 2415020.75933 + MoonPhase::SynodicMonth * k + 0.0001178 * t2 - 0.000000155 * t3 +
           0.00033 * Sin(166.56 + 132.87 * t - 0.009173 * t2);
}

bool Near(double p, double target)
{
    // A fraction matching none of the four targets gets only the mean phase in TruePhase, without
    // corrections.
    return std::fabs(p - target) < 0.01;
}

} // namespace

double MoonPhase::MeanNewMoon(double julianDay, double k)
{
    // Here t comes from the given Julian day, whereas TruePhase derives it from k / 1236.85.
    return MeanPhase(k, (julianDay - 2415020.0) / 36525.0);
}

double MoonPhase::TruePhase(double k, double p)
{
    // Shifting k by the fraction moves the mean phase onto the quarter: k = 10 with p = 0.5 gives
    // 10.5, half a lunation on.
    k += p;
    const double t = k / 1236.85;
    const double t2 = t * t;
    const double t3 = t2 * t;
    double jd = MeanPhase(k, t);
    // The angles are in degrees and are left unreduced; Sin accepts any size.
    const double m = 359.2242 + 29.10535608 * k - 0.0000333 * t2 - 0.00000347 * t3;
    const double mp = 306.0253 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3;
    const double f = 21.2964 + 390.67050646 * k - 0.0016528 * t2 - 0.00000239 * t3;

    if (Near(p, 0.0) || Near(p, 0.5)) {
        jd += (0.1734 - 0.000393 * t) * Sin(m) + 0.0021 * Sin(2 * m) - 0.4068 * Sin(mp) +
              0.0161 * Sin(2 * mp) - 0.0004 * Sin(3 * mp) + 0.0104 * Sin(2 * f) -
              0.0051 * Sin(m + mp) - 0.0074 * Sin(m - mp) + 0.0004 * Sin(2 * f + m) -
              0.0004 * Sin(2 * f - m) - 0.0006 * Sin(2 * f + mp) + 0.0010 * Sin(2 * f - mp) +
              0.0005 * Sin(m + 2 * mp);
    } else if (Near(p, 0.25) || Near(p, 0.75)) {
        jd += (0.1721 - 0.0004 * t) * Sin(m) + 0.0021 * Sin(2 * m) - 0.6280 * Sin(mp) +
              0.0089 * Sin(2 * mp) - 0.0004 * Sin(3 * mp) + 0.0079 * Sin(2 * f) -
              0.0119 * Sin(m + mp) - 0.0047 * Sin(m - mp) + 0.0003 * Sin(2 * f + m) -
              0.0004 * Sin(2 * f - m) - 0.0006 * Sin(2 * f + mp) + 0.0021 * Sin(2 * f - mp) +
              0.0003 * Sin(m + 2 * mp) + 0.0004 * Sin(m - 2 * mp) - 0.0003 * Sin(2 * m + mp);
        // The quarter correction is added for the first quarter (p = 0.25) and subtracted for the
        // last quarter (p = 0.75).
        if (p < 0.5)
            jd += 0.0028 - 0.0004 * Cos(m) + 0.0003 * Cos(mp);
        else
            jd += -0.0028 + 0.0004 * Cos(m) - 0.0003 * Cos(mp);
    }
    return jd;
}

double MoonPhase::JulianDayOfDate(const CalDate &date, const QTimeZone &zone)
{
    const QDateTime midnight(QDate(date.year, date.month, date.day), QTime(0, 0), zone);
    // Whole days since 1970, the remainder dropped (towards zero, as C division does).
    const qint64 days = midnight.toSecsSinceEpoch() / 86400;
    return double(days) + UnixEpochJulianDay;
}

void MoonPhase::JulianDayToCalendar(double julianDay, int &year, int &month, double &day)
{
    // Julian days start at noon, so adding 0.5 makes z the civil day and fraction the part of it:
    // 2440587.5 gives z = 2440588, fraction 0.
    const double shifted = julianDay + 0.5;
    const double z = std::floor(shifted);
    const double fraction = shifted - z;
    double a = z;
    if (z >= 2299161.0) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1 + alpha - std::floor(alpha / 4.0);
    }
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    day = b - d - std::floor(30.6001 * e) + fraction;
    // An e of 14 or 15 means January or February, which count in the next year, hence c - 4715.
    month = int(e < 14 ? e - 1 : e - 13);
    year = int(month > 2 ? c - 4716 : c - 4715);
}

QDateTime MoonPhase::JulianDayToUtc(double julianDay)
{
    // std::trunc rounds toward zero, so a fractional second before 1970 moves to the later second.
    const auto seconds = static_cast<qint64>(std::trunc((julianDay - UnixEpochJulianDay) * 86400));
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

int MoonPhase::LunationAround(const CalDate &date, const QTimeZone &zone)
{
    const double j = JulianDayOfDate(date, zone);
    const double a = j - 45;
    int year = 0;
    int month = 0;
    double day = 0;
    JulianDayToCalendar(a, year, month, day);
    // At 12.3685 lunations a year, January 2000 gives (0 + 2000 - 1900) * 12.3685 = 1236.85, so k
    // = 1236.
    int k = int(std::trunc((year + (month - 1) / 12.0 - 1900) * 12.3685));

    // The seed lies some six weeks back; walk forward a lunation at a time. The bound only
    // guards against a date the formulas were never meant for.
    double p = MeanNewMoon(a, k);
    for (int guard = 0; guard < 100; ++guard) {
        // The Julian day passed in only sets t; q is the next mean new moon. If no window is
        // found, k after 100 steps is returned.
        const double q = MeanNewMoon(p + SynodicMonth, k + 1);
        if (p <= j && j < q)
            break;
        p = q;
        ++k;
    }
    return k;
}

std::array<QDateTime, 8> MoonPhase::PhasesOfLunations(int k)
{
    std::array<QDateTime, 8> times;
    constexpr double Fractions[4] = {0.0, 0.25, 0.5, 0.75};
    for (int i = 0; i < 8; ++i)
        times[i] = JulianDayToUtc(TruePhase(k + i / 4, Fractions[i % 4]));
    return times;
}

std::array<QDateTime, 8> MoonPhase::PhasesAround(const CalDate &date, const QTimeZone &zone)
{
    return PhasesOfLunations(LunationAround(date, zone));
}

QString MoonPhase::PhaseName(int code)
{
    // The codes are in MoonPhaseCode order, not in the order PhasesOfLunations lists the phases.
    switch (code) {
    case MoonPhaseCode::FullMoon:
        return QStringLiteral("Full Moon");
    case MoonPhaseCode::LastQuarter:
        return QStringLiteral("Last Quarter");
    case MoonPhaseCode::NewMoon:
        return QStringLiteral("New Moon");
    case MoonPhaseCode::FirstQuarter:
        return QStringLiteral("First Quarter");
    default:
        return {};
    }
}
