#include "ScaledRasterSurface.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Coverage (0 to 1) in 256 steps: 0 to 256.
[[gnu::always_inline]] inline uint32_t AlphaOf(double coverage)
{
    return uint32_t(coverage * 256.0 + 0.5);
}

// The colour over pixel at alpha a below 256: each channel
// d + floor((s - d) a / 256), which is floor((s a + d (256 - a)) / 256) as
// 256 d is whole: two channels at a time, each sum below 2^16. At a = 0
// the pixel itself.
[[gnu::always_inline]] inline uint32_t Mixed(uint32_t pixel, uint32_t colour, uint32_t a)
{
    const uint32_t b = 256 - a;
    const uint32_t redBlue = ((colour & 0xFF00FF) * a + (pixel & 0xFF00FF) * b) >> 8 & 0xFF00FF;
    const uint32_t alphaGreen = ((colour >> 8 & 0xFF00FF) * a + (pixel >> 8 & 0xFF00FF) * b) & 0xFF00FF00;
    return redBlue | alphaGreen;
}

// The colour over pixel by coverage, in 256 steps.
[[gnu::always_inline]] inline uint32_t Blended(uint32_t pixel, uint32_t colour, double coverage)
{
    const uint32_t a = AlphaOf(coverage);
    return a >= 256 ? colour : Mixed(pixel, colour, a);
}

// A pixel given alpha a: the colour where whole, left as it is where none,
// read only where it is mixed.
[[gnu::always_inline]] inline void Cover(uint32_t& pixel, uint32_t colour, uint32_t a)
{
    if (a >= 256)
        pixel = colour;
    else if (a > 0)
        pixel = Mixed(pixel, colour, a);
}

// Two pixels at once, each given its own alpha (0 to 256), as Mixed gives
// them (the colour where 256, the pixel where 0): per channel
// floor((s a + d (256 - a)) / 256), each sum below 2^16, in 16-bit lanes.
[[gnu::always_inline]] inline void MixTwo(uint32_t& first, uint32_t& second, uint32_t colour, uint32_t a,
                                          uint32_t b)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i pixels = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(first)), _mm_cvtsi32_si128(int(second))), zero);
    const __m128i paint = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero);
    __m128i alpha = _mm_cvtsi32_si128(int(a | b << 16));
    alpha = _mm_unpacklo_epi16(alpha, alpha);
    alpha = _mm_unpacklo_epi32(alpha, alpha);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), alpha);
    const __m128i sums = _mm_add_epi16(_mm_mullo_epi16(paint, alpha), _mm_mullo_epi16(pixels, rest));
    const __m128i mixed = _mm_packus_epi16(_mm_srli_epi16(sums, 8), zero);
    first = uint32_t(_mm_cvtsi128_si32(mixed));
    second = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(mixed, 4)));
#else
    first = a >= 256 ? colour : Mixed(first, colour, a);
    second = b >= 256 ? colour : Mixed(second, colour, b);
#endif
}

// n pixels from pixel, step apart, given alpha a.
inline void CoverRun(uint32_t* pixel, ptrdiff_t step, int n, uint32_t colour, uint32_t a)
{
    if (a >= 256)
        for (int i = 0; i < n; ++i, pixel += step)
            *pixel = colour;
    else if (a > 0)
        for (int i = 0; i < n; ++i, pixel += step)
            *pixel = Mixed(*pixel, colour, a);
}

// A line's device columns at a power-of-two ratio from a whole origin,
// each wholly covered along the line: across it the unit's band covers one
// pixel in part, ratio - 1 whole and one more in part (where it reaches
// it). column is where the first column's pixels begin, counted from
// device pixel 0 across it; along is (u + 0.5 - originU) / ratio - au - 0.5
// at that column, which steps by exactly 1 / ratio from one column to the
// next, each step of it being exact; base is av + 0.5. The centre and the
// coverages are the general case's expressions, so the same pixels come
// out bit for bit. kRatio is the ratio, or 0 for the ratio given.
template <int kRatio>
[[gnu::always_inline]] inline void PowerOfTwoColumns(uint32_t* pixels, ptrdiff_t column, ptrdiff_t alongU,
                                                     ptrdiff_t alongV, int count, double along, double base,
                                                     double slope, double originV, int givenRatio, uint32_t colour)
{
    const int ratio = kRatio ? kRatio : givenRatio;
    const double scale = ratio, half = scale / 2, step = 1 / scale;
    if (slope == 0)
    {
        // Along an axis every column alike: runs of pixels, each wholly
        // covered or mixed alike.
        const double centre = originV + scale * (base + along * slope);
        const int v0 = FloorInRange(centre - half);
        uint32_t* pixel = pixels + (column + v0 * alongV);
        CoverRun(pixel, alongU, count, colour, AlphaOf((v0 + 1.0) - (centre - half)));
        for (int k = 1; k < ratio; ++k)
            CoverRun(pixel + k * alongV, alongU, count, colour, 256);
        const double lastAcross = (centre + half) - double(v0 + ratio);
        if (lastAcross > 0)
            CoverRun(pixel + ratio * alongV, alongU, count, colour, AlphaOf(lastAcross));
        return;
    }
    for (int i = 0; i < count; ++i, column += alongU, along += step)
    {
        const double centre = originV + scale * (base + along * slope);
        // floor(centre - half), as an int and as a double.
        const double low = centre - half;
        const int truncated = int(low);
        const double whole = double(truncated);
        const bool above = whole > low;
        const int v0 = truncated - above;
        const double v = whole - (above ? 1.0 : 0.0);
        uint32_t* pixel = pixels + (column + v0 * alongV);
        for (int k = 1; k < ratio; ++k)
            pixel[k * alongV] = colour;
        // The last pixel is left as it is where the band does not reach it.
        const double lastAcross = (centre + half) - (v + ratio);
        MixTwo(pixel[0], pixel[ratio * alongV], colour, AlphaOf((v + 1.0) - low),
               lastAcross > 0 ? AlphaOf(lastAcross) : 0);
    }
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
        m_wholeOriginX = int64_t(originX);
        m_wholeOriginY = int64_t(originY);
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

void CScaledRasterSurface::Draw(const PenMove* moves, int count)
{
    int x = m_x, y = m_y;
    for (const PenMove* move = moves; move != moves + count; ++move)
    {
        if (move->draw)
            DrawLine(x, y, move->x, move->y);
        x = move->x;
        y = move->y;
    }
    m_x = x;
    m_y = y;
}

void CScaledRasterSurface::Line(int x0, int y0, int x1, int y1)
{
    DrawLine(x0, y0, x1, y1);
}

[[gnu::always_inline]] inline void CScaledRasterSurface::DrawLine(int x0, int y0, int x1, int y1)
{
    if (m_inverseRatio > 0)
    {
        // A power of two from a whole origin: a line whose columns and
        // whose band across them (the units from its ends' least to one
        // past their greatest, a unit to spare either side) lie inside
        // the buffer, found in whole numbers.
        const int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
        if (dx == 0 && dy == 0)
            return;
        const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
        const int64_t au = xMajor ? x0 : y0, av = xMajor ? y0 : x0;
        const int64_t du = xMajor ? dx : dy, dv = xMajor ? dy : dx;
        const int64_t ratio = m_wholeRatio;
        const int64_t originU = xMajor ? m_wholeOriginX : m_wholeOriginY;
        const int64_t originV = xMajor ? m_wholeOriginY : m_wholeOriginX;
        const int64_t uBegin = originU + ratio * (du > 0 ? au : au + du + 1);
        const int64_t uEnd = originU + ratio * (du > 0 ? au + du : au + 1);
        const int64_t vLeast = originV + ratio * (std::min(av, av + dv) - 1);
        const int64_t vBeyond = originV + ratio * (std::max(av, av + dv) + 2);
        const int64_t firstU = xMajor ? m_left : m_top, countU = xMajor ? m_width : m_height;
        const int64_t firstV = xMajor ? m_top : m_left, countV = xMajor ? m_height : m_width;
        if (uBegin >= firstU && uEnd <= firstU + countU && vLeast >= firstV && vBeyond <= firstV + countV)
        {
            const ptrdiff_t alongU = xMajor ? 1 : m_stride;
            const ptrdiff_t alongV = xMajor ? m_stride : 1;
            const ptrdiff_t column = (uBegin - firstU) * alongU - firstV * alongV;
            const double along = (double(uBegin) + 0.5 - double(originU)) * m_inverseRatio - double(au) - 0.5;
            const double slope = double(dv) / double(du);
            const int count = int(uEnd - uBegin);
            if (ratio == 2)
                PowerOfTwoColumns<2>(m_pixels, column, alongU, alongV, count, along, double(av) + 0.5, slope,
                                     double(originV), 2, m_colour);
            else
                PowerOfTwoColumns<0>(m_pixels, column, alongU, alongV, count, along, double(av) + 0.5, slope,
                                     double(originV), int(ratio), m_colour);
            return;
        }
    }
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
        // Exact either way where the inverse is set.
        const double centreU = m_inverseRatio > 0 ? (u + 0.5 - originU) * m_inverseRatio : (u + 0.5 - originU) / m_ratio;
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
            const uint32_t colour = m_colour;
            uint32_t* const pixels = m_pixels;
            for (int u = uBegin; u < uEnd; ++u)
            {
                const double centre = centreAt(u);
                const int v0 = FloorInRange(centre - half);
                uint32_t* pixel = pixels + (u - firstU) * alongU + (v0 - firstV) * alongV;
                Cover(pixel[0], colour, AlphaOf((v0 + 1.0) - (centre - half)));
                for (int k = 1; k < ratio; ++k)
                    pixel[k * alongV] = colour;
                const double lastAcross = (centre + half) - double(v0 + ratio);
                if (lastAcross > 0)
                    Cover(pixel[ratio * alongV], colour, AlphaOf(lastAcross));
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
