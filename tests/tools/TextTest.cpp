// text: a text of one's own, its strokes against a computation of them
// made here from the layout's rules, and its errors.
#include "ChildProcess.h"
#include "FixtureFont.h"
#include "ToolOutput.h"
#include "support/TempDir.h"

#include "render/RecordingSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using namespace tooloutput;
namespace fs = std::filesystem;

// Runs the text command as a child process on caches written from a fixture font, then reads its
// output back and checks it. For drawn text, Expected() works out the strokes in pixels from a
// Layout and the same font, ParseSvg() recovers the drawn ones, and ExpectSameStrokes() compares
// the two in order. One test checks the output against the renderer itself through a recording
// surface. The error tests compare exit status and message, and check that a file already at the
// output path keeps its content. The font and its caches are made once for the suite and shared by
// its tests, while output goes to a folder of each test's own.
constexpr double kPi = 3.141592653589793;
class Text : public testing::Test
{
protected:
    // Runs once before the suite's first test. The folder must exist before CacheDir() is called,
    // and both pointers are set before the assertion, so TearDownTestSuite() has them to delete
    // even when writing the caches fails.
    static void SetUpTestSuite()
    {
        s_dir = new CTempDir;
        s_font = new CStrokeFont(FixtureFont());
        ASSERT_TRUE(WriteCaches(*s_font, CacheDir()));
    }
    static void TearDownTestSuite()
    {
        delete s_font;
        delete s_dir;
    }
    // Usable only between SetUpTestSuite() and TearDownTestSuite(), since it goes through s_dir.
    static std::string CacheDir() { return s_dir->File("caches"); }
    static const CStrokeFont& Font() { return *s_font; }

    // Runs text with the fixture caches, writing OUT in a fresh folder.
    static ChildResult Run(std::vector<std::string> args, const std::string& out, const std::string& input = "")
    {
        // The command name must come first; the caller's options and text stay together in the
        // middle. {"--spacing", "mono", "A"} becomes text --spacing mono A --cache-dir DIR -o OUT.
        // The vector is taken by value, so the caller's list is unchanged.
        args.insert(args.begin(), "text");
        args.insert(args.end(), {"--cache-dir", CacheDir(), "-o", out});
        return RunTool(args, {}, input);
    }

private:
    static CTempDir* s_dir;
    static CStrokeFont* s_font;
};

CTempDir* Text::s_dir = nullptr;
CStrokeFont* Text::s_font = nullptr;

// The text's character codes, line by line: UTF-8 of U+0000 to U+00FF.
std::vector<std::vector<int>> CodeLines(const std::string& text)
{
    // Starting with one line means empty text gives one empty line, and a final newline adds an
    // empty line after it.
    std::vector<std::vector<int>> lines(1);
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            lines.emplace_back();
        else if (c < 0x80)
            lines.back().push_back(c);
        else
            lines.back().push_back(((c & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
    }
    return lines;
}

// What Expected() needs to know of a case's options. The cases fill it by position, as in {true,
// 30, 20, 12, 0.5}, so reordering the fields would change their meaning without a compile error.
struct Layout
{
    bool mono = false;
    double angle = 0;                // degrees
    double size = 16, width = 16;    // in the unit
    double align = 0;                // 0 left, 0.5 center, 1 right
    double lineHeight = 1.5;
    // 1 for pixels, 96 for inches, 96 / 25.4 for millimetres. Sizes are multiplied by it on the
    // way in and points divided by it on the way out.
    double pixelsPerUnit = 1;
};

// The strokes of the text by the layout's rules: glyph point p maps to
// X = p.x * width / 24 along the text and Y = (p.y + 2) * height / 22 down
// the glyph, from the character's pen origin. Mono origins step by the
// renderer's advance, width * 2/3 + 2 pixels, each part truncated;
// proportional ones by the glyph's own bounds, its left bound at the pen.
// The output's origin (--origin text) is the first line's baseline: glyph
// y 9, (9 + 2) * height / 22 = height / 2 down from its pen origin.
Lines Expected(const CStrokeFont& font, int nFont, const std::string& text, const Layout& layout)
{
    // The work is done in pixels because the mono advance adds 2 pixels and truncates to whole
    // ones; doing that in millimetres or inches would give other positions.
    const double w = layout.width * layout.pixelsPerUnit, h = layout.size * layout.pixelsPerUnit;
    const double d = layout.angle * kPi / 180;
    // Y grows downward, hence the minus sign: at 90 degrees along is (0, -1), so text runs up the
    // page, and down is (1, 0), so the next line lies to its right.
    const Pt along{std::cos(d), -std::sin(d)}, down{std::sin(d), std::cos(d)};
    const double sx = w / 24, sy = h / 22;
    const double advance = w * 2 / 3 + 2;
    // Upright at width 16, the advance 12.67 becomes 12. Truncation goes toward zero, so upside
    // down it becomes -12, where rounding down would give -13.
    const Pt monoStep{std::trunc(advance * along.x), std::trunc(advance * along.y)};
    Lines lines;
    int lineNumber = 0;
    for (const std::vector<int>& codes : CodeLines(text))
    {
        // A first pass places the characters from a pen at zero, because alignment needs the full
        // length of the line before any point can be mapped.
        std::vector<Pt> origins;
        Pt pen{0, 0};
        for (const int code : codes)
        {
            const CStrokeGlyph* glyph = font.GetGlyph(font.GetGlyphIndex(static_cast<unsigned char>(code), nFont));
            // Point 0 is no stroke point: its x and y hold the glyph's left and right bounds. A
            // missing glyph gets zero for both, so it takes no room in proportional text but still
            // a full step in mono.
            const double left = glyph ? glyph->m_pPoints[0].x : 0, right = glyph ? glyph->m_pPoints[0].y : 0;
            // With bounds -8 and 8 at width 24, the origin moves 8 pixels forward so the left
            // bound sits at the pen, and the pen then advances by 16.
            const double skip = layout.mono ? 0 : -left * sx;
            origins.push_back({pen.x + skip * along.x, pen.y + skip * along.y});
            const double room = (right - left) * sx;
            pen = layout.mono ? Pt{pen.x + monoStep.x, pen.y + monoStep.y}
                              : Pt{pen.x + room * along.x, pen.y + room * along.y};
        }
        const double drop = lineNumber++ * layout.lineHeight * h;
        const double fromBaseline = drop - h / 2;
        // The pen now stands at the line's end, so align takes back none, half or all of that
        // length, in both x and y since the line may be turned. In mono the length includes the
        // step after the last character.
        const Pt start{fromBaseline * down.x - layout.align * pen.x, fromBaseline * down.y - layout.align * pen.y};
        for (size_t i = 0; i < codes.size(); ++i)
        {
            const CStrokeGlyph* glyph = font.GetGlyph(font.GetGlyphIndex(static_cast<unsigned char>(codes[i]), nFont));
            if (!glyph)
                continue;
            const Pt o{start.x + origins[i].x, start.y + origins[i].y};
            const auto map = [&](const StrokePoint& p) {
                const double X = p.x * sx, Y = (p.y + 2) * sy;
                return Pt{(o.x + X * along.x + Y * down.x) / layout.pixelsPerUnit,
                          (o.y + X * along.y + Y * down.y) / layout.pixelsPerUnit};
            };
            // Move to point 1, then draw, a pen-up marker moving to the
            // point after it; the last point is never drawn.
            const StrokePoint* p = glyph->m_pPoints.get();
            const int n = glyph->m_nPoints;
            // Point 0 is the bounds and the last point is not drawn, so fewer than three points
            // leave nothing to start from.
            if (n < 3)
                continue;
            Line line{map(p[1])};
            for (int k = 2; k < n - 1; ++k)
            {
                if (p[k].x >= -63.5)
                    line.push_back(map(p[k]));
                else
                {
                    // A move with no line after it leaves a single point, which is not counted as
                    // a stroke.
                    if (line.size() > 1)
                        lines.push_back(line);
                    // The ++k takes the point after the marker as the new start. It stays inside
                    // the array because k is at most n - 2 here.
                    line = {map(p[++k])};
                }
            }
            if (line.size() > 1)
                lines.push_back(line);
        }
    }
    return lines;
}

// Strokes must agree in order, direction and point count. The fatal size checks come before the
// indexing they protect, but they leave only this function: the calling test carries on.
void ExpectSameStrokes(const Lines& actual, const Lines& expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        ASSERT_EQ(actual[i].size(), expected[i].size()) << "stroke " << i;
        for (size_t k = 0; k < actual[i].size(); ++k)
        {
            EXPECT_NEAR(actual[i][k].x, expected[i][k].x, tolerance) << "stroke " << i << " point " << k;
            EXPECT_NEAR(actual[i][k].y, expected[i][k].y, tolerance) << "stroke " << i << " point " << k;
        }
    }
}

TEST_F(Text, StrokesFollowTheLayoutForEverySpacingAngleAlignmentAndUnit)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> options;
        std::string text;
        Layout layout;
        std::string unit; // as the SVG's width gives it
    };
    // 96 pixels to the inch and 25.4 mm to the inch, so about 3.78 pixels to the millimetre.
    const double mm = 96 / 25.4;
    // Where a case gives no --width, its Layout repeats the size as the width. The empty line in
    // the millimetre case still takes its height: the fourth line's baseline lies 3 * 2 * 10 = 60
    // mm below the first.
    const Case cases[] = {
        {"mono, upright", {"--spacing", "mono"}, "AiA i", {true}, ""},
        {"mono, turned, centred, two lines",
         {"--spacing", "mono", "--angle", "30", "--size", "20", "--width", "12", "--align", "center"},
         "Ai\nAAi",
         {true, 30, 20, 12, 0.5},
         ""},
        {"mono, upside down", {"--spacing=mono", "--angle=180"}, "iAi", {true, 180}, ""},
        {"proportional, upright", {}, "AiA \xC3\xA9i", {}, ""},
        {"proportional, turned back, right, lines apart, millimetres",
         {"--angle", "-45", "--size", "10", "--width", "14", "--align", "right", "--line-height", "2", "--unit", "mm"},
         "iA\nA\n\nAi",
         {false, -45, 10, 14, 1, 2, mm},
         "mm"},
        {"proportional, upward, centred, inches",
         {"--angle", "90", "--size", "0.5", "--align", "center", "--unit", "in", "--spacing", "proportional"},
         "AA\nA",
         {false, 90, 0.5, 0.5, 0.5, 1.5, 96},
         "in"},
    };
    CTempDir dir;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // In the layout's own coordinates.
        std::vector<std::string> args = c.options;
        // Without --origin text the coordinates need not start at the first baseline, which is
        // where Expected() puts its zero.
        args.insert(args.end(), {"--origin", "text", c.text});
        const ChildResult drawn = Run(args, dir.File("text.svg"));
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        EXPECT_EQ(drawn.err, "");
        const Svg svg = ParseSvg(ReadText(dir.File("text.svg")));
        ASSERT_EQ(svg.paths.size(), 1u);
        ExpectSameStrokes(svg.paths[0].lines, Expected(Font(), 0, c.text, c.layout), 0.01);
        // The pen is a sixteenth of the size, and the area holds every
        // point with one and a half widths to spare.
        EXPECT_NEAR(svg.paths[0].strokeWidth, c.layout.size / 16, 1e-9);
        // The document's size is the area, in the unit.
        const size_t unit = svg.width.find_first_not_of("0123456789.");
        EXPECT_EQ(unit == std::string::npos ? "" : svg.width.substr(unit), c.unit);
        // Exact equality works because both numbers are parsed from printed text, and stod stops
        // at the unit.
        EXPECT_EQ(std::stod(svg.width), svg.boxWidth);
        EXPECT_EQ(std::stod(svg.height), svg.boxHeight);
        for (const Line& line : svg.paths[0].lines)
            for (const Pt& p : line)
            {
                // Half the pen's width lies outside the point, so a full width stays clear beyond
                // the ink. The 2e-3 allows for rounding in the printed numbers.
                EXPECT_GE(p.x, svg.left + svg.paths[0].strokeWidth * 1.5 - 2e-3);
                EXPECT_LE(p.x, svg.left + svg.boxWidth - svg.paths[0].strokeWidth * 1.5 + 2e-3);
                EXPECT_GE(p.y, svg.top + svg.paths[0].strokeWidth * 1.5 - 2e-3);
                EXPECT_LE(p.y, svg.top + svg.boxHeight - svg.paths[0].strokeWidth * 1.5 + 2e-3);
            }
    }
}

TEST_F(Text, MonoUprightIsTheRenderersHorizontalTextBeforeTruncation)
{
    // The renderer draws horizontal text at a quarter turn; its surface
    // gets each coordinate truncated toward zero.
    const std::string text = "AiiA A";
    CTempDir dir;
    ASSERT_EQ(Run({"--spacing", "mono", "--width", "22", "--origin", "text", text}, dir.File("mono.svg")).status, 0);
    CRecordingSurface recording;
    // The 22 and 16 match --width 22 and the default size; being different, they would show up a
    // swap of width and height.
    Font().DrawString(&recording, 0, 0, kPi / 2, 22, 16, 0, text);
    // A move with no line after it draws nothing, and the text leaves it out.
    std::vector<SurfaceCall> calls;
    for (size_t i = 0; i < recording.calls.size(); ++i)
        if (recording.calls[i].isLine || (i + 1 < recording.calls.size() && recording.calls[i + 1].isLine))
            calls.push_back(recording.calls[i]);
    std::vector<std::pair<bool, Pt>> points;
    const Svg svg = ParseSvg(ReadText(dir.File("mono.svg")));
    // The first point of a stroke is a move and the rest are lines, which gives the same
    // move-or-line sequence as the recorded calls.
    for (const Line& line : svg.paths.at(0).lines)
        for (size_t i = 0; i < line.size(); ++i)
            points.push_back({i > 0, line[i]});
    ASSERT_EQ(points.size(), calls.size());
    // A coordinate printed to three decimals cannot tell which side of a
    // whole number it lay.
    const auto expectTruncatesTo = [](double value, int truncated) {
        // For example 7.9996 truncates to 7 but is printed as 8.000, which truncates to 8, so
        // values this close to a whole number are passed over.
        if (std::abs(value - std::round(value)) > 0.002)
        {
            EXPECT_EQ(int(std::trunc(value)), truncated) << value;
        }
    };
    for (size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_EQ(points[i].first, calls[i].isLine) << i;
        // The output's origin is the baseline, 16 / 2 px below the pen's.
        expectTruncatesTo(points[i].second.x, calls[i].x);
        // The 8 must be added before truncating: -3.4 + 8 = 4.6 gives 4, while truncating -3.4
        // first would give -3 + 8 = 5.
        expectTruncatesTo(points[i].second.y + 16.0 / 2, calls[i].y);
    }
}

TEST_F(Text, CharactersWithoutAGlyphAreErrorsNamingThemUnlessSkipped)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> options;
        std::string text;
        std::string message; // after "lumarint-fonts: "
    };
    const std::string skip = " (--missing skip leaves such characters out)";
    // Columns count characters, not bytes: in C3 A9 C3 A8 the second letter starts at the third
    // byte and is reported as column 2. Malformed UTF-8 stays an error under --missing skip, so
    // its message carries no hint to skip.
    const Case cases[] = {
        {"beyond the 256 codes", {}, "A\xE2\x82\xAC", "line 1, column 2: '\xE2\x82\xAC' (U+20AC) is not one of a font's 256 codes" + skip},
        {"a code without a glyph", {}, "AA\nAib", "line 2, column 3: font 0 has no glyph for 'b' (U+0062)" + skip},
        {"a control character", {}, "A	A", "line 1, column 2: font 0 has no glyph for U+0009" + skip},
        {"after a Latin-1 letter", {}, "\xC3\xA9\xC3\xA8", "line 1, column 2: font 0 has no glyph for '\xC3\xA8' (U+00E8)" + skip},
        {"in another font", {"--font", "2"}, "Ai", "line 1, column 2: font 2 has no glyph for 'i' (U+0069)" + skip},
        {"not UTF-8", {}, "A\xFF", "line 1, column 2: byte 0xFF is not UTF-8"},
        {"cut short", {}, "iA\xC3", "line 1, column 3: byte 0xC3 is not UTF-8"},
        {"an overlong form", {}, "\xC0\x80", "line 1, column 1: byte 0xC0 is not UTF-8"},
        {"a surrogate", {}, "\xED\xA0\x80", "line 1, column 1: byte 0xED is not UTF-8"},
        {"not UTF-8, even when skipping", {"--missing", "skip"}, "A\xFF", "line 1, column 2: byte 0xFF is not UTF-8"},
        {"a font without glyphs", {"--font", "1"}, "A", "font 1 has no glyphs in the caches"},
    };
    CTempDir dir;
    WriteText(dir.File("old.svg"), "old");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.options;
        args.push_back(c.text);
        const ChildResult result = Run(args, dir.File("old.svg"));
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "lumarint-fonts: " + c.message + "\n");
        EXPECT_EQ(ReadText(dir.File("old.svg")), "old");
        // One entry means the failed run left no temporary file beside the old output.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
    }
}

TEST_F(Text, ATextWithNothingToDrawIsAnErrorAndWritesNothing)
{
    // The fixture's space has bounds and no stroke.
    const std::string texts[] = {"", " ", "\n\n", "  \r\n ", "\xC3\xA8", };
    CTempDir dir;
    for (const std::string& text : texts)
    {
        SCOPED_TRACE("'" + text + "'");
        for (const char* format : {"svg", "pdf", "png", "hpgl", "gcode"})
        {
            SCOPED_TRACE(format);
            const std::string out = dir.File(std::string("old.") + format);
            WriteText(out, "old");
            const ChildResult result = Run({text, "--missing", "skip"}, out);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err, "lumarint-fonts: nothing to draw\n");
            EXPECT_EQ(ReadText(out), "old");
            // Called through RunTool() directly, since Run() would add a -o of its own. With no
            // file name to show the format, --format names it.
            const ChildResult piped = RunTool({"text", "--cache-dir", CacheDir(), text, "--missing", "skip", "-o", "-",
                                               "--format", format});
            EXPECT_EQ(piped.status, 1);
            EXPECT_EQ(piped.out, "");
        }
    }
    // One file for each of the five formats, reused for each text; any more would be leftovers.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 5);
}

TEST_F(Text, SkippedCharactersKeepTheirPlaceInMonoAndTakeNoneInProportional)
{
    CTempDir dir;
    // Each call reads the file back before returning, so the calls can share one name. The status
    // check is not fatal because ASSERT_EQ cannot be used in a function that returns a value.
    const auto strokes = [&](const std::vector<std::string>& options, const std::string& text) {
        std::vector<std::string> args = options;
        args.push_back(text);
        const ChildResult result = Run(args, dir.File("skip.svg"));
        EXPECT_EQ(result.status, 0) << result.err;
        return ParseSvg(ReadText(dir.File("skip.svg"))).All();
    };
    // U+0101 is no code at all, 'b' a code without a glyph.
    Lines mono = strokes({"--spacing", "mono"}, "A  i");
    // The literal is split because a hex escape takes as many hex digits as follow, and the b
    // would become part of \x81.
    ExpectSameStrokes(strokes({"--spacing", "mono", "--missing", "skip"}, "A\xC4\x81" "bi"), mono, 1e-9);
    ExpectSameStrokes(strokes({"--missing", "skip"}, "A\xC4\x81" "bi"), strokes({}, "Ai"), 1e-9);
}

TEST_F(Text, TheSmallestSizesStepsAndFeedTakenDraw)
{
    CTempDir dir;
    struct Case
    {
        std::vector<std::string> options;
        const char* format;
    };
    const Case cases[] = {
        {{"--size", "0.1"}, "svg"},       {{"--size", "0.1"}, "pdf"},  {{"--size", "0.1"}, "png"},
        {{"--size", "0.1"}, "hpgl"},      {{"--size", "0.1"}, "gcode"}, {{"--unit", "mm", "--size", "0.025"}, "hpgl"},
        {{"--unit", "in", "--width", "0.001"}, "gcode"}, {{"--line-height", "0"}, "svg"},
        {{"--line-height", "-0.01"}, "svg"},             {{"--feed", "0.001"}, "gcode"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> args = c.options;
        // The text goes in front so that args[1] and args[2] are the option and its value for the
        // trace.
        args.insert(args.begin(), "Ai\niA");
        const std::string out = dir.File(std::string("small.") + c.format);
        SCOPED_TRACE(args[1] + " " + args[2] + " " + c.format);
        const ChildResult result = Run(args, out);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_FALSE(ReadText(out).empty());
    }
    // The least feed is written as itself, never as F0.
    EXPECT_NE(ReadText(dir.File("small.gcode")).find(" F0.001\n"), std::string::npos);
}

TEST_F(Text, ReadsStandardInputAndWritesStandardOutputWhole)
{
    CTempDir dir;
    const std::string text = "Ai\r\niA\n";
    // The file is made from LF text and the piped run gets CR LF, so equal output also shows that
    // both line endings draw the same.
    ASSERT_EQ(RunTool({"text", "--cache-dir", CacheDir(), "Ai\niA\n", "-o", dir.File("file.svg")}).status, 0);
    const ChildResult piped = RunTool({"text", "--cache-dir", CacheDir(), "-", "-o", "-", "--format", "svg"}, {}, text);
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(piped.out, ReadText(dir.File("file.svg")));
    // A failure writes nothing at all to standard output.
    const ChildResult failed = RunTool({"text", "--cache-dir", CacheDir(), "-", "-o", "-", "--format", "svg"}, {}, "Ab");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
}

} // namespace
