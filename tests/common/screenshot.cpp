/*
 * Saves a grab of a widget, or an image, as a PNG under the build's screenshot folder, creating
 * that folder first.
 */
#include "screenshot.h"

#include <QDir>
#include <QImage>
#include <QWidget>

namespace {
QString screenshotPath(const QString &name)
{
    QDir().mkpath(QStringLiteral(TOVALO_SCREENSHOT_DIR));
    return QStringLiteral(TOVALO_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
}
} // namespace

void SaveScreenshot(QWidget *widget, const QString &name)
{
    // A null widget saves nothing.
    if (!widget)
        return;
    widget->grab().save(screenshotPath(name));
}

void SaveScreenshot(const QImage &image, const QString &name)
{
    image.save(screenshotPath(name));
}
