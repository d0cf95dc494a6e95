#include "printgeometry.h"

#include <QImage>

QSize PrintGeometry::PictureSize(const QSize &drawing, const QSize &screen,
                                 const std::function<bool(const QSize &)> &canMake)
{
    QSize size = drawing;
    while (!canMake(size)) {
        size = QSize(size.width() * 5 / 6, size.height() * 5 / 6);
        if (size.width() < screen.width() || size.height() < screen.height())
            return screen;
    }
    return size;
}

bool PrintGeometry::CanMakePicture(const QSize &size)
{
    if (size.isEmpty() || qint64(size.width()) * size.height() * 4 > MaxPictureBytes)
        return false;
    // The allocation itself is the test: a picture Qt cannot hold comes back null.
    return !QImage(size, QImage::Format_RGB32).isNull();
}

QRect PrintGeometry::Target(const Page &page, bool center)
{
    QRect target = page.drawing;
    if (!center)
        return target;
    // Measured against the drawing rectangle rather than a reduced picture, which would move
    // the edge by the reduction too and leave the margins unequal.
    const int dx = page.paper.width() - 2 * page.offset.x() - page.drawing.width();
    if (dx > 0)
        target.setLeft(target.left() + dx);
    const int dy = page.paper.height() - 2 * page.offset.y() - page.drawing.height();
    if (dy > 0)
        target.setTop(target.top() + dy);
    return target;
}
