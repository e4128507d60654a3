#include "ScaledRasterSurface.h"

#include <algorithm>
#include <cmath>

namespace {

// The whole device pixels from floor(low) up to ceil(high), within
// [first, first + count): clamped before the conversion, which cannot then
// overflow wherever the line's ends are.
void PixelRange(double low, double high, int first, int count, int& begin, int& end)
{
    const double limit = double(first) + count;
    const double lo = std::clamp(std::floor(low), double(first), limit);
    const double hi = std::clamp(std::ceil(high), lo, limit);
    begin = int(lo);
    end = int(hi);
}

} // namespace

CScaledRasterSurface::CScaledRasterSurface(const CPixelBuffer& target, double ratio, double originX,
                                           double originY, uint32_t colour)
    : m_pixels(target.pixels)
    , m_stride(target.stride)
    , m_left(target.left)
    , m_top(target.top)
    , m_width(std::max(target.width, 0))
    , m_height(std::max(target.height, 0))
    , m_ratio(ratio)
    , m_originX(originX)
    , m_originY(originY)
    , m_colour(colour)
{
}

void CScaledRasterSurface::Blend(uint32_t& pixel, double coverage) const
{
    const uint32_t a = uint32_t(coverage * 256.0 + 0.5); // 0 to 256
    if (a >= 256)
    {
        pixel = m_colour;
        return;
    }
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int d = int(pixel >> shift & 0xFF);
        const int s = int(m_colour >> shift & 0xFF);
        out |= uint32_t(d + (((s - d) * int(a)) >> 8)) << shift;
    }
    pixel = out;
}

void CScaledRasterSurface::Line(int x0, int y0, int x1, int y1)
{
    const double dx = double(x1) - x0; // exact: 33-bit integers
    const double dy = double(y1) - y0;
    if (dx == 0 && dy == 0)
        return;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // u along the major axis, v across it, in units.
    const double au = xMajor ? x0 : y0, av = xMajor ? y0 : x0;
    const double du = xMajor ? dx : dy, dv = xMajor ? dy : dx;
    const double slope = dv / du;
    // The pixels the one-pixel line paints along its major axis, from the
    // start pixel's near edge to the end pixel's: [a, b) running forward,
    // (b, a] running back.
    const double uLow = du > 0 ? au : au + du + 1;
    const double uHigh = du > 0 ? au + du : au + 1;
    const double originU = xMajor ? m_originX : m_originY;
    const double originV = xMajor ? m_originY : m_originX;
    const double deviceLow = originU + m_ratio * uLow;
    const double deviceHigh = originU + m_ratio * uHigh;
    const int firstU = xMajor ? m_left : m_top, countU = xMajor ? m_width : m_height;
    const int firstV = xMajor ? m_top : m_left, countV = xMajor ? m_height : m_width;
    int uBegin, uEnd;
    PixelRange(deviceLow, deviceHigh, firstU, countU, uBegin, uEnd);
    const double half = m_ratio / 2;
    const ptrdiff_t alongU = xMajor ? 1 : m_stride;
    const ptrdiff_t alongV = xMajor ? m_stride : 1;
    for (int u = uBegin; u < uEnd; ++u)
    {
        const double along = std::min(u + 1.0, deviceHigh) - std::max(double(u), deviceLow);
        if (along <= 0)
            continue;
        // The line through the centres of the end pixels, at this device
        // column's centre, and one unit across it.
        const double centreU = (u + 0.5 - originU) / m_ratio;
        const double centre = originV + m_ratio * (av + 0.5 + (centreU - au - 0.5) * slope);
        int vBegin, vEnd;
        PixelRange(centre - half, centre + half, firstV, countV, vBegin, vEnd);
        for (int v = vBegin; v < vEnd; ++v)
        {
            const double across = std::min(v + 1.0, centre + half) - std::max(double(v), centre - half);
            if (across > 0)
                Blend(m_pixels[(u - firstU) * alongU + (v - firstV) * alongV], along * across);
        }
    }
}
