#include "SunburstPainting.h"

#include "PaintedPixels.h"
#include "PainterSurface.h"

#include "render/DrawStringOn.h"
#include "render/RasterSurface.h"
#include "render/ScaledRasterSurface.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// One row filled pixel by pixel, the others copied from it: the library's
// copy is many times faster than a loop of 32-bit stores.
void Fill(const CPixelBuffer& buffer, uint32_t colour)
{
    if (buffer.width <= 0 || buffer.height <= 0)
        return;
    std::fill_n(buffer.pixels, buffer.width, colour);
    for (int y = 1; y < buffer.height; ++y)
        std::memcpy(buffer.pixels + y * buffer.stride, buffer.pixels, size_t(buffer.width) * sizeof(uint32_t));
}

} // namespace

void DrawSunburstPixels(const CPaintedPixels& pixels, const CStrokeFont& font, std::optional<QRgb> background)
{
    const bool premultiplied = pixels.image->format() == QImage::Format_ARGB32_Premultiplied;
    for (const QRect& rect : pixels.region)
    {
        CPixelBuffer buffer = pixels.Buffer(rect);
        if (background)
            Fill(buffer, premultiplied ? qPremultiply(*background) : *background);
        if (pixels.UnitsArePixels())
        {
            // The buffer's left and top in units: the device pixel less
            // the origin.
            buffer.left -= int(pixels.origin.x());
            buffer.top -= int(pixels.origin.y());
            CRasterSurface surface(buffer);
            strokedraw::DrawSunburstOn(surface, font);
        }
        else
        {
            CScaledRasterSurface surface(buffer, pixels.ratio, pixels.origin.x(), pixels.origin.y());
            strokedraw::DrawSunburstOn(surface, font);
        }
    }
}

void PaintSunburst(QPainter& painter, const CStrokeFont& font)
{
    CPaintedPixels pixels;
    if (PaintedPixelsOf(painter, pixels))
    {
        DrawSunburstPixels(pixels, font);
        return;
    }
    CPainterSurface surface(painter);
    strokedraw::DrawSunburstOn(surface, font);
}

QImage SunburstImage(const CStrokeFont& font, const QRect& area)
{
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    CPaintedPixels pixels;
    pixels.image = &image;
    pixels.region = image.rect();
    pixels.origin = -area.topLeft();
    DrawSunburstPixels(pixels, font);
    return image;
}
