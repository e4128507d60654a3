#pragma once

#include "render/PixelBuffer.h"
#include "render/RasterSurface.h"
#include "render/ScaledRasterSurface.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRegion>
#include <QRgb>

#include <optional>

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

// Each rectangle of the pixels' region filled with colour (straight
// ARGB; premultiplied where the image is).
void FillPixels(const CPaintedPixels& pixels, QRgb colour);

// Calls draw with a surface on each rectangle of the pixels' region, in
// the painter's units, painting in colour: exact one-pixel lines (a
// CRasterSurface) where a unit is a pixel, antialiased lines one unit wide
// (a CScaledRasterSurface) otherwise. Nothing outside the region changes.
template <typename Draw>
void DrawOnPixels(const CPaintedPixels& pixels, QRgb colour, Draw&& draw);

uint32_t PixelColour(const CPaintedPixels& pixels, QRgb colour);

template <typename Draw>
void DrawOnPixels(const CPaintedPixels& pixels, QRgb colour, Draw&& draw)
{
    const uint32_t value = PixelColour(pixels, colour);
    for (const QRect& rect : pixels.region)
    {
        CPixelBuffer buffer = pixels.Buffer(rect);
        if (pixels.UnitsArePixels())
        {
            // The buffer's left and top in units: the device pixel less
            // the origin.
            buffer.left -= int(pixels.origin.x());
            buffer.top -= int(pixels.origin.y());
            CRasterSurface surface(buffer, value);
            draw(surface);
        }
        else
        {
            CScaledRasterSurface surface(buffer, pixels.ratio, pixels.origin.x(), pixels.origin.y(), value);
            draw(surface);
        }
    }
}

// A widget's paint through the pixels of its device, at their resolution:
// draw is called with the pixels of painter's device, moved by offset,
// where that is an image to write into (a window's backing store). Where
// it is not, draw paints canvas instead, an image of size at ratio device
// pixels each, clipped to clip and kept for the next paint, which then
// goes onto the painter.
template <typename Draw>
void DrawThroughPixels(QPainter& painter, QImage& canvas, QSize size, double ratio, const QRect& clip, QPointF offset,
                       Draw&& draw)
{
    painter.translate(offset);
    CPaintedPixels pixels;
    if (PaintedPixelsOf(painter, pixels))
    {
        draw(pixels);
        return;
    }
    if (canvas.size() != size * ratio || canvas.devicePixelRatioF() != ratio)
    {
        canvas = QImage(size * ratio, QImage::Format_RGB32);
        canvas.setDevicePixelRatio(ratio);
    }
    {
        QPainter onCanvas(&canvas);
        onCanvas.setClipRect(clip);
        onCanvas.translate(offset);
        if (PaintedPixelsOf(onCanvas, pixels))
            draw(pixels);
    }
    painter.resetTransform();
    painter.drawImage(QPointF(0, 0), canvas);
}
