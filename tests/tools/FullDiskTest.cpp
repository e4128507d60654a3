// Outputs and caches written onto a file system with 8 KB free: every
// command fails with one line, keeps the old file and leaves no temporary
// file, whatever the format.
#include "ChildProcess.h"
#include "SmallFileSystem.h"
#include "ToolData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const std::string kBundled = LUMARINT_BUNDLED_FONTS;

// Caches of the bundled fonts, made once.
class FullDisk : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new CTempDir;
        const ChildResult imported = RunTool({"import", kBundled + "/HersheyStrokes.csv",
                                              kBundled + "/TranslationChart.CSV", "--cache-dir", Caches()});
        ASSERT_EQ(imported.status, 0) << imported.err;
    }
    static void TearDownTestSuite() { delete s_dir; }
    static std::string Caches() { return s_dir->File("caches"); }

    // Runs the script with 8 KB free on $SMALL, and $TOOL, $CACHES and
    // $REPORT (a folder outside it, for what the script keeps) set; the
    // tool's status goes to $REPORT/status, the entries left to
    // $REPORT/entries. False when no small file system can be made here.
    static bool Run(const CTempDir& dir, const std::string& setUp, const std::string& command, ChildResult& result)
    {
        std::filesystem::create_directories(dir.File("small"));
        std::filesystem::create_directories(dir.File("report"));
        const std::string script = "set -e\n" + setUp + FillAllBut(8192) +
                                   "df -B1 --output=avail \"$SMALL\" | tail -1 > \"$REPORT/free\"\n"
                                   "set +e\n" +
                                   command +
                                   "\necho $? > \"$REPORT/status\"\n"
                                   "(cd \"$SMALL\" && find . -mindepth 1 | sort) > \"$REPORT/entries\"\n"
                                   "cp -r \"$SMALL/.\" \"$REPORT/left\"\n";
        const SmallFileSystemRun run =
            RunOnSmallFileSystem(dir.File("small"), 256, script,
                                 {"TOOL=" + std::string(LUMARINT_FONTS_TOOL), "CACHES=" + Caches(),
                                  "REPORT=" + dir.File("report")});
        if (!run.mounted)
        {
            std::cout << "no small file system here:\n" << run.whyNot;
            return false;
        }
        result = run.result;
        const std::string status = ReadText(dir.File("report/status"));
        result.status = status.empty() ? -1 : std::stoi(status);
        EXPECT_EQ(std::stol(ReadText(dir.File("report/free"))), 8192) << "the fill left the wrong room";
        return true;
    }

    static CTempDir* s_dir;
};

CTempDir* FullDisk::s_dir = nullptr;

TEST_F(FullDisk, RenderFailsAndKeepsTheOldPictureInEveryFormat)
{
    for (const std::string format : {"svg", "png", "pdf", "hpgl", "gcode"})
    {
        SCOPED_TRACE(format);
        CTempDir dir;
        ChildResult result;
        const std::string out = "\"$SMALL/OUT." + format + "\"";
        if (!Run(dir, "printf 'old picture' > " + out + "\n", "\"$TOOL\" render --cache-dir \"$CACHES\" -o " + out,
                 result))
            GTEST_SKIP() << "mounting a tmpfs needs root or user namespaces";
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(IsOneLine(result.err)) << result.err;
        EXPECT_EQ(result.err.rfind("lumarint-fonts: cannot write", 0), 0u) << result.err;
        const std::string left = ReadText(dir.File("report/left/OUT." + format));
        EXPECT_TRUE(left == "old picture") << left.size() << " bytes: " << left.substr(0, 40);
        EXPECT_EQ(ReadText(dir.File("report/entries")), "./OUT." + format + "\n./fill\n");
    }
}

TEST_F(FullDisk, ImportFailsAndKeepsTheOldCaches)
{
    // The bundled glyph cache is far larger than the room left; the small
    // one fits, and then the translation cache (12 KB) does not.
    const std::pair<std::string, std::string> sources[] = {
        {kBundled + "/HersheyStrokes.csv", kBundled + "/TranslationChart.CSV"},
        {ToolData("strokes.csv"), ToolData("chart.csv")},
    };
    for (const auto& [strokes, chart] : sources)
    {
        SCOPED_TRACE(strokes);
        CTempDir dir;
        ChildResult result;
        const std::string setUp = "mkdir \"$SMALL/caches\"\n"
                                  "printf 'old glyphs' > \"$SMALL/caches/Hershey.smf\"\n"
                                  "printf 'old table' > \"$SMALL/caches/Hershey.xtb\"\n";
        if (!Run(dir, setUp, "\"$TOOL\" import '" + strokes + "' '" + chart + "' --cache-dir \"$SMALL/caches\"",
                 result))
            GTEST_SKIP() << "mounting a tmpfs needs root or user namespaces";
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(IsOneLine(result.err)) << result.err;
        EXPECT_EQ(result.err.rfind("lumarint-fonts: cannot write", 0), 0u) << result.err;
        EXPECT_EQ(ReadText(dir.File("report/left/caches/Hershey.smf")), "old glyphs");
        EXPECT_EQ(ReadText(dir.File("report/left/caches/Hershey.xtb")), "old table");
        EXPECT_EQ(ReadText(dir.File("report/entries")),
                  "./caches\n./caches/Hershey.lock\n./caches/Hershey.smf\n./caches/Hershey.xtb\n./fill\n");
    }
}

} // namespace
