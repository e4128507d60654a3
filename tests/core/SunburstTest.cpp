#include "support/TestFonts.h"
#include "render/RecordingSurface.h"
#include "render/DrawStringOn.h"
#include "render/RasterSurface.h"
#include "render/ScaledRasterSurface.h"
#include "render/Sunburst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr int kSpokes = 16;
constexpr int kCharacters = 58;

// Font 3 with one glyph for every character of the text: a single move to
// glyph point (0, -2), which maps exactly onto the character's pen origin.
CStrokeFont OriginFont()
{
    CStrokeFont font;
    font.AppendGlyph(testfonts::Glyph({{-8, 8}, {0, -2}, {-64, -64}}));
    for (unsigned char ch : sunburst::kText)
        font.m_glyphIndex[3][ch] = 0;
    return font;
}

TEST(Sunburst, DrawsSixteenSpokesWithTheirTruncatedAdvances)
{
    static const int advances[kSpokes][2] = {
        {0, 12},  {4, 11},  {8, 8},   {11, 4},  {12, 0},  {11, -4}, {8, -8},  {4, -11},
        {0, -12}, {-4, -11}, {-8, -8}, {-11, -4}, {-12, 0}, {-11, 4}, {-8, 8},  {-4, 11},
    };
    CStrokeFont font = OriginFont();
    CRecordingSurface dc;
    DrawSunburst(dc, font);
    ASSERT_EQ(dc.calls.size(), size_t(kSpokes * kCharacters));
    for (int k = 0; k < kSpokes; ++k)
        for (int i = 0; i < kCharacters; ++i)
        {
            const SurfaceCall expected{false, 500 + i * advances[k][0], 500 + i * advances[k][1]};
            ASSERT_EQ(dc.calls[size_t(k * kCharacters + i)], expected) << "spoke " << k << " character " << i;
        }
}

TEST(Sunburst, EmptyTableIssuesNoCalls)
{
    CStrokeFont font;
    font.AppendGlyph(testfonts::Glyph({{-8, 8}, {0, -2}, {1, 1}, {-64, -64}}));
    CRecordingSurface dc;
    DrawSunburst(dc, font);
    EXPECT_TRUE(dc.calls.empty());
}

TEST(Sunburst, OnlyFontThreeIsUsed)
{
    CStrokeFont font;
    font.AppendGlyph(testfonts::Glyph({{-8, 8}, {0, -2}, {-64, -64}}));
    for (int f = 0; f < CStrokeFont::kFonts; ++f)
        if (f != 3)
            for (int c = 0; c < CStrokeFont::kCodes; ++c)
                font.m_glyphIndex[f][c] = 0;
    CRecordingSurface dc;
    DrawSunburst(dc, font);
    EXPECT_TRUE(dc.calls.empty());
}

// A surface that takes the moves as the one it wraps but tells no box it
// hides, so that every glyph is walked; and one that counts the glyphs the
// surface it wraps was spared.
template <typename Surface>
struct CWalksEveryGlyph
{
    Surface& surface;
    void Draw(const PenMove* moves, int count) { surface.Draw(moves, count); }
};

template <typename Surface>
struct CCountsSkipped
{
    Surface& surface;
    mutable int skipped = 0;
    void Draw(const PenMove* moves, int count) { surface.Draw(moves, count); }
    bool Hides(int64_t left, int64_t top, int64_t right, int64_t bottom) const
    {
        const bool hides = surface.Hides(left, top, right, bottom);
        skipped += hides;
        return hides;
    }
};

// Glyphs of random strokes for every character of the text, some with a
// point that cannot be bounded or shown (not a number, far out).
CStrokeFont RandomFont(std::mt19937& random)
{
    CStrokeFont font;
    std::uniform_real_distribution<double> unit(-30, 30);
    for (unsigned char ch : sunburst::kText)
    {
        if (font.m_glyphIndex[3][ch] >= 0)
            continue;
        std::vector<StrokePoint> points{{-8, 8}};
        const int count = 1 + int(random() % 30);
        for (int i = 0; i < count; ++i)
        {
            if (random() % 7 == 0)
                points.push_back({-64, -64});
            points.push_back({unit(random), unit(random)});
        }
        switch (random() % 12)
        {
        case 0: points.back().y = std::numeric_limits<double>::quiet_NaN(); break;
        case 1: points.back().x = 3e9; break;
        case 2: points.back().y = -1e300; break;
        default: break;
        }
        points.push_back({-64, -64});
        font.m_glyphIndex[3][ch] = int32_t(font.m_nGlyphs);
        font.AppendGlyph(CStrokeGlyph(points.data(), int32_t(points.size())));
    }
    return font;
}

// The picture in a window of the plane at a device pixel ratio (whole
// pixels of units at 1, the window's device pixels otherwise), drawn once
// skipping what the window cannot show and once walking every glyph: both
// buffers, and how many glyphs were skipped.
struct CWindowPaint
{
    std::vector<uint32_t> culled, walked;
    int skipped = 0;
};

CWindowPaint PaintWindow(const CStrokeFont& font, double ratio, int left, int top, int width, int height)
{
    CWindowPaint paint;
    paint.culled.assign(size_t(width) * size_t(height), 0xFFFFFFFF);
    paint.walked = paint.culled;
    // After the picture, a line from where it left the surface.
    const int toX = left + width / 2, toY = top + height / 3;
    if (ratio == 1)
    {
        CRasterSurface a({paint.culled.data(), width, width, height, left, top});
        CRasterSurface b({paint.walked.data(), width, width, height, left, top});
        CCountsSkipped<CRasterSurface> counting{a};
        CWalksEveryGlyph<CRasterSurface> every{b};
        strokedraw::DrawSunburstOn(counting, font);
        strokedraw::DrawSunburstOn(every, font);
        a.LineTo(toX, toY);
        b.LineTo(toX, toY);
        paint.skipped = counting.skipped;
    }
    else
    {
        // left and top are device pixels here, the origin at device (0, 0).
        CScaledRasterSurface a({paint.culled.data(), width, width, height, left, top}, ratio, 0, 0);
        CScaledRasterSurface b({paint.walked.data(), width, width, height, left, top}, ratio, 0, 0);
        CCountsSkipped<CScaledRasterSurface> counting{a};
        CWalksEveryGlyph<CScaledRasterSurface> every{b};
        strokedraw::DrawSunburstOn(counting, font);
        strokedraw::DrawSunburstOn(every, font);
        a.LineTo(int(toX / ratio), int(toY / ratio));
        b.LineTo(int(toX / ratio), int(toY / ratio));
        paint.skipped = counting.skipped;
    }
    return paint;
}

TEST(Sunburst, GlyphsOutOfSightAreSkippedWithTheSamePixelsAndEnd)
{
    // Windows onto pictures of random glyphs at device pixel ratios 1 to
    // 3: the glyphs a window cannot show are not walked, and it holds the
    // same pixels as when every glyph is, the surface left at the same
    // point. Random windows, and single pixels (and the pixels around them)
    // where the whole picture has ink, so that a glyph's box touches a
    // window's edge.
    std::mt19937 random(20260101);
    int skipped = 0;
    const double ratios[] = {1, 1.5, 2, 3};
    for (int round = 0; round < 16; ++round)
    {
        const CStrokeFont font = RandomFont(random);
        const double ratio = ratios[round % 4];
        // A square of device pixels about the picture's centre.
        const int extent = 800, corner = int(500 * ratio) - extent / 2;
        const CWindowPaint whole = PaintWindow(font, ratio, corner, corner, extent, extent);
        ASSERT_EQ(whole.culled, whole.walked) << "round " << round;
        std::vector<std::pair<int, int>> ink;
        for (int y = 0; y < extent; ++y)
            for (int x = 0; x < extent; ++x)
                if (whole.walked[size_t(y) * size_t(extent) + size_t(x)] != 0xFFFFFFFF)
                    ink.emplace_back(corner + x, corner + y);
        ASSERT_FALSE(ink.empty());
        for (int window = 0; window < 30; ++window)
        {
            int left, top, width, height;
            if (window % 2)
            {
                width = 1 + int(random() % 300);
                height = 1 + int(random() % 300);
                left = corner + int(random() % unsigned(extent));
                top = corner + int(random() % unsigned(extent));
            }
            else
            {
                const auto [x, y] = ink[random() % ink.size()];
                const int side = window % 4 ? 1 : 3;
                left = x - side / 2;
                top = y - side / 2;
                width = height = side;
            }
            const CWindowPaint paint = PaintWindow(font, ratio, left, top, width, height);
            ASSERT_EQ(paint.culled, paint.walked) << "round " << round << ": ratio " << ratio << ", " << width
                                                  << " x " << height << " at " << left << ", " << top;
            skipped += paint.skipped;
        }
    }
    EXPECT_GT(skipped, 10000); // most glyphs of most windows
}

} // namespace
