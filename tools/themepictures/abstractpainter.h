#pragma once

#include <QImage>

// Quiet abstract backgrounds for the themes that want the grid to come first.

// Dark: charcoal with silky ribbons of teal and indigo light.
QImage PaintGraphite(int width, int height);
// Light: warm paper with soft washes of peach, sage and rose.
QImage PaintLinen(int width, int height);
