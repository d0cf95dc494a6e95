#include "ui/programicon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include "app/caldate.h"

QPixmap ProgramIcon::Picture(int side, qreal ratio)
{
    QPixmap picture(QSize(side, side) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF page(side * 0.08, side * 0.10, side * 0.84, side * 0.82);
    const qreal radius = side * 0.10;
    QPainterPath outline;
    outline.addRoundedRect(page, radius, radius);
    painter.fillPath(outline, QColor(250, 250, 250));
    painter.save();
    painter.setClipPath(outline);
    painter.fillRect(QRectF(page.left(), page.top(), page.width(), page.height() * 0.28),
                     QColor(196, 48, 43));
    painter.restore();
    painter.setPen(QPen(QColor(120, 120, 120), side / 48.0));
    painter.drawPath(outline);
    // The two rings that hold the leaf.
    painter.setPen(QPen(QColor(90, 90, 90), side / 20.0, Qt::SolidLine, Qt::RoundCap));
    for (const qreal x : {0.32, 0.68})
        painter.drawLine(QPointF(side * x, side * 0.04), QPointF(side * x, side * 0.18));
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPixelSize(int(side * 0.42));
    painter.setFont(font);
    painter.setPen(QColor(40, 40, 40));
    const QRectF body(page.left(), page.top() + page.height() * 0.28, page.width(),
                      page.height() * 0.72);
    painter.drawText(body, Qt::AlignCenter, QString::number(CalDate::Today().day));
    return picture;
}

QIcon ProgramIcon::Icon()
{
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(Picture(side));
    return icon;
}
