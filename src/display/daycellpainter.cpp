/*
 * Paints one day cell's contents from a CalendarDay into the boxes a CellGeometry gives. It draws
 * the forecast icon, the day number, the forecast text, event icons and labels, the moon phase,
 * and then the note and reminders. Draw runs both halves, while CellPictures calls
 * DrawForecastIcon and DrawContents apart so the icon stays out of kept pictures. All of a cell's
 * styled texts go into one StyledTextBatch, flushed last, so their outlines lie over the pictures
 * drawn between them.
 */
#include "daycellpainter.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>

#include "display/calendarday.h"
#include "display/calendardrawing.h"
#include "display/cellgeometry.h"
#include "display/colourslots.h"
#include "display/displayfont.h"
#include "display/markuppainter.h"
#include "display/markuptext.h"
#include "display/moontable.h"
#include "display/picturecache.h"
#include "display/styledtext.h"
#include "display/styledtextbatch.h"
#include "display/textstyles.h"
#include "display/themedata.h"
#include "weather/weathericoncache.h"

namespace {

const QString Generic = QStringLiteral("Generic");

QString EventLabel(const DayEvent &event)
{
    // For example, "Wedding" with 25 years reads "Wedding (25)"; with zero or fewer years only the
    // name shows.
    return event.years > 0 ? event.name + QStringLiteral(" (%1)").arg(event.years) : event.name;
}

} // namespace

void DayCellPainter::Draw(CalendarDrawing &drawing, const CellGeometry &cell,
                          const CalendarDay &day, const MoonTable &moon)
{
    // The icon goes first so that the texts and their outlines lie over it.
    DrawForecastIcon(drawing, cell, day);
    DrawContents(drawing, cell, day, moon);
}

void DayCellPainter::DrawForecastIcon(CalendarDrawing &drawing, const CellGeometry &cell,
                                      const CalendarDay &day)
{
    // Nothing is drawn when the day has no forecast, the cell had no room for one, or no icon is
    // named.
    if (!day.hasForecast || !cell.forecastShown() || day.forecast.icon.isEmpty())
        return;
    const QRect &icon = cell.forecastIcon();
    WeatherIconCache::instance().drawIcon(day.forecast.icon, drawing.painter, icon.left(),
                                          icon.top(), icon.left() + icon.width(),
                                          icon.top() + icon.height());
}

void DayCellPainter::DrawContents(CalendarDrawing &drawing, const CellGeometry &cell,
                                  const CalendarDay &day, const MoonTable &moon)
{
    // The cell's texts share one outline layer, drawn over the pictures.
    StyledTextBatch batch(drawing.keepOutlines);
    DrawDayNumber(drawing, cell, day, batch);
    if (day.hasForecast && cell.forecastShown())
        DrawForecast(drawing, cell, day, batch);
    DrawEvents(drawing, cell, day, batch);
    if (cell.moonShown())
        moon.DrawPhase(drawing.painter, day.moonPhase, cell.moonPicture());
    DrawNoteAndReminders(drawing, cell, day, batch);
    // Flushing after the moon's picture puts every batched text's outline over it.
    batch.Flush(drawing.painter);
}

void DayCellPainter::DrawDayNumber(CalendarDrawing &drawing, const CellGeometry &cell,
                                   const CalendarDay &day, StyledTextBatch &batch)
{
    TextStyle style =
        TextStyles::For(TextRole::DayNumber, drawing.theme, drawing.scale, drawing.baseFont);
    // The neighbouring months' days in the theme's colour for them.
    if (!day.inMonth)
        style.colour = drawing.theme.SlotColour(ColourSlot::NonMonthColor);
    const QPoint at = cell.dayNumberAt();
    DrawStyledText(drawing.painter, QString::number(day.date.day), at.x(), at.y(), at.x(), at.y(),
                   style, &batch);
}

void DayCellPainter::DrawForecast(CalendarDrawing &drawing, const CellGeometry &cell,
                                  const CalendarDay &day, StyledTextBatch &batch)
{
    // Its icon is drawn before, by DrawForecastIcon.
    const TextStyle style =
        TextStyles::For(TextRole::CellForecast, drawing.theme, drawing.scale, drawing.baseFont);
    const QRect &box = cell.forecastText();
    DrawStyledText(drawing.painter, day.forecast.text, box.left(), box.top(),
                   box.left() + box.width(), box.top() + box.height(), style, &batch);
}

QList<const Picture *> DayCellPainter::StripIcons(const CalendarDay &day)
{
    QList<const Picture *> icons;
    PictureCache &cache = PictureCache::instance();
    const bool several = day.events.size() > 1;
    for (const DayEvent &event : day.events) {
        const Picture *icon = nullptr;
        if (!event.icon.isEmpty())
            icon = &cache.EventIcon(event.icon);
        // With several events, each one gets the generic icon when it names none or its named one
        // is null; a single event naming no icon gets none. For example, events with no icon and
        // with "cake" give [Generic, cake].
        if ((icon == nullptr && several) || (icon != nullptr && icon->IsNull()))
            icon = &cache.EventIcon(Generic);
        // Skipped when even the generic picture is null, so the list can be shorter than the
        // events.
        if (icon != nullptr && !icon->IsNull())
            icons.append(icon);
    }
    return icons;
}

QString DayCellPainter::StripText(const CalendarDay &day)
{
    if (day.events.isEmpty())
        return {};
    QString text = EventLabel(day.events.at(0));
    // Only the first two events are written, one per line.
    if (day.events.size() > 1)
        text += u'\n' + EventLabel(day.events.at(1));
    return text;
}

void DayCellPainter::DrawEvents(CalendarDrawing &drawing, const CellGeometry &cell,
                                const CalendarDay &day, StyledTextBatch &batch)
{
    if (day.events.isEmpty())
        return;
    const QRect &strip = cell.eventsStrip();
    const qsizetype n = day.events.size();
    // The scale is the print scale on paper, else the strip's height over 16; on screen each event
    // takes off 12%. A 32-high strip with 2 events gives 2 × 0.76 = 1.52 and a pitch of 27; the
    // scale never drops below 1.
    double x = drawing.options.printing ? drawing.printScale : strip.height() / 16.0;
    if (!drawing.options.printing && n > 1)
        x *= 1.0 - 0.12 * double(n);
    x = std::max(x, 1.0);
    const int pitch = std::max(1, int(18 * x));

    int iconsWidth = 0;
    if (drawing.options.eventIcons) {
        const QList<const Picture *> icons = StripIcons(day);
        // The count of icons is capped by the events, the loaded icons and the pitches that fit: a
        // 60-wide strip at pitch 27 fits 2.
        const qsizetype count = std::min<qsizetype>(
            {n, qsizetype(icons.size()), qsizetype(std::max(0, strip.width()) / pitch)});
        iconsWidth = int(count) * pitch;
        const int stripRight = strip.left() + strip.width();
        for (qsizetype i = 0; i < count; ++i) {
            const Picture &icon = *icons.at(i);
            // Fitted into 16 by 16, then grown by the strip's scale.
            const double fit = std::min({1.0, 16.0 / icon.width(), 16.0 / icon.height()}) * x;
            // For example, a 32 by 16 icon at scale 1.5 fits at 0.5, then 0.75 overall, and is
            // drawn 24 by 12.
            const QSize size(int(std::lround(icon.width() * fit)),
                             int(std::lround(icon.height() * fit)));
            // Icons are right-aligned: icon i sits count − i pitches from the strip's right edge,
            // centred in its pitch.
            const int left = stripRight - int(count - i) * pitch + (pitch - size.width()) / 2;
            const int top = strip.top() + (strip.height() - size.height()) / 2;
            drawing.painter.drawImage(QRect(QPoint(left, top), size), icon.image());
        }
    }

    const int textWidth = strip.width() - iconsWidth;
    // The names get only the strip left of the icons, and are skipped when that leaves 5 pixels or
    // less.
    if (!drawing.options.eventNames || textWidth <= 5)
        return;
    const TextStyle style =
        TextStyles::For(TextRole::CellEvents, drawing.theme, drawing.scale, drawing.baseFont);
    DrawStyledText(drawing.painter, StripText(day), strip.left(), strip.top(),
                   strip.left() + textWidth, strip.top() + strip.height(), style, &batch);
}

QString DayCellPainter::CellText(CalendarDrawing &drawing, const CalendarDay &day, int &noteLines)
{
    QString text;
    // noteLines tells the caller where the note's lines end and the reminders' lines begin.
    noteLines = 0;
    if (!day.note.isEmpty()) {
        // A colour code leads the note and each reminder, so the marked-up text carries the
        // theme's colours itself.
        text = MarkupText::ColourCode(drawing.theme.SlotColour(ColourSlot::NotesColor)) + day.note;
        noteLines = int(MarkupText::SplitLines(text, true).size());
    }
    const QString tick =
        MarkupText::ColourCode(drawing.theme.SlotColour(ColourSlot::RemindTickColor));
    for (const QString &line : day.reminderLines) {
        // Each reminder starts a new line after the note or the reminder before it.
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += tick + line;
    }
    return text;
}

void DayCellPainter::DrawNoteAndReminders(CalendarDrawing &drawing, const CellGeometry &cell,
                                          const CalendarDay &day, StyledTextBatch &batch)
{
    int noteLines = 0;
    const QString text = CellText(drawing, day, noteLines);
    QRect box = cell.noteBox();
    // Nothing is drawn when there is no text or the box has no room.
    if (text.isEmpty() || box.width() <= 0 || box.height() <= 0)
        return;

    const TextStyle style =
        TextStyles::For(TextRole::CellNote, drawing.theme, drawing.scale, drawing.baseFont);
    const QString plain = MarkupText::StripMarkup(text);
    const int right = box.left() + box.width();
    const int bottom = box.top() + box.height();
    // The size is fitted on the text with its markup removed.
    QFont font = DisplayFont::WithTenths(
        style.font, FittedTenths(plain, box.left(), box.top(), right, bottom, style));

    const QStringList lines = MarkupText::SplitLines(text, true);
    const bool oneLine = drawing.options.oneLineReminders;
    if (oneLine) {
        // A reminder that would wrap at the fitted size makes the whole text take the smallest.
        const QFontMetrics metrics(font);
        // Only the reminder lines are measured; they start at index noteLines.
        for (qsizetype i = noteLines; i < lines.size(); ++i) {
            if (metrics.horizontalAdvance(MarkupText::ParseLine(lines.at(i)).text) > box.width()) {
                font = DisplayFont::WithTenths(style.font, style.smallest);
                break;
            }
        }
    }

    // Two painters that differ only in their last argument: markup draws into the shrinking box,
    // and single draws each one-line reminder.
    MarkupPainter markup(drawing.painter, font, style.colour, true);
    markup.setOutline(drawing.theme.OutlineColour());
    markup.setBatch(&batch);
    MarkupPainter single(drawing.painter, font, style.colour, false);
    single.setOutline(drawing.theme.OutlineColour());
    single.setBatch(&batch);
    const int oneLineHeight = QFontMetrics(font).height() + 1;
    for (qsizetype i = 0; i < lines.size() && box.height() > 0; ++i) {
        if (!oneLine || i < noteLines) {
            markup.DrawMarkupLine(lines.at(i), box, true);
            continue;
        }
        // The colour is handed across both ways, so a colour code on one line carries into the
        // next whichever painter draws it.
        single.setColour(markup.colour());
        // Each one-line reminder gets a box one line high, cut to what is left, and the top then
        // moves down by that height; the loop ends once the box has no height left.
        QRect lineBox(box.left(), box.top(), box.width(), std::min(oneLineHeight, box.height()));
        single.DrawMarkupLine(lines.at(i), lineBox, true);
        markup.setColour(single.colour());
        box.setTop(box.top() + oneLineHeight);
    }
}
