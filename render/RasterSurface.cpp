/*
 * Sets the buffer's bounds and paints the lines Line passes on: those leaving the buffer or at
 * least kLongLine long.
 */
#include "RasterSurface.h"

#include <algorithm>

// A negative size counts as 0, giving an empty clip in which nothing is painted.
CRasterSurface::CRasterSurface(const CPixelBuffer& target, uint32_t colour)
    : m_pixels(target.pixels)
    , m_stride(target.stride)
    , m_left(target.left)
    , m_top(target.top)
    , m_right(int64_t(target.left) + std::max(target.width, 0))
    , m_bottom(int64_t(target.top) + std::max(target.height, 0))
    , m_width(uint64_t(std::max(target.width, 0)))
    , m_height(uint64_t(std::max(target.height, 0)))
    , m_colour(colour)
{
}

void CRasterSurface::ClippedLine(int x0, int y0, int x1, int y1)
{
    uint32_t* const pixels = m_pixels;
    const ptrdiff_t stride = m_stride;
    const int64_t left = m_left, top = m_top;
    const uint32_t colour = m_colour;
    // Pixels arrive in logical coordinates, already clipped: with m_left -10, x = -7 is column 3.
    rasterstep::ForEachPixel(x0, y0, x1, y1, {m_left, m_top, m_right, m_bottom},
                             [=](int64_t x, int64_t y) { pixels[(y - top) * stride + (x - left)] = colour; });
}
