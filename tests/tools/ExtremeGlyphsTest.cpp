// Glyphs of extreme coordinates, as a stroke file can give them through
// import: a point of 1e-300 beside one of 10, strokes whose ends all lie
// within 1e-300 or 1e-20 of each other, a point of 1e300. Every command draws them
// in every format, or refuses a drawing too large for its format in one
// line (every format but SVG has a limit); no conversion from double to integer goes out of range (which the
// sanitizers' build stops on) and nothing grows without bound.
#include "ChildProcess.h"
#include "ToolOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace tooloutput;

// The stroke file: glyph 0 a stroke from x = 1e-300 to 10; glyphs 1 and
// 3 two strokes there and back between 0 and 1e-300 or 1e-20, their left
// bound 0, so that first on a line the drawing's ends lie that far apart
// (1e-20 survives the layout's arithmetic, 1e-300 does not) and the pen's
// start a pen width away; glyph 2 out to 1e300.
const char* const kStrokes = "8,0,5,1e-300,0,10,0,-64,-64\n"
                             "14,0,5,0,0,1e-300,0,-64,-64,1e-300,0,0,0,-64,-64\n"
                             "8,-5,5,0,0,1e300,0,-64,-64\n"
                             "14,0,5,0,0,1e-20,0,-64,-64,1e-20,0,0,0,-64,-64\n";

// The chart: 'a' to 'd' (97 to 100) are the four glyphs in font 0 and in
// font 3, the sunburst's.
std::string Chart()
{
    std::string chart = "code,character,font0,font1,font2,font3,font4,font5,font6,font7,font8,font9,font10,font11\n";
    for (int code = 0; code < 256; ++code)
    {
        const int glyph = code >= 'a' && code <= 'd' ? code - 'a' : -1;
        chart += std::to_string(code) + ",";
        if (code > 32 && code < 127 && code != ',')
            chart += char(code);
        for (int font = 0; font < 12; ++font)
            chart += "," + std::to_string(font == 0 || font == 3 ? glyph : -1);
        chart += "\n";
    }
    return chart;
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ExtremeGlyphs, EveryCommandDrawsThemOrSaysTheDrawingIsTooLarge)
{
    CTempDir dir;
    Write(dir.File("strokes.csv"), kStrokes);
    Write(dir.File("chart.csv"), Chart());
    const std::string caches = dir.File("caches");
    const ChildResult imported = RunTool({"import", dir.File("strokes.csv"), dir.File("chart.csv"), "--cache-dir", caches});
    ASSERT_EQ(imported.status, 0) << imported.err;

    struct Case
    {
        std::vector<std::string> command;
        bool huge; // reaches 1e300: too large for PDF, PNG, HP-GL and G-code (the sunburst is in whole pixels)
    };
    const Case cases[] = {
        {{"text", "b"}, false},
        {{"text", "d"}, false},
        {{"text", "d", "--angle", "30"}, false},
        {{"text", "ba", "--optimize"}, false},
        {{"text", "ab"}, false},
        {{"text", "b", "--unit", "mm", "--size", "0.025"}, false},
        {{"text", "abc"}, true},
        {{"sheet"}, true},
        {{"render"}, false},
    };
    for (const Case& c : cases)
        for (const char* format : {"svg", "pdf", "png", "hpgl", "gcode"})
        {
            std::vector<std::string> args = c.command;
            args.insert(args.end(), {"--cache-dir", caches, "-o", dir.File(std::string("out.") + format)});
            std::string line;
            for (const std::string& arg : args)
                line += " " + arg;
            SCOPED_TRACE(line);
            const ChildResult result = RunTool(args);
            EXPECT_EQ(result.err.find("runtime error"), std::string::npos) << result.err;
            EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
            const std::string name(format);
            if (c.huge && name != "svg")
            {
                EXPECT_EQ(result.status, 1);
                EXPECT_TRUE(IsOneLine(result.err)) << result.err;
            }
            else
                EXPECT_EQ(result.status, 0) << result.err;
        }
}

} // namespace
