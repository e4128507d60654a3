// The drawing commands' formats: every format draws the SVG's segments,
// the plotting order draws them with less travel, standard output holds
// the file's bytes, and drawings a format cannot hold are refused.
#include "ChildProcess.h"
#include "FixtureFont.h"
#include "GcodeMachine.h"
#include "ToolOutput.h"
#include "support/TempDir.h"

#include "draw/NumberText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using namespace tooloutput;
namespace fs = std::filesystem;

class Formats : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new CTempDir;
        ASSERT_TRUE(WriteCaches(FixtureFont(), CacheDir()));
    }
    static void TearDownTestSuite() { delete s_dir; }
    static std::string CacheDir() { return s_dir->File("caches"); }

private:
    static CTempDir* s_dir;
};

CTempDir* Formats::s_dir = nullptr;

// What the plotter formats and PDF give, brought back to the drawing's
// coordinates (y downward, in its unit) from a y-up page whose origin is
// the area's lower left corner, scale units of the format to a unit.
Lines FromPage(const Lines& lines, const Svg& svg, double scale)
{
    Lines back;
    for (const Line& line : lines)
    {
        back.emplace_back();
        for (const Pt& p : line)
            back.back().push_back({svg.left + p.x / scale, svg.top + svg.boxHeight - p.y / scale});
    }
    return back;
}

void ExpectSameSegments(const Lines& actual, const Lines& expected, double tolerance)
{
    std::string why;
    EXPECT_TRUE(SameSegments(Segments(actual), Segments(expected), tolerance, why)) << why;
}

double DistanceToSegment(Pt p, const Segment& s)
{
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2, 0.0, 1.0) : 0;
    return std::hypot(p.x - s.a.x - t * dx, p.y - s.a.y - t * dy);
}

// The PNG's ink against the SVG's segments, in pixels: ink all along
// every segment, as dark as the pen's width lets it be, and none further
// from them than the pen's half width and a pixel.
void ExpectInkOnTheSegments(const GreyImage& png, const Svg& svg, double pixelsPerUnit)
{
    ASSERT_EQ(png.width, int(std::ceil(svg.boxWidth * pixelsPerUnit - 1e-6)));
    ASSERT_EQ(png.height, int(std::ceil(svg.boxHeight * pixelsPerUnit - 1e-6)));
    struct Pen
    {
        Segment s;
        double halfWidth;
    };
    std::vector<Pen> pens;
    for (const SvgPath& path : svg.paths)
        for (Segment s : Segments(path.lines))
        {
            for (Pt* p : {&s.a, &s.b})
                *p = {(p->x - svg.left) * pixelsPerUnit, (p->y - svg.top) * pixelsPerUnit};
            pens.push_back({s, path.strokeWidth * pixelsPerUnit / 2});
        }
    for (const Pen& pen : pens)
    {
        const int dark = 255 - int(0.4 * 255 * std::min(1.0, 2 * pen.halfWidth));
        const auto darkNear = [&](Pt p) {
            for (int y = int(p.y) - 1; y <= int(p.y) + 1; ++y)
                for (int x = int(p.x) - 1; x <= int(p.x) + 1; ++x)
                    if (x >= 0 && y >= 0 && x < png.width && y < png.height && png.At(x, y) < dark)
                        return true;
            return false;
        };
        const Segment& s = pen.s;
        for (double t = 0; t <= 1; t += 0.125)
            ASSERT_TRUE(darkNear({s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)}));
    }

    // The segments near each block of 16 x 16 pixels, for the ink's test.
    const int block = 16, columns = png.width / block + 1, rows = png.height / block + 1;
    std::vector<std::vector<size_t>> near(size_t(columns * rows));
    for (size_t i = 0; i < pens.size(); ++i)
    {
        const Segment& s = pens[i].s;
        const double reach = pens[i].halfWidth + 1;
        const int x0 = std::max(0, int((std::min(s.a.x, s.b.x) - reach) / block));
        const int x1 = std::min(columns - 1, int((std::max(s.a.x, s.b.x) + reach) / block));
        const int y0 = std::max(0, int((std::min(s.a.y, s.b.y) - reach) / block));
        const int y1 = std::min(rows - 1, int((std::max(s.a.y, s.b.y) + reach) / block));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                near[size_t(y * columns + x)].push_back(i);
    }
    int ink = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
            if (png.At(x, y) < 250)
            {
                ++ink;
                bool covered = false;
                for (const size_t i : near[size_t(y / block * columns + x / block)])
                    covered = covered || DistanceToSegment({x + 0.5, y + 0.5}, pens[i].s) <= pens[i].halfWidth + 1;
                ASSERT_TRUE(covered) << x << ", " << y;
            }
    EXPECT_GT(ink, int(pens.size()));
}

TEST_F(Formats, EveryFormatDrawsTheSvgsSegments)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> args;
        double millimetresPerUnit;
    };
    const Case cases[] = {
        {"a turned text in millimetres",
         {"text", "AiA\ni\xC3\xA9 A", "--angle", "20", "--size", "7", "--unit", "mm", "--align", "center"},
         1},
        {"a text in inches", {"text", "iAi", "--unit", "in", "--size", "0.4", "--spacing", "mono"}, 25.4},
        {"a sheet in pixels", {"sheet", "--size", "12"}, 25.4 / 96},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTempDir dir;
        std::map<std::string, std::string> out;
        for (const char* ext : {"svg", "pdf", "png", "hpgl", "plt", "gcode", "nc"})
        {
            std::vector<std::string> args = c.args;
            args.insert(args.end(), {"--cache-dir", CacheDir(), "-o", dir.File(std::string("out.") + ext)});
            const ChildResult result = RunTool(args);
            ASSERT_EQ(result.status, 0) << result.err;
            out[ext] = ReadText(dir.File(std::string("out.") + ext));
        }
        const Svg svg = ParseSvg(out["svg"]);
        const Lines drawn = svg.All();
        ASSERT_GT(Segments(drawn).size(), 10u);

        const std::vector<PdfPage> pdf = ParsePdf(out["pdf"]);
        ASSERT_EQ(pdf.size(), 1u);
        const double points = 72 / 25.4 * c.millimetresPerUnit;
        EXPECT_NEAR(pdf[0].width, svg.boxWidth * points, 0.01);
        EXPECT_NEAR(pdf[0].height, svg.boxHeight * points, 0.01);
        ExpectSameSegments(FromPage(pdf[0].lines, svg, points), drawn, 0.001);

        // HP-GL in whole plotter units of 0.025 mm.
        const double plotterUnits = 40 * c.millimetresPerUnit;
        EXPECT_EQ(out["hpgl"].rfind("IN;SP1;", 0), 0u);
        EXPECT_EQ(out["hpgl"], out["plt"]);
        ExpectSameSegments(FromPage(ParseHpgl(out["hpgl"]), svg, plotterUnits), drawn, 0.5 / plotterUnits + 1e-3);

        EXPECT_EQ(out["gcode"].rfind("G21 G90\n", 0), 0u);
        EXPECT_EQ(out["gcode"], out["nc"]);
        const gcode::Run machine = gcode::RunProgram(out["gcode"], gcode::Pen::ZAxis);
        EXPECT_EQ(gcode::Faults(machine), "");
        ExpectSameSegments(FromPage(machine.strokes, svg, c.millimetresPerUnit), drawn,
                           0.001 / c.millimetresPerUnit + 1e-6);
        EXPECT_FALSE(machine.feeds.empty());
        for (const double feed : machine.feeds)
            EXPECT_EQ(feed, 1000);

        ExpectInkOnTheSegments(ReadPng(out["png"]), svg, 96 / 25.4 * c.millimetresPerUnit);
    }
}

struct Figures
{
    int strokes = 0;
    double penDown = 0, before = 0, after = 0;
};

// "NAME: N strokes, pen-down length L px, pen-up travel B px before
// ordering, A px after (P% less)", or "... B px in drawing order".
Figures ReadFigures(const std::string& line)
{
    Figures f;
    const size_t at = line.find(": ");
    std::sscanf(line.c_str() + at, ": %d strokes, pen-down length %lf px, pen-up travel %lf px before ordering, %lf",
                &f.strokes, &f.penDown, &f.before, &f.after);
    return f;
}

double PenDown(const Lines& lines)
{
    double length = 0;
    for (const Segment& s : Segments(lines))
        length += std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    return length;
}

TEST_F(Formats, PlottingOrderDrawsTheSameSegmentsWithLessTravel)
{
    CTempDir dir;
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--cache-dir", CacheDir(), "--verbose"});
        const ChildResult result = RunTool(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(IsOneLine(result.err)) << result.err;
        return result.err;
    };
    const std::string inOrder = run({"sheet", "-o", dir.File("sheet.svg")});
    const std::string svgFigures = run({"sheet", "--optimize", "-o", dir.File("ordered.svg")});
    const std::string hpglFigures = run({"sheet", "-o", dir.File("sheet.hpgl")});
    const Svg svg = ParseSvg(ReadText(dir.File("sheet.svg")));
    const Svg ordered = ParseSvg(ReadText(dir.File("ordered.svg")));
    const Lines hpgl = FromPage(ParseHpgl(ReadText(dir.File("sheet.hpgl"))), svg, 40 * 25.4 / 96);
    const Pt home{svg.left, svg.top + svg.boxHeight};

    // The same lines, each path's on its own in the SVG and all as one
    // for the plotter, which starts at the area's lower left corner.
    ASSERT_EQ(ordered.paths.size(), svg.paths.size());
    for (size_t i = 0; i < svg.paths.size(); ++i)
    {
        ExpectSameSegments(ordered.paths[i].lines, svg.paths[i].lines, 1e-9);
        EXPECT_LE(Travel(ordered.paths[i].lines, home), Travel(svg.paths[i].lines, home)) << "path " << i;
    }
    EXPECT_LT(Travel(ordered.All(), home), Travel(svg.All(), home) / 2);
    ExpectSameSegments(hpgl, svg.All(), 0.5 / (40 * 25.4 / 96) + 1e-3);
    const double travel = Travel(svg.All(), home);
    EXPECT_LT(Travel(hpgl, home), travel / 2);

    // The figures are the drawing's, before and after.
    EXPECT_EQ(inOrder.rfind("'" + dir.File("sheet.svg") + "': ", 0), 0u) << inOrder;
    EXPECT_NE(inOrder.find(" px in drawing order\n"), std::string::npos) << inOrder;
    const Figures unordered = ReadFigures(inOrder);
    EXPECT_EQ(unordered.strokes, int(svg.All().size()));
    EXPECT_NEAR(unordered.penDown, PenDown(svg.All()), 0.01);
    EXPECT_NEAR(unordered.before, travel, 0.01);
    const Figures plotted = ReadFigures(hpglFigures);
    EXPECT_EQ(plotted.strokes, int(svg.All().size()));
    EXPECT_NEAR(plotted.penDown, PenDown(svg.All()), 0.01);
    EXPECT_NEAR(plotted.before, travel, 0.01);
    // HP-GL rounds every point to a plotter unit: each move by at most the
    // diagonal of one.
    EXPECT_NEAR(plotted.after, Travel(hpgl, home), double(hpgl.size()) * std::sqrt(2.0) * 96 / (40 * 25.4));
    EXPECT_NE(hpglFigures.find(" after ("), std::string::npos) << hpglFigures;
    EXPECT_NEAR(ReadFigures(svgFigures).after, Travel(ordered.All(), home), 0.01);
}

TEST_F(Formats, StandardOutputHoldsTheFilesBytes)
{
    CTempDir dir;
    for (const char* format : {"svg", "pdf", "png", "hpgl", "gcode"})
    {
        SCOPED_TRACE(format);
        const std::string file = dir.File(std::string("text.") + format);
        ASSERT_EQ(RunTool({"text", "--cache-dir", CacheDir(), "Ai", "-o", file}).status, 0);
        const ChildResult piped = RunTool({"text", "--cache-dir", CacheDir(), "Ai", "-o", "-", "--format", format});
        ASSERT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(piped.out, ReadText(file));
        // --format wins over the name.
        ASSERT_EQ(RunTool({"text", "--cache-dir", CacheDir(), "Ai", "-o", dir.File("named.txt"), "--format", format}).status, 0);
        EXPECT_EQ(ReadText(dir.File("named.txt")), ReadText(file));
    }
}

TEST_F(Formats, GcodeTakesThePenCommandsAndTheFeedGiven)
{
    const ChildResult result = RunTool({"text", "--cache-dir", CacheDir(), "A", "-o", "-", "--format", "gcode",
                                        "--pen-up", "M5", "--pen-down", "M3 S90", "--feed", "2500"});
    ASSERT_EQ(result.status, 0) << result.err;
    const gcode::Run machine = gcode::RunProgram(result.out, gcode::Pen::Servo);
    EXPECT_EQ(gcode::Faults(machine), "");
    // The 'A': two strokes, each lowered, drawn at the feed, lifted.
    ASSERT_EQ(machine.strokes.size(), 2u);
    EXPECT_EQ(machine.feeds, std::vector<double>(2, 2500));
    EXPECT_EQ(result.out.substr(result.out.size() - 15), "M5\nG0 X0 Y0\nM2\n");
    EXPECT_EQ(result.out.find("Z"), std::string::npos);
}

TEST_F(Formats, SheetShowsEveryCodeInItsCell)
{
    CTempDir dir;
    // In the sheet's own coordinates, the grid's corner at the origin.
    const ChildResult result =
        RunTool({"sheet", "--cache-dir", CacheDir(), "--size", "10", "--origin", "text", "-o", dir.File("s.svg")});
    ASSERT_EQ(result.status, 0) << result.err;
    const Svg svg = ParseSvg(ReadText(dir.File("s.svg")));
    ASSERT_EQ(svg.paths.size(), 3u); // grid, labels and crosses, glyphs
    const double cell = 25;
    const auto cellOf = [&](const Line& line) {
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (const Pt& p : line)
        {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        const int column = int(std::floor(minX / cell)), row = int(std::floor(minY / cell));
        const bool inside = minY >= 0 && maxX < (column + 1) * cell && maxY < (row + 1) * cell;
        return inside && column >= 0 && column < 16 && row < 16 ? row * 16 + column : -1;
    };

    // The grid: 17 lines each way over 16 cells.
    EXPECT_EQ(svg.paths[0].lines.size(), 34u);
    for (const Line& line : svg.paths[0].lines)
        EXPECT_TRUE((line.front().x == line.back().x && std::abs(line.back().y - line.front().y) == 16 * cell) ||
                    (line.front().y == line.back().y && std::abs(line.back().x - line.front().x) == 16 * cell));

    // Every cell has its label; a cross, two strokes about its middle,
    // marks the codes without a glyph; the glyphs are in their own cells,
    // centred across between their bounds: the 'A' (-9 to 9) on the middle.
    std::vector<int> labelled(256, 0), crosses(256, 0), glyphs(256, 0);
    for (const Line& line : svg.paths[1].lines)
    {
        const int code = cellOf(line);
        if (code < 0)
            continue; // the title, above the grid
        const bool cross = line.size() == 2 && line[0].x != line[1].x && line[0].y != line[1].y &&
                           std::abs((line[0].x + line[1].x) / 2 - (code % 16 + 0.5) * cell) < 1e-6;
        ++(cross ? crosses : labelled)[size_t(code)];
    }
    for (const Line& line : svg.paths[2].lines)
        ++glyphs[size_t(std::max(0, cellOf(line)))];
    for (int code = 0; code < 256; ++code)
    {
        const bool hasGlyph = code == 'A' || code == 'i' || code == 233;
        EXPECT_GE(labelled[size_t(code)], 2) << code; // two hex digits
        EXPECT_EQ(crosses[size_t(code)], hasGlyph || code == ' ' ? 0 : 2) << code;
        EXPECT_EQ(glyphs[size_t(code)], code == 233 ? 1 : hasGlyph ? 2 : 0) << code;
    }
    double minX = INFINITY, maxX = -INFINITY;
    for (const Line& line : svg.paths[2].lines)
        if (cellOf(line) == 'A')
            for (const Pt& p : line)
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    EXPECT_NEAR((minX + maxX) / 2, (('A' % 16) + 0.5) * cell, 1e-3);
}

TEST_F(Formats, SheetOfAllFontsIsAPagePerFontOrAFilePerFont)
{
    CTempDir dir;
    ASSERT_EQ(RunTool({"sheet", "--cache-dir", CacheDir(), "--font", "all", "-o", dir.File("all.pdf")}).status, 0);
    ASSERT_EQ(RunTool({"sheet", "--cache-dir", CacheDir(), "--font", "all", "-o", dir.File("all.svg")}).status, 0);
    ASSERT_EQ(RunTool({"sheet", "--cache-dir", CacheDir(), "--font", "2", "-o", dir.File("two.pdf")}).status, 0);
    // Font 1 has no glyph: fonts 0 and 2 only.
    EXPECT_EQ(ParsePdf(ReadText(dir.File("all.pdf"))).size(), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 4);
    EXPECT_TRUE(fs::exists(dir.File("all-0.svg")));
    EXPECT_TRUE(fs::exists(dir.File("all-2.svg")));
    const Svg second = ParseSvg(ReadText(dir.File("all-2.svg")));
    ExpectSameSegments(FromPage(ParsePdf(ReadText(dir.File("all.pdf")))[1].lines, second, 72.0 / 96),
                       second.All(), 1e-3);
    EXPECT_EQ(ParsePdf(ReadText(dir.File("two.pdf")))[0].lines.size(),
              ParsePdf(ReadText(dir.File("all.pdf")))[1].lines.size());

    const ChildResult empty = RunTool({"sheet", "--cache-dir", CacheDir(), "--font", "1", "-o", dir.File("one.svg")});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "lumarint-fonts: font 1 has no glyphs in the caches\n");
}

// The resolution a PNG's pHYs chunk gives, in pixels per metre, or 0.
unsigned PngPixelsPerMetre(const std::string& png)
{
    const size_t at = png.find("pHYs");
    if (at == std::string::npos || at + 8 > png.size())
        return 0;
    unsigned value = 0;
    for (size_t i = at + 4; i < at + 8; ++i)
        value = value << 8 | static_cast<unsigned char>(png[i]);
    return value;
}

TEST_F(Formats, PngIsDrawnAtThePixelsToTheInchAsked)
{
    CTempDir dir;
    const std::vector<std::string> text = {"text", "--cache-dir", CacheDir(), "AiA\ni", "--size", "5", "--unit", "mm"};
    std::vector<std::string> svgArgs = text;
    svgArgs.insert(svgArgs.end(), {"-o", dir.File("t.svg")});
    ASSERT_EQ(RunTool(svgArgs).status, 0);
    const Svg svg = ParseSvg(ReadText(dir.File("t.svg")));
    for (const double dpi : {96.0, 300.0, 1200.0})
    {
        SCOPED_TRACE(dpi);
        std::vector<std::string> args = text;
        args.insert(args.end(), {"-o", dir.File("t.png")});
        if (dpi != 96)
            args.insert(args.end(), {"--dpi", FormatNumber(dpi, 0)});
        const ChildResult result = RunTool(args);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string png = ReadText(dir.File("t.png"));
        EXPECT_EQ(PngPixelsPerMetre(png), unsigned(std::lround(dpi / 0.0254)));
        ExpectInkOnTheSegments(ReadPng(png), svg, dpi / 25.4);
    }
    // The program's picture at a device pixel ratio of two.
    CTempDir fonts;
    CStrokeFont sun;
    testfonts::AddGlyph(sun, 3, 'a', {{-5, 5}, {0, 0}, {20, 0}, kUp});
    ASSERT_TRUE(WriteCaches(sun, fonts.File("caches")));
    ASSERT_EQ(RunTool({"render", "--cache-dir", fonts.File("caches"), "--dpi", "192", "-o", dir.File("sun.png")}).status, 0);
    const std::string png = ReadText(dir.File("sun.png"));
    EXPECT_EQ(PngPixelsPerMetre(png), 7559u);
    const GreyImage picture = ReadPng(png);
    EXPECT_EQ(picture.width, 2000);
    EXPECT_EQ(picture.height, 2000);
    EXPECT_NE(std::count_if(picture.pixels.begin(), picture.pixels.end(), [](unsigned char p) { return p < 128; }), 0);
}

TEST_F(Formats, PdfOnPaperHasTheDrawingAtItsSizeOrFittedWithinTheMargins)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> options;
        double width, height, margin; // the page and its margin, points
        bool fit;
    };
    const double mm = 72 / 25.4;
    const Case cases[] = {
        {"A4 at its size", {"--page", "A4"}, 210 * mm, 297 * mm, 10 * mm, false},
        {"A3 fitted", {"--page", "a3", "--fit"}, 297 * mm, 420 * mm, 10 * mm, true},
        {"letter, margins of the unit", {"--page", "letter", "--margin", "5"}, 612, 792, 5 * mm, false},
        {"a page of its own, landscape, fitted", {"--page", "120x40", "--margin", "0", "--fit"}, 120 * mm, 40 * mm, 0,
         true},
    };
    CTempDir dir;
    const std::vector<std::string> text = {"text", "--cache-dir", CacheDir(), "AiA\ni", "--size", "20", "--unit", "mm"};
    std::vector<std::string> svgArgs = text;
    svgArgs.insert(svgArgs.end(), {"-o", dir.File("t.svg")});
    ASSERT_EQ(RunTool(svgArgs).status, 0);
    const Svg svg = ParseSvg(ReadText(dir.File("t.svg")));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = text;
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"-o", dir.File("t.pdf")});
        const ChildResult result = RunTool(args);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<PdfPage> pdf = ParsePdf(ReadText(dir.File("t.pdf")));
        ASSERT_EQ(pdf.size(), 1u);
        EXPECT_NEAR(pdf[0].width, c.width, 1e-3);
        EXPECT_NEAR(pdf[0].height, c.height, 1e-3);
        // The area's top left corner at the margins', at its size or
        // scaled to fill the room across or down.
        const double room = c.width - 2 * c.margin, roomDown = c.height - 2 * c.margin;
        const double scale = c.fit ? std::min(room / (svg.boxWidth * mm), roomDown / (svg.boxHeight * mm)) : 1;
        if (c.fit)
        {
            EXPECT_TRUE(std::abs(svg.boxWidth * mm * scale - room) < 1e-3 ||
                        std::abs(svg.boxHeight * mm * scale - roomDown) < 1e-3);
        }
        Lines back;
        for (const Line& line : pdf[0].lines)
        {
            back.emplace_back();
            for (const Pt& p : line)
            {
                EXPECT_GE(p.x, c.margin);
                EXPECT_LE(p.x, c.width - c.margin);
                EXPECT_GE(p.y, c.margin);
                EXPECT_LE(p.y, c.height - c.margin);
                back.back().push_back({(p.x - c.margin) / (mm * scale), (c.height - c.margin - p.y) / (mm * scale)});
            }
        }
        ExpectSameSegments(back, svg.All(), 0.001 + 0.001 / scale);
        EXPECT_NEAR(pdf[0].lineWidths.at(0), 20.0 / 16 * mm * scale, 1e-3);
    }
    const ChildResult large = RunTool({"text", "--cache-dir", CacheDir(), "A", "--size", "300", "--unit", "mm",
                                       "--page", "A4", "-o", dir.File("large.pdf")});
    EXPECT_EQ(large.status, 1);
    EXPECT_EQ(large.err, "lumarint-fonts: cannot write '" + dir.File("large.pdf") +
                             "': the drawing is 797.244 x 971.188 points, larger than the page's 538.583 x 785.197 "
                             "points within its margins ('--fit' makes it fit)\n");
    EXPECT_FALSE(fs::exists(dir.File("large.pdf")));
}

TEST_F(Formats, ADotOfTheGlyphDataIsDrawnInEveryFormat)
{
    // A '.' of one point, on the baseline, and an 'l' to draw beside it.
    CStrokeFont font;
    testfonts::AddGlyph(font, 0, '.', {{-4, 4}, {0, 9}, kUp});
    testfonts::AddGlyph(font, 0, 'l', {{-4, 4}, {0, -12}, {0, 9}, kUp});
    CTempDir dir;
    ASSERT_TRUE(WriteCaches(font, dir.File("caches")));
    std::map<std::string, std::string> out;
    for (const char* ext : {"svg", "pdf", "png", "hpgl", "gcode"})
    {
        ASSERT_EQ(RunTool({"text", "l.", "--cache-dir", dir.File("caches"), "--size", "22", "--origin",
                           ext == std::string("png") ? "ink" : "text", "-o", dir.File(std::string("dot.") + ext)})
                      .status,
                  0);
        out[ext] = ReadText(dir.File(std::string("dot.") + ext));
    }
    // The dot is 11 px along from the origin, on the baseline there: the
    // 'l' takes 8 24ths of 22 px, the '.' has 4 of them before it, and
    // glyph y 9 is the baseline.
    EXPECT_NE(out["svg"].find("\nM 11 0 Z\""), std::string::npos) << out["svg"];
    EXPECT_NE(out["hpgl"].find("\nPU116,0;PD;\n"), std::string::npos) << out["hpgl"];
    const gcode::Run machine = gcode::RunProgram(out["gcode"], gcode::Pen::ZAxis);
    EXPECT_EQ(gcode::Faults(machine), "");
    EXPECT_EQ(std::count(machine.strokes.begin(), machine.strokes.end(), Line{{2.91, 0}}), 1);
    // The readers draw it round, the pen's width across: 22 / 16 px.
    const Svg svg = ParseSvg(out["svg"]);
    const auto darkAt = [](const GreyImage& image, double x, double y) {
        return image.width > 0 && image.At(int(x), int(y)) < 128;
    };
    const auto pixel = [&](double x, double y) { return std::pair<double, double>{(x - svg.left) * 4, (y - svg.top) * 4}; };
    ASSERT_EQ(RunChild("rsvg-convert", {"-z", "4", "--background-color=white", dir.File("dot.svg"), "-o", dir.File("rsvg.png")}).status, 0);
    const GreyImage rsvg = ReadPng(ReadText(dir.File("rsvg.png")));
    ASSERT_EQ(RunChild("pdftoppm", {"-r", "384", "-gray", "-png", "-singlefile", dir.File("dot.pdf"), dir.File("poppler")}).status, 0);
    const GreyImage poppler = ReadPng(ReadText(dir.File("poppler.png")));
    const GreyImage ours = ReadPng(out["png"]);
    for (const GreyImage* image : {&rsvg, &poppler})
    {
        const auto [x, y] = pixel(11, 0);
        EXPECT_TRUE(darkAt(*image, x, y));
        EXPECT_TRUE(darkAt(*image, x + 2, y));   // within the dot's radius of 2.75 pixels
        EXPECT_FALSE(darkAt(*image, x + 4, y));  // beyond it
    }
    // The PNG is of the same area, a pixel a px.
    EXPECT_LT(ours.At(int(11 - svg.left), int(0 - svg.top)), 128);
}

// A collection whose font 3, the sunburst's, has one glyph for 'a' with a
// point far out.
CStrokeFont FarFont(double far)
{
    CStrokeFont font;
    testfonts::AddGlyph(font, 3, 'a', {{-5, 5}, {0, 0}, {far, 0}, kUp});
    return font;
}

TEST_F(Formats, DrawingsLargerThanAFormatHoldsAreRefusedSayingWhy)
{
    CTempDir dir;
    ASSERT_TRUE(WriteCaches(FarFont(1e6), dir.File("far")));
    struct Case
    {
        const char* what;
        std::vector<std::string> args;
        std::string message; // after "cannot write 'OUT': "
    };
    const Case cases[] = {
        {"the sunburst to PDF", {"render", "--cache-dir", dir.File("far"), "-o", dir.File("far.pdf")},
         "the drawing is 1333431 x 1333431 points, larger than the 14400 x 14400 points (200 x 200 inches) a PDF "
         "page can hold"},
        {"a text to PDF",
         {"text", "--cache-dir", CacheDir(), "A", "--size", "6000", "--unit", "mm", "-o", dir.File("big.pdf")},
         "the drawing is 15944.882 x 19423.765 points, larger than the 14400 x 14400 points (200 x 200 inches) a "
         "PDF page can hold"},
        {"a text to PNG",
         {"text", "--cache-dir", CacheDir(), "AAAA", "--size", "100", "--unit", "in", "-o", dir.File("big.png")},
         "the picture would be 30600 x 10964 pixels; a PNG of this tool has at most 100 million pixels, 1 million a "
         "side"},
        {"a text to HP-GL",
         {"text", "--cache-dir", CacheDir(), "A", "--size", "1000000", "--unit", "in", "-o", dir.File("big.hpgl")},
         "the drawing is 23812500 x 29007954.545 mm, larger than HP-GL's plotter units reach (26843 m)"},
        // G-code has a limit as HP-GL has: eight digits, as small machines
        // read them, at a micrometre.
        {"the sunburst to G-code", {"render", "--cache-dir", dir.File("far"), "-o", dir.File("far.gcode")},
         "the drawing is 352803.619 x 352803.619 mm, larger than G-code's coordinates reach (99999.999 mm)"},
        {"a text to G-code, from its origin",
         {"text", "--cache-dir", CacheDir(), "A\n\n\n\n\n\n\n\n\n\n\n\n\nA", "--size", "1000", "--unit", "mm",
          "--line-height", "100", "--origin", "text", "-o", dir.File("far.nc")},
         "the drawing reaches 1300093.75 mm from the origin, further than G-code's coordinates reach (99999.999 mm)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ChildResult result = RunTool(c.args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "lumarint-fonts: cannot write '" + c.args.back() + "': " + c.message + "\n");
        EXPECT_FALSE(fs::exists(c.args.back()));
    }
    // What SVG holds it draws.
    EXPECT_EQ(RunTool({"render", "--cache-dir", dir.File("far"), "-o", dir.File("far.svg")}).status, 0);
}

TEST_F(Formats, ADrawingTooLargeIsRefusedBeforeItsStrokesAreHeld)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' shadow memory takes more address space than any limit leaves";
#else
    // Four million characters on one line, far wider than HP-GL reaches:
    // the layout alone tells, and the refusal needs no more memory than
    // the text. Holding the strokes first would take some 900 MB.
    const std::string text(4000000, 'A');
    for (const char* format : {"hpgl", "gcode"})
    {
        SCOPED_TRACE(format);
        const ChildResult result =
            RunChild("prlimit", {"--as=536870912", LUMARINT_FONTS_TOOL, "text", "-", "--cache-dir", CacheDir(),
                                 "--size", "1000", "--unit", "in", "-o", "-", "--format", format},
                     {}, text);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, format == std::string("hpgl")
                                  ? "lumarint-fonts: cannot write standard output: the drawing is 76200004762.5 x "
                                    "29007.955 mm, larger than HP-GL's plotter units reach (26843 m)\n"
                                  : "lumarint-fonts: cannot write standard output: the drawing is 76200004762.5 x "
                                    "29007.955 mm, larger than G-code's coordinates reach (99999.999 mm)\n");
        EXPECT_EQ(result.out, "");
    }
#endif
}

TEST_F(Formats, RenderDrawsTheSunburstInEveryFormatAndNeedsItsFont)
{
    CTempDir dir;
    ASSERT_TRUE(WriteCaches(FarFont(20), dir.File("fonts")));
    for (const char* ext : {"svg", "hpgl", "gcode", "pdf"})
        ASSERT_EQ(RunTool({"render", "--cache-dir", dir.File("fonts"), "-o", dir.File(std::string("sun.") + ext)}).status, 0);
    // The SVG asked for most is written straight from the paint; with the
    // figures asked for too it comes from the strokes, the same bytes.
    ASSERT_EQ(RunTool({"render", "--cache-dir", dir.File("fonts"), "-o", dir.File("figures.svg"), "--verbose"}).status, 0);
    EXPECT_EQ(ReadText(dir.File("figures.svg")), ReadText(dir.File("sun.svg")));
    // The PNG, drawn by the rasteriser, has the same figures as the lines.
    const ChildResult png = RunTool({"render", "--cache-dir", dir.File("fonts"), "-o", dir.File("sun.png"), "--verbose"});
    EXPECT_EQ(png.status, 0);
    EXPECT_EQ(png.err.rfind("'" + dir.File("sun.png") + "': 16 strokes, pen-down length ", 0), 0u) << png.err;
    const Svg svg = ParseSvg(ReadText(dir.File("sun.svg")));
    // One line for the 'a' of each of the 16 spokes.
    EXPECT_EQ(Segments(svg.All()).size(), 16u);
    const double px = 25.4 / 96;
    ExpectSameSegments(FromPage(ParseHpgl(ReadText(dir.File("sun.hpgl"))), svg, 40 * px), svg.All(), 0.5 / (40 * px));
    const gcode::Run machine = gcode::RunProgram(ReadText(dir.File("sun.gcode")), gcode::Pen::ZAxis);
    EXPECT_EQ(gcode::Faults(machine), "");
    ExpectSameSegments(FromPage(machine.strokes, svg, px), svg.All(), 0.001 / px + 1e-6);
    // The program's picture prints at one point a unit.
    const std::vector<PdfPage> pdf = ParsePdf(ReadText(dir.File("sun.pdf")));
    ASSERT_EQ(pdf.size(), 1u);
    EXPECT_EQ(pdf[0].width, svg.boxWidth);
    ExpectSameSegments(FromPage(pdf[0].lines, svg, 1), svg.All(), 1e-9);

    // Without glyphs in font 3 there is no sunburst to draw.
    CStrokeFont other;
    testfonts::AddGlyph(other, 0, 'a', {{-5, 5}, {0, 0}, {5, 0}, kUp});
    ASSERT_TRUE(WriteCaches(other, dir.File("other")));
    const ChildResult result = RunTool({"render", "--cache-dir", dir.File("other"), "-o", dir.File("blank.svg")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "lumarint-fonts: font 3, which the sunburst is drawn in, has no glyphs in the caches\n");
    EXPECT_FALSE(fs::exists(dir.File("blank.svg")));
}

} // namespace
