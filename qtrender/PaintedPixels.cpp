/*
 * Gives direct access to the 32-bit pixels behind a painter when it draws on a plain raster image.
 * PaintedPixelsOf decides whether that is possible and records the image, the region open to
 * painting and the map from units to pixels. Buffer and FillPixels then work from that record,
 * which does not own the image, so it must not outlive it.
 */
#include "PaintedPixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool IsWhole(double value)
{
    return value == std::floor(value);
}

// The device pixels whose centres lie in a rectangle of device space.
QRect PixelsWithin(const QRectF& area)
{
    // Pixel i has its centre at i + 0.5. An area from 0.5 to 2.5 gives left 0 and right 2, so
    // pixels 0 and 1: a centre on the left edge counts, one on the right edge does not.
    const int left = int(std::ceil(area.left() - 0.5));
    const int top = int(std::ceil(area.top() - 0.5));
    const int right = int(std::ceil(area.right() - 0.5));
    const int bottom = int(std::ceil(area.bottom() - 0.5));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

bool CPaintedPixels::UnitsArePixels() const
{
    return ratio == 1 && IsWhole(origin.x()) && IsWhole(origin.y());
}

CPixelBuffer CPaintedPixels::Buffer(const QRect& rect) const
{
    // Counted in pixels, not bytes, since it is added to a uint32_t pointer.
    const ptrdiff_t stride = image->bytesPerLine() / 4;
    // Through constBits: bits() would copy an image shared with another,
    // and PaintedPixelsOf takes only images held alone.
    auto* first = reinterpret_cast<uint32_t*>(const_cast<uchar*>(image->constBits()));
    return {first + rect.top() * stride + rect.left(), stride, rect.width(), rect.height(), rect.left(), rect.top()};
}

bool PaintedPixelsOf(QPainter& painter, CPaintedPixels& pixels)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(engine->paintDevice());
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        !image->isDetached())
        return false;
    const QTransform transform = painter.deviceTransform();
    // One ratio and an origin can describe only a shift with an equal, positive scale; rotation,
    // shear and mirroring are refused.
    if (transform.type() > QTransform::TxScale || transform.m11() != transform.m22() || transform.m11() <= 0)
        return false;

    QRegion region(image->rect());
    const QRegion system = engine->systemClip();
    // An empty system clip means that none is set, not that nothing may be painted.
    if (!system.isEmpty())
        region &= system;
    if (painter.hasClipping())
    {
        const QRegion clip = painter.clipRegion();
        // Only a clip of at most one rectangle equals its bounding box, which is what gets mapped
        // to device pixels below.
        if (clip.rectCount() > 1)
            return false;
        region &= PixelsWithin(transform.mapRect(QRectF(clip.boundingRect())));
    }
    pixels.image = image;
    pixels.region = region;
    pixels.ratio = transform.m11();
    pixels.origin = QPointF(transform.dx(), transform.dy());
    return true;
}

uint32_t PixelColour(const CPaintedPixels& pixels, QRgb colour)
{
    // Premultiplied images store each channel scaled by alpha, so pure red at alpha 128 is stored
    // with red 128.
    return pixels.image->format() == QImage::Format_ARGB32_Premultiplied ? qPremultiply(colour) : colour;
}

void FillPixels(const CPaintedPixels& pixels, QRgb colour)
{
    // One row filled pixel by pixel, the others copied from it: the
    // library's copy is many times faster than a loop of 32-bit stores.
    const uint32_t value = PixelColour(pixels, colour);
    for (const QRect& rect : pixels.region)
    {
        const CPixelBuffer buffer = pixels.Buffer(rect);
        if (buffer.width <= 0 || buffer.height <= 0)
            continue;
        std::fill_n(buffer.pixels, buffer.width, value);
        for (int y = 1; y < buffer.height; ++y)
            std::memcpy(buffer.pixels + y * buffer.stride, buffer.pixels, size_t(buffer.width) * sizeof(uint32_t));
    }
}
