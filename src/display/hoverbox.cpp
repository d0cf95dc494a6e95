/*
 * Measures a mark-up hover text into a box beside the mouse and paints it. Measure splits the text
 * into lines and takes the widest measured line as the text width. It keeps as many whole lines as
 * fit the client's height less 20 and places the box with Place. Draw fills the box white, gives
 * it a two-line bevelled edge and draws the kept lines with MarkupPainter. The box stores its
 * font, wrap flag and lines, so Draw needs only the painter.
 */
#include "hoverbox.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "display/markuppainter.h"
#include "display/markuptext.h"
#include "display/shapes.h"

namespace {

// The mark-up line, with its own colour code, that ends a cut text.
const QString More = QStringLiteral("\\cFF0000More...");

} // namespace

HoverBox HoverBox::Measure(const QString &text, bool wrap, const QFont &font, QPoint mouse,
                           const QRect &client)
{
    HoverBox box;
    const QStringList lines = MarkupText::SplitLines(text, false);
    // No lines leaves a default box with an empty rect, so IsEmpty holds and Draw does nothing.
    if (lines.isEmpty())
        return box;
    box.m_font = font;
    box.m_wrap = wrap;

    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest,
                          MarkupPainter::MeasureMarkupLine(line, font, wrap, MaxTextWidth).width());
    // At least one pixel wide, even when every line measures 0.
    widest = std::max(widest, 1);

    // Whole lines of text up to the client's height less 20; a cut text ends in "More...".
    const int lineHeight = QFontMetrics(font).lineSpacing();
    // Rounded down to whole lines, never less than one. For example, a 300-pixel client with
    // 16-pixel lines gives 270 / 16 * 16 = 256.
    const int limit =
        std::max(lineHeight, (client.height() - 20 - 2 * Inset) / lineHeight * lineHeight);
    QList<int> heights;
    int total = 0;
    for (const QString &line : lines) {
        // Heights are measured at the final width, since wrapping can change how tall a line is.
        heights.append(MarkupPainter::MeasureMarkupLine(line, font, wrap, widest).height());
        total += heights.back();
    }
    int height = 0;
    if (total <= limit) {
        box.m_lines = lines;
        height = total;
    } else {
        // Lines are kept while each one, plus a line of room for "More...", still fits. With a
        // limit of 256 and 16-pixel lines, that is 15 lines plus "More...".
        for (qsizetype i = 0; i < lines.size() && height + heights.at(i) + lineHeight <= limit;
             ++i) {
            box.m_lines.append(lines.at(i));
            height += heights.at(i);
        }
        box.m_lines.append(More);
        height += lineHeight;
        box.m_cut = true;
    }
    const QSize size(widest + 2 * Inset, height + 2 * Inset);
    box.m_rect = Place(size, mouse, client);
    return box;
}

QRect HoverBox::Place(QSize size, QPoint mouse, const QRect &client)
{
    // A mouse at (100, 50) gives a box corner at (116, 50) when the box fits.
    QPoint at(mouse.x() + 16, mouse.y());
    const int right = client.left() + client.width();
    const int bottom = client.top() + client.height();
    if (at.x() + size.width() > right) {
        // The box never starts left of the client, even when it is wider than the client.
        at.setX(std::max(client.left(), right - size.width()));
        at.setY(at.y() + 20);
    }
    if (at.y() + size.height() > bottom)
        at.setY(std::max(client.top(), bottom - size.height()));
    return QRect(at, size);
}

void HoverBox::Draw(QPainter &painter) const
{
    if (IsEmpty())
        return;
    const QRect &r = m_rect;
    const Colour light = MakeColour(0xFF, 0xFF, 0xFF);
    const Colour shadow = MakeColour(0xA0, 0xA0, 0xA0);
    const Colour dark = MakeColour(0x69, 0x69, 0x69);
    Shapes::FillRect(painter, r, light);
    // A bumped edge: raised outside, sunken inside.
    const QRect outer = r;
    const QRect inner = r.adjusted(1, 1, -1, -1);
    auto bevel = [&painter](const QRect &rect, Colour topLeft, Colour bottomRight) {
        const int x1 = rect.left();
        const int y1 = rect.top();
        // x2 and y2 are the last pixel column and row, inside the rect.
        const int x2 = rect.left() + rect.width() - 1;
        const int y2 = rect.top() + rect.height() - 1;
        Shapes::Line(painter, QPoint(x1, y2), QPoint(x1, y1), topLeft);
        Shapes::Line(painter, QPoint(x1, y1), QPoint(x2, y1), topLeft);
        Shapes::Line(painter, QPoint(x2, y1), QPoint(x2, y2), bottomRight);
        Shapes::Line(painter, QPoint(x1, y2), QPoint(x2, y2), bottomRight);
    };
    // The outer line is darker than the inner one on both sides, which gives the bumped look.
    bevel(outer, shadow, dark);
    bevel(inner, light, shadow);

    MarkupPainter markup(painter, m_font, MakeColour(0, 0, 0), m_wrap);
    QRect text = r.adjusted(Inset, Inset, -Inset, -Inset);
    for (const QString &line : m_lines) {
        if (text.height() <= 0)
            break;
        markup.DrawMarkupLine(line, text, false);
    }
}
