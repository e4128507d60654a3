// Lines at a device pixel ratio: one unit wide at the buffer's own
// resolution, antialiased, and where the one-pixel lines are at ratio 1.
#include "render/RasterSurface.h"
#include "render/ScaledRasterSurface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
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
