#pragma once

#include "StrokePainting.h"

#include "draw/TextLines.h"

#include <QRgb>

#include <vector>

struct CPaintedPixels;

// The text window's picture of a text: white paper, the strokes in black,
// the characters without a glyph marked in red over them, and, when given,
// the pen-up moves in a light blue beneath them.
namespace textpicture {
constexpr QRgb kPaper = 0xFFFFFFFF;
constexpr QRgb kInk = 0xFF000000;
constexpr QRgb kMissingInk = 0xFFD81B1B;
constexpr QRgb kTravelInk = 0xFF9EC5FF;
} // namespace textpicture

// The picture's layers, from the bottom: the travel (when there is any),
// the strokes of every line, the marks.
std::vector<StrokeLayer> TextLayers(const CTextLines& lines, const std::vector<Stroke>& travel);

// The whole picture into the pixels a painter paints, at their
// resolution, the drawing's units placed as given.
void DrawTextPicture(const CPaintedPixels& pixels, const CTextLines& lines, const std::vector<Stroke>& travel,
                     const StrokePlacement& placement);
