/*
 * Strokes reach a device by two routes that share one placement, x * scale + dx. DrawStrokePixels
 * rounds each point to a whole unit through Map and rasterises into image pixels; StrokeImage
 * feeds it an image of its own. PaintDrawing keeps the fractions and hands paths to the painter.
 * PlaceOnPage works out the placement for a page.
 */
#include "StrokePainting.h"

#include "PageFit.h"
#include "PaintedPixels.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

bool StrokePlacement::Map(DrawPoint p, int& x, int& y) const
{
    // 2.5 goes to 3 and -2.5 to -2.
    const double u = std::floor(p.x * scale + dx + 0.5);
    const double v = std::floor(p.y * scale + dy + 0.5);
    // A negated test, so that NaN, which fails every comparison, is refused too; x and y then stay
    // as they were.
    if (!(u >= -2147483648.0 && u <= 2147483647.0 && v >= -2147483648.0 && v <= 2147483647.0))
        return false;
    x = int(u);
    y = int(v);
    return true;
}

void DrawStrokePixels(const CPaintedPixels& pixels, const StrokePlacement& placement,
                      const std::vector<StrokeLayer>& layers)
{
    for (const StrokeLayer& layer : layers)
        DrawOnPixels(pixels, layer.colour, [&](auto& surface) {
            for (const std::vector<Stroke>* group : layer.groups)
                for (const Stroke& stroke : *group)
                {
                    bool down = false;
                    int x0 = 0, y0 = 0;
                    for (const DrawPoint& p : stroke)
                    {
                        int x, y;
                        if (!placement.Map(p, x, y))
                        {
                            // The next point that can be placed only starts a new run: of A, a bad
                            // point, B and C, only B to C is drawn.
                            down = false;
                            continue;
                        }
                        if (down)
                            surface.Line(x0, y0, x, y);
                        x0 = x;
                        y0 = y;
                        down = true;
                    }
                }
        });
}

QImage StrokeImage(const std::vector<StrokeLayer>& layers, const StrokePlacement& placement, QSize size, double ratio,
                   QRgb background)
{
    // Rounded up so that a partly covered device pixel is kept: 101 wide at ratio 1.5 is 151.5, so
    // 152.
    QImage image(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    CPaintedPixels pixels;
    pixels.image = &image;
    pixels.region = image.rect();
    pixels.ratio = ratio;
    FillPixels(pixels, background);
    DrawStrokePixels(pixels, placement, layers);
    return image;
}

void PaintDrawing(QPainter& painter, const Drawing& drawing, const StrokePlacement& placement)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const auto at = [&placement](DrawPoint p) {
        return QPointF(p.x * placement.scale + placement.dx, p.y * placement.scale + placement.dy);
    };
    for (const DrawingPath& path : drawing.paths)
    {
        painter.setPen(QPen(Qt::black, path.strokeWidth * placement.scale, Qt::SolidLine,
                            drawing.roundCaps ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin));
        QPainterPath lines;
        for (const Stroke& stroke : path.strokes)
        {
            if (stroke.size() < 2)
                continue;
            lines.moveTo(at(stroke.front()));
            for (size_t i = 1; i < stroke.size(); ++i)
                lines.lineTo(at(stroke[i]));
        }
        painter.drawPath(lines);
    }
    painter.restore();
}

StrokePlacement PlaceOnPage(const DrawingArea& area, Unit unit, QSizeF printable, double dotsPerInch, bool fit)
{
    // An area without width or height takes its real size even when fit is asked for.
    if (fit && area.width > 0 && area.height > 0)
    {
        const QTransform fitted = FittedToPage(QRectF(area.left, area.top, area.width, area.height), printable);
        return {fitted.m11(), fitted.dx(), fitted.dy()};
    }
    const double scale = dotsPerInch * InchesPer(unit);
    // At 300 dots per inch a px is 300 / 96 = 3.125, so a left of 10 gives dx = -31.25 and that
    // edge lands on 0.
    return {scale, -area.left * scale, -area.top * scale};
}
