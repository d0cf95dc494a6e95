#pragma once

#include <QImage>

#include "iconscene.h"

enum class IconStyle
{
    Glossy,  // shaded, soft outlines: the default set
    LineArt, // flat colours with a dark outline
};

// Draws a scene into a transparent square picture of size by size pixels.
QImage PaintIcon(const IconScene &scene, IconStyle style, int size);
