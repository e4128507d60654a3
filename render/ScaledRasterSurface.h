#pragma once

#include "LineSurface.h"
#include "PenMove.h"
#include "PixelBuffer.h"

#include <cstdint>

// The renderer's surface on pixels finer (or coarser) than its units, as
// on a screen with a device pixel ratio other than 1: each line is drawn at
// the buffer's own resolution, one unit wide, antialiased.
//
// Unit point (x, y) lies at device point (originX + ratio x, originY +
// ratio y), in the device pixel coordinates of the buffer (its left and
// top are device pixels too). A line covers what the one-pixel line of
// CRasterSurface covers at ratio 1, scaled: along its major axis from the
// near edge of its start pixel to the near edge of its end pixel, across it
// one unit centred on the line through the centres of those two pixels.
// Each device pixel is blended with the colour by how much of it is
// covered; a zero-length line paints nothing.
class CScaledRasterSurface final : public CLineSurface<CScaledRasterSurface>
{
public:
    CScaledRasterSurface(const CPixelBuffer& target, double ratio, double originX, double originY,
                         uint32_t colour = 0xFF000000);

    void Line(int x0, int y0, int x1, int y1);

    // The renderer's moves in a run, as MoveTo and LineTo would take them:
    // a loop of its own, with every line drawn inside it.
    void Draw(const PenMove* moves, int count);

    // Whether no line with both ends in the box of units (right and bottom
    // included) touches a pixel here: each covers at most the units from
    // its ends' least to one past their greatest, on both axes.
    bool Hides(int64_t left, int64_t top, int64_t right, int64_t bottom) const;

private:
    void DrawLine(int x0, int y0, int x1, int y1);
    void Blend(uint32_t& pixel, double coverage) const;

    uint32_t* m_pixels;
    ptrdiff_t m_stride;
    int m_left, m_top, m_width, m_height;
    double m_ratio, m_originX, m_originY;
    uint32_t m_colour;
    int m_wholeRatio = 0;       // the ratio where it is whole (2, 3, ...) and the origin too, else 0
    int64_t m_wholeOriginX = 0, m_wholeOriginY = 0; // the origin, where the ratio is whole
    double m_inverseRatio = 0;  // 1 / ratio where that is exact (a whole power of two), else 0
};
