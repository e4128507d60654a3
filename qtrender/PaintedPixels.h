#pragma once

#include "render/PixelBuffer.h"

#include <QPointF>
#include <QRegion>

class QImage;
class QPainter;

// The pixels a painter paints, when its device is an image that may be
// written straight into (a window's backing store, an image, a grab): the
// image, the device pixels the painter may change, and where a unit of the
// painter's coordinates lands on them.
struct CPaintedPixels
{
    QImage* image = nullptr;
    QRegion region; // device pixels
    double ratio = 1; // device pixels a unit
    QPointF origin;   // the device position of the painter's point (0, 0)

    // Whether a unit is a whole device pixel at a whole pixel's offset, so
    // that units are pixels.
    bool UnitsArePixels() const;
    // The image's pixels within rect (device pixels, inside the image);
    // the buffer's left and top are the rect's, in device pixels.
    CPixelBuffer Buffer(const QRect& rect) const;
};

// False when the painter's device is not an image of 32-bit pixels that it
// alone holds, or its transform is more than a uniform scale and a
// translation, or it clips to more than a rectangle.
bool PaintedPixelsOf(QPainter& painter, CPaintedPixels& pixels);
