#pragma once

#include <QRect>
#include <QTransform>

class CStrokeFont;

// The pixels the picture covers at one unit a pixel, every spoke whole:
// from the least point of its lines to one past the greatest. The view's
// 1000 x 1000 area when it has no line.
QRect SunburstBounds(const CStrokeFont& font);

// The transform that puts picture, in units, on a page of size page (in
// device pixels) as large as it fits, whole and centred.
QTransform FittedToPage(const QRectF& picture, const QSizeF& page);
