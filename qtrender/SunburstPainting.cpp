/*
 * Draws the sunburst straight into image pixels where the painter's device allows it, and
 * otherwise through a line surface on the painter.
 */
#include "SunburstPainting.h"

#include "PaintedPixels.h"
#include "PainterSurface.h"

#include "render/DrawStringOn.h"

#include <QImage>
#include <QPainter>

void DrawSunburstPixels(const CPaintedPixels& pixels, const CStrokeFont& font, std::optional<QRgb> background)
{
    if (background)
        FillPixels(pixels, *background);
    DrawOnPixels(pixels, qRgb(0, 0, 0), [&font](auto& surface) { strokedraw::DrawSunburstOn(surface, font); });
}

void PaintSunburst(QPainter& painter, const CStrokeFont& font)
{
    CPaintedPixels pixels;
    if (PaintedPixelsOf(painter, pixels))
    {
        DrawSunburstPixels(pixels, font);
        return;
    }
    // Its destructor draws the last unfilled batch and restores the painter, so it must go before
    // the painter does.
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
    // For an area starting at (200, 100), that unit lands on pixel (0, 0).
    pixels.origin = -area.topLeft();
    DrawSunburstPixels(pixels, font);
    return image;
}
