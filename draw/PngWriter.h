#pragma once

#include "font/Result.h"

#include <cstddef>
#include <cstdint>

class COutputStream;

// PNG: the drawing's area at the options' pixels to the inch (96 by
// default, a pixel a px), 8-bit grey, white, the strokes black,
// antialiased, with round ends, a dot a disc of the pen's width. The
// writer is MakePngWriter (DocumentWriter.h).

// The most pixels a PNG of a drawing may have: 100 million, and a million
// along either side (as many as PNG readers take by default).
constexpr double kPngMostPixels = 1e8;
constexpr double kPngMostPerSide = 1e6;

// A PNG of 8-bit grey pixels, rows top first, stride bytes apart, at
// pixelsPerInch, written to out. Fails, with libpng's message, when libpng
// does.
Status WritePng(COutputStream& out, const uint8_t* grey, int width, int height, size_t stride, double pixelsPerInch);
