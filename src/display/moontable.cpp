#include "moontable.h"

#include <QLocale>
#include <QPainter>

#include "app/clock.h"
#include "app/datafolder.h"
#include "app/pathrules.h"
#include "display/moonphase.h"

namespace {

// A full table starts with a new moon, so index i holds phase (i + 2) mod 4 in the codes.
int CodeOfIndex(int index)
{
    return (index + 2) % 4;
}

} // namespace

bool MoonTable::Compute(const CalDate &firstCell, bool local)
{
    const QTimeZone zone = Clock::instance().timeZone();
    if (firstCell == m_date && local == m_local && zone.id() == m_zone && m_times[0].isValid())
        return false;
    m_date = firstCell;
    m_local = local;
    m_zone = zone.id();
    m_times = {};
    if (!firstCell.IsValid())
        return true;

    const int k = MoonPhase::LunationAround(firstCell, zone);
    const std::array<QDateTime, 8> first = MoonPhase::PhasesOfLunations(k);
    int k2 = MoonPhase::LunationAround(firstCell.AddDays(28), zone);
    // Four weeks on may still be the same lunation (a new moon just before the first cell):
    // the second list then starts one lunation later, so that no phase is listed twice.
    if (k2 == k)
        k2 = k + 1;
    const std::array<QDateTime, 8> second = MoonPhase::PhasesOfLunations(k2);

    // The first list up to the first of its second-lunation entries on the day the second
    // list starts; the second list from its start.
    int cut = 4;
    for (int i = 4; i < 8; ++i) {
        if (first[i].date() == second[0].date()) {
            cut = i;
            break;
        }
    }
    int n = 0;
    for (int i = 0; i < cut && n < TimeCount; ++i)
        m_times[n++] = first[i];
    for (int i = 0; i < 8 && n < TimeCount; ++i)
        m_times[n++] = second[i];

    if (local) {
        for (QDateTime &time : m_times)
            time = time.toTimeZone(zone);
    }
    return true;
}

int MoonTable::IndexOfDay(const CalDate &day) const
{
    const QDate wanted = day.ToQDate();
    if (!wanted.isValid())
        return -1;
    for (int i = 0; i < TimeCount; ++i) {
        if (m_times[i].isValid() && m_times[i].date() == wanted)
            return i;
    }
    return -1;
}

int MoonTable::PhaseOfDay(const CalDate &day) const
{
    const int index = IndexOfDay(day);
    return index < 0 ? MoonPhaseCode::None : CodeOfIndex(index);
}

QDateTime MoonTable::PhaseTime(const CalDate &day) const
{
    const int index = IndexOfDay(day);
    return index < 0 ? QDateTime() : m_times[index];
}

QString MoonTable::PictureFolder()
{
    return PathRules::AddBackslash(DataFolder::ProgramFolder()) + QStringLiteral("Images/Moon/");
}

QString MoonTable::PicturePath(const QString &folder, int code)
{
    return PathRules::AddBackslash(folder) + QString::number(code) + QStringLiteral(".png");
}

void MoonTable::LoadPictures(const QString &folder)
{
    for (int code = 0; code < 4; ++code)
        m_pictures[code].Load(PicturePath(folder, code));
}

const Picture &MoonTable::picture(int code) const
{
    static const Picture none;
    return (code >= 0 && code < 4) ? m_pictures[code] : none;
}

void MoonTable::DrawPhase(QPainter &painter, int code, const QRect &box) const
{
    const Picture &p = picture(code);
    if (p.IsNull() || box.width() <= 0)
        return;
    p.Draw(painter, box.topLeft(), double(box.width()) / p.width());
}

QString MoonTable::TimeText(const QDateTime &time, bool local)
{
    const QString when = QLocale::system().toString(time, QLocale::ShortFormat);
    if (!local)
        return when + QStringLiteral(" UTC");
    return when + u' ' + time.timeZoneAbbreviation();
}
