/*
 * Draws the calendar-leaf picture with a given day and font, and wraps it as a pixmap or as an
 * icon, both showing today's day.
 */
#include "ui/programicon.h"

#include <QApplication>
#include <QPainter>

#include "app/caldate.h"
#include "display/programiconpainter.h"
#include "ui/programiconengine.h"

QImage ProgramIcon::Image(int side, qreal ratio, const QString &day, const QFont &font)
{
    // The image has side*ratio pixels each way, 64 for side 32 at ratio 2, while the painter draws
    // in side units.
    QImage picture(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    ProgramIconPainter::Paint(painter, side, day, font);
    painter.end();
    return picture;
}

QPixmap ProgramIcon::Picture(int side, qreal ratio)
{
    return QPixmap::fromImage(
        Image(side, ratio, QString::number(CalDate::Today().day), QApplication::font()));
}

QIcon ProgramIcon::Icon()
{
    return QIcon(
        new ProgramIconEngine(QString::number(CalDate::Today().day), QApplication::font()));
}
