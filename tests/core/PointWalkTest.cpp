/*
 * Checks how a glyph's point list turns into pen moves and how a font finds its glyphs. The walk
 * tests build a glyph from literal points, step through it with FirstPoint and then NextPoint
 * until PEN_END, and compare the recorded steps with the expected ones. The lookup tests fill a
 * font's index table or glyph list directly and probe numbers at and beyond their limits.
 */
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Step
{
    int code;
    double x;
    double y;
    // Coordinates are compared exactly, which works because the walk is expected to hand points on
    // unchanged.
    bool operator==(const Step& o) const { return code == o.code && x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& os, const Step& s)
{
    return os << "{" << s.code << ", " << s.x << ", " << s.y << "}";
}

// FirstPoint has to come first, as it sets the index that NextPoint carries on from. PEN_END only
// ends the loop and is not recorded, so an empty result means no pen move at all.
std::vector<Step> Walk(const CStrokeGlyph& glyph)
{
    std::vector<Step> steps;
    StrokePoint pt{};
    int index = 0;
    for (int code = glyph.FirstPoint(pt, index); code != PEN_END; code = glyph.NextPoint(pt, index))
    {
        steps.push_back({code, pt.x, pt.y});
        if (steps.size() > 100)
            break; // a walk that does not end is a failure, not a hang
    }
    return steps;
}

struct WalkCase
{
    const char* name;
    std::vector<StrokePoint> points;
    std::vector<Step> expected;
};

void PrintTo(const WalkCase& c, std::ostream* os)
{
    *os << c.name;
}


const double kNaN = std::nan("");

class PointWalk : public testing::TestWithParam<WalkCase>
{
};

TEST_P(PointWalk, YieldsPenMovesInOrder)
{
    const WalkCase& c = GetParam();
    CStrokeGlyph glyph(c.points.data(), static_cast<int32_t>(c.points.size()));
    EXPECT_EQ(Walk(glyph), c.expected);
}

// The first entry holds the bounds and is never a step. An x below -63.5, or NaN, is a marker, and
// the point after it becomes a move untested. The last point is reached only by a move: {9, 9}
// after a marker is yielded, while a closing {0, 0} after a drawn point is not.
INSTANTIATE_TEST_SUITE_P(
    Glyphs, PointWalk,
    testing::Values(
        WalkCase{"NoPoints", {}, {}},
        WalkCase{"OnePoint", {{-5, 5}}, {}},
        WalkCase{"TwoPointsMoveOnly", {{-5, 5}, {1, 2}}, {{PEN_MOVE, 1, 2}}},
        WalkCase{"MarkerSplitsStrokes",
                 {{-5, 5}, {1, 1}, {2, 2}, {-64, -64}, {4, 4}, {-64, -64}},
                 {{PEN_MOVE, 1, 1}, {PEN_DRAW, 2, 2}, {PEN_MOVE, 4, 4}}},
        WalkCase{"MarkerBeforeLastPointMovesToIt",
                 {{-5, 5}, {1, 1}, {2, 2}, {-64, -64}, {9, 9}},
                 {{PEN_MOVE, 1, 1}, {PEN_DRAW, 2, 2}, {PEN_MOVE, 9, 9}}},
        WalkCase{"FirstPointIsNotTestedForMarker",
                 {{-5, 5}, {-64, -64}, {2, 2}, {3, 3}, {0, 0}},
                 {{PEN_MOVE, -64, -64}, {PEN_DRAW, 2, 2}, {PEN_DRAW, 3, 3}}},
        WalkCase{"ExactlyMinus63Point5Draws",
                 {{-5, 5}, {1, 1}, {-63.5, 7}, {-63.50000000000001, 0}, {6, 6}, {0, 0}},
                 {{PEN_MOVE, 1, 1}, {PEN_DRAW, -63.5, 7}, {PEN_MOVE, 6, 6}}},
        WalkCase{"NaNXIsAMarker",
                 {{-5, 5}, {1, 1}, {kNaN, 0}, {3, 3}, {4, 4}, {0, 0}},
                 {{PEN_MOVE, 1, 1}, {PEN_MOVE, 3, 3}, {PEN_DRAW, 4, 4}}},
        WalkCase{"PointAfterMarkerIsNotTested",
                 {{-5, 5}, {1, 1}, {-64, 0}, {-64, 8}, {5, 5}, {0, 0}},
                 {{PEN_MOVE, 1, 1}, {PEN_MOVE, -64, 8}, {PEN_DRAW, 5, 5}}}),
    [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(GlyphLookup, FontNumbersOutsideTheTwelveGiveNoGlyph)
{
    CStrokeFont font;
    // Each entry spells out its own place, so a wrong row or column shows in the value: font 11
    // with 'A' (65) gives 11065.
    for (int f = 0; f < CStrokeFont::kFonts; ++f)
        for (int c = 0; c < CStrokeFont::kCodes; ++c)
            font.m_glyphIndex[f][c] = f * 1000 + c;
    for (int c = 0; c < 256; ++c)
    {
        EXPECT_EQ(font.GetGlyphIndex(static_cast<unsigned char>(c), -1), -1);
        EXPECT_EQ(font.GetGlyphIndex(static_cast<unsigned char>(c), 12), -1);
    }
    EXPECT_EQ(font.GetGlyphIndex('A', 0), 65);
    EXPECT_EQ(font.GetGlyphIndex('A', 11), 11065);
    // Where char is signed, 0xE9 is negative; the cast back to unsigned char makes it 233, so font
    // 2 gives 2233.
    const char signedChar = static_cast<char>(0xE9);
    EXPECT_EQ(font.GetGlyphIndex(static_cast<unsigned char>(signedChar), 2), 2233);
}

TEST(GlyphLookup, NewFontIsEmpty)
{
    CStrokeFont font;
    EXPECT_EQ(font.m_nGlyphs, 0u);
    EXPECT_TRUE(font.m_glyphs.empty());
    for (const auto& row : font.m_glyphIndex)
        for (int32_t entry : row)
            ASSERT_EQ(entry, -1);
}

TEST(GlyphLookup, GlyphNumbersPastTheLoadedGlyphsAreNoGlyph)
{
    CStrokeFont font;
    testfonts::AddGlyph(font, 0, 'a', {{0, 0}, {1, 1}, {0, 0}});
    // With one glyph loaded, 0 is the only valid number and 1 is already past the end.
    EXPECT_EQ(font.m_nGlyphs, 1u);
    EXPECT_NE(font.GetGlyph(0), nullptr);
    EXPECT_EQ(font.GetGlyph(1), nullptr);
    EXPECT_EQ(font.GetGlyph(-1), nullptr);
    EXPECT_EQ(font.GetGlyph(0x7FFFFFFF), nullptr);
}

} // namespace
