/*
 * Turns the desklet's designed dialog-unit layout into pixels, scaled by the screen's dots per
 * inch, and decides which rectangle of the full-size window is visible for the shown parts.
 * ControlRect gives fixed places, PlacedRect adjusts the two controls that span columns, and
 * VisibleRegion trims the window. StartPosition and Snapped then work on that visible region
 * offset by the window position.
 */
#include "display/deskletlayout.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

namespace {

// The designed dialog units of an 8-point dialog font, in pixels at 96 dots per inch.
constexpr double UnitWidth = 1.5;
constexpr double UnitHeight = 1.625;
// The window in dialog units.
constexpr int WindowWidth = 194;
constexpr int WindowHeight = 154;
// The visible region's edges when a part is off, in pixels at 96 dots per inch.
constexpr int CalendarWidth = 182;
constexpr int WeatherRight = 192;
constexpr int TodoTop = 150;
// The position taken when none is stored: far right, then clamped into the work area.
constexpr int DefaultX = 20000;

// The area of the part two rectangles share, or 0 when they do not meet.
int Overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : common.width() * common.height();
}

// Moves one coordinate so that [low, high) of the region lies within [first, end).
int Clamp(int position, int low, int high, int first, int end)
{
    // The high edge is applied first and the low edge second, so a region larger than the range
    // ends with its low edge on first. For example, position 900 with low 0 and high 300 in [0,
    // 1024) gives 724.
    if (position + high > end)
        position = end - high;
    if (position + low < first)
        position = first - low;
    return position;
}

} // namespace

// A non-positive dpi falls back to the designed scale of 1.
DeskletLayout::DeskletLayout(double dpiX, double dpiY)
    : m_scaleX(dpiX > 0 ? dpiX / 96.0 : 1.0)
    , m_scaleY(dpiY > 0 ? dpiY / 96.0 : 1.0)
{}

int DeskletLayout::X(double units) const
{
    // Rounds once, after scaling: 114 units at 144 dpi give 114 × 1.5 × 1.5 = 256.5, which rounds
    // to 257.
    return int(std::lround(units * UnitWidth * m_scaleX));
}

int DeskletLayout::Y(double units) const
{
    return int(std::lround(units * UnitHeight * m_scaleY));
}

QRect DeskletLayout::Units(int x, int y, int width, int height) const
{
    // Both corners are converted from unit positions and the far one is made inclusive, so a
    // rectangle ending at unit n stops one pixel before one that starts at n.
    return QRect(QPoint(X(x), Y(y)), QPoint(X(x + width) - 1, Y(y + height) - 1));
}

int DeskletLayout::FontPixels(int points) const
{
    // Points become pixels at 72 points per inch, then the vertical scale applies: 8 points at 96
    // dpi give 10.67, which rounds to 11 pixels.
    return int(std::lround(points * 96.0 / 72.0 * m_scaleY));
}

QRect DeskletLayout::WindowRect() const
{
    return Units(0, 0, WindowWidth, WindowHeight);
}

QRect DeskletLayout::ControlRect(Control control) const
{
    switch (control) {
    case Control::Weekday:
        return Units(7, 3, 114, 8);
    case Control::Temperature:
        return Units(126, 3, 61, 10);
    case Control::PrevButton:
        return Units(7, 13, 16, 14);
    case Control::DatePicker:
        return Units(28, 13, 74, 15);
    case Control::NextButton:
        return Units(105, 13, 16, 14);
    case Control::EventText:
        return Units(7, 31, 114, 8);
    case Control::NoteEditor:
        return Units(7, 42, 114, 37);
    case Control::Picture:
        return Units(126, 14, 61, 39);
    case Control::Conditions:
        return Units(126, 54, 61, 16);
    case Control::Location:
        return Units(126, 71, 61, 8);
    case Control::ReminderLine:
        return Units(7, 81, 180, 8);
    case Control::TodoList:
        return Units(7, 93, 180, 54);
    }
    // Reached only for a value outside the enum, and gives an empty rectangle.
    return {};
}

QRect DeskletLayout::PlacedRect(Control control, const DeskletParts &parts) const
{
    QRect rect = ControlRect(control);
    if (control == Control::ReminderLine) {
        // The left edge comes from the note editor with the calendar shown and from the
        // temperature without it, so the line starts in whichever column is visible.
        rect.setLeft(
            ControlRect(parts.calendar ? Control::NoteEditor : Control::Temperature).left());
        // Without the weather column the line ends with the visible region, so that its text
        // is cut short by the label, not by the window's edge.
        if (!parts.weather)
            rect.setRight(ControlRect(Control::NoteEditor).right());
    } else if (control == Control::TodoList) {
        // The list ends at the conditions' right edge with the weather shown, or at the note
        // editor's without it.
        rect.setRight(
            ControlRect(parts.weather ? Control::Conditions : Control::NoteEditor).right());
    }
    return rect;
}

QRect DeskletLayout::VisibleRegion(const DeskletParts &parts) const
{
    QRect region = WindowRect();
    if (!parts.calendar)
        region.setLeft(region.left() + int(m_scaleX * CalendarWidth));
    if (!parts.todo)
        region.setBottom(int(m_scaleY * TodoTop) - 1);
    if (!parts.weather)
        region.setRight(int(m_scaleX * WeatherRight) - 1);
    return region;
}

bool DeskletLayout::IsShown(Control control, const DeskletParts &parts)
{
    switch (control) {
    case Control::Weekday:
    case Control::PrevButton:
    case Control::DatePicker:
    case Control::NextButton:
    case Control::EventText:
    case Control::NoteEditor:
        return parts.calendar;
    case Control::Temperature:
    case Control::Picture:
    case Control::Conditions:
    case Control::Location:
        return parts.weather;
    case Control::TodoList:
        return parts.todo;
    case Control::ReminderLine:
        break;
    }
    return true;
}

QString DeskletLayout::FormatPosition(const QPoint &position)
{
    return QStringLiteral("%1 %2").arg(position.x()).arg(position.y());
}

QPoint DeskletLayout::StartPosition(const QString &stored, const QRect &region,
                                    const QList<QRect> &workAreas)
{
    // With no work area there is nothing to clamp into, so the origin is returned.
    if (workAreas.isEmpty())
        return QPoint(0, 0);
    static const QRegularExpression twoNumbers(
        QStringLiteral("^\\s*([-+]?\\d{1,9})\\s+([-+]?\\d{1,9})"));
    const QRegularExpressionMatch match = twoNumbers.match(stored);
    QPoint position(DefaultX, 0);
    QRect area = workAreas.first();
    if (match.hasMatch()) {
        const QPoint read(match.captured(1).toInt(), match.captured(2).toInt());
        // best starts at 0, so a stored position whose region meets no work area is dropped in
        // favour of DefaultX on the first area.
        int best = 0;
        for (const QRect &candidate : workAreas) {
            const int overlap = Overlap(region.translated(read), candidate);
            if (overlap > best) {
                best = overlap;
                area = candidate;
                position = read;
            }
        }
    }
    // Clamped with the region's own offsets, so the visible part, not the whole window, lands
    // inside the area; DefaultX ends with the region against the area's right edge.
    const int x = Clamp(position.x(), region.left(), region.left() + region.width(), area.left(),
                        area.left() + area.width());
    const int y = Clamp(position.y(), region.top(), region.top() + region.height(), area.top(),
                        area.top() + area.height());
    return QPoint(x, y);
}

QPoint DeskletLayout::Snapped(const QPoint &position, const QRect &region, const QRect &screen)
{
    const QRect shown = region.translated(position);
    QPoint snapped = position;
    // Left and top are tried before right and bottom, so a region within reach of both edges of a
    // narrow screen snaps to the left or top.
    const auto near = [](int a, int b) { return std::abs(a - b) <= SnapDistance; };
    const int right = shown.left() + shown.width();
    const int bottom = shown.top() + shown.height();
    const int screenRight = screen.left() + screen.width();
    const int screenBottom = screen.top() + screen.height();
    if (near(shown.left(), screen.left()))
        snapped.rx() += screen.left() - shown.left();
    else if (near(right, screenRight))
        snapped.rx() += screenRight - right;
    if (near(shown.top(), screen.top()))
        snapped.ry() += screen.top() - shown.top();
    else if (near(bottom, screenBottom))
        snapped.ry() += screenBottom - bottom;
    return snapped;
}
