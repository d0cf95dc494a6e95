#include "styledtextbatch.h"

#include <array>

#include <QCache>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include "display/styledtext.h"

namespace {

// Outline layers of the cells' texts, by everything that decides their pixels, so a month
// drawn again after a change draws the ink of its unchanged cells no more. About three months.
QCache<QByteArray, QImage> &Layers()
{
    static QCache<QByteArray, QImage> layers(12 * 1024);
    return layers;
}

QByteArray LayerKey(const QList<LaidText> &texts, const QColor &colour, const QRect &area,
                    qreal ratio)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << colour.rgba() << area.size() << ratio;
    const QPointF origin = area.topLeft();
    for (const LaidText &text : texts) {
        if (text.outline != colour)
            continue;
        out << TextFontKey(text.font) << text.clip.translated(-area.topLeft());
        for (qsizetype i = 0; i < text.lines.size(); ++i)
            out << (text.tops.at(i) - origin) << text.lines.at(i).text()
                << text.lines.at(i).textWidth();
    }
    return key;
}

QImage Blank(const QSize &pixels, qreal ratio)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// A blank picture in memory used again from call to call: fresh memory costs the system a
// page fault for every page, which for a month of cells is much of the first drawing. Valid
// until the next call with the same `slot`. User-interface thread only, as all drawing.
QImage Scratch(int slot, const QSize &pixels, qreal ratio)
{
    static std::array<QImage, 2> kept;
    QImage &memory = kept.at(size_t(slot));
    if (memory.width() < pixels.width() || memory.height() < pixels.height()) {
        memory = QImage(pixels.expandedTo(memory.size()), QImage::Format_ARGB32_Premultiplied);
    }
    QImage view(memory.bits(), pixels.width(), pixels.height(), memory.bytesPerLine(),
                QImage::Format_ARGB32_Premultiplied);
    view.setDevicePixelRatio(ratio);
    view.fill(Qt::transparent);
    return view;
}

// The ink of the texts outlined in the colour, grown by one pixel all round; in scratch memory
// unless the layer is to be `kept`.
QImage GrownInk(const QList<LaidText> &texts, const QColor &colour, const QRect &area, qreal ratio,
                bool kept)
{
    const QSize pixels = (QSizeF(area.size()) * ratio).toSize();
    QImage ink = Scratch(0, pixels, ratio);
    {
        QPainter glyphs(&ink);
        glyphs.setRenderHint(QPainter::TextAntialiasing, true);
        glyphs.setPen(colour);
        glyphs.translate(-area.topLeft());
        for (const LaidText &text : texts) {
            if (text.outline != colour)
                continue;
            glyphs.setClipRect(text.clip.isEmpty() ? area : text.clip);
            glyphs.setFont(text.font);
            for (qsizetype i = 0; i < text.lines.size(); ++i)
                glyphs.drawStaticText(text.tops.at(i), text.lines.at(i));
        }
    }
    QImage layer = kept ? Blank(pixels, ratio) : Scratch(1, pixels, ratio);
    QPainter grow(&layer);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0)
                grow.drawImage(QPointF(dx, dy), ink);
        }
    }
    return layer;
}

} // namespace

void StyledTextBatch::Flush(QPainter &painter)
{
    Paint(painter, m_texts, m_keepLayers);
    m_texts.clear();
}

void StyledTextBatch::Paint(QPainter &painter, const LaidText &text)
{
    Paint(painter, QList<LaidText>{text}, true);
}

void StyledTextBatch::Paint(QPainter &painter, const QList<LaidText> &texts, bool keepLayers)
{
    if (texts.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PaintOutline(painter, texts, keepLayers);
    for (const LaidText &text : texts) {
        painter.save();
        if (!text.clip.isEmpty())
            painter.setClipRect(text.clip, Qt::IntersectClip);
        painter.setFont(text.font);
        painter.setPen(text.colour);
        for (qsizetype i = 0; i < text.lines.size(); ++i)
            painter.drawStaticText(text.tops.at(i), text.lines.at(i));
        painter.restore();
    }
    painter.restore();
}

// The outline: the texts' ink grown by one pixel all round (a 2-pixel pen centred on the glyph
// outlines), laid over the drawing at alpha 0x60. The ink is drawn once into a layer from the
// glyph cache and blitted eight times one pixel apart, which costs far less than stroking the
// glyphs' curves. A painter that rotates or scales strokes the glyph paths instead.
void StyledTextBatch::PaintOutline(QPainter &painter, const QList<LaidText> &texts, bool keepLayers)
{
    if (painter.transform().type() > QTransform::TxTranslate) {
        for (const LaidText &text : texts) {
            if (!text.outline.isValid())
                continue;
            QColor edge = text.outline;
            edge.setAlpha(OutlineAlpha);
            QPen pen(edge, OutlineWidth);
            pen.setJoinStyle(Qt::RoundJoin);
            QPainterPath path;
            const qreal ascent = QFontMetricsF(text.font).ascent();
            for (qsizetype i = 0; i < text.lines.size(); ++i)
                path.addText(text.tops.at(i) + QPointF(0, ascent), text.font,
                             text.lines.at(i).text());
            painter.save();
            if (!text.clip.isEmpty())
                painter.setClipRect(text.clip, Qt::IntersectClip);
            painter.strokePath(path, pen);
            painter.restore();
        }
        return;
    }

    // One layer per outline colour; a block has one.
    QList<QColor> colours;
    for (const LaidText &text : texts) {
        if (text.outline.isValid() && !colours.contains(text.outline))
            colours.append(text.outline);
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const QColor &colour : std::as_const(colours)) {
        QRectF covered;
        for (const LaidText &text : texts) {
            if (text.outline == colour)
                covered |= text.covered;
        }
        const QRect area = covered.toAlignedRect().adjusted(-3, -3, 3, 3);
        if (area.isEmpty())
            continue;
        QImage layer;
        if (keepLayers) {
            const QByteArray key = LayerKey(texts, colour, area, ratio);
            const QImage *kept = Layers().object(key);
            layer = kept ? *kept : GrownInk(texts, colour, area, ratio, true);
            if (!kept)
                Layers().insert(key, new QImage(layer), int(layer.sizeInBytes() / 1024));
        } else {
            layer = GrownInk(texts, colour, area, ratio, false);
        }
        const qreal opacity = painter.opacity();
        painter.setOpacity(opacity * OutlineAlpha / 255.0);
        painter.drawImage(area.topLeft(), layer);
        painter.setOpacity(opacity);
    }
}
