#pragma once

#include <array>

#include <QByteArray>
#include <QDateTime>
#include <QRect>
#include <QString>

#include "app/caldate.h"
#include "display/picture.h"

class QPainter;

// The moon phases of the six weeks a month grid shows, and the four phase pictures. One per
// calendar renderer.
class MoonTable
{
public:
    static constexpr int TimeCount = 12;

    // Recomputes for the date of the grid's first cell unless date, flag and the clock's zone are
    // those of the last computation; gives whether it computed. With `local` the times are in the
    // clock's zone, else in UTC.
    bool Compute(const CalDate &firstCell, bool local);

    // The phase code of a day (MoonPhaseCode), MoonPhaseCode::None when no phase falls on it.
    int PhaseOfDay(const CalDate &day) const;
    // The time of that phase; invalid when none.
    QDateTime PhaseTime(const CalDate &day) const;

    // New moon, first quarter, full moon, last quarter, three times over.
    const std::array<QDateTime, TimeCount> &times() const { return m_times; }
    const CalDate &date() const { return m_date; }
    bool local() const { return m_local; }

    // The program folder's "Images/Moon/".
    static QString PictureFolder();
    // "<folder><code>.png".
    static QString PicturePath(const QString &folder, int code);
    // Loads the four pictures; a missing one draws nothing.
    void LoadPictures(const QString &folder = PictureFolder());
    const Picture &picture(int code) const;
    // The phase's picture with its top left at the box, scaled to the box's width.
    void DrawPhase(QPainter &painter, int code, const QRect &box) const;

    // The phase time for the hover text: the locale's date and time, then the zone's name when
    // local, else "UTC".
    static QString TimeText(const QDateTime &time, bool local);

private:
    int IndexOfDay(const CalDate &day) const;

    CalDate m_date;
    bool m_local = false;
    // The zone it was computed in: the days of the phases follow the local midnight.
    QByteArray m_zone;
    std::array<QDateTime, TimeCount> m_times;
    std::array<Picture, 4> m_pictures;
};
