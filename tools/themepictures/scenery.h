#pragma once

#include <initializer_list>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainterPath>

class QPainter;
class Random;

// The pieces the theme pictures are painted from: skies, lights, clouds, ridges with their trees,
// mist, water, stars and weather. Positions are in pixels of the picture being painted.
namespace Scenery {

struct Stop
{
    double at;
    QColor colour;
};

// A vertical gradient over the rectangle.
void Gradient(QPainter &p, const QRectF &area, std::initializer_list<Stop> stops);
// A soft round light: the colour (with its alpha) at the centre, fading out at the radius.
void Glow(QPainter &p, QPointF centre, double radius, const QColor &colour);
// A heap of soft puffs along a flat base; `light` on top, `shade` underneath.
void Cloud(QPainter &p, Random &random, QPointF base, double width, const QColor &light,
           const QColor &shade);
struct CloudCover
{
    QRectF band; // where the clouds lie; they thin out towards its top and bottom
    unsigned seed;
    double coverage; // 0 clear to 1 overcast
    double scaleX;   // cloud features across the band
    double scaleY;   // and down it; smaller than scaleX flattens them
    QColor light;    // lit tops, with the clouds' greatest opacity
    QColor shade;    // undersides
};
// Clouds from two-dimensional noise: soft-edged, lit from above.
void Clouds(QPainter &p, const CloudCover &cover);
// A long thin cloud streak, as high cirrus or a band of evening cloud.
void Streak(QPainter &p, QPointF centre, double width, double height, const QColor &colour);

enum class Trees
{
    None,
    Pines,   // pointed conifers on the crest
    Crowns,  // rounded broadleaf crowns
    Foliage, // rounded crowns in the given foliage colours
};

struct Ridge
{
    double base;      // mean height of the crest
    double amplitude; // how far the crest rises and falls
    double scale;     // hills across the picture
    unsigned seed;
    QColor top;
    QColor bottom;
    Trees trees = Trees::None;
    double treeSize = 0; // tree height in pixels
    std::vector<QColor> foliage = {};
};

// The crest line of a ridge from x = 0 to `width`, closed down to `height`.
QPainterPath RidgePath(const Ridge &ridge, int width, int height);
void PaintRidge(QPainter &p, Random &random, const Ridge &ridge, int width, int height);
// Light on the crest of a ridge, from the side of the light.
void RimLight(QPainter &p, const Ridge &ridge, int width, int height, const QColor &colour);

// A band of mist between two heights, thickest in the middle.
void Mist(QPainter &p, int width, double from, double to, const QColor &colour);
// Water below `horizon`: a gradient from `far` to `near`, the picture above mirrored into it
// with the given opacity, and ripples.
void Water(QImage &image, Random &random, int horizon, const QColor &far, const QColor &near,
           double reflection);
void Stars(QPainter &p, Random &random, const QRectF &area, int count);
void Rain(QPainter &p, Random &random, int width, int height, int count, const QColor &colour);
void Snowfall(QPainter &p, Random &random, int width, int height, int count);
// Darker corners, drawing the eye to the middle.
void Vignette(QPainter &p, int width, int height, double strength);
// A little noise on every pixel, so that long gradients do not show steps.
void Grain(QImage &image, std::uint32_t seed, int amount);

} // namespace Scenery
