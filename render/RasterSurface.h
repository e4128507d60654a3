#pragma once

#include "LineSurface.h"
#include "LineWalk.h"
#include "PenMove.h"
#include "PixelBuffer.h"

#include <cstdint>

// The renderer's surface on a caller's pixels: exact one-pixel lines.
//
// The line rule: a line from a to b paints its start point and not its end
// point, and between them the pixels that a cosmetic, non-antialiased line
// of Qt's raster engine paints when run in the positive direction of its
// major axis (x when |dx| >= |dy|). That engine steps the minor coordinate
// in 16.16 fixed point with the slope truncated toward zero, starting half
// a step in when the minor coordinate grows, so that a long line strays
// from its ideal line by up to length / 65536 pixels; the same is done here
// for lines shorter than kLongLine along their major axis. Longer ones,
// which Qt never draws whole, take the same rule with the exact slope. A
// line run the other way paints the same pixels with its end point swapped
// for its start point; a zero-length line paints nothing.
//
// Each line is clipped to the buffer, for ends anywhere in the 32-bit
// plane; nothing is kept between lines, so memory does not grow with them.
class CRasterSurface final : public CLineSurface<CRasterSurface>
{
public:
    explicit CRasterSurface(const CPixelBuffer& target, uint32_t colour = 0xFF000000);

    // One line by the rule above; the current position is left alone.
    void Line(int x0, int y0, int x1, int y1);

    // The renderer's moves in a run, as MoveTo and LineTo would take them:
    // a loop of its own, with every line stepped inside it.
    [[gnu::noinline]] void Draw(const PenMove* moves, int count)
    {
        int x = m_x, y = m_y;
        for (const PenMove* move = moves; move != moves + count; ++move)
        {
            if (move->draw)
                Line(x, y, move->x, move->y);
            x = move->x;
            y = move->y;
        }
        m_x = x;
        m_y = y;
    }

    // Whether no line with both ends in the box (right and bottom
    // included) paints a pixel here: each paints within its ends' box.
    bool Hides(int64_t left, int64_t top, int64_t right, int64_t bottom) const
    {
        return right < m_left || left >= m_right || bottom < m_top || top >= m_bottom;
    }

    static constexpr int kLongLine = rasterstep::kLongLine;

private:
    void ClippedLine(int x0, int y0, int x1, int y1);

    uint32_t* m_pixels;
    ptrdiff_t m_stride;
    int64_t m_left, m_top, m_right, m_bottom; // logical, right and bottom exclusive
    uint64_t m_width, m_height;
    uint32_t m_colour;
};

[[gnu::always_inline]] inline void CRasterSurface::Line(int x0, int y0, int x1, int y1)
{
    // A line wholly inside the buffer, as nearly all of the picture's are,
    // is stepped without a test per pixel; any other is clipped first.
    // (A coordinate below the buffer's first wraps round, as unsigned, to
    // above its last.)
    const bool inside = uint64_t(x0 - m_left) < m_width && uint64_t(x1 - m_left) < m_width &&
                        uint64_t(y0 - m_top) < m_height && uint64_t(y1 - m_top) < m_height;
    if (!inside)
    {
        ClippedLine(x0, y0, x1, y1);
        return;
    }
    // No overflow: both ends lie in the buffer.
    const auto walk = rasterstep::Walk<int>::Of(x0, y0, x1, y1);
    const int major = walk.major;
    if (major == 0)
        return;
    if (major >= kLongLine)
    {
        ClippedLine(x0, y0, x1, y1);
        return;
    }
    // From a, pixels 0 to major - 1; from b, pixels 1 to major - 1 and
    // then a itself.
    const rasterstep::Steps steps = rasterstep::StepsFor(major, walk.minor);
    uint32_t* const start = m_pixels + (walk.startY - m_top) * m_stride + (walk.startX - m_left);
    const ptrdiff_t alongMajor = walk.xMajor ? 1 : m_stride;
    const ptrdiff_t alongMinor = walk.xMajor ? m_stride : 1;
    const uint32_t colour = m_colour;
    int64_t acc = steps.off;
    int t = 0;
    if (!walk.forward)
    {
        m_pixels[(y0 - m_top) * m_stride + (x0 - m_left)] = colour;
        t = 1;
        acc += steps.inc;
    }
    for (; t < major; ++t, acc += steps.inc)
        start[t * alongMajor + (acc >> 16) * alongMinor] = colour;
}
