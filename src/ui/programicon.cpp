#include "ui/programicon.h"

#include <QApplication>
#include <QPainter>

#include "app/caldate.h"
#include "display/programiconpainter.h"
#include "ui/programiconengine.h"

QPixmap ProgramIcon::Picture(int side, qreal ratio)
{
    QPixmap picture(QSize(side, side) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    ProgramIconPainter::Paint(painter, side, QString::number(CalDate::Today().day),
                              QApplication::font());
    painter.end();
    return picture;
}

QIcon ProgramIcon::Icon()
{
    return QIcon(
        new ProgramIconEngine(QString::number(CalDate::Today().day), QApplication::font()));
}
