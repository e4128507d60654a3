// The rasteriser's clipping and its buffer: every line, whatever its ends,
// paints in the buffer exactly the pixels its rule gives there, and nothing
// outside the buffer's rows.
#include "render/DrawStringOn.h"
#include "render/RasterSurface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pixel = std::pair<int64_t, int64_t>; // x, y

__int128 FloorDiv(__int128 a, __int128 b)
{
    return a / b - (a % b != 0 && a < 0);
}

// The line rule evaluated at every major coordinate of the window, from
// whichever end makes the major axis grow: the minor coordinate stepped in
// 16.16 with the slope truncated toward zero, half a step in when it grows;
// beyond 65535 steps the exact slope, half a step in when it grows, ties
// going down. The start point painted, the end point not.
std::set<Pixel> RulePixels(int x0, int y0, int x1, int y1, const CPixelBuffer& window)
{
    std::set<Pixel> pixels;
    const int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (major == 0)
        return pixels;
    const bool forward = (xMajor ? dx : dy) > 0;
    const int64_t su = forward ? (xMajor ? x0 : y0) : (xMajor ? x1 : y1);
    const int64_t sv = forward ? (xMajor ? y0 : x0) : (xMajor ? y1 : x1);
    const int64_t minor = (forward ? 1 : -1) * (xMajor ? dy : dx);
    __int128 n = minor * 65536 / major, c = minor > 0 ? n / 2 : 0, d = 65536;
    if (major >= 65536)
    {
        n = minor > 0 ? 2 * minor : minor;
        c = minor > 0 ? minor - 1 : 0;
        d = minor > 0 ? 2 * major : major;
    }
    const auto inWindow = [&](int64_t x, int64_t y) {
        return x >= window.left && x < int64_t(window.left) + window.width && y >= window.top &&
               y < int64_t(window.top) + window.height;
    };
    const int64_t uLow = xMajor ? window.left : window.top;
    const int64_t uCount = xMajor ? window.width : window.height;
    for (int64_t u = uLow; u < uLow + uCount; ++u)
    {
        const int64_t t = u - su;
        if (t < (forward ? 0 : 1) || t >= major)
            continue;
        const int64_t v = sv + int64_t(FloorDiv(t * n + c, d));
        const Pixel p = xMajor ? Pixel{u, v} : Pixel{v, u};
        if (inWindow(p.first, p.second))
            pixels.insert(p);
    }
    if (!forward && inWindow(x0, y0))
        pixels.insert({x0, y0});
    return pixels;
}

// A buffer at an offset in the plane, its rows wider than it (the spare
// pixels at each row's end, and a row above and below, must stay as they
// are).
struct CTestBuffer
{
    static constexpr uint32_t kPaper = 0xFFFFFFFF;
    static constexpr uint32_t kGuard = 0x12345678;
    static constexpr uint32_t kInk = 0xFF000000;

    int width, height, left, top;
    ptrdiff_t stride;
    std::vector<uint32_t> memory;

    CTestBuffer(int w, int h, int l, int t, int spare)
        : width(w), height(h), left(l), top(t), stride(w + spare), memory(size_t(stride * (h + 2)), kGuard)
    {
        Clear();
    }

    CPixelBuffer View() { return {memory.data() + stride, stride, width, height, left, top}; }

    void Clear()
    {
        for (int y = 0; y < height; ++y)
            std::fill_n(memory.begin() + (y + 1) * stride, width, kPaper);
    }

    // The painted pixels, in logical coordinates; false when anything
    // outside the buffer changed or a pixel holds neither paper nor ink.
    bool Painted(std::set<Pixel>& pixels) const
    {
        for (ptrdiff_t i = 0; i < ptrdiff_t(memory.size()); ++i)
        {
            const ptrdiff_t row = i / stride - 1, column = i % stride;
            const bool inside = row >= 0 && row < height && column < width;
            if (!inside)
            {
                if (memory[size_t(i)] != kGuard)
                    return false;
                continue;
            }
            if (memory[size_t(i)] == kInk)
                pixels.insert({left + column, top + row});
            else if (memory[size_t(i)] != kPaper)
                return false;
        }
        return true;
    }
};

::testing::AssertionResult PaintsTheRule(CTestBuffer& buffer, int x0, int y0, int x1, int y1)
{
    buffer.Clear();
    CRasterSurface surface(buffer.View());
    surface.MoveTo(x0, y0);
    surface.LineTo(x1, y1);
    std::set<Pixel> painted;
    if (!buffer.Painted(painted))
        return ::testing::AssertionFailure() << "painted outside the buffer";
    if (painted != RulePixels(x0, y0, x1, y1, buffer.View()))
        return ::testing::AssertionFailure() << painted.size() << " pixels painted, "
                                             << RulePixels(x0, y0, x1, y1, buffer.View()).size() << " by the rule";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(RasterSurface, LinesCrossingEveryEdgeAreClippedExactly)
{
    // Ends on a ring round the buffer, inside it and out past each edge and
    // corner: every pair, both ways, so every octant meets every edge.
    CTestBuffer buffer(23, 17, -9, 40, 5);
    std::vector<std::pair<int, int>> ends;
    for (int x : {-40, -10, -9, -3, 0, 13, 14, 15, 30})
        for (int y : {10, 39, 40, 47, 56, 57, 58, 80})
            ends.push_back({x, y});
    for (const auto& [x0, y0] : ends)
        for (const auto& [x1, y1] : ends)
            ASSERT_TRUE(PaintsTheRule(buffer, x0, y0, x1, y1)) << x0 << "," << y0 << " to " << x1 << "," << y1;

    std::mt19937 random(9);
    std::uniform_int_distribution<int> x(-60, 50), y(0, 100);
    for (int i = 0; i < 20000; ++i)
    {
        const int x0 = x(random), y0 = y(random), x1 = x(random), y1 = y(random);
        ASSERT_TRUE(PaintsTheRule(buffer, x0, y0, x1, y1)) << x0 << "," << y0 << " to " << x1 << "," << y1;
    }
}

TEST(RasterSurface, EndsAnywhereInThePlane)
{
    // A damaged font can put points anywhere in the 32-bit plane; the
    // sanitizers' build checks that no step overflows.
    CTestBuffer buffer(31, 29, -15, -14, 3);
    const int far[] = {INT_MIN, INT_MIN + 1, -1000000007, -65537, 0, 65536, 999999937, INT_MAX - 1, INT_MAX};
    for (int x0 : far)
        for (int y0 : far)
            for (int x1 : far)
                for (int y1 : far)
                    ASSERT_TRUE(PaintsTheRule(buffer, x0, y0, x1, y1))
                        << x0 << "," << y0 << " to " << x1 << "," << y1;

    // Lines through the buffer from far away: they paint across it.
    std::mt19937 random(2);
    std::uniform_int_distribution<int> anywhere(INT_MIN, INT_MAX), near(-20, 20);
    int crossing = 0;
    for (int i = 0; i < 5000; ++i)
    {
        const int x0 = anywhere(random), y0 = anywhere(random);
        // Through a point of the buffer, reflected to the far side.
        const int64_t cx = near(random), cy = near(random);
        const int64_t x1 = 2 * cx - x0, y1 = 2 * cy - y0;
        if (x1 < INT_MIN || x1 > INT_MAX || y1 < INT_MIN || y1 > INT_MAX)
            continue;
        ASSERT_TRUE(PaintsTheRule(buffer, x0, y0, int(x1), int(y1))) << x0 << "," << y0 << " to " << x1 << "," << y1;
        std::set<Pixel> painted;
        buffer.Painted(painted);
        crossing += painted.size() >= 20;
    }
    EXPECT_GT(crossing, 2000);
}

TEST(RasterSurface, DrawsThroughTheSurfaceInterface)
{
    CTestBuffer buffer(40, 40, 100, 200, 0);
    const uint32_t red = 0xFFFF0000;
    CRasterSurface raster(buffer.View(), red);
    CSurface& surface = raster;
    surface.MoveTo(105, 205);
    surface.LineTo(115, 205); // 10 pixels, its end left for the next line
    surface.LineTo(115, 215);
    surface.LineTo(115, 215); // zero length: nothing
    surface.MoveTo(130, 230);
    surface.LineTo(120, 220); // backwards: its start painted, its end not

    std::set<Pixel> expected;
    for (int i = 0; i < 10; ++i)
    {
        expected.insert({105 + i, 205});
        expected.insert({115, 205 + i});
        expected.insert({130 - i, 230 - i});
    }
    std::set<Pixel> painted;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const uint32_t pixel = buffer.memory[size_t((y + 1) * buffer.stride + x)];
            ASSERT_TRUE(pixel == red || pixel == CTestBuffer::kPaper);
            if (pixel == red)
                painted.insert({100 + x, 200 + y});
        }
    EXPECT_EQ(painted, expected);
}

TEST(RasterSurface, ReciprocalsDivideExactly)
{
    // The short lines' slopes come from a table of reciprocals instead of
    // a division: every one the table serves is the quotient.
    for (uint64_t d = 1; d < uint64_t(rasterstep::kReciprocalCount); ++d)
        for (uint64_t n = 0; n <= d; ++n)
            ASSERT_EQ((n * rasterstep::kReciprocals[d]) >> 32, n * 65536 / d) << n << " / " << d;
}

TEST(RasterSurface, TakesTheRenderersMovesInRunsAsOneByOne)
{
    // The renderer hands its own rasteriser the moves in runs of many
    // points; through the plain surface interface it makes one call for
    // each. A glyph of more points than a run holds, with pen-ups and
    // points that cannot be shown, must paint the same either way.
    CStrokeFont font;
    std::vector<StrokePoint> points{{-8, 8}};
    for (int i = 0; i < 700; ++i)
    {
        if (i % 97 == 0)
            points.push_back({-64, -64});
        else if (i % 131 == 0)
            points.push_back({1e300, 0}); // maps outside the 32-bit plane
        else
            points.push_back({double(i * 7 % 23 - 11), double(i * 5 % 29 - 14)});
    }
    points.push_back({-64, -64});
    font.AppendGlyph(CStrokeGlyph(points.data(), int32_t(points.size())));
    for (unsigned char ch : std::string_view("ab"))
        font.m_glyphIndex[3][ch] = 0;

    CTestBuffer runs(300, 300, 350, 350, 2), single(300, 300, 350, 350, 2);
    CRasterSurface byRuns(runs.View()), oneByOne(single.View());
    for (double angle : {0.0, 0.7, 2.9})
    {
        strokedraw::DrawStringOn(font, byRuns, 500, 500, angle, 16.0, 16.0, 3, "abab");
        strokedraw::DrawStringOn(font, static_cast<CSurface&>(oneByOne), 500, 500, angle, 16.0, 16.0, 3, "abab");
    }
    std::set<Pixel> a, b;
    ASSERT_TRUE(runs.Painted(a));
    ASSERT_TRUE(single.Painted(b));
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, b);
}
