#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QStaticText>

class QPainter;

// A styled text laid out and ready to draw: its lines shaped once, where each line's top left
// goes, the box it is clipped to and its colours.
struct LaidText
{
    QFont font;
    QList<QStaticText> lines;
    QList<QPointF> tops;
    QRectF covered;
    // Empty: not clipped.
    QRect clip;
    QColor colour;
    // Invalid: no outline.
    QColor outline;
};

// Outlined texts gathered while a block of lines is laid out and drawn together by Flush: one
// outline layer under all of them, then the texts. For a cell full of short lines that is far
// cheaper than an outline layer per line.
class StyledTextBatch
{
public:
    // Without `keepLayers` the outline layers are made for this drawing only.
    explicit StyledTextBatch(bool keepLayers = true)
        : m_keepLayers(keepLayers)
    {}
    void Add(LaidText text) { m_texts.append(std::move(text)); }
    bool IsEmpty() const { return m_texts.isEmpty(); }
    // What waits to be drawn, in order.
    const QList<LaidText> &Texts() const { return m_texts; }
    // Draws everything gathered and forgets it.
    void Flush(QPainter &painter);

    // Draws one text at once.
    static void Paint(QPainter &painter, const LaidText &text);

private:
    static void Paint(QPainter &painter, const QList<LaidText> &texts, bool keepLayers);
    static void PaintOutline(QPainter &painter, const QList<LaidText> &texts, bool keepLayers);

    QList<LaidText> m_texts;
    bool m_keepLayers = true;
};
