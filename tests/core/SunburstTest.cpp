#include "support/TestFonts.h"
#include "render/RecordingSurface.h"
#include "render/Sunburst.h"

#include <gtest/gtest.h>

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

} // namespace
