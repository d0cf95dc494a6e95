#pragma once

#include <QImage>

// The background of the default theme: a soft blue sky with clouds over layered hills.
QImage PaintLandscape(int width, int height);
