// The plotter formats and every format's readers, on the bundled fonts:
// the G-code of every font's characters runs on the tests' own machine
// and draws what the SVG draws, a text's origin stays where it is, the
// sunburst's plotter files have no move that goes nowhere, and programs
// no one here wrote read every format.
#include "ChildProcess.h"
#include "GcodeMachine.h"
#include "ToolOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

namespace {

using namespace tooloutput;

const std::string kBundled = LUMARINT_BUNDLED_FONTS;

// The fonts are imported once, and every test here reads the same caches. CacheDir, File and Draw
// go through s_dir, so they work only between SetUpTestSuite and TearDownTestSuite.
class PlotterOutput : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new CTempDir;
        const ChildResult imported = RunTool({"import", kBundled + "/HersheyStrokes.csv",
                                              kBundled + "/TranslationChart.CSV", "--cache-dir", CacheDir()});
        ASSERT_EQ(imported.status, 0) << imported.err;
    }
    static void TearDownTestSuite() { delete s_dir; }
    static std::string CacheDir() { return s_dir->File("caches"); }
    static std::string File(const std::string& name) { return s_dir->File(name); }

    // The tool's output on standard output; a failure of the test when it
    // fails.
    static std::string Draw(std::vector<std::string> args, const std::string& format)
    {
        // The arguments come by value, so a caller can use its own list again for another format.
        // "-o -" sends the drawing to standard output.
        args.insert(args.end(), {"--cache-dir", CacheDir(), "-o", "-", "--format", format});
        const ChildResult result = RunTool(args);
        // EXPECT and not ASSERT: a fatal assertion needs a function that returns void. A caller
        // therefore still gets the output of a failed run and must notice itself when it is empty.
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        return result.out;
    }

private:
    static CTempDir* s_dir;
};

CTempDir* PlotterOutput::s_dir = nullptr;

// Every printable character, in lines of 19.
std::string EveryCharacter()
{
    std::string text;
    // Codes 33 to 126 are 94 characters. A line ends after codes 51, 70, 89 and 108, since 51 - 32
    // = 19 and so on; the last line holds 18 characters and has no newline after it. The space is
    // left out.
    for (int code = 33; code < 127; ++code)
        text += char(code) + std::string((code - 32) % 19 == 0 ? "\n" : "");
    return text;
}

TEST_F(PlotterOutput, TheGcodeOfEveryFontRunsOnAMachineAndDrawsWhatTheSvgDraws)
{
    struct Variant
    {
        const char* what;
        std::vector<std::string> options;    // for both
        std::vector<std::string> gcodeOnly;  // for the G-code alone
        gcode::Pen pen;
        // Turns the SVG's coordinates, which are in the variant's unit, into the machine's
        // millimetres.
        double mmPerUnit;
        // The whole set of feeds the program may and must use: one missing or one extra fails the
        // variant.
        std::set<double> feeds;
    };
    const Variant variants[] = {
        {"5 mm", {"--size", "5", "--unit", "mm"}, {}, gcode::Pen::ZAxis, 1, {1000}},
        {"half a millimetre, turned, mono, from the text's origin",
         {"--size", "0.5", "--unit", "mm", "--angle", "33", "--spacing", "mono", "--origin", "text"},
         {},
         gcode::Pen::ZAxis,
         1,
         {1000}},
        {"a servo pen", {"--size", "12", "--unit", "mm"}, {"--pen-up", "M5", "--pen-down", "M3 S90", "--feed", "2400"},
         gcode::Pen::Servo, 1, {2400}},
        {"inches, upside down, centred, a slow plunge, from the text's origin",
         {"--size", "0.3", "--unit", "in", "--angle", "180", "--align", "center", "--origin", "text"},
         {"--plunge-feed", "200"},
         gcode::Pen::ZAxis,
         25.4,
         {1000, 200}},
    };
    const std::string text = EveryCharacter();
    for (int font = 0; font < 12; ++font)
        for (const Variant& v : variants)
        {
            SCOPED_TRACE("font " + std::to_string(font) + ", " + v.what);
            // Not every font need have a glyph for every character, and without "--missing skip"
            // one missing glyph fails the whole run.
            std::vector<std::string> args = {"text", text, "--missing", "skip", "--font", std::to_string(font)};
            args.insert(args.end(), v.options.begin(), v.options.end());
            // Copied before the pen and feed options are added, so that args can go on to draw the
            // SVG without them.
            std::vector<std::string> gcodeArgs = args;
            gcodeArgs.insert(gcodeArgs.end(), v.gcodeOnly.begin(), v.gcodeOnly.end());
            const gcode::Run machine = gcode::RunProgram(Draw(gcodeArgs, "gcode"), v.pen);
            // Fatal, as the strokes of a program that did not run properly are not worth
            // comparing.
            ASSERT_EQ(gcode::Faults(machine), "");
            EXPECT_TRUE(machine.ended);
            EXPECT_EQ(std::set<double>(machine.feeds.begin(), machine.feeds.end()), v.feeds);

            // The SVG in the same plotting order, from the same origin: y
            // turned about the origin, or about the area's bottom.
            args.push_back("--optimize");
            const Svg svg = ParseSvg(Draw(args, "svg"));
            const bool fromText = std::find(v.options.begin(), v.options.end(), "--origin") != v.options.end();
            const Lines drawn = svg.All();
            // Strokes are compared by index, so the counts must agree before the loop reads either
            // list; the same goes for the points of each stroke below.
            ASSERT_EQ(machine.strokes.size(), drawn.size());
            // Exact where both round the same numbers to the same decimals.
            const double tolerance = fromText && v.mmPerUnit == 1 ? 1e-9 : 0.0011;
            for (size_t i = 0; i < drawn.size(); ++i)
            {
                ASSERT_EQ(machine.strokes[i].size(), drawn[i].size()) << "stroke " << i;
                for (size_t k = 0; k < drawn[i].size(); ++k)
                {
                    // SVG's y grows downwards and the machine's upwards. From the area's corner, a
                    // point at y 15 in a box 20 high belongs at 5; from the text's origin, a point
                    // at y -0.3 in inches belongs at 0.3 * 25.4 = 7.62 mm.
                    const Pt expected{drawn[i][k].x * v.mmPerUnit,
                                      (fromText ? -drawn[i][k].y : svg.boxHeight - drawn[i][k].y) * v.mmPerUnit};
                    ASSERT_NEAR(machine.strokes[i][k].x, expected.x, tolerance + 1e-6 * std::abs(expected.x));
                    ASSERT_NEAR(machine.strokes[i][k].y, expected.y, tolerance + 1e-6 * std::abs(expected.y));
                }
            }
        }
}

// The points a plotter file draws, as written.
std::set<std::pair<double, double>> Points(const Lines& lines)
{
    // A set forgets the order of strokes and repeated points, so two drawings can be compared
    // however each was ordered. Points match only when their numbers are exactly equal.
    std::set<std::pair<double, double>> points;
    for (const Line& line : lines)
        for (const Pt& p : line)
            points.insert({p.x, p.y});
    return points;
}

TEST_F(PlotterOutput, TheTextsOriginKeepsItWhereItIsWhateverElseIsDrawn)
{
    // "ace" has no ascender and no descender; "Hgy" both, which move the
    // area's corner.
    for (const char* format : {"hpgl", "gcode"})
    {
        SCOPED_TRACE(format);
        // Each format is compared only with itself, so the points can stay in the units of their
        // own format.
        const auto points = [&](const std::string& text, const char* origin) {
            const std::string out = Draw({"text", text, "--size", "10", "--unit", "mm", "--origin", origin}, format);
            return Points(format == std::string("hpgl") ? ParseHpgl(out)
                                                        : gcode::RunProgram(out, gcode::Pen::ZAxis).strokes);
        };
        // The short text is the start of the long one, so its letters have the same place in the
        // line in both. std::includes needs sorted ranges, which sets give.
        const auto ace = points("ace", "text"), aceHgy = points("ace Hgy", "text");
        EXPECT_TRUE(std::includes(aceHgy.begin(), aceHgy.end(), ace.begin(), ace.end()));
        // Its baseline, glyph y 9, is the origin's line.
        double lowest = INFINITY;
        // This also catches an empty drawing: no points are included in any set, but lowest would
        // then stay infinite and not be 0.
        for (const auto& p : ace)
            lowest = std::min(lowest, p.second);
        EXPECT_EQ(lowest, 0);
        // From the area's corner, the same text moves with what follows.
        const auto inkAce = points("ace", "ink"), inkAceHgy = points("ace Hgy", "ink");
        // The g reaches below the baseline and lowers the area's bottom, so the letters before it
        // lie higher above the corner. One point that has moved is enough here.
        EXPECT_FALSE(std::includes(inkAceHgy.begin(), inkAceHgy.end(), inkAce.begin(), inkAce.end()));
    }
}

TEST_F(PlotterOutput, TheSunburstsPlotterFilesHaveNoMoveThatGoesNowhere)
{
    const gcode::Run machine = gcode::RunProgram(Draw({"render"}, "gcode"), gcode::Pen::ZAxis);
    EXPECT_EQ(gcode::Faults(machine), "");
    // Without a least number of strokes, an empty drawing would pass.
    EXPECT_GT(machine.strokes.size(), 4000u);
    const Lines hpgl = ParseHpgl(Draw({"render"}, "hpgl"));
    ASSERT_GT(hpgl.size(), 4000u);
    size_t nowhere = 0;
    for (const Line& line : hpgl)
    {
        // A line of one point has no pair for the loop below to compare, so it needs this check of
        // its own.
        EXPECT_GT(line.size(), 1u); // square-cut ends: no dots
        // Repeated points are counted and reported once at the end, not one failure for each of
        // thousands of lines.
        for (size_t i = 1; i < line.size(); ++i)
            nowhere += line[i].x == line[i - 1].x && line[i].y == line[i - 1].y;
    }
    EXPECT_EQ(nowhere, 0u);
}

// The segments of the paths of an SVG that hp2xx made: "M x, y L x, y ...".
std::vector<Segment> Hp2xxSegments(const std::string& svg)
{
    std::vector<Segment> segments;
    const std::regex path("<path d=\"([^\"]*)\"");
    const std::regex point("([ML]) (-?[0-9.]+), (-?[0-9.]+)");
    for (auto p = std::sregex_iterator(svg.begin(), svg.end(), path); p != std::sregex_iterator(); ++p)
    {
        // A named copy, because the iterator below keeps pointing into the string it searches.
        const std::string d = (*p)[1];
        Pt last{0, 0};
        for (auto q = std::sregex_iterator(d.begin(), d.end(), point); q != std::sregex_iterator(); ++q)
        {
            const Pt at{std::stod((*q)[2]), std::stod((*q)[3])};
            // An M only moves the start. "M 0, 0 L 3, 4 L 3, 10" gives two segments, (0, 0) to (3,
            // 4) and (3, 4) to (3, 10), with a total length of 5 + 6 = 11.
            if ((*q)[1] == "L")
                segments.push_back({last, at});
            last = at;
        }
    }
    return segments;
}

double TotalLength(const std::vector<Segment>& segments)
{
    double length = 0;
    for (const Segment& s : segments)
        length += std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    return length;
}

TEST_F(PlotterOutput, ReadersNoOneHereWroteTakeEveryFormat)
{
    // A text, a sheet of every font and the sunburst.
    const std::vector<std::string> text = {"text", EveryCharacter(), "--font", "7", "--size", "6", "--unit", "mm"};
    struct Drawn
    {
        std::string name;
        std::vector<std::string> args;
    };
    const Drawn drawings[] = {
        {"text", text},
        {"sheet", {"sheet", "--font", "all"}},
        {"sunburst", {"render"}},
    };
    for (const Drawn& d : drawings)
    {
        SCOPED_TRACE(d.name);
        for (const std::string extension : {"svg", "pdf", "png", "hpgl"})
        {
            SCOPED_TRACE(extension);
            std::vector<std::string> args = d.args;
            // No --format is given: the tool takes the format from the extension.
            args.insert(args.end(), {"--cache-dir", CacheDir(), "-o", File(d.name + "." + extension)});
            // The sheet keeps the default resolution, so the pngcheck step below expects 96 dpi
            // for it and 300 for the others.
            if (extension == "png" && d.name != "sheet")
                args.insert(args.end(), {"--dpi", "300"});
            if (extension == "pdf" && d.name == "text")
                args.insert(args.end(), {"--page", "A4", "--fit"});
            const ChildResult drawn = RunTool(args);
            ASSERT_EQ(drawn.status, 0) << drawn.err;
        }
        // The sheet's SVG, PNG and HPGL are numbered files, of which the one ending in -0 is read.
        // Its PDF is a single file of 12 pages, so the PDF steps use d.name instead.
        const std::string base = File(d.name + (d.name == "sheet" ? "-0" : ""));
        const ChildResult rsvg = RunChild("rsvg-convert", {base + ".svg", "-o", File("rsvg.png")});
        EXPECT_EQ(rsvg.status, 0) << rsvg.err;
        EXPECT_EQ(rsvg.err, "");

        const ChildResult qpdf = RunChild("qpdf", {"--check", File(d.name + ".pdf")});
        EXPECT_EQ(qpdf.status, 0) << qpdf.out << qpdf.err;
        EXPECT_NE(qpdf.out.find("No syntax or stream encoding errors found"), std::string::npos) << qpdf.out;
        const ChildResult info = RunChild("pdfinfo", {File(d.name + ".pdf")});
        // The line end belongs to the text looked for: without it, "1" would also match 12 pages.
        EXPECT_NE(info.out.find(d.name == "sheet" ? "Pages:           12\n" : "Pages:           1\n"), std::string::npos)
            << info.out;

        const ChildResult png = RunChild("pngcheck", {"-v", base + ".png"});
        EXPECT_EQ(png.status, 0) << png.out;
        EXPECT_NE(png.out.find(d.name == "sheet" ? "(96 dpi)" : "(300 dpi)"), std::string::npos) << png.out;

        // hp2xx draws the same lines, at a scale of its own.
        const ChildResult hp2xx =
            RunChild("hp2xx", {"-q", "-m", "svg", "-f", File("hp2xx.svg"), base + ".hpgl"});
        EXPECT_EQ(hp2xx.status, 0) << hp2xx.err;
        // hp2xx draws a dot, "PD;", as a line of its own.
        const std::vector<Segment> theirs = Hp2xxSegments(ReadText(File("hp2xx.svg")));
        const Lines hpgl = ParseHpgl(ReadText(base + ".hpgl"));
        const std::vector<Segment> ours = Segments(hpgl);
        // A dot is a line of one point and makes no segment in ours. A line of three points and a
        // dot are two segments here and three in theirs.
        EXPECT_EQ(theirs.size(),
                  ours.size() + size_t(std::count_if(hpgl.begin(), hpgl.end(), [](const Line& l) { return l.size() == 1; })));
        double oursWidth = 0, theirsWidth = 0;
        // Takes the extent in x of both drawings, whose ratio is the scale between them.
        for (const auto& [segments, width] : {std::pair<const std::vector<Segment>*, double*>{&ours, &oursWidth},
                                              {&theirs, &theirsWidth}})
        {
            double low = INFINITY, high = -INFINITY;
            for (const Segment& s : *segments)
                for (const Pt& p : {s.a, s.b})
                    low = std::min(low, p.x), high = std::max(high, p.x);
            *width = high - low;
        }
        // Guards the divisions below. With no segments at all the width is minus infinity, which
        // fails here too.
        ASSERT_GT(oursWidth, 0);
        // At one scale for the whole picture, lengths and widths grow alike: a width going from 3
        // to 6 must take a total length of 11 to 22, give or take 0.1%. Equal counts alone would
        // not notice lines drawn to the wrong places.
        EXPECT_NEAR(TotalLength(theirs) / TotalLength(ours), theirsWidth / oursWidth, 1e-3 * theirsWidth / oursWidth);
    }
}

} // namespace
