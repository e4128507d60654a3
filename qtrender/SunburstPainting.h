#pragma once

#include "render/Sunburst.h"

#include <QRect>
#include <QRgb>

#include <optional>

class CStrokeFont;
struct CPaintedPixels;
class QImage;
class QPainter;

// The whole picture into pixels a painter paints, at their resolution:
// exact one-pixel lines where a unit is a pixel, antialiased lines one unit
// wide otherwise. Each rectangle of the pixels' region is first filled with
// background, when one is given; nothing outside the region changes.
void DrawSunburstPixels(const CPaintedPixels& pixels, const CStrokeFont& font,
                        std::optional<QRgb> background = std::nullopt);

// The whole picture on any painter, as every paint, print page and export
// draws it: into the pixels of an image that it may write into, otherwise
// (PDF, printers, the print preview) as lines through the painter.
void PaintSunburst(QPainter& painter, const CStrokeFont& font);

// The picture within area (by default the view's 1000 x 1000 area) on
// white, one pixel a unit.
QImage SunburstImage(const CStrokeFont& font,
                     const QRect& area = QRect(0, 0, sunburst::kExtent, sunburst::kExtent));
