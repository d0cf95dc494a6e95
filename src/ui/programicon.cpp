#include "ui/programicon.h"

#include <QApplication>
#include <QPainter>

#include "app/caldate.h"
#include "display/programiconpainter.h"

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
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(Picture(side));
    return icon;
}
