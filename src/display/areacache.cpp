#include "areacache.h"

#include <cstring>

#include <QPainter>

namespace {

// Copies `size` pixels from `from` at `source` to `to` at `target`, row by row; both images have
// the same format and hold the rectangles whole.
void CopyPixels(const QImage &from, QPoint source, QImage &to, QPoint target, QSize size)
{
    const int bytesPerPixel = from.depth() / 8;
    const size_t bytes = size_t(bytesPerPixel) * size_t(size.width());
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(to.scanLine(target.y() + y) + target.x() * bytesPerPixel,
                    from.constScanLine(source.y() + y) + source.x() * bytesPerPixel, bytes);
}

} // namespace

void AreaCache::Store(const QImage &drawing, const QRect &rect)
{
    // The memory of the last copy serves again for one of the same size.
    const QRect source = rect & drawing.rect();
    if (source == rect && !rect.isEmpty() && m_image.size() == rect.size() &&
        m_image.format() == drawing.format() && m_image.isDetached()) {
        CopyPixels(drawing, rect.topLeft(), m_image, QPoint(0, 0), rect.size());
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
    CopyPixels(m_image, QPoint(0, 0), drawing, m_rect.topLeft(), m_rect.size());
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
