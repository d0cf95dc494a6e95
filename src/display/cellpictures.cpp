/*
 * Keeps drawn day cells and details panes as transparent images in a QCache bounded by cost in
 * kilobytes, keyed by the raw bytes of everything their pixels depend on. Draw and DrawPane first
 * ask Keepable whether the painter's transform and pixel ratio allow reuse, and paint directly
 * when they don't. Otherwise they build a key from DrawingKey plus the day's own data and pass it
 * to DrawKept. DrawKept lays a found image, or paints a new one through a second CalendarDrawing
 * and stores it. m_firstDrawing, cleared by DrawingDone, makes the first drawing skip the cache.
 */
#include "cellpictures.h"

#include <cmath>
#include <type_traits>

#include <QPaintDevice>
#include <QPainter>

#include "app/caldatetime.h"
#include "display/calendarday.h"
#include "display/calendardrawing.h"
#include "display/cellgeometry.h"
#include "display/colourslots.h"
#include "display/daycellpainter.h"
#include "display/detailspanepainter.h"
#include "display/drawquality.h"
#include "display/moontable.h"
#include "display/picturecache.h"
#include "display/textscale.h"
#include "display/themedata.h"
#include "events/datetimetext.h"

namespace {

// Keys are raw bytes: each string goes in with its length, so no two contents run together.
template <class T> void Put(QByteArray &key, T value)
{
    // Limited to arithmetic types so that the value's bytes alone describe it; a struct with
    // padding could give equal values unequal keys.
    static_assert(std::is_arithmetic_v<T>);
    key.append(reinterpret_cast<const char *>(&value), sizeof value);
}

void Put(QByteArray &key, const QString &text)
{
    // The length prefix keeps "ab" followed by "c" apart from "a" followed by "bc": each string
    // becomes a count and then its UTF-16 units.
    Put(key, qint32(text.size()));
    key.append(reinterpret_cast<const char *>(text.utf16()),
               text.size() * qsizetype(sizeof(char16_t)));
}

bool WholePixels(qreal value)
{
    // For example, 2.0 passes and 1.5 fails, so a device ratio of 1.25 sends drawing straight to
    // the painter.
    return value == std::round(value);
}

// A month's grid, so the cells of a month drawn again are all found. More would let a month
// looked at and left keep some, but the program stays in the tray all day: at 1600 by 1000 every
// further week of cells holds another megabyte.
constexpr int CellsKept = 42;
// The starting maximum cost in kilobytes; DrawKept raises it once real picture sizes are known.
constexpr int SmallestCostKb = 4 * 1024;

} // namespace

CellPictures::CellPictures()
    : m_pictures(SmallestCostKb)
{}

QByteArray CellPictures::DrawingKey(const CalendarDrawing &drawing, qreal ratio) const
{
    QByteArray key;
    key.reserve(512);
    const ThemeData &theme = drawing.theme;
    // Every colour slot goes in, so a change to any theme colour misses all kept pictures.
    for (int slot = 0; slot < ColourSlot::Count; ++slot)
        Put(key, theme.SlotColour(slot));
    Put(key, theme.OutlineColour());
    Put(key, theme.eventsFont());
    Put(key, theme.eventsSize());
    Put(key, drawing.scale.step());
    Put(key, drawing.scale.BaseSize());
    Put(key, drawing.scale.BasePixels());
    Put(key, drawing.baseSize);
    Put(key, drawing.basePixels);
    Put(key, drawing.printScale);
    const QFont &font = drawing.baseFont;
    Put(key, font.family());
    Put(key, font.pixelSize());
    Put(key, font.pointSizeF());
    Put(key, int(font.weight()));
    Put(key, font.italic());
    const CalendarOptions &o = drawing.options;
    for (bool b : {o.highQuality, o.oneLineReminders, o.forecasts, o.moon, o.notes, o.reminders,
                   o.eventNames, o.eventIcons})
        Put(key, b);
    Put(key, ratio);
    // The picture cache's generation makes every key change whenever that counter does.
    Put(key, PictureCache::instance().generation());
    return key;
}

bool CellPictures::Keepable(const CalendarDrawing &drawing, qreal &ratio)
{
    const QPainter &painter = drawing.painter;
    const QTransform transform = painter.transform();
    // Without a device, the ratio counts as 1.
    ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // A picture drawn off by a fraction of a pixel, or scaled, would blur: those draw directly,
    // as does paper, which is drawn once.
    return !drawing.options.printing && transform.type() <= QTransform::TxTranslate &&
           WholePixels(transform.dx()) && WholePixels(transform.dy()) && WholePixels(ratio) &&
           ratio >= 1.0;
}

void CellPictures::DrawKept(CalendarDrawing &drawing, const QByteArray &key, const QRect &area,
                            qreal ratio, const std::function<void(CalendarDrawing &)> &draw)
{
    QPainter &painter = drawing.painter;
    if (const QImage *kept = m_pictures.object(key)) {
        painter.drawImage(area.topLeft(), *kept);
        return;
    }
    // Sized in device pixels: a 100 by 80 area at ratio 2 gives a 200 by 160 image, which
    // setDevicePixelRatio makes draw back at 100 by 80.
    QImage picture((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter target(&picture);
        DrawQuality::Apply(target, drawing.options.highQuality);
        target.setFont(drawing.baseFont);
        // The shift lets the painters use their usual coordinates: a cell at (300, 200) with
        // Margin 4 has its area start at (296, 196), so it lands at (4, 4) in the picture.
        target.translate(-area.topLeft());
        CalendarDrawing inPicture{target,
                                  drawing.theme,
                                  drawing.scale,
                                  drawing.layout,
                                  drawing.options,
                                  drawing.baseSize,
                                  drawing.basePixels,
                                  drawing.printScale,
                                  drawing.baseFont,
                                  drawing.today,
                                  false};
        draw(inPicture);
    }
    painter.drawImage(area.topLeft(), picture);

    // Cost is in kilobytes, at least 1, and the maximum only grows, to CellsKept pictures of the
    // largest size seen: a 117 KB picture raises it from 4096 to 4914.
    const int cost = std::max(1, int(picture.sizeInBytes() / 1024));
    m_pictures.setMaxCost(std::max<qsizetype>(m_pictures.maxCost(), CellsKept * cost));
    // QCache owns the new image and evicts the least recently used ones once the total cost passes
    // the maximum.
    m_pictures.insert(key, new QImage(std::move(picture)), cost);
}

void CellPictures::DrawPane(CalendarDrawing &drawing, const QRect &pane, const CalendarDay &day)
{
    qreal ratio = 1.0;
    if (!Keepable(drawing, ratio)) {
        DetailsPanePainter::Draw(drawing, pane, day);
        return;
    }
    QByteArray key = DrawingKey(drawing, ratio);
    // The 'P' here and 'C' for cells keep pane and cell keys apart even when every other byte
    // matches.
    key.append('P');
    const QRect area = pane.adjusted(-Margin, -Margin, Margin, Margin);
    // Only the size is keyed, not the position: DrawKept shifts the picture's painter by the
    // area's corner, and the picture is laid at whatever area asks for it.
    Put(key, area.width());
    Put(key, area.height());
    // The date as the pane writes it, which follows the user's settings.
    Put(key,
        DateTimeText::FormatDateTime(CalDateTime{day.date.year, day.date.month, day.date.day, 0, 0},
                                     QStringLiteral("%#x")));
    Put(key, day.note);
    Put(key, qint32(day.reminderLines.size()));
    for (const QString &line : day.reminderLines)
        Put(key, line);
    Put(key, qint32(day.events.size()));
    for (const DayEvent &event : day.events)
        Put(key, event.name);
    Put(key, day.hasForecast);
    const DayForecast &f = day.forecast;
    // The icon's file names the icon set it comes from.
    for (const QString *text :
         {&f.icon, &f.iconPath, &f.text, &f.highLow, &f.precipitation, &f.wind, &f.storm, &f.sun})
        Put(key, *text);
    DrawKept(drawing, key, area, ratio, [&pane, &day](CalendarDrawing &inPicture) {
        DetailsPanePainter::Draw(inPicture, pane, day);
    });
}

void CellPictures::Draw(CalendarDrawing &drawing, const CellGeometry &cell, const CalendarDay &day,
                        const MoonTable &moon)
{
    qreal ratio = 1.0;
    if (!Keepable(drawing, ratio)) {
        DayCellPainter::Draw(drawing, cell, day, moon);
        return;
    }
    if (m_firstDrawing) {
        // Nor are outline layers kept for the cells, which will have pictures from now on.
        const bool keep = drawing.keepOutlines;
        // keepOutlines is put back afterwards, so the rest of the drawing keeps its setting.
        drawing.keepOutlines = false;
        DayCellPainter::Draw(drawing, cell, day, moon);
        drawing.keepOutlines = keep;
        return;
    }
    // The icon is drawn straight every time and stays out of the picture, so the key needs the
    // forecast text but not the icon.
    DayCellPainter::DrawForecastIcon(drawing, cell, day);

    QByteArray key = DrawingKey(drawing, ratio);
    key.append('C');
    const QRect area = cell.cell().adjusted(-Margin, -Margin, Margin, Margin);
    Put(key, area.width());
    Put(key, area.height());
    Put(key, day.date.day);
    Put(key, day.inMonth);
    Put(key, day.note);
    Put(key, qint32(day.reminderLines.size()));
    for (const QString &line : day.reminderLines)
        Put(key, line);
    Put(key, qint32(day.events.size()));
    for (const DayEvent &event : day.events) {
        Put(key, event.name);
        Put(key, event.icon);
        // The years are keyed because the label shows them in brackets.
        Put(key, event.years);
    }
    Put(key, day.hasForecast);
    Put(key, day.forecast.text);
    Put(key, day.moonPhase);
    // Keyed only when the moon is shown, since only then does its image reach the pixels; its
    // cacheKey changes when the image does.
    if (cell.moonShown())
        Put(key, moon.picture(day.moonPhase).image().cacheKey());

    // The picture holds the contents only; the forecast icon was already drawn beneath where it
    // will lie.
    DrawKept(drawing, key, area, ratio, [&cell, &day, &moon](CalendarDrawing &inPicture) {
        DayCellPainter::DrawContents(inPicture, cell, day, moon);
    });
}
