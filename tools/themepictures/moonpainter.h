#pragma once

#include <QImage>

// The moon in one of its four principal phases, seen from the northern hemisphere, on a
// transparent square of size by size pixels. Codes: 0 full, 1 last quarter, 2 new, 3 first
// quarter.
QImage PaintMoon(int code, int size);
