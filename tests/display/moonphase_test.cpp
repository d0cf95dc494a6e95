/*
 * Tests the moon phase arithmetic against published almanac times, together with the Julian day
 * conversions it rests on. It also tests MoonTable, which computes the phase times covering a
 * 37-day month grid and places them on days in UTC or in the clock's zone. MoonTable recomputes
 * only when its inputs change, and it loads and draws one picture per phase. The MoonTable tests
 * share a FixedClock fixture set in Berlin; one test changes the clock's zone and expects the
 * table to follow. Reference times are UTC QDateTimes.
 */
#include <cmath>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "display/moonphase.h"
#include "display/moontable.h"
#include "fixedclock.h"

namespace {

// In April Berlin is on CEST, two hours ahead of UTC, so 23:49 UTC becomes 01:49 on the next day
// there.
const QTimeZone Berlin(QByteArrayLiteral("Europe/Berlin"));
const QTimeZone Utc(QTimeZone::utc());

// Seconds are zero; the published times are given to the minute.
QDateTime UtcTime(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// code is a MoonPhaseCode value and time is in UTC.
struct Reference
{
    int code;
    QDateTime time;
};

// Phases of 2009 and 2024 in UTC, to the minute, as published in the astronomical almanacs.
const Reference Published[] = {
    {MoonPhaseCode::FirstQuarter, UtcTime(2009, 1, 4, 11, 56)},
    {MoonPhaseCode::FullMoon, UtcTime(2009, 1, 11, 3, 27)},
    {MoonPhaseCode::LastQuarter, UtcTime(2009, 1, 18, 2, 46)},
    {MoonPhaseCode::NewMoon, UtcTime(2009, 1, 26, 7, 55)},
    {MoonPhaseCode::FirstQuarter, UtcTime(2009, 2, 2, 23, 13)},
    {MoonPhaseCode::FullMoon, UtcTime(2009, 2, 9, 14, 49)},
    {MoonPhaseCode::LastQuarter, UtcTime(2009, 2, 16, 21, 37)},
    {MoonPhaseCode::NewMoon, UtcTime(2009, 2, 25, 1, 35)},
    {MoonPhaseCode::FullMoon, UtcTime(2009, 3, 11, 2, 38)},
    {MoonPhaseCode::NewMoon, UtcTime(2009, 3, 26, 16, 6)},
    {MoonPhaseCode::FullMoon, UtcTime(2009, 4, 9, 14, 56)},
    {MoonPhaseCode::NewMoon, UtcTime(2009, 4, 25, 3, 23)},
    {MoonPhaseCode::FullMoon, UtcTime(2009, 5, 9, 4, 1)},
    {MoonPhaseCode::NewMoon, UtcTime(2009, 5, 24, 12, 11)},
    {MoonPhaseCode::FullMoon, UtcTime(2009, 6, 7, 18, 12)},
    {MoonPhaseCode::NewMoon, UtcTime(2009, 6, 22, 19, 35)},
    {MoonPhaseCode::FullMoon, UtcTime(2009, 7, 7, 9, 21)},
    {MoonPhaseCode::NewMoon, UtcTime(2009, 7, 22, 2, 35)},
    {MoonPhaseCode::FullMoon, UtcTime(2009, 8, 6, 0, 55)},
    {MoonPhaseCode::NewMoon, UtcTime(2009, 8, 20, 10, 2)},
    {MoonPhaseCode::FullMoon, UtcTime(2009, 9, 4, 16, 3)},
    {MoonPhaseCode::NewMoon, UtcTime(2009, 9, 18, 18, 44)},
    {MoonPhaseCode::FullMoon, UtcTime(2009, 10, 4, 6, 10)},
    {MoonPhaseCode::NewMoon, UtcTime(2009, 10, 18, 5, 33)},
    {MoonPhaseCode::FullMoon, UtcTime(2009, 11, 2, 19, 14)},
    {MoonPhaseCode::NewMoon, UtcTime(2009, 11, 16, 19, 14)},
    {MoonPhaseCode::FullMoon, UtcTime(2009, 12, 2, 7, 30)},
    {MoonPhaseCode::NewMoon, UtcTime(2009, 12, 16, 12, 2)},
    {MoonPhaseCode::FullMoon, UtcTime(2009, 12, 31, 19, 13)},

    {MoonPhaseCode::NewMoon, UtcTime(2024, 1, 11, 11, 57)},
    {MoonPhaseCode::FullMoon, UtcTime(2024, 1, 25, 17, 54)},
    {MoonPhaseCode::NewMoon, UtcTime(2024, 2, 9, 22, 59)},
    {MoonPhaseCode::FullMoon, UtcTime(2024, 2, 24, 12, 30)},
    {MoonPhaseCode::NewMoon, UtcTime(2024, 3, 10, 9, 0)},
    {MoonPhaseCode::FullMoon, UtcTime(2024, 3, 25, 7, 0)},
    {MoonPhaseCode::NewMoon, UtcTime(2024, 4, 8, 18, 21)},
    {MoonPhaseCode::FullMoon, UtcTime(2024, 4, 23, 23, 49)},
    {MoonPhaseCode::NewMoon, UtcTime(2024, 5, 8, 3, 22)},
    {MoonPhaseCode::FullMoon, UtcTime(2024, 5, 23, 13, 53)},
    {MoonPhaseCode::NewMoon, UtcTime(2024, 6, 6, 12, 38)},
    {MoonPhaseCode::FullMoon, UtcTime(2024, 6, 22, 1, 8)},
    {MoonPhaseCode::NewMoon, UtcTime(2024, 7, 5, 22, 57)},
    {MoonPhaseCode::FullMoon, UtcTime(2024, 7, 21, 10, 17)},
    {MoonPhaseCode::NewMoon, UtcTime(2024, 8, 4, 11, 13)},
    {MoonPhaseCode::FullMoon, UtcTime(2024, 8, 19, 18, 26)},
    {MoonPhaseCode::NewMoon, UtcTime(2024, 9, 3, 1, 55)},
    {MoonPhaseCode::FullMoon, UtcTime(2024, 9, 18, 2, 34)},
    {MoonPhaseCode::NewMoon, UtcTime(2024, 10, 2, 18, 49)},
    {MoonPhaseCode::FullMoon, UtcTime(2024, 10, 17, 11, 26)},
    {MoonPhaseCode::NewMoon, UtcTime(2024, 11, 1, 12, 47)},
    {MoonPhaseCode::FullMoon, UtcTime(2024, 11, 15, 21, 28)},
    {MoonPhaseCode::NewMoon, UtcTime(2024, 12, 1, 6, 21)},
    {MoonPhaseCode::FullMoon, UtcTime(2024, 12, 15, 9, 2)},
    {MoonPhaseCode::NewMoon, UtcTime(2024, 12, 30, 22, 27)},
};

// Index within a lunation's four phases (new, first quarter, full, last quarter).
int IndexOfCode(int code)
{
    // The codes run Full 0, Last 1, New 2, First 3, as the Names test shows. Adding 2 rotates them
    // into lunation order: New 2→0, First 3→1, Full 0→2, Last 1→3.
    return (code + 2) % 4;
}

// Takes the date in the datetime's own time spec, which is the UTC day for the references.
CalDate DateOf(const QDateTime &time)
{
    return CalDate::FromQDate(time.date());
}

// The computed time of the same phase nearest to the published one.
QDateTime NearestComputed(const Reference &ref)
{
    // The lunation found for the date can be one away from the one holding the nearest phase of
    // this kind, so the neighbours on both sides are tried.
    const int k = MoonPhase::LunationAround(DateOf(ref.time), Utc);
    QDateTime best;
    for (int lunation = k - 1; lunation <= k + 1; ++lunation) {
        // Keeps the first time, then any time with a smaller absolute distance. secsTo is signed,
        // hence llabs.
        const QDateTime t = MoonPhase::PhasesOfLunations(lunation)[IndexOfCode(ref.code)];
        if (!best.isValid() || std::llabs(t.secsTo(ref.time)) < std::llabs(best.secsTo(ref.time)))
            best = t;
    }
    return best;
}

TEST(MoonPhase, AgreesWithThePublishedPhasesWithinMinutes)
{
    // The series leaves out the smaller terms and the difference between dynamical and
    // universal time; a handful of minutes is what it is good for.
    constexpr qint64 ToleranceSeconds = 5 * 60;
    // Each published phase, in both years, must lie within five minutes of its nearest computed
    // time.
    for (const Reference &ref : Published) {
        const QDateTime computed = NearestComputed(ref);
        const qint64 off = std::llabs(computed.secsTo(ref.time));
        EXPECT_LE(off, ToleranceSeconds)
            << MoonPhase::PhaseName(ref.code).toStdString() << " "
            << ref.time.toString(Qt::ISODate).toStdString() << " computed "
            << computed.toString(Qt::ISODate).toStdString();
    }
}

// JulianDayOfDate gives the Julian day at local midnight of the date in the given zone.
TEST(MoonPhase, JulianDayOfTheLocalMidnight)
{
    // 1 January 2000 0h UTC is Julian day 2451544.5.
    EXPECT_DOUBLE_EQ(MoonPhase::JulianDayOfDate(CalDate{1, 1, 2000}, Utc), 2451544.5);
    // Midnight in Berlin is 23:00 UTC the day before: that day counts.
    EXPECT_DOUBLE_EQ(MoonPhase::JulianDayOfDate(CalDate{1, 1, 2000}, Berlin), 2451543.5);
}

// The 1582 pair are consecutive Julian days that map to 4 and 15 October, so the conversion
// switches calendars there. 2460310.5 is 1 January 2024, and adding 14 gives the 15th. A
// fractional day keeps its fraction.
TEST(MoonPhase, JulianDayToCalendar)
{
    const struct
    {
        double jd;
        int year;
        int month;
        double day;
    } cases[] = {
        {2451544.5, 2000, 1, 1.0},       {2436116.31, 1957, 10, 4.81},
        {2299160.5, 1582, 10, 15.0}, // the first Gregorian day
        {2299159.5, 1582, 10, 4.0},  // the last Julian one
        {2460310.5 + 14, 2024, 1, 15.0},
    };
    for (const auto &c : cases) {
        // Outputs are passed by reference, so each is zeroed first.
        int year = 0;
        int month = 0;
        double day = 0;
        MoonPhase::JulianDayToCalendar(c.jd, year, month, day);
        EXPECT_EQ(year, c.year) << c.jd;
        EXPECT_EQ(month, c.month) << c.jd;
        EXPECT_NEAR(day, c.day, 1e-6) << c.jd;
    }
}

// LunationAround must pick k such that mean new moon k ≤ the date's Julian day < mean new moon
// k+1. The dates include a year's end and a leap day.
TEST(MoonPhase, LunationStartsAtOrBeforeTheDate)
{
    for (const CalDate &date :
         {CalDate{1, 1, 1990}, CalDate{28, 12, 2008}, CalDate{15, 6, 2024}, CalDate{29, 2, 2032}}) {
        const double j = MoonPhase::JulianDayOfDate(date, Utc);
        const int k = MoonPhase::LunationAround(date, Utc);
        EXPECT_LE(MoonPhase::MeanNewMoon(j, k), j);
        EXPECT_GT(MoonPhase::MeanNewMoon(j, k + 1), j);
    }
}

TEST(MoonPhase, Names)
{
    EXPECT_EQ(MoonPhase::PhaseName(0), QStringLiteral("Full Moon"));
    EXPECT_EQ(MoonPhase::PhaseName(1), QStringLiteral("Last Quarter"));
    EXPECT_EQ(MoonPhase::PhaseName(2), QStringLiteral("New Moon"));
    EXPECT_EQ(MoonPhase::PhaseName(3), QStringLiteral("First Quarter"));
    EXPECT_TRUE(MoonPhase::PhaseName(4).isEmpty());
}

// The table's local days follow this clock's zone, as the zone test shows by changing it.
class MoonTableTest : public ::testing::Test
{
protected:
    FixedClock m_clock{UtcTime(2024, 4, 1, 12, 0), Berlin};
};

TEST_F(MoonTableTest, TableCoversTheGridWithEveryPhaseOnce)
{
    // Every first cell of two years: the table holds 12 phases in order, no day twice, and every
    // published phase within the grid's 37 days is found on its day.
    MoonTable table;
    // Each day of both years serves once as a grid's first cell. The date is new each time, so
    // Compute must report a recomputation.
    for (const int year : {2009, 2024}) {
        for (CalDate cell{1, 1, year}; cell.year == year; cell = cell.NextDay()) {
            ASSERT_TRUE(table.Compute(cell, false));
            const auto &times = table.times();
            // The table is expected to hold TimeCount valid times, in order.
            for (int i = 0; i < MoonTable::TimeCount; ++i) {
                ASSERT_TRUE(times[i].isValid());
                if (i > 0) {
                    // Neighbouring phases lie 5.5 to 9 days apart and never on the same date, so
                    // each day holds at most one phase.
                    const double days = times[i - 1].secsTo(times[i]) / 86400.0;
                    EXPECT_GT(days, 5.5) << cell.ToDateKey().toStdString() << " " << i;
                    EXPECT_LT(days, 9.0) << cell.ToDateKey().toStdString() << " " << i;
                    EXPECT_NE(times[i - 1].date(), times[i].date());
                }
            }
            // The true new moon may lie up to half a day after the mean one at the cell's start.
            EXPECT_LE(DateOf(times[0]), cell.AddDays(1));
            // The last time reaches at least cell 36, the grid's final day, so the whole grid is
            // covered.
            EXPECT_GE(DateOf(times[MoonTable::TimeCount - 1]), cell.AddDays(36));
            for (const Reference &ref : Published) {
                const CalDate day = DateOf(ref.time);
                // Only published phases that fall inside the grid's 37 days are checked.
                if (day < cell || day > cell.AddDays(36))
                    continue;
                // Published times close to midnight may fall on the other day here.
                const int minute = ref.time.time().hour() * 60 + ref.time.time().minute();
                // The computed time may differ by minutes, so phases within 10 minutes of midnight
                // could land on a neighbouring day and are skipped.
                if (minute < 10 || minute > 24 * 60 - 10)
                    continue;
                EXPECT_EQ(table.PhaseOfDay(day), ref.code)
                    << cell.ToDateKey().toStdString() << " " << day.ToDateKey().toStdString();
            }
        }
    }
}

// A cell where the cell and the day 28 days later share a lunation lies just after a mean new
// moon. The table must still be strictly increasing and cover the grid, without repeating that
// lunation.
TEST_F(MoonTableTest, NewMoonJustBeforeTheGridDoesNotRepeatALunation)
{
    // Four weeks after a date just past a mean new moon lie in the same lunation.
    CalDate found;
    for (CalDate cell{1, 1, 2024}; cell.year == 2024; cell = cell.NextDay()) {
        if (MoonPhase::LunationAround(cell, Berlin) ==
            MoonPhase::LunationAround(cell.AddDays(28), Berlin)) {
            found = cell;
            break;
        }
    }
    // A default CalDate is invalid, so this asserts that 2024 has such a cell.
    ASSERT_TRUE(found.IsValid());
    MoonTable table;
    table.Compute(found, false);
    const auto &times = table.times();
    for (int i = 1; i < MoonTable::TimeCount; ++i)
        EXPECT_LT(times[i - 1], times[i]) << i;
    EXPECT_GE(DateOf(times[MoonTable::TimeCount - 1]), found.AddDays(36));
}

TEST_F(MoonTableTest, PhaseCodesByDay)
{
    MoonTable table;
    // 1 April 2024 is a Monday, so the grid starts on Sunday 31 March.
    table.Compute(CalDate{31, 3, 2024}, false); // the April 2024 grid
    EXPECT_EQ(table.PhaseOfDay(CalDate{8, 4, 2024}), MoonPhaseCode::NewMoon);
    EXPECT_EQ(table.PhaseOfDay(CalDate{23, 4, 2024}), MoonPhaseCode::FullMoon);
    EXPECT_EQ(table.PhaseOfDay(CalDate{2, 4, 2024}), MoonPhaseCode::LastQuarter);
    EXPECT_EQ(table.PhaseOfDay(CalDate{15, 4, 2024}), MoonPhaseCode::FirstQuarter);
    // A day without a phase, and an unset date, both give None.
    EXPECT_EQ(table.PhaseOfDay(CalDate{9, 4, 2024}), MoonPhaseCode::None);
    EXPECT_EQ(table.PhaseOfDay(CalDate{}), MoonPhaseCode::None);
    const QDateTime full = table.PhaseTime(CalDate{23, 4, 2024});
    EXPECT_NEAR(full.secsTo(UtcTime(2024, 4, 23, 23, 49)), 0, 5 * 60);
    // PhaseTime is invalid on a day that has no phase.
    EXPECT_FALSE(table.PhaseTime(CalDate{9, 4, 2024}).isValid());
}

// With the flag false, days are taken in UTC and the time keeps its UTC spec. With it true, the
// Berlin day and time apply.
TEST_F(MoonTableTest, LateFullMoonMovesToTheNextDayInLocalTime)
{
    // Full moon at 23:49 UTC on 23 April 2024 is 01:49 on the 24th in Berlin.
    MoonTable table;
    table.Compute(CalDate{31, 3, 2024}, false);
    EXPECT_EQ(table.PhaseOfDay(CalDate{23, 4, 2024}), MoonPhaseCode::FullMoon);
    EXPECT_EQ(table.PhaseOfDay(CalDate{24, 4, 2024}), MoonPhaseCode::None);
    EXPECT_EQ(table.PhaseTime(CalDate{23, 4, 2024}).timeSpec(), Qt::UTC);

    // Compute returns true because the flag changed, even though the date did not.
    ASSERT_TRUE(table.Compute(CalDate{31, 3, 2024}, true));
    EXPECT_EQ(table.PhaseOfDay(CalDate{23, 4, 2024}), MoonPhaseCode::None);
    EXPECT_EQ(table.PhaseOfDay(CalDate{24, 4, 2024}), MoonPhaseCode::FullMoon);
    EXPECT_EQ(table.PhaseTime(CalDate{24, 4, 2024}).time().hour(), 1);
}

TEST_F(MoonTableTest, GridFromTheEndOfDecemberReachesFebruary)
{
    MoonTable table;
    // January 2009 starts on a Thursday, so its grid runs from 28 December to 2 February.
    table.Compute(CalDate{28, 12, 2008}, false); // the January 2009 grid
    EXPECT_EQ(table.PhaseOfDay(CalDate{26, 1, 2009}), MoonPhaseCode::NewMoon);
    // Cell 36 is 2 February, the day of the first quarter at 23:13 UTC.
    EXPECT_EQ(table.PhaseOfDay(CalDate{2, 2, 2009}), MoonPhaseCode::FirstQuarter);
    EXPECT_GE(table.times()[MoonTable::TimeCount - 1].date(), QDate(2009, 2, 2));
}

// Compute returns false only when the date, the flag and the clock's zone are all as before.
TEST_F(MoonTableTest, RecomputesOnlyForANewDateFlagOrZone)
{
    MoonTable table;
    EXPECT_TRUE(table.Compute(CalDate{31, 3, 2024}, false));
    EXPECT_FALSE(table.Compute(CalDate{31, 3, 2024}, false));
    EXPECT_TRUE(table.Compute(CalDate{31, 3, 2024}, true));
    EXPECT_TRUE(table.Compute(CalDate{28, 4, 2024}, true));
    EXPECT_EQ(table.date(), (CalDate{28, 4, 2024}));
    EXPECT_TRUE(table.local());

    // A new zone moves the local days: the full moon of 23:49 UTC on 23 April is on the 24th in
    // Berlin and still on the 23rd in New York.
    ASSERT_TRUE(table.Compute(CalDate{31, 3, 2024}, true));
    EXPECT_EQ(table.PhaseOfDay(CalDate{24, 4, 2024}), MoonPhaseCode::FullMoon);
    // The date and flag are unchanged, yet the new zone forces a recomputation. New York is UTC−4
    // in April, so the full moon falls at 19:49 on the 23rd.
    m_clock.setZone(QTimeZone(QByteArrayLiteral("America/New_York")));
    EXPECT_TRUE(table.Compute(CalDate{31, 3, 2024}, true));
    EXPECT_EQ(table.PhaseOfDay(CalDate{23, 4, 2024}), MoonPhaseCode::FullMoon);
    EXPECT_EQ(table.PhaseOfDay(CalDate{24, 4, 2024}), MoonPhaseCode::None);
}

// TimeText ends in the zone's abbreviation: UTC when not local, CEST for Berlin in April.
TEST_F(MoonTableTest, TimeTextNamesTheZone)
{
    const QDateTime utc = UtcTime(2024, 4, 23, 23, 49);
    EXPECT_TRUE(MoonTable::TimeText(utc, false).endsWith(QStringLiteral(" UTC")));
    const QString local = MoonTable::TimeText(utc.toTimeZone(Berlin), true);
    EXPECT_TRUE(local.endsWith(QStringLiteral(" CEST"))) << local.toStdString();
    EXPECT_TRUE(local.contains(QStringLiteral("1:49"))) << local.toStdString();
}

TEST(MoonPictures, ShippedPicturesLoadAndDrawScaledToTheBox)
{
    // The pictures are read from the data folder, which sits two levels above the fixtures folder.
    const QString folder = QStringLiteral(TOVALO_FIXTURES_DIR "/../../data/Images/Moon/");
    MoonTable table;
    table.LoadPictures(folder);
    // Codes 0 to 3 must each have a picture, and each picture must have an alpha channel.
    for (int code = 0; code < 4; ++code) {
        ASSERT_FALSE(table.picture(code).IsNull()) << code;
        EXPECT_TRUE(table.picture(code).image().hasAlphaChannel());
    }

    // The same picture is drawn into boxes of two sizes, so it must be scaled to each box.
    for (const int size : {24, 16}) {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        table.DrawPhase(painter, MoonPhaseCode::FullMoon, QRect(4, 4, size, size));
        painter.end();
        // The full moon is bright in the middle of the box and nothing lies outside it.
        const QColor middle = image.pixelColor(4 + size / 2, 4 + size / 2);
        EXPECT_GT(middle.alpha(), 200) << size;
        EXPECT_GT(middle.lightness(), 150) << size;
        // Every pixel outside the box must stay fully transparent.
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (x < 4 || y < 4 || x >= 4 + size || y >= 4 + size) {
                    ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y << " size " << size;
                }
            }
        }
    }

    // The new moon is dark, the quarters are lit on opposite sides.
    const QImage newMoon = table.picture(MoonPhaseCode::NewMoon).image();
    // The new moon must be dark at its centre.
    EXPECT_LT(newMoon.pixelColor(newMoon.width() / 2, newMoon.height() / 2).lightness(), 110);
    const QImage first = table.picture(MoonPhaseCode::FirstQuarter).image();
    const QImage last = table.picture(MoonPhaseCode::LastQuarter).image();
    const int w = first.width();
    const int mid = first.height() / 2;
    // The first quarter is lit on the right and the last quarter on the left, each by a lightness
    // margin of 60.
    EXPECT_GT(first.pixelColor(w * 3 / 4, mid).lightness(),
              first.pixelColor(w / 4, mid).lightness() + 60);
    EXPECT_GT(last.pixelColor(w / 4, mid).lightness(),
              last.pixelColor(w * 3 / 4, mid).lightness() + 60);
}

TEST(MoonPictures, MissingPictureDrawsNothing)
{
    QTemporaryDir empty;
    MoonTable table;
    // An empty folder leaves every picture null.
    table.LoadPictures(empty.path());
    QImage image(30, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    table.DrawPhase(painter, MoonPhaseCode::FullMoon, QRect(0, 0, 24, 24));
    // Code 7 is outside 0 to 3. Neither call may paint, so the canvas stays white.
    table.DrawPhase(painter, 7, QRect(0, 0, 24, 24));
    painter.end();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255));
    }
    // PicturePath appends the code and .png to the folder exactly as given.
    EXPECT_EQ(MoonTable::PicturePath(QStringLiteral("/p/Images/Moon/"), 2),
              QStringLiteral("/p/Images/Moon/2.png"));
}

} // namespace
