/*
 * Pen and polygon helpers for the icon painters: a round-jointed outline pen and a star whose
 * vertices alternate between two radii.
 */
#pragma once

#include <cmath>

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QPolygonF>

// A thin dark outline keeps light pictures visible on light day cells.
inline QPen Outline(const QColor &colour = QColor(40, 40, 40), qreal width = 0.6)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

inline QPolygonF StarPolygon(QPointF centre, qreal outer, qreal inner, int points, qreal turn = 0)
{
    QPolygonF star;
    for (int i = 0; i < points * 2; ++i) {
        // Steps are π/points apart and start straight up, so with points 4 vertex 0 sits at -90°
        // and vertex 1 at -45°.
        const qreal angle = turn + M_PI * i / points - M_PI / 2;
        const qreal radius = i % 2 == 0 ? outer : inner;
        star << QPointF(centre.x() + radius * std::cos(angle),
                        centre.y() + radius * std::sin(angle));
    }
    return star;
}
