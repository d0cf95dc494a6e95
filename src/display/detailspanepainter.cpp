/*
 * Paints the details pane for one day: a date heading with the day's event names beside it, then
 * the note and reminder lines flowing down and then across in columns. When the pane is wide
 * enough and the day has a forecast, a weather block is added on the right. Draw works out the
 * inner area and the text's right edge, then hands the lower area to DrawColumns and the right
 * strip to DrawWeather. All three draw through the CalendarDrawing's painter, theme and scale.
 */
#include "detailspanepainter.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "app/caldatetime.h"
#include "display/calendarday.h"
#include "display/calendardrawing.h"
#include "display/colourslots.h"
#include "display/markuptext.h"
#include "display/shapes.h"
#include "display/styledtext.h"
#include "display/textstyles.h"
#include "display/themedata.h"
#include "events/datetimetext.h"
#include "weather/weathericoncache.h"

namespace {

// One line of the flow and the style it is drawn in.
struct FlowLine
{
    QString text;
    // Points at a TextStyle local to DrawColumns, so a FlowLine must not outlive that call.
    const TextStyle *style;
};

} // namespace

void DetailsPanePainter::Draw(CalendarDrawing &drawing, const QRect &pane, const CalendarDay &day)
{
    // A 5-pixel margin on each side; a pane 10 pixels or less in either direction draws nothing.
    const QRect inner = pane.adjusted(5, 5, -5, -5);
    if (inner.width() <= 0 || inner.height() <= 0)
        return;
    // The weather block needs a forecast and an inner width over 395 pixels; when shown, its width
    // is taken off the text's right edge.
    const bool weather = day.hasForecast && inner.width() - 220 > 175;
    const int textRight = inner.left() + inner.width() - (weather ? WeatherWidth : 0);

    const TextStyle dateStyle =
        TextStyles::For(TextRole::DetailsDate, drawing.theme, drawing.scale, drawing.baseFont);
    const CalDateTime date{day.date.year, day.date.month, day.date.day, 0, 0};
    const QRect dateBox =
        DrawStyledText(drawing.painter, DateTimeText::FormatDateTime(date, QStringLiteral("%#x")),
                       inner.left(), inner.top(), inner.left(), inner.top(), dateStyle);
    if (!day.events.isEmpty()) {
        QStringList names;
        for (const DayEvent &event : day.events)
            names.append(event.name);
        TextStyle events = TextStyles::For(TextRole::DetailsEvents, drawing.theme, drawing.scale);
        events.noWrap = true;
        // Event names start 10 pixels after the date's box, are skipped when that start is at or
        // past the text's right edge, and get a box at least one pixel high.
        const int left = dateBox.left() + dateBox.width() + 10;
        if (left < textRight)
            DrawStyledText(drawing.painter, names.join(QStringLiteral(", ")), left, inner.top(),
                           textRight, inner.top() + std::max(dateBox.height(), 1), events);
    }

    // The flow starts one base-font height plus 5 pixels below the top, however tall the date
    // actually drew.
    const int flowTop = inner.top() + drawing.basePixels + 5;
    DrawColumns(
        drawing,
        CalendarLayout::Edges(inner.left(), flowTop, textRight, inner.top() + inner.height()), day);
    if (weather)
        DrawWeather(drawing, inner, day);
}

void DetailsPanePainter::DrawColumns(CalendarDrawing &drawing, const QRect &area,
                                     const CalendarDay &day)
{
    TextStyle notes = TextStyles::For(TextRole::DetailsNotes, drawing.theme, drawing.scale);
    TextStyle reminders = TextStyles::For(TextRole::DetailsReminders, drawing.theme, drawing.scale);
    notes.noWrap = true;
    reminders.noWrap = true;
    QList<FlowLine> lines;
    // Each note line is parsed for its mark-up and only the parsed text is kept, so every note
    // line draws in the notes style.
    for (const QString &line : MarkupText::SplitLines(day.note, true))
        lines.append({MarkupText::ParseLine(line).text, &notes});
    for (const QString &line : day.reminderLines)
        lines.append({line, &reminders});
    if (lines.isEmpty())
        return;

    // Every line, reminders included, advances by the notes font's line spacing.
    const int lineHeight = QFontMetrics(notes.font).lineSpacing();
    const int right = area.left() + area.width();
    const int bottom = area.top() + area.height();
    int left = area.left();
    int y = area.top();
    int widest = 0;
    for (const FlowLine &line : std::as_const(lines)) {
        // The y > area.top() test lets each column take at least one line, so a line taller than
        // the area is still drawn instead of opening empty columns.
        if (y + lineHeight > bottom && y > area.top()) {
            // A new column beside the widest line so far, behind a dotted separator.
            left += widest + 10;
            // Once fewer than 40 pixels remain for a new column, the remaining lines are dropped.
            if (right - left < 40)
                return;
            Shapes::Line(drawing.painter, QPoint(left - 5, area.top() + 5),
                         QPoint(left - 5, bottom - 5),
                         drawing.theme.SlotColour(ColourSlot::NotesSepColor), 1, true);
            y = area.top();
            widest = 0;
        }
        const QRect box =
            DrawStyledText(drawing.painter, line.text, left, y, right, y + lineHeight, *line.style);
        widest = std::max(widest, box.width());
        y += lineHeight;
    }
}

void DetailsPanePainter::DrawWeather(CalendarDrawing &drawing, const QRect &inner,
                                     const CalendarDay &day)
{
    QPainter &p = drawing.painter;
    const int right = inner.left() + inner.width();
    const int top = inner.top();
    const int bottom = inner.top() + inner.height();
    // The separator stands 205 pixels left of the right edge, and the icon, forecast text and rows
    // sit at fixed offsets to its right.
    Shapes::Line(p, QPoint(right - 205, top), QPoint(right - 205, bottom - 1),
                 drawing.theme.SlotColour(ColourSlot::NotesSepColor));
    if (!day.forecast.icon.isEmpty())
        WeatherIconCache::instance().drawIcon(day.forecast.icon, p, right - 198, top, right - 157,
                                              top + 40);

    const TextStyle style = TextStyles::For(TextRole::DetailsWeather, drawing.theme, drawing.scale);
    const int line = QFontMetrics(style.font).lineSpacing();
    // The forecast text is given room for at most two lines.
    DrawStyledText(p, day.forecast.text, right - 155, top, right, top + 2 * line, style);

    TextStyle row = style;
    row.noWrap = true;
    const DayForecast &f = day.forecast;
    const QList<std::pair<const char *, QString>> rows = {
        {"Temp: ", f.highLow}, {"Precip: ", f.precipitation},
        {"Wind: ", f.wind},    {"T-Storm: ", f.storm},
        {"Sun: ", f.sun},
    };
    // The rows start one pixel below the 40-pixel icon box.
    int y = top + 41;
    for (const auto &[label, value] : rows) {
        // Empty values leave no gap, and the first row that would cross the bottom ends the list.
        if (value.isEmpty())
            continue;
        if (y + line > bottom)
            break;
        DrawStyledText(p, QLatin1String(label) + value, right - 200, y, right, y + line, row);
        y += line;
    }
}
