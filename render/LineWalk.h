#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// The steps of the rasteriser's line rule (see RasterSurface.h), and the
// pixels of one line by that rule within a rectangle, for ends anywhere in
// the 32-bit plane: what the rasteriser paints of a line that leaves its
// buffer, and what a vector device's page gets of a line.
namespace rasterstep {

// Lines this long along their major axis or longer take the exact slope;
// shorter ones Qt's 16.16 steps.
constexpr int kLongLine = 65536;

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

// Qt's steps, for a line shorter than kLongLine along its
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

using Wide = __int128; // products of two 34-bit values

// Division rounding down and up, for a positive divisor.
inline Wide FloorDiv(Wide a, Wide b)
{
    return a / b - (a % b != 0 && a < 0);
}

inline Wide CeilDiv(Wide a, Wide b)
{
    return -FloorDiv(-a, b);
}

// The minor coordinate t steps along a line: sv + floor((t n + c) / d).
struct Rule
{
    int64_t n, c, d; // d > 0
};

inline Rule RuleFor(int64_t major, int64_t minor)
{
    if (major < kLongLine)
    {
        // Qt's 16.16 steps, as the rasteriser's inline path takes them.
        const Steps steps = StepsFor(int(major), int(minor));
        return {steps.inc, steps.off, 65536};
    }
    // Longer than Qt's steps keep within a pixel of: the same rule with
    // the exact slope. A growing minor coordinate is taken half a step in,
    // a tie going to the lower pixel.
    if (minor > 0)
        return {2 * minor, minor - 1, 2 * major};
    return {minor, 0, major};
}

// A rectangle of pixels, right and bottom exclusive.
struct Clip
{
    int64_t left, top, right, bottom;

    bool Holds(int64_t x, int64_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Calls pixel(x, y) for each pixel of the line from (x0, y0) to (x1, y1)
// by the rule that lies within clip.
template <typename Pixel>
void ForEachPixel(int x0, int y0, int x1, int y1, const Clip& clip, Pixel&& pixel)
{
    // A short line within the rectangle, as nearly all are, by its steps
    // alone.
    if (clip.Holds(x0, y0) && clip.Holds(x1, y1))
    {
        const auto walk = Walk<int64_t>::Of(x0, y0, x1, y1);
        if (walk.major == 0)
            return;
        if (walk.major < kLongLine)
        {
            const Steps steps = StepsFor(int(walk.major), int(walk.minor));
            int64_t t = 0, acc = steps.off;
            if (!walk.forward)
            {
                pixel(int64_t(x0), int64_t(y0));
                t = 1;
                acc += steps.inc;
            }
            for (; t < walk.major; ++t, acc += steps.inc)
            {
                if (walk.xMajor)
                    pixel(walk.startX + t, walk.startY + (acc >> 16));
                else
                    pixel(walk.startX + (acc >> 16), walk.startY + t);
            }
            return;
        }
    }
    // A line whose box misses the rectangle paints nothing in it.
    if (std::max(x0, x1) < clip.left || std::min(x0, x1) >= clip.right || std::max(y0, y1) < clip.top ||
        std::min(y0, y1) >= clip.bottom)
        return;
    // 64 bits for coordinates: the ends may lie anywhere in the 32-bit
    // plane.
    const auto walk = Walk<int64_t>::Of(x0, y0, x1, y1);
    const bool xMajor = walk.xMajor;
    const bool forward = walk.forward;
    const int64_t major = walk.major;
    if (major == 0)
        return;
    if (!forward && clip.Holds(x0, y0))
        pixel(int64_t(x0), int64_t(y0));
    // u along the major axis, v along the minor one, from the start s.
    const int64_t su = xMajor ? walk.startX : walk.startY;
    const int64_t sv = xMajor ? walk.startY : walk.startX;
    const Rule rule = RuleFor(major, walk.minor);
    const int64_t uLow = xMajor ? clip.left : clip.top;
    const int64_t uHigh = xMajor ? clip.right : clip.bottom;
    const int64_t vLow = xMajor ? clip.top : clip.left;
    const int64_t vHigh = xMajor ? clip.bottom : clip.right;

    // The steps t whose pixel lies in the rectangle: u(t) = su + t, and
    // v(t), which moves one way only, from vLow up to but not including
    // vHigh: t n >= low and t n < high.
    int64_t tBegin = std::max<int64_t>(forward ? 0 : 1, uLow - su);
    int64_t tEnd = std::min(major, uHigh - su);
    if (tBegin >= tEnd)
        return;
    const Wide low = Wide(vLow - sv) * rule.d - rule.c;
    const Wide high = Wide(vHigh - sv) * rule.d - rule.c;
    Wide first = tBegin, last = tEnd;
    if (rule.n > 0)
    {
        first = std::max(first, CeilDiv(low, rule.n));
        last = std::min(last, CeilDiv(high, rule.n));
    }
    else if (rule.n < 0)
    {
        first = std::max(first, FloorDiv(-high, -rule.n) + 1);
        last = std::min(last, FloorDiv(-low, -rule.n) + 1);
    }
    else if (low > 0 || high <= 0)
        return;
    if (first >= last)
        return;
    tBegin = int64_t(first); // both within the steps found above
    tEnd = int64_t(last);

    // v(t) as q + r / d, 0 <= r < d, stepped by n = nq d + nr.
    const Wide at = Wide(tBegin) * rule.n + rule.c;
    const Wide whole = FloorDiv(at, rule.d);
    int64_t q = int64_t(whole) + sv;
    int64_t r = int64_t(at - whole * rule.d);
    const int64_t nq = int64_t(FloorDiv(rule.n, rule.d));
    const int64_t nr = rule.n - nq * rule.d;
    for (int64_t u = su + tBegin, uEnd = su + tEnd; u < uEnd; ++u)
    {
        if (xMajor)
            pixel(u, q);
        else
            pixel(q, u);
        q += nq;
        r += nr;
        if (r >= rule.d)
        {
            r -= rule.d;
            ++q;
        }
    }
}

} // namespace rasterstep
