// The default set converted by the build into fonts/, and its install.
#include "ChildProcess.h"
#include "support/TempDir.h"

#include "font/StrokeFont.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const std::string kBundled = LUMARINT_BUNDLED_FONTS;
// The order matters: a name's index here is its font number, so timesr, at index 3, is the font 3
// of the next test.
const char* const kDefaultSet[] = {"rowmans", "rowmand", "rowmant", "timesr", "timesi", "timesrb",
                                   "scripts", "scriptc", "gothiceng", "gothicger", "greek", "cyrillic"};

TEST(BundledFonts, AreTheDefaultSetConvertedInItsOrder)
{
    CTempDir out;
    std::vector<std::string> args = {"convert"};
    for (const char* name : kDefaultSet)
        args.push_back(std::string(LUMARINT_HERSHEY_DIR) + "/" + name + ".jhf");
    args.insert(args.end(), {"--compose", "-o", out.Path().string()});
    ASSERT_EQ(RunTool(args).status, 0);
    for (const char* file : {"HersheyStrokes.csv", "TranslationChart.CSV"})
    {
        SCOPED_TRACE(file);
        const std::string bundled = ReadText(kBundled + "/" + file);
        // A missing file reads as empty, so without this check two missing files would compare as
        // equal.
        EXPECT_FALSE(bundled.empty());
        EXPECT_EQ(bundled, ReadText(out.File(file)));
    }
}

TEST(BundledFonts, FontThreeIsTimesRoman)
{
    // timesr's record 33 is 'A': its bounds and first point, converted.
    const std::string timesr = ReadText(std::string(LUMARINT_HERSHEY_DIR) + "/timesr.jhf");
    // After the loop, line is the offset where record 33 starts, counting from 0. The records
    // begin at the space, code 32, and 'A' is 65, so 65 - 32 = 33.
    size_t line = 0;
    for (int n = 0; n < 33; ++n)
        line = timesr.find('\n', line) + 1;
    const std::string record = timesr.substr(line, timesr.find('\n', line) - line);

    CStrokeFont font;
    FILE* strokes = std::fopen((kBundled + "/HersheyStrokes.csv").c_str(), "rb");
    FILE* chart = std::fopen((kBundled + "/TranslationChart.CSV").c_str(), "rb");
    ASSERT_TRUE(strokes && chart);
    font.ReadStrokeCsv(strokes);
    font.ReadTranslationCsv(chart);
    std::fclose(strokes);
    std::fclose(chart);

    const CStrokeGlyph* glyph = font.GetGlyph(font.GetGlyphIndex('A', 3));
    ASSERT_NE(glyph, nullptr);
    ASSERT_GE(glyph->m_nPoints, 3);
    // A coordinate is stored as a letter's distance from 'R': 'M' gives -5 and 'W' gives 5.
    // Columns 8 and 9 hold the bounds, and the points follow in pairs from column 10.
    EXPECT_EQ(glyph->m_pPoints[0].x, record[8] - 'R');
    EXPECT_EQ(glyph->m_pPoints[0].y, record[9] - 'R');
    EXPECT_EQ(glyph->m_pPoints[1].x, record[10] - 'R');
    EXPECT_EQ(glyph->m_pPoints[1].y, record[11] - 'R');
    // Columns 5 to 7 hold the record's count, and the converted glyph has one point more than
    // that.
    EXPECT_EQ(glyph->m_nPoints, std::stoi(record.substr(5, 3)) + 1);
}

TEST(BundledFonts, InstallWithTheAcknowledgementNotice)
{
    // The install goes to a fresh prefix, so the files found there can only come from this run.
    CTempDir prefix;
    // The tool and its fonts are the component "fonts" of the install.
    const ChildResult result = RunChild(
        LUMARINT_CMAKE, {"--install", LUMARINT_BINARY_DIR, "--prefix", prefix.Path().string(), "--component", "fonts"});
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    const fs::path installed = prefix.Path() / "share/lumarint/fonts";
    for (const char* file : {"HersheyStrokes.csv", "TranslationChart.CSV", "HersheyNotice.txt"})
        EXPECT_EQ(ReadText((installed / file).string()), ReadText(kBundled + "/" + file)) << file;
    const std::string notice = ReadText((installed / "HersheyNotice.txt").string());
    // The text searched for spans a line break and its tabs, so a notice that was wrapped anew
    // would fail here.
    EXPECT_NE(notice.find("The Hershey Fonts were originally created by Dr.\n \t\t\tA. V. Hershey"), std::string::npos);
    EXPECT_NE(notice.find("James Hurt"), std::string::npos);
    EXPECT_TRUE(fs::exists(prefix.Path() / "bin/lumarint-fonts"));
}

} // namespace
