#pragma once

#include "PenMove.h"
#include "PixelBuffer.h"
#include "LineSurface.h"

#include <array>
#include <cstdint>

namespace rasterstep {
// floor(2^48 / d) + 1 for d from 1: for 0 <= n <= d < 2^16,
// (n * kReciprocals[d]) >> 32 is floor(n * 2^16 / d), as the reciprocal's
// error, under 2^-16 once multiplied, stays below the 1/d that parts the
// quotient from the next whole number.
constexpr int kReciprocalCount = 256;
constexpr std::array<uint64_t, kReciprocalCount> MakeReciprocals()
{
    std::array<uint64_t, kReciprocalCount> table{};
    for (int d = 1; d < kReciprocalCount; ++d)
        table[size_t(d)] = (uint64_t(1) << 48) / uint64_t(d) + 1;
    return table;
}
inline constexpr std::array<uint64_t, kReciprocalCount> kReciprocals = MakeReciprocals();

// A line as the line rule below walks it: along its major axis in the
// positive direction, from whichever end makes that axis grow. Int is int
// for a line within the buffer, int64_t for one anywhere in the 32-bit
// plane.
template <typename Int>
struct Walk
{
    bool xMajor;
    bool forward;        // from (x0, y0); else from (x1, y1), and (x0, y0) is painted in place of it
    Int major;           // pixels along the major axis; 0 for a zero-length line
    Int minor;           // how far the minor coordinate goes along the walk
    Int startX, startY;  // where the walk starts

    static Walk Of(Int x0, Int y0, Int x1, Int y1)
    {
        const Int dx = x1 - x0;
        const Int dy = y1 - y0;
        const Int adx = dx < 0 ? -dx : dx;
        const Int ady = dy < 0 ? -dy : dy;
        Walk walk;
        walk.xMajor = adx >= ady;
        walk.major = walk.xMajor ? adx : ady;
        walk.forward = (walk.xMajor ? dx : dy) > 0;
        const Int minor = walk.xMajor ? dy : dx;
        walk.minor = walk.forward ? minor : -minor;
        walk.startX = walk.forward ? x0 : x1;
        walk.startY = walk.forward ? y0 : y1;
        return walk;
    }
};

// Qt's steps, for a line shorter than CRasterSurface::kLongLine along its
// major axis: the minor coordinate at t pixels from the start, in 16.16
// fixed point, is off + t inc.
struct Steps
{
    int64_t inc; // minor coordinate per step
    int64_t off; // minor coordinate at t = 0
};
inline Steps StepsFor(int major, int minor)
{
    // minor * 65536 / major, truncated toward zero; for the short lines of
    // the picture by a multiplication. A growing minor coordinate starts
    // half a step in.
    const int64_t size = minor < 0 ? -int64_t(minor) : minor;
    int64_t inc = major < kReciprocalCount ? int64_t((uint64_t(size) * kReciprocals[size_t(major)]) >> 32)
                                           : size * 65536 / major;
    if (minor < 0)
        inc = -inc;
    return {inc, minor > 0 ? inc / 2 : 0};
}
} // namespace rasterstep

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

    static constexpr int kLongLine = 65536;

private:
    void ClippedLine(int x0, int y0, int x1, int y1);
    void Plot(int64_t x, int64_t y)
    {
        if (x >= m_left && x < m_right && y >= m_top && y < m_bottom)
            m_pixels[(y - m_top) * m_stride + (x - m_left)] = m_colour;
    }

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
