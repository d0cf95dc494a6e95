#include "areacache.h"

#include <cstring>

#include <QPainter>

void AreaCache::Store(const QImage &drawing, const QRect &rect)
{
    // The memory of the last copy serves again for one of the same size.
    const QRect source = rect & drawing.rect();
    if (source == rect && !rect.isEmpty() && m_image.size() == rect.size() &&
        m_image.format() == drawing.format() && m_image.isDetached()) {
        const size_t bytes = size_t(drawing.depth() / 8) * size_t(rect.width());
        for (int y = 0; y < rect.height(); ++y)
            std::memcpy(m_image.scanLine(y),
                        drawing.constScanLine(rect.top() + y) + rect.left() * drawing.depth() / 8,
                        bytes);
        m_rect = rect;
        return;
    }
    m_image = drawing.copy(rect);
    m_rect = m_image.isNull() ? QRect() : rect;
}

void AreaCache::PutBack(QImage &drawing) const
{
    const QRect target = m_rect.intersected(drawing.rect());
    if (m_image.isNull() || target != m_rect || drawing.format() != m_image.format())
        return;
    const qsizetype bytes = qsizetype(m_image.depth() / 8) * m_rect.width();
    for (int y = 0; y < m_rect.height(); ++y)
        std::memcpy(drawing.scanLine(m_rect.top() + y) + (m_rect.left() * m_image.depth() / 8),
                    m_image.constScanLine(y), size_t(bytes));
}

void AreaCache::Keep(const QImage &drawing, const QRect &rect)
{
    m_image = drawing;
    m_rect = m_image.isNull() ? QRect() : rect;
}

void AreaCache::DrawTo(QPainter &painter) const
{
    if (m_image.isNull())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(m_rect.topLeft(), m_image);
    painter.restore();
}

void AreaCache::Clear()
{
    if (!m_image.isNull())
        m_spare = std::move(m_image);
    m_image = QImage();
    m_rect = QRect();
}

QImage AreaCache::Canvas(const QSize &pixels, QImage::Format format)
{
    QImage canvas = std::move(m_spare);
    m_spare = QImage();
    // A new picture costs the system fresh pages for every pixel on each full redraw.
    if (canvas.size() != pixels || canvas.format() != format)
        canvas = QImage(pixels, format);
    return canvas;
}
