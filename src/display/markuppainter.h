#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include "app/colour.h"

class QPainter;
class StyledTextBatch;

// Draws mark-up texts (see MarkupText) line by line into a box whose top moves down as lines
// are drawn. The colour a line sets stays for the lines after it; bold ends with its line.
class MarkupPainter
{
public:
    // Lines wrap at word breaks within the box when `wrap`; otherwise a line too wide ends in an
    // ellipsis.
    MarkupPainter(QPainter &painter, const QFont &font, Colour colour, bool wrap);

    // Outlined lines are drawn through the smooth path with this outline (none: no outline).
    void setOutline(Colour outline) { m_outline = outline; }
    // Outlined lines go into the batch, which the caller flushes after the block.
    void setBatch(StyledTextBatch *batch) { m_batch = batch; }
    void setFont(const QFont &font) { m_font = font; }
    const QFont &font() const { return m_font; }
    Colour colour() const { return m_colour; }
    void setColour(Colour colour) { m_colour = colour; }

    // Draws one line into the box and moves the box's top down by the height used. A line that
    // is empty or only codes takes the height of one line of text.
    void DrawMarkupLine(const QString &line, QRect &box, bool outlined);
    // The size the line takes at most `maxWidth` wide.
    QSize MeasureMarkupLine(const QString &line, int maxWidth) const
    {
        return MeasureMarkupLine(line, m_font, m_wrap, maxWidth);
    }
    static QSize MeasureMarkupLine(const QString &line, const QFont &font, bool wrap, int maxWidth);
    // The height of the text "I" in the font.
    int LineHeight() const;

    // A weather icon is drawn at its own size, but never larger than this.
    static constexpr int MaxWeatherIcon = 64;
    static constexpr int EventIconWidth = 16;

private:
    static QFont LineFont(const QFont &font, bool bold);

    QPainter &m_painter;
    QFont m_font;
    Colour m_colour;
    bool m_wrap;
    Colour m_outline = NoColour;
    StyledTextBatch *m_batch = nullptr;
};
