#pragma once

#include <QString>

class QWidget;
class QImage;

// Writes a picture of a window or dialog to build/screenshots/NAME.png for people to look at.
void SaveScreenshot(QWidget *widget, const QString &name);
void SaveScreenshot(const QImage &image, const QString &name);
