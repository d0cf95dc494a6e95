/*
 * Paints the month view's header. It fills the header colour and may add the theme's picture part.
 * It then draws the month name and the year at the header's middle, and the small calendars of the
 * months before and after when the width allows. Draw returns the rectangles of what it drew for
 * later hit tests, left empty on paper. DrawSmallCalendar lays days out by weekday column and week
 * row.
 */
#include "monthheaderpainter.h"

#include <algorithm>

#include <QPainter>

#include "display/calendardrawing.h"
#include "display/colourslots.h"
#include "display/displayfont.h"
#include "display/picture.h"
#include "display/plaintext.h"
#include "display/shapes.h"
#include "display/styledtext.h"
#include "display/textfitting.h"
#include "display/textstyles.h"
#include "display/themedata.h"
#include "events/datetimetext.h"

namespace {

// The cells from the first week's Sunday to the month's last day. Example: a 31-day month starting
// on Saturday (6) uses 37, so it needs six weeks.
int DaysInGrid(int month, int year)
{
    return DayOfWeek(month, 1, year) + DaysInMonth(month, year);
}

} // namespace

void MonthHeaderPainter::DrawBackground(CalendarDrawing &drawing, const Picture &background)
{
    const ThemeData &theme = drawing.theme;
    const QRect &header = drawing.layout.header();
    // The header colour is filled in every case, paper included, before any picture part.
    Shapes::FillRect(drawing.painter, header, theme.SlotColour(ColourSlot::HeaderBackColor));
    // Paper gets no picture part: the print theme's opacity of 0 would show none, and without a
    // picture the stand-in colour would print a black bar under black text.
    if (theme.headerBmpStartY() == -1 || drawing.options.printing)
        return;
    // With a picture part named but no picture, the navigation colour covers the header instead.
    if (background.IsNull()) {
        Shapes::FillRect(drawing.painter, header, theme.SlotColour(ColourSlot::NavBackColor));
        return;
    }
    const int left = theme.headerBmpStartX();
    const int top = theme.headerBmpStartY();
    // A height of 0 or less takes the header's own height.
    const int height = theme.headerBmpHeight() > 0 ? theme.headerBmpHeight() : header.height();
    // The source area from left, top to left plus the theme's width, top plus height is stretched
    // over the whole header with the theme's blend value.
    background.StretchPart(drawing.painter, header, left, top, left + theme.headerBmpWidth(),
                           top + height, theme.blendValue());
}

MonthHeaderPainter::Result MonthHeaderPainter::Draw(CalendarDrawing &drawing, int month, int year,
                                                    const Picture &background)
{
    Result result;
    QPainter &p = drawing.painter;
    const ThemeData &theme = drawing.theme;
    const QRect &header = drawing.layout.header();
    const bool printing = drawing.options.printing;
    const int xl = header.left();
    const int xr = header.left() + header.width();
    const int yt = header.top();
    const int yb = header.top() + header.height();
    const int middle = xl + header.width() / 2;

    DrawBackground(drawing, background);

    // On paper the month and the year share one line.
    QString monthText = DateTimeText::MonthName(month);
    if (printing)
        monthText += u' ' + QString::number(year);
    TextStyle monthStyle = TextStyles::For(TextRole::MonthName, theme, drawing.scale);
    monthStyle.font = DisplayFont::WithPoints(
        monthStyle.font, TextFitting::MonthSize(theme, header.width(), header.height(), printing));
    // The month name's box is a single point at the top middle. The rectangle DrawStyledText
    // returns places the year and enters the room check for the small calendars.
    const QRect monthBox = DrawStyledText(p, monthText, middle, yt, middle, yt, monthStyle);
    if (!printing) {
        result.monthText = monthBox;
        // The year starts 10 pixels above the month text's bottom, so the two boxes overlap
        // slightly.
        const int yearTop = yt + monthBox.height() - 10;
        TextStyle yearStyle = TextStyles::For(TextRole::Year, theme, drawing.scale);
        yearStyle.font = DisplayFont::WithPoints(
            yearStyle.font,
            TextFitting::YearSize(theme, header.width(), int(1.2 * (yb - yearTop))));
        // Always four digits, zero-padded: year 987 shows "0987".
        result.yearText = DrawStyledText(p, QString::asprintf("%04d", year), middle, yearTop,
                                         middle, yearTop, yearStyle);
    }

    // Six lines of the small calendars fill the header's height.
    const QFont miniFont = TextFitting::SmallCalendarFont(drawing.baseSize, header.width(),
                                                          std::max(1, yb - 6 - (yt + 3)));
    // "33" measures the width and height of a two-digit day.
    const QSize digits = PlainText::Extent(miniFont, QStringLiteral("33"));
    // Seven day columns plus 4 pixels after each.
    const int boxWidth = 7 * digits.width() + 28;
    // Six lines, but never below 6 pixels above the header's bottom.
    const int boxBottom = std::min(yt + 3 + 6 * digits.height(), yb - 6);
    // Each small calendar stands 15 pixels in from its side of the header.
    const QRect prevBox = CalendarLayout::Edges(xl + 15, yt + 3, xl + 15 + boxWidth, boxBottom);
    const QRect nextBox = CalendarLayout::Edges(xr - 15 - boxWidth, yt + 3, xr - 15, boxBottom);
    // Small calendars left out for want of room take no clicks either: the month name may
    // stand where they would be.
    if (header.width() < 2 * boxWidth + monthBox.width() + 50)
        return result;
    // On paper the small calendars are drawn but report no rectangles.
    if (!printing) {
        result.prevMini = prevBox;
        result.nextMini = nextBox;
    }
    int prevMonth = month;
    int prevYear = year;
    PrevMonth(prevMonth, prevYear);
    int nextMonth = month;
    int nextYear = year;
    NextMonth(nextMonth, nextYear);
    DrawSmallCalendar(drawing, prevBox, prevMonth, prevYear, miniFont, digits.width());
    DrawSmallCalendar(drawing, nextBox, nextMonth, nextYear, miniFont, digits.width());
    return result;
}

void MonthHeaderPainter::DrawSmallCalendar(CalendarDrawing &drawing, const QRect &box, int month,
                                           int year, const QFont &font, int columnWidth)
{
    QPainter &p = drawing.painter;
    const TextStyle title =
        TextStyles::For(TextRole::SmallCalendarTitle, drawing.theme, drawing.scale, font);
    DrawStyledText(p, DateTimeText::MonthName(month), box.left(), box.top(), box.left(), box.top(),
                   title);

    const TextStyle days =
        TextStyles::For(TextRole::SmallCalendarDays, drawing.theme, drawing.scale, font);
    const int line = PlainText::Extent(font, QStringLiteral("33")).height();
    const int first = DayOfWeek(month, 1, year);
    // Six weeks share the title's line, fewer start below it.
    const int top = box.top() + (DaysInGrid(month, year) < 36 ? line : 0);
    // save and restore keep the font change from reaching later drawing.
    p.save();
    p.setFont(font);
    for (int day = 1; day <= DaysInMonth(month, year); ++day) {
        const int cell = first + day - 1;
        // Days are right-aligned at the column's right edge: column c ends at left + c ×
        // (columnWidth + 4) + columnWidth, and the row is cell / 7.
        const int right = box.left() + (cell % 7) * (columnWidth + 4) + columnWidth;
        PlainText::Draw(p, QPoint(right, top + (cell / 7) * line), QString::number(day),
                        days.colour, PlainText::Right | PlainText::Top);
    }
    p.restore();
}
