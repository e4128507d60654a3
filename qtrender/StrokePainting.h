#pragma once

#include "draw/Drawing.h"

#include <QImage>
#include <QRgb>
#include <QSizeF>

#include <vector>

struct CPaintedPixels;
class QPainter;

// Where a drawing's units land on a device, in the painter's units:
// (x * scale + dx, y * scale + dy).
struct StrokePlacement
{
    double scale = 1;
    double dx = 0;
    double dy = 0;

    // The point there, taken to the nearest whole unit, a half up
    // (floor(v + 0.5)), as the rasteriser draws between whole units; false
    // when that is outside the 32-bit plane.
    bool Map(DrawPoint p, int& x, int& y) const;
};

// Strokes of one colour, in groups (a text's lines, say).
struct StrokeLayer
{
    QRgb colour;
    std::vector<const std::vector<Stroke>*> groups;
};

// The layers, one over the other, into the pixels a painter paints, at
// their resolution: each stroke's points placed and joined by the
// rasteriser's lines, exact one-pixel lines where a unit is a pixel,
// antialiased lines one unit wide otherwise. A point that cannot be
// placed lifts the pen.
void DrawStrokePixels(const CPaintedPixels& pixels, const StrokePlacement& placement,
                      const std::vector<StrokeLayer>& layers);

// The layers on an image of size logical pixels, ratio device pixels each,
// filled with background first (which may be transparent: the image is
// premultiplied ARGB, so the antialiased lines blend into it).
QImage StrokeImage(const std::vector<StrokeLayer>& layers, const StrokePlacement& placement, QSize size, double ratio,
                   QRgb background);

// The drawing on any painter as vector lines at their exact places, each
// path in its own pen width, with round ends and joins, black: for
// printers, the print preview and PDF.
void PaintDrawing(QPainter& painter, const Drawing& drawing, const StrokePlacement& placement);

// How a drawing of area in unit goes on a page whose printable part is
// printable device pixels at dotsPerInch, from its top left: at its real
// size (a px being 1/96 inch) from the top left corner, or, with fit, as
// large as it fits, in the middle.
StrokePlacement PlaceOnPage(const DrawingArea& area, Unit unit, QSizeF printable, double dotsPerInch, bool fit);
