#include "support/TestFonts.h"
#include "render/RecordingSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using testfonts::AddGlyph;

constexpr double kPi = 3.14159265358979323846;

// One glyph: bounds, a move to (-5, -9) and nothing else, so every
// character issues exactly one MoveTo at its mapped point.
void AddPointGlyph(CStrokeFont& font, int nFont, unsigned char ch)
{
    AddGlyph(font, nFont, ch, {{-8, 8}, {-5, -9}, {-64, -64}});
}

struct MappingCase
{
    const char* name;
    double angle;
    SurfaceCall firstPoint;
    SurfaceCall secondPoint; // one advance later
};

void PrintTo(const MappingCase& c, std::ostream* os)
{
    *os << c.name;
}


class PointMapping : public testing::TestWithParam<MappingCase>
{
};

TEST_P(PointMapping, ScalesRotatesTruncatesAndAdvances)
{
    const MappingCase& c = GetParam();
    CStrokeFont font;
    AddPointGlyph(font, 3, 'a');
    CRecordingSurface dc;
    font.DrawString(&dc, 500, 500, c.angle, 16.0, 16.0, 3, "aa");
    ASSERT_EQ(dc.calls.size(), 2u);
    EXPECT_EQ(dc.calls[0], c.firstPoint);
    EXPECT_EQ(dc.calls[1], c.secondPoint);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, PointMapping,
    testing::Values(MappingCase{"Down", 0.0, {false, 505, 496}, {false, 505, 508}},
                    MappingCase{"FirstStep", 0.3926990825, {false, 503, 494}, {false, 507, 505}},
                    MappingCase{"Right", kPi / 2, {false, 496, 494}, {false, 508, 494}}),
    [](const testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

TEST(DrawString, DrawsStrokesAndNeverJoinsCharacters)
{
    CStrokeFont font;
    // A stroke from (0, -2) to (24, -2), then a pen-up and a second stroke.
    AddGlyph(font, 0, 'L', {{-8, 8}, {0, -2}, {24, -2}, {-64, -64}, {0, 20}, {12, 20}, {-64, -64}});
    CRecordingSurface dc;
    font.DrawString(&dc, 100, 200, kPi / 2, 24.0, 22.0, 0, "LL");
    // sx = 24 * 2/3 / 16 = 1, sy = 1; at pi/2 glyph x runs right, glyph y down.
    const std::vector<SurfaceCall> expected = {
        {false, 100, 200}, {true, 124, 200}, {false, 100, 222}, {true, 112, 222},
        {false, 118, 200}, {true, 142, 200}, {false, 118, 222}, {true, 130, 222},
    };
    EXPECT_EQ(dc.calls, expected);
}

TEST(DrawString, CharactersWithoutGlyphDrawNothingButAdvance)
{
    CStrokeFont font;
    AddPointGlyph(font, 3, 'a');
    font.m_glyphIndex[3]['z'] = 7; // past the loaded glyphs
    CRecordingSurface dc;
    font.DrawString(&dc, 500, 500, 0.0, 16.0, 16.0, 3, "b za");
    ASSERT_EQ(dc.calls.size(), 1u);
    EXPECT_EQ(dc.calls[0], (SurfaceCall{false, 505, 496 + 3 * 12}));
}

TEST(DrawString, IssuesNoCallForEmptyTextOrFontOutsideTheTwelve)
{
    CStrokeFont font;
    for (int f = 0; f < CStrokeFont::kFonts; ++f)
        AddPointGlyph(font, f, 'a');
    CRecordingSurface dc;
    font.DrawString(&dc, 500, 500, 0.0, 16.0, 16.0, 3, "");
    font.DrawString(&dc, 500, 500, 0.0, 16.0, 16.0, -1, "aaa");
    font.DrawString(&dc, 500, 500, 0.0, 16.0, 16.0, 12, "aaa");
    EXPECT_TRUE(dc.calls.empty());
}

TEST(DrawString, TruncatesTowardZeroOnBothSidesOfTheOrigin)
{
    CStrokeFont font;
    // sx = sy = 1: glyph x maps to the surface x at pi/2, y + 2 to surface y.
    AddGlyph(font, 0, 'a', {{0, 0}, {0.9, -2.9}, {-0.9, -1.1}, {-64, -64}});
    CRecordingSurface dc;
    font.DrawString(&dc, 0, 0, kPi / 2, 24.0, 22.0, 0, "a");
    // cos(pi/2) is 6e-17, not 0; the results stay inside (-1, 1) and
    // truncate to 0 where floor would give -1.
    const std::vector<SurfaceCall> expected = {{false, 0, 0}, {true, 0, 0}};
    EXPECT_EQ(dc.calls, expected);
}

TEST(DrawString, PointsBeyondTheCoordinateRangeAreLeftOut)
{
    const double inf = std::numeric_limits<double>::infinity();
    CStrokeFont font;
    AddGlyph(font, 0, 'a',
             {{0, 0}, {0.5, -2}, {1e300, -2}, {12.5, -2}, {std::nan(""), 5}, {3, std::nan("")}, {inf, 0},
              {6.5, -2}, {-64, -64}});
    CRecordingSurface dc;
    font.DrawString(&dc, 0, 0, kPi / 2, 24.0, 22.0, 0, "a");
    // The huge x is left out and its stroke resumes with a move; after the
    // NaN marker the move target with a NaN y and the infinite x are left
    // out too, so the last point is again a move.
    const std::vector<SurfaceCall> expected = {{false, 0, 0}, {false, 12, 0}, {false, 6, 0}};
    EXPECT_EQ(dc.calls, expected);
}

TEST(DrawString, HugeSizesDoNotOverflowThePen)
{
    CStrokeFont font;
    AddPointGlyph(font, 0, 'a');
    CRecordingSurface dc;
    font.DrawString(&dc, 0, 0, 0.0, 1e308, 1e308, 0, "aaaa");
    font.DrawString(&dc, 2147483000, 2147483000, 0.0, 16.0, 16.0, 0, std::string(200, 'a'));
    for (const SurfaceCall& call : dc.calls)
        EXPECT_GT(call.y, 2147482000); // no wrap to negative coordinates
}

} // namespace
