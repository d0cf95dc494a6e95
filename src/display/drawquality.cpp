/*
 * Maps the Graphics/Quality setting onto QPainter's anti-aliasing and smooth-scaling hints. The
 * one-argument Apply reads the setting again on each call.
 */
#include "drawquality.h"

#include <QPainter>

#include "app/appsettings.h"

bool DrawQuality::IsHigh()
{
    // A missing setting counts as DefaultQuality, which is high.
    return AppSettings::instance().GetInt(QStringLiteral("Graphics"), QStringLiteral("Quality"),
                                          DefaultQuality) != 0;
}

void DrawQuality::Apply(QPainter &painter, bool high)
{
    painter.setRenderHint(QPainter::Antialiasing, high);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, high);
}

void DrawQuality::Apply(QPainter &painter)
{
    Apply(painter, IsHigh());
}
