#pragma once

#include <QImage>
#include <QRect>

class QPainter;

// A copy of a finished drawing and the rectangle it covers, drawn back unchanged.
class AreaCache
{
public:
    // Copies `rect` out of `drawing` (in the drawing's coordinates).
    void Store(const QImage &drawing, const QRect &rect);
    // Copies the stored pixels back into `drawing` where they came from (same format).
    void PutBack(QImage &drawing) const;
    // Keeps a whole drawing made for `rect` (it may have a device pixel ratio of its own).
    void Keep(const QImage &drawing, const QRect &rect);
    bool Holds(const QRect &rect) const { return !m_image.isNull() && rect == m_rect; }
    // Draws the copy back at its rectangle.
    void DrawTo(QPainter &painter) const;
    // Forgets the drawing; its memory serves the next Canvas of the same size.
    void Clear();
    // A picture to draw the next drawing into, made from the forgotten one's memory when that
    // fits. Its pixels are whatever they were: the drawing covers them all.
    QImage Canvas(const QSize &pixels, QImage::Format format);
    bool IsEmpty() const { return m_image.isNull(); }
    const QRect &rect() const { return m_rect; }
    const QImage &image() const { return m_image; }
    // The kept drawing, to be changed in place.
    QImage &image() { return m_image; }

private:
    QImage m_image;
    QRect m_rect;
    QImage m_spare;
};
