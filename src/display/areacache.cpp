#include "areacache.h"

#include <QPainter>

void AreaCache::Store(const QImage &drawing, const QRect &rect)
{
    m_image = drawing.copy(rect);
    m_rect = m_image.isNull() ? QRect() : rect;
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
    m_image = QImage();
    m_rect = QRect();
}
