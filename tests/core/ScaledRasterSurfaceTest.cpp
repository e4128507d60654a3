// Lines at a device pixel ratio: one unit wide at the buffer's own
// resolution, antialiased, and where the one-pixel lines are at ratio 1.
#include "render/RasterSurface.h"
#include "render/ScaledRasterSurface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGuard = 0x12345678;

// A white buffer with a guard row above and below and guard pixels at the
// end of every row.
struct CBuffer
{
    int width, height;
    ptrdiff_t stride;
    std::vector<uint32_t> memory;

    CBuffer(int w, int h) : width(w), height(h), stride(w + 3), memory(size_t(stride * (h + 2)), kGuard)
    {
        for (int y = 0; y < h; ++y)
            std::fill_n(memory.begin() + (y + 1) * stride, w, kWhite);
    }
    CPixelBuffer View() { return {memory.data() + stride, stride, width, height, 0, 0}; }
    uint32_t At(int x, int y) const { return memory[size_t((y + 1) * stride + x)]; }
    // How dark a pixel is, 0 (white) to 255 (black), for ink in grey.
    int Darkness(int x, int y) const { return 255 - int(At(x, y) & 0xFF); }
    bool GuardsKept() const
    {
        for (ptrdiff_t i = 0; i < ptrdiff_t(memory.size()); ++i)
        {
            const ptrdiff_t row = i / stride - 1, column = i % stride;
            if ((row < 0 || row >= height || column >= width) && memory[size_t(i)] != kGuard)
                return false;
        }
        return true;
    }
};

struct Line
{
    int x0, y0, x1, y1;
};

} // namespace

TEST(ScaledRasterSurface, AtWholeRatiosStraightLinesAreTheOnePixelLinesEnlarged)
{
    const Line lines[] = {{3, 4, 17, 4}, {17, 6, 3, 6}, {5, 2, 5, 19}, {8, 19, 8, 2}, {2, 2, 2, 2}};
    for (int ratio : {2, 3})
        for (const Line& line : lines)
        {
            CBuffer one(20, 20), scaled(20 * ratio, 20 * ratio);
            CRasterSurface(one.View()).Line(line.x0, line.y0, line.x1, line.y1);
            CScaledRasterSurface(scaled.View(), ratio, 0, 0).Line(line.x0, line.y0, line.x1, line.y1);
            for (int y = 0; y < scaled.height; ++y)
                for (int x = 0; x < scaled.width; ++x)
                    ASSERT_EQ(scaled.At(x, y), one.At(x / ratio, y / ratio))
                        << "ratio " << ratio << ", line from " << line.x0 << "," << line.y0 << " at " << x << "," << y;
        }
}

TEST(ScaledRasterSurface, EveryColumnCarriesOneUnitOfInk)
{
    // Along its major axis, away from its ends, a line lays one unit of ink
    // across every device column, wherever it lies: no stroke comes out one
    // pixel wide here and two there.
    const Line lines[] = {{10, 10, 40, 13}, {40, 20, 10, 31}, {12, 40, 27, 10}, {30, 12, 20, 41},
                          {10, 38, 40, 8},  {11, 11, 39, 39}, {10, 25, 40, 25}, {25, 41, 25, 9}};
    for (double ratio : {1.25, 1.5, 2.0, 2.5})
        for (double shift : {0.0, 0.25, 0.5})
            for (const Line& line : lines)
            {
                CBuffer buffer(110, 110);
                CScaledRasterSurface(buffer.View(), ratio, shift, 2 * shift).Line(line.x0, line.y0, line.x1, line.y1);
                ASSERT_TRUE(buffer.GuardsKept());
                const bool xMajor = std::abs(line.x1 - line.x0) >= std::abs(line.y1 - line.y0);
                const double from = std::min(xMajor ? line.x0 : line.y0, xMajor ? line.x1 : line.y1) + 1;
                const double to = std::max(xMajor ? line.x0 : line.y0, xMajor ? line.x1 : line.y1) - 1;
                const double origin = xMajor ? shift : 2 * shift;
                for (int u = int(std::ceil(origin + ratio * from)); u + 1 <= origin + ratio * to; ++u)
                {
                    int ink = 0;
                    for (int v = 0; v < 110; ++v)
                        ink += xMajor ? buffer.Darkness(u, v) : buffer.Darkness(v, u);
                    ASSERT_NEAR(ink, 255 * ratio, 4) << "ratio " << ratio << ", shift " << shift << ", line from "
                                                     << line.x0 << "," << line.y0 << ", column " << u;
                }
            }
}

TEST(ScaledRasterSurface, EndsAnywhereInThePlane)
{
    // Ends far out: the buffer's pixels change only where the line crosses
    // it, and the float conversions stay in range (the sanitizers' build
    // checks them).
    const int far[] = {INT_MIN, -1000000007, -3, 0, 17, 999999937, INT_MAX};
    for (double ratio : {1.5, 2.0})
        for (int x0 : far)
            for (int y0 : far)
                for (int x1 : far)
                    for (int y1 : far)
                    {
                        CBuffer buffer(30, 30);
                        CScaledRasterSurface(buffer.View(), ratio, 0.5, 0.5).Line(x0, y0, x1, y1);
                        ASSERT_TRUE(buffer.GuardsKept()) << x0 << "," << y0 << " to " << x1 << "," << y1;
                    }

    // Straight across, from one end of the plane to the other.
    CBuffer buffer(30, 30);
    CScaledRasterSurface surface(buffer.View(), 2.0, 0, 0);
    surface.MoveTo(INT_MIN, 5);
    surface.LineTo(INT_MAX, 5);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(buffer.Darkness(x, y), y / 2 == 5 ? 255 : 0) << x << "," << y;
}

namespace {

// The rule, pixel by pixel: the device pixel (u, v) (u along the line's
// major axis) is covered along the line by its overlap with the device
// span of the one-pixel line's pixels, and across it by its overlap with
// the unit centred on the line through the centres of the end pixels, at
// the column's centre; blended by the product in 256 steps, each channel
// d + floor((s - d) a / 256).
uint32_t RuleBlend(uint32_t pixel, uint32_t colour, double coverage)
{
    const uint32_t a = uint32_t(coverage * 256.0 + 0.5);
    if (a >= 256)
        return colour;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int d = int(pixel >> shift & 0xFF), s = int(colour >> shift & 0xFF);
        out |= uint32_t(d + int(std::floor((s - d) * int(a) / 256.0))) << shift;
    }
    return out;
}

void RuleLine(std::vector<uint32_t>& pixels, int width, int height, double ratio, double originX, double originY,
              uint32_t colour, int x0, int y0, int x1, int y1)
{
    const double dx = double(x1) - x0, dy = double(y1) - y0;
    if (dx == 0 && dy == 0)
        return;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const double au = xMajor ? x0 : y0, av = xMajor ? y0 : x0, du = xMajor ? dx : dy, dv = xMajor ? dy : dx;
    const double slope = dv / du;
    const double uLow = du > 0 ? au : au + du + 1, uHigh = du > 0 ? au + du : au + 1;
    const double originU = xMajor ? originX : originY, originV = xMajor ? originY : originX;
    const double deviceLow = originU + ratio * uLow, deviceHigh = originU + ratio * uHigh, half = ratio / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int u = xMajor ? x : y, v = xMajor ? y : x;
            const double along = std::min(u + 1.0, deviceHigh) - std::max(double(u), deviceLow);
            const double centreU = (u + 0.5 - originU) / ratio;
            const double centre = originV + ratio * (av + 0.5 + (centreU - au - 0.5) * slope);
            const double across = std::min(v + 1.0, centre + half) - std::max(double(v), centre - half);
            if (along > 0 && across > 0)
                pixels[size_t(y * width + x)] = RuleBlend(pixels[size_t(y * width + x)], colour, along * across);
        }
}

} // namespace

TEST(ScaledRasterSurface, EveryPixelIsBlendedByItsCoverageAsTheRuleSays)
{
    // Random lines on random pixels in random colours, at whole ratios
    // from whole origins (the quick paths, along an axis and sloped) and
    // at others: the pixels the rule gives, evaluated pixel by pixel, bit
    // for bit, the buffer's edges crossed or not.
    std::mt19937 random(7);
    const int width = 72, height = 64;
    const struct
    {
        double ratio, originX, originY;
    } placements[] = {{2, 0, 0}, {2, -7, 5}, {4, 3, -12}, {3, -2, 1}, {8, 0, -40}, {1.5, 0.5, -3}, {2, 0.25, 0}};
    for (int round = 0; round < 700; ++round)
    {
        const auto& at = placements[round % (sizeof placements / sizeof placements[0])];
        std::vector<uint32_t> background(size_t(width * height));
        for (uint32_t& pixel : background)
            pixel = uint32_t(random());
        const uint32_t colour = uint32_t(random());
        auto coordinate = [&](int extent) { return int(random() % unsigned(extent / at.ratio + 8)) - 4; };
        int x0 = coordinate(width), y0 = coordinate(height), x1 = coordinate(width), y1 = coordinate(height);
        if (round % 5 == 0)
            y1 = y0;
        else if (round % 5 == 1)
            x1 = x0;
        std::vector<uint32_t> drawn = background, expected = background;
        CScaledRasterSurface(CPixelBuffer{drawn.data(), width, width, height, 0, 0}, at.ratio, at.originX, at.originY,
                             colour)
            .Line(x0, y0, x1, y1);
        RuleLine(expected, width, height, at.ratio, at.originX, at.originY, colour, x0, y0, x1, y1);
        ASSERT_EQ(drawn, expected) << "ratio " << at.ratio << " origin " << at.originX << "," << at.originY
                                   << ": line " << x0 << "," << y0 << " to " << x1 << "," << y1;
    }
}

