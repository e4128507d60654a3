#include "RasterSurface.h"

#include <algorithm>

namespace {

using Wide = __int128; // products of two 34-bit values

// Division rounding down and up, for a positive divisor.
Wide FloorDiv(Wide a, Wide b)
{
    return a / b - (a % b != 0 && a < 0);
}

Wide CeilDiv(Wide a, Wide b)
{
    return -FloorDiv(-a, b);
}

// The minor coordinate t steps along a line: sv + floor((t n + c) / d).
struct Rule
{
    int64_t n, c, d; // d > 0
};

Rule RuleFor(int64_t major, int64_t minor)
{
    if (major < CRasterSurface::kLongLine)
    {
        // Qt's 16.16 steps, as the inline path takes them.
        const rasterstep::Steps steps = rasterstep::StepsFor(int(major), int(minor));
        return {steps.inc, steps.off, 65536};
    }
    // Longer than Qt's steps keep within a pixel of: the same rule with
    // the exact slope. A growing minor coordinate is taken half a step in,
    // a tie going to the lower pixel.
    if (minor > 0)
        return {2 * minor, minor - 1, 2 * major};
    return {minor, 0, major};
}

} // namespace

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
    // A line whose box misses the buffer paints nothing in it.
    if (std::max(x0, x1) < m_left || std::min(x0, x1) >= m_right || std::max(y0, y1) < m_top ||
        std::min(y0, y1) >= m_bottom)
        return;
    // 64 bits for coordinates: the ends may lie anywhere in the 32-bit
    // plane.
    const auto walk = rasterstep::Walk<int64_t>::Of(x0, y0, x1, y1);
    const bool xMajor = walk.xMajor;
    const bool forward = walk.forward;
    const int64_t major = walk.major;
    if (major == 0)
        return;
    if (!forward)
        Plot(x0, y0);
    // u along the major axis, v along the minor one, from the start s.
    const int64_t su = xMajor ? walk.startX : walk.startY;
    const int64_t sv = xMajor ? walk.startY : walk.startX;
    const Rule rule = RuleFor(major, walk.minor);
    const int64_t uLow = xMajor ? m_left : m_top;
    const int64_t uHigh = xMajor ? m_right : m_bottom;
    const int64_t vLow = xMajor ? m_top : m_left;
    const int64_t vHigh = xMajor ? m_bottom : m_right;

    // The steps t whose pixel lies in the buffer: u(t) = su + t, and v(t),
    // which moves one way only, from vLow up to but not including vHigh:
    // t n >= low and t n < high.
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

    // v(t) - vLow as q + r / d, 0 <= r < d, stepped by n = nq d + nr.
    const Wide at = Wide(tBegin) * rule.n + rule.c;
    const Wide whole = FloorDiv(at, rule.d);
    int64_t q = int64_t(whole) + (sv - vLow);
    int64_t r = int64_t(at - whole * rule.d);
    const int64_t nq = int64_t(FloorDiv(rule.n, rule.d));
    const int64_t nr = rule.n - nq * rule.d;
    const ptrdiff_t alongMajor = xMajor ? 1 : m_stride;
    const ptrdiff_t alongMinor = xMajor ? m_stride : 1;
    for (int64_t u = su + tBegin - uLow, uEnd = su + tEnd - uLow; u < uEnd; ++u)
    {
        m_pixels[u * alongMajor + q * alongMinor] = m_colour;
        q += nq;
        r += nr;
        if (r >= rule.d)
        {
            r -= rule.d;
            ++q;
        }
    }
}
