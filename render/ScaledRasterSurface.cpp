#include "ScaledRasterSurface.h"

#include <algorithm>
#include <cmath>

namespace {

// floor and ceil of a value that lies within the int range, by the
// conversion's truncation: the library's calls are most of a column's cost.
[[gnu::always_inline]] inline int FloorInRange(double value)
{
    const int truncated = int(value);
    return truncated - (double(truncated) > value);
}

[[gnu::always_inline]] inline int CeilInRange(double value)
{
    const int truncated = int(value);
    return truncated + (double(truncated) < value);
}

// The whole device pixels from floor(low) up to ceil(high), within
// [first, first + count): clamped before the conversion, which cannot then
// overflow wherever the line's ends are (the bounds being whole, clamping
// first and rounding after is the same as the other way round).
[[gnu::always_inline]] inline void PixelRange(double low, double high, int first, int count, int& begin, int& end)
{
    const double limit = double(first) + count;
    begin = FloorInRange(std::clamp(low, double(first), limit));
    end = std::max(begin, CeilInRange(std::clamp(high, double(first), limit)));
}

// The colour over pixel by coverage (0 to 1), in 256 steps: each channel
// d + floor((s - d) a / 256), which is floor((s a + d (256 - a)) / 256) as
// 256 d is whole: two channels at a time, each sum below 2^16.
[[gnu::always_inline]] inline uint32_t Blended(uint32_t pixel, uint32_t colour, double coverage)
{
    const uint32_t a = uint32_t(coverage * 256.0 + 0.5); // 0 to 256
    if (a >= 256)
        return colour;
    const uint32_t b = 256 - a;
    const uint32_t redBlue = ((colour & 0xFF00FF) * a + (pixel & 0xFF00FF) * b) >> 8 & 0xFF00FF;
    const uint32_t alphaGreen = ((colour >> 8 & 0xFF00FF) * a + (pixel >> 8 & 0xFF00FF) * b) & 0xFF00FF00;
    return redBlue | alphaGreen;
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
    // A whole ratio of 2 or more from a whole origin takes the quick path;
    // 1 and 1/ratio exactly where the ratio is a power of two.
    if (ratio >= 2 && ratio <= 64 && ratio == std::floor(ratio) && originX == std::floor(originX) &&
        originY == std::floor(originY) && std::abs(originX) < 1e9 && std::abs(originY) < 1e9)
    {
        m_wholeRatio = int(ratio);
        if ((m_wholeRatio & (m_wholeRatio - 1)) == 0)
            m_inverseRatio = 1.0 / ratio;
    }
}

bool CScaledRasterSurface::Hides(int64_t left, int64_t top, int64_t right, int64_t bottom) const
{
    // In device pixels, a pixel's margin for the rounding of the products.
    const double deviceLeft = m_originX + m_ratio * double(left) - 1;
    const double deviceRight = m_originX + m_ratio * double(right + 1) + 1;
    const double deviceTop = m_originY + m_ratio * double(top) - 1;
    const double deviceBottom = m_originY + m_ratio * double(bottom + 1) + 1;
    return deviceRight <= m_left || deviceLeft >= double(m_left) + m_width || deviceBottom <= m_top ||
           deviceTop >= double(m_top) + m_height;
}

void CScaledRasterSurface::Blend(uint32_t& pixel, double coverage) const
{
    pixel = Blended(pixel, m_colour, coverage);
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
    auto centreAt = [&](int u) {
        const double centreU = (u + 0.5 - originU) / m_ratio;
        return originV + m_ratio * (av + 0.5 + (centreU - au - 0.5) * slope);
    };
    if (m_wholeRatio > 0 && uBegin < uEnd && deviceLow >= firstU && deviceHigh <= double(firstU) + countU)
    {
        // At a whole ratio from a whole origin every column is covered
        // whole along the line, and across it the unit's band covers one
        // pixel in part, ratio - 1 whole and one more in part: the same
        // sums as below, taken without the general case's clamps. For a
        // line whose band lies inside the buffer with a pixel to spare
        // (the centre moves monotonically along it).
        const double first = centreAt(uBegin), last = centreAt(uEnd - 1);
        const double low = std::min(first, last) - half - 1, high = std::max(first, last) + half + 1;
        if (low >= firstV && high <= double(firstV) + countV)
        {
            // Locals: a store through a pixel could otherwise change the
            // members, as far as the compiler knows, and they would be
            // read again for every pixel.
            const int ratio = m_wholeRatio;
            const double inverse = m_inverseRatio, scale = m_ratio;
            const uint32_t colour = m_colour;
            uint32_t* const pixels = m_pixels;
            for (int u = uBegin; u < uEnd; ++u)
            {
                // (u + 0.5 - originU) / ratio, exactly, as the ratio is a
                // power of two where inverse is set.
                const double offset = u + 0.5 - originU;
                const double centreU = inverse > 0 ? offset * inverse : offset / scale;
                const double centre = originV + scale * (av + 0.5 + (centreU - au - 0.5) * slope);
                const int v0 = FloorInRange(centre - half);
                uint32_t* pixel = pixels + (u - firstU) * alongU + (v0 - firstV) * alongV;
                *pixel = Blended(*pixel, colour, (v0 + 1.0) - (centre - half));
                for (int k = 1; k < ratio; ++k)
                    pixel[k * alongV] = colour;
                const double lastAcross = (centre + half) - double(v0 + ratio);
                if (lastAcross > 0)
                    pixel[ratio * alongV] = Blended(pixel[ratio * alongV], colour, lastAcross);
            }
            return;
        }
    }
    for (int u = uBegin; u < uEnd; ++u)
    {
        const double along = std::min(u + 1.0, deviceHigh) - std::max(double(u), deviceLow);
        if (along <= 0)
            continue;
        // The line through the centres of the end pixels, at this device
        // column's centre, and one unit across it.
        const double centre = centreAt(u);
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
