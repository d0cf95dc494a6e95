#pragma once

#include <QImage>

// The landscapes behind the shipped themes. Each keeps the part behind the month grid even in
// lightness, so that the theme's text colours read everywhere on it.

// Day: a deep blue sky with soft clouds over layered hills (the default theme).
QImage PaintBlueSky(int width, int height);
// Night: a moonlit sky full of stars over mountains and a still lake.
QImage PaintNightfall(int width, int height);
// Autumn evening: a warm sky over wooded hills in rust and gold, with mist in the valleys.
QImage PaintAutumn(int width, int height);
// Winter: a pale sky over snowfields and frosted pines.
QImage PaintWinter(int width, int height);
// Summer: a bright sea under fair-weather clouds, seen from the dunes.
QImage PaintSeaside(int width, int height);
// Spring: green hills with blossoming trees under a fresh sky.
QImage PaintMeadow(int width, int height);
// A grey, cloudy day over muted hills.
QImage PaintOvercast(int width, int height);
// Rain over dark hills and a lake.
QImage PaintRain(int width, int height);
// A thunderstorm: heavy cloud, a lightning bolt and rain.
QImage PaintStorm(int width, int height);

// Pictures for image themes, whose colours the program derives from their mean lightness:
// evenly dark or evenly light throughout.
QImage PaintAurora(int width, int height);
QImage PaintDunes(int width, int height);
QImage PaintLavender(int width, int height);
