/*
 * Checks that the CSV readers of CStrokeGlyph and CStrokeFont turn text into the expected points,
 * glyph counts and glyph numbers, with no prompts or caches involved. One table of lines drives
 * ParseCsvLine alone, and one of fixture files drives ReadStrokeCsv. LongLine and LongLinePoints
 * make an input and its expected result from the same point count, so the two must change
 * together. The chart tests look straight into m_glyphIndex, by font and then code. The last test
 * changes the process's locale and puts it back.
 */
#include "support/TempDir.h"
#include "ImportData.h"

#include "font/StrokeFont.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

// Found by argument lookup, so beside StrokePoint in the global namespace.
static bool operator==(const StrokePoint& a, const StrokePoint& b)
{
    // The comparison is exact but numeric, so -0.0 equals 0: the RealsBelowTheSmallestBecomeZero
    // case cannot tell the sign of its zeros.
    return a.x == b.x && a.y == b.y;
}

static void PrintTo(const StrokePoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

std::vector<StrokePoint> Points(const CStrokeGlyph& glyph)
{
    // An empty glyph has a null pointer and a count of 0, which makes a valid empty range.
    return {glyph.m_pPoints.get(), glyph.m_pPoints.get() + glyph.m_nPoints};
}

struct LineCase
{
    const char* name;
    std::string line;
    // What ParseCsvLine returns: 1 for a line that is a glyph, even one without points, and 0 for
    // a line that ends the list.
    int result;
    std::vector<StrokePoint> points;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class StrokeLine : public testing::TestWithParam<LineCase>
{
};

TEST_P(StrokeLine, GivesHalfItsCountInPoints)
{
    const LineCase& c = GetParam();
    CStrokeGlyph glyph;
    ASSERT_EQ(glyph.ParseCsvLine(c.line), c.result);
    EXPECT_EQ(Points(glyph), c.points);
    EXPECT_EQ(glyph.m_pPoints == nullptr, glyph.m_nPoints == 0);
}

std::string LongLine(int points)
{
    // The leading count is of numbers, two a point: LongLine(2) gives "4,0.25,-0.5,1.25,-1.5" and
    // a newline.
    std::string line = std::to_string(2 * points);
    for (int i = 0; i < points; ++i)
        line += "," + std::to_string(i) + ".25,-" + std::to_string(i) + ".5";
    return line + "\n";
}

// Quarters and halves are exact in binary, so the parsed values can be compared with == and need
// no tolerance.
std::vector<StrokePoint> LongLinePoints(int points)
{
    std::vector<StrokePoint> expected;
    for (int i = 0; i < points; ++i)
        expected.push_back({i + 0.25, -(i + 0.5)});
    return expected;
}

// The result follows the count, while the points follow the numbers found. In the 7 case, 7 / 2
// gives three points and the 4 is left over; a count of 10 promises five points, but the five
// numbers there complete only two. A count of 1 halves to no point and ends the list, whereas "4"
// with nothing after it is still a glyph, just an empty one.
INSTANTIATE_TEST_SUITE_P(
    Lines, StrokeLine,
    testing::Values(
        LineCase{"ThreePoints", "6,-5,-9,0,0,5,9\n", 1, {{-5, -9}, {0, 0}, {5, 9}}},
        LineCase{"OddCountDropsLastNumber", "7,-5,-9,0,0,5,9,4\n", 1, {{-5, -9}, {0, 0}, {5, 9}}},
        LineCase{"CarriageReturnStaysInTheLine", "4,1.5,2,3,4.75\r\n", 1, {{1.5, 2}, {3, 4.75}}},
        LineCase{"SpacesBeforeNumbers", " 4, 1, 2, 3, 4\n", 1, {{1, 2}, {3, 4}}},
        LineCase{"CountZeroEndsTheList", "0\n", 0, {}},
        LineCase{"CountOneEndsTheList", "1,5\n", 0, {}},
        LineCase{"NegativeCountEndsTheList", "-6,1,2,3,4,5,6\n", 0, {}},
        LineCase{"HeaderTextEndsTheList", "Count,X,Y\n", 0, {}},
        LineCase{"CountBeyond32BitsIsNoNumber", "99999999999,1,2\n", 0, {}},
        LineCase{"FewerNumbersKeepTheCompletePoints", "10,1,2,3,4,5\n", 1, {{1, 2}, {3, 4}}},
        LineCase{"HugeCountIsBoundedByTheLine", "2000000000,1,2,3,4\n", 1, {{1, 2}, {3, 4}}},
        LineCase{"CountWithoutPointsGivesAnEmptyGlyph", "4\n", 1, {}},
        LineCase{"OutOfRangeRealEndsThePoints", "6,1,2,1e999,4,5,6\n", 1, {{1, 2}}},
        LineCase{"NegativeOutOfRangeRealEndsThePoints", "6,1,2,3,-1e999,5,6\n", 1, {{1, 2}}},
        LineCase{"SubnormalRealsAreTaken", "4,1e-310,0,-4.9e-324,2.2e-308\n", 1,
                 {{1e-310, 0}, {-4.9e-324, 2.2e-308}}},
        LineCase{"RealsBelowTheSmallestBecomeZero", "2,1e-400,-1e-400\n", 1, {{0, -0.0}}},
        LineCase{"TextInPlaceOfARealEndsThePoints", "6,1,2,x,4,5,6\n", 1, {{1, 2}}},
        LineCase{"LongLineIsReadWhole", LongLine(400), 1, LongLinePoints(400)}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

struct FileCase
{
    const char* file;
    std::vector<int32_t> pointCounts; // one entry a glyph
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.file;
}

class StrokeFile : public testing::TestWithParam<FileCase>
{
};

TEST_P(StrokeFile, GivesOneGlyphPerLineUpToTheEnd)
{
    FILE* file = std::fopen(DataFile(GetParam().file).c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CStrokeFont font;
    font.ReadStrokeCsv(file);
    std::fclose(file);
    ASSERT_EQ(font.m_nGlyphs, font.m_glyphs.size());
    std::vector<int32_t> counts;
    for (const auto& glyph : font.m_glyphs)
        counts.push_back(glyph.m_nPoints);
    EXPECT_EQ(counts, GetParam().pointCounts);
}

INSTANTIATE_TEST_SUITE_P(Files, StrokeFile,
                         testing::Values(FileCase{"three-glyphs.csv", {3, 3, 2}}, FileCase{"header-first.csv", {}},
                                         FileCase{"zero-in-middle.csv", {3, 2}}, FileCase{"crlf.csv", {3, 2}}),
                         [](const testing::TestParamInfo<FileCase>& info) {
                             // A gtest parameter name may hold only letters, digits and
                             // underscores, so "three-glyphs.csv" becomes "three_glyphs".
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

// The first line is nearly 30,000 bytes long. Read in pieces, its remainder would be parsed as
// lines of their own; the plain second line shows that reading goes on at the right place.
TEST(StrokeFile, LineLongerThanAnyBufferStaysOneGlyph)
{
    CTempDir dir;
    WriteText(dir.File("long.csv"), LongLine(2000) + "4,1,2,3,4\n");
    FILE* file = std::fopen(dir.File("long.csv").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CStrokeFont font;
    font.ReadStrokeCsv(file);
    std::fclose(file);
    ASSERT_EQ(font.m_nGlyphs, 2u);
    EXPECT_EQ(Points(font.m_glyphs[0]), LongLinePoints(2000));
    EXPECT_EQ(font.m_glyphs[1].m_nPoints, 2);
}

CStrokeFont ReadChart(const std::string& path)
{
    CStrokeFont font;
    FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr);
    if (file)
    {
        font.ReadTranslationCsv(file);
        std::fclose(file);
    }
    return font;
}

TEST(TranslationChart, RowsAfterTheHeaderAreCodesAndFieldsTwoOnAreFonts)
{
    const CStrokeFont font = ReadChart(DataFile("chart.csv"));
    for (int f = 0; f < 12; ++f)
    {
        // Font f is field 2 + f of a row, and the row of code 65 holds 10 + f, so font 3 gets 13.
        // Codes 0 and 255 are the two ends of the table.
        EXPECT_EQ(font.m_glyphIndex[f][65], 10 + f);
        EXPECT_EQ(font.m_glyphIndex[f][0], f);
        EXPECT_EQ(font.m_glyphIndex[f][255], f);
    }
    EXPECT_EQ(font.m_glyphIndex[0][66], -1); // a -1 field: no glyph
    EXPECT_EQ(font.m_glyphIndex[11][66], 11); // the field after font 11 is ignored
    EXPECT_EQ(font.m_nGlyphs, 0u);
}

// A field that is empty, is no number or exceeds 32 bits gives -1 but keeps its place, so in row 1
// the 8 still goes to font 4.
TEST(TranslationChart, MissingRowsAndFieldsHaveNoGlyph)
{
    const CStrokeFont font = ReadChart(DataFile("short-chart.csv"));
    EXPECT_EQ(font.m_glyphIndex[0][0], 5);
    EXPECT_EQ(font.m_glyphIndex[11][0], 5);
    // Row 1: "7,,x,9999999999,8" then nothing.
    const int32_t row1[12] = {7, -1, -1, -1, 8, -1, -1, -1, -1, -1, -1, -1};
    for (int f = 0; f < 12; ++f)
        EXPECT_EQ(font.m_glyphIndex[f][1], row1[f]) << "font " << f;
    EXPECT_EQ(font.m_glyphIndex[0][2], 3);
    EXPECT_EQ(font.m_glyphIndex[1][2], -1);
    // Rows past the end of the file are not the last row again.
    for (int code = 3; code < 256; ++code)
        for (int f = 0; f < 12; ++f)
            ASSERT_EQ(font.m_glyphIndex[f][code], -1) << code;
}

// Numbers are read the same whatever the user's locale: a comma-decimal
// locale must not turn "0.5" into 0.
TEST(Locale, NumbersParseTheSameUnderACommaDecimalLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text it returned.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is needed";
    double probe = -1;
    std::sscanf("0.5", "%lf", &probe);
    // Shows that the comma-decimal locale is in force; without that, the parse below would pass
    // for the wrong reason.
    EXPECT_EQ(probe, 0.0) << "the locale should read only the 0 of 0.5";

    CStrokeGlyph glyph;
    const int result = glyph.ParseCsvLine("4,0.5,-9.25,1e1,2.5e-1\n");
    // Put back before the next ASSERT can leave the test, or later tests would run under the
    // German locale.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(result, 1);
    EXPECT_EQ(Points(glyph), (std::vector<StrokePoint>{{0.5, -9.25}, {10, 0.25}}));
}

} // namespace
