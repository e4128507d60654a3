#pragma once

#include "Drawing.h"
#include "font/Result.h"

#include <cstdint>
#include <string>

// The most pixels a PNG of a drawing may have: 100 million, and a million
// along either side (as many as PNG readers take by default).
constexpr double kPngMostPixels = 1e8;
constexpr double kPngMostPerSide = 1e6;

// A PNG of the drawing's area at 96 pixels to the inch: white, the
// strokes black, antialiased, with round ends. Fails when the picture
// would be larger than that.
Result<std::string> DrawingPng(const Drawing& drawing);

// A PNG of 8-bit grey pixels, rows top first, stride bytes apart, with
// its resolution in pixels per metre. Fails, with libpng's message, when
// libpng does.
Result<std::string> PngDocument(const uint8_t* grey, int width, int height, size_t stride, double pixelsPerMetre);
