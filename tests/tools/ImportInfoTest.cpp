// import and info: the CSV sources into the caches, and what the caches
// hold, against what the program itself does.
#include "ChildProcess.h"
#include "ToolData.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include "font/StrokeFont.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Both paths go to the tool as they stand and come back in its error messages, so the expected
// texts below are built from these same strings.
const std::string kStrokes = ToolData("strokes.csv");
const std::string kChart = ToolData("chart.csv");

// What info prints for caches made from strokes.csv and chart.csv: four
// glyphs; code 65 of font 11 names glyph 9, which is not there.
std::string ExpectedInfo(const CachePaths& paths)
{
    // Callers compare this with the whole output, so the order of the lines and the plural in "1
    // codes" matter. The counts belong to strokes.csv and chart.csv: a change to either source may
    // need new numbers here.
    return "glyph cache: " + paths.glyphCache + "\n" + "translation cache: " + paths.translationCache + "\n" +
           "glyphs: 4\n"
           "font 0: 2 codes\nfont 1: 2 codes\nfont 2: 2 codes\nfont 3: 2 codes\n"
           "font 4: 1 codes\nfont 5: 1 codes\nfont 6: 1 codes\nfont 7: 1 codes\n"
           "font 8: 1 codes\nfont 9: 1 codes\nfont 10: 1 codes\nfont 11: 1 codes\n";
}

// The entries of a folder, for checking that nothing was left behind; the
// lock file that writers of the caches make stays there.
std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "Hershey.lock")
            names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted to make two listings
    // comparable with ==.
    std::sort(names.begin(), names.end());
    return names;
}

// Makes the caches twice from the same sources, once by running the tool and once by constructing
// CStrokeFont in this process, then compares the files byte for byte.
TEST(Import, WritesTheCachesTheProgramWritesFromTheSameSources)
{
    // Two folders keep the runs apart: the program must find no caches in its own, or it would
    // load those instead of asking for the sources.
    CTempDir tool, program;
    const ChildResult result = RunTool({"import", kStrokes, kChart, "--cache-dir", tool.File("caches")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const CachePaths toolPaths = CachePaths::InFolder(tool.File("caches"));
    EXPECT_EQ(result.out, "wrote " + toolPaths.glyphCache + " (4 glyphs)\nwrote " + toolPaths.translationCache + "\n");

    // The program's first start: both caches missing, the two sources
    // chosen in the dialogs.
    CScriptedPrompts prompts;
    // The answers must be in place before the font is constructed, stroke file first and chart
    // second, because the constructor is what asks for them.
    prompts.answers = {kStrokes, kChart};
    const CachePaths programPaths = CachePaths::InFolder(program.Path().string());
    CStrokeFont font(0, prompts, programPaths);
    // Together with the status check above, this stops the test before two failed runs could be
    // compared with each other.
    ASSERT_EQ(font.m_nGlyphs, 4u);

    EXPECT_EQ(ReadBytes(toolPaths.glyphCache), ReadBytes(programPaths.glyphCache));
    EXPECT_EQ(ReadBytes(toolPaths.translationCache), ReadBytes(programPaths.translationCache));
    EXPECT_EQ(Entries(tool.File("caches")), (std::vector<std::string>{"Hershey.smf", "Hershey.xtb"}));
    // Entries() leaves the lock file out, so its presence needs a check of its own.
    EXPECT_TRUE(fs::is_regular_file(tool.File("caches/Hershey.lock")));
}

TEST(Import, WithoutCacheDirWritesTheProgramsOwnCaches)
{
    CTempDir home;
    const ChildResult result = RunTool({"import", kStrokes, kChart}, {"XDG_DATA_HOME=" + home.Path().string()});
    ASSERT_EQ(result.status, 0) << result.err;
    // For the four glyphs of strokes.csv this is 4 + 16 + 16 * 12 = 212 bytes, so the sum changes
    // with that source.
    EXPECT_EQ(ReadBytes(home.File("HersheyFonts/Hershey.smf")).size(), 4u + 4 * 4 + 16 * (3 + 3 + 4 + 2));
    // 12 fonts * 256 codes * 4 bytes an entry = 12288, however few codes have a glyph.
    EXPECT_EQ(ReadBytes(home.File("HersheyFonts/Hershey.xtb")).size(), 12288u);

    // The caches still lie in HersheyFonts directly under HOME at this point, so a failure here
    // shows that info does not pick them up from there.
    const ChildResult info = RunTool({"info"}, {"XDG_DATA_HOME=", "HOME=" + home.Path().string()});
    EXPECT_EQ(info.status, 1) << "info must look in ~/.local/share when XDG_DATA_HOME is unset";
    // The rename needs its parent folder to exist. The same command is then run again, so only the
    // place of the caches differs between failure and success.
    fs::create_directories(home.Path() / ".local/share");
    fs::rename(home.File("HersheyFonts"), home.Path() / ".local/share/HersheyFonts");
    const ChildResult moved = RunTool({"info"}, {"XDG_DATA_HOME=", "HOME=" + home.Path().string()});
    EXPECT_EQ(moved.status, 0) << moved.err;
    EXPECT_EQ(moved.out, ExpectedInfo(CachePaths::InFolder(home.File(".local/share/HersheyFonts"))));
}

TEST(Import, FailuresReplaceNoExistingCache)
{
    // The empty chart lives outside the cache folder, so it does not show up in the listings
    // compared below.
    CTempDir sources;
    const std::string empty = sources.File("empty.csv");
    WriteText(empty, "");
    struct Case
    {
        // This text is more than a label: the loop compares it to decide which case gets a folder
        // in place of the translation cache, so the two wordings must stay equal.
        const char* what;
        std::string strokes;
        std::string chart;
        std::string message; // after "lumarint-fonts: "; DIR stands for the cache folder
    };
    const Case cases[] = {
        {"missing stroke file", "/nonexistent/s.csv", kChart,
         "cannot open stroke file '/nonexistent/s.csv': No such file or directory"},
        {"missing chart", kStrokes, "/nonexistent/c.csv",
         "cannot open translation chart '/nonexistent/c.csv': No such file or directory"},
        {"stroke file is a folder", "/", kChart, "cannot read stroke file '/': Is a directory"},
        {"translation cache is a folder", kStrokes, kChart,
         "cannot replace 'DIR/Hershey.xtb': Is a directory"},
        {"sources swapped", kChart, kStrokes,
         "'" + kChart + "' gives no glyph: a stroke file holds one glyph a line, the count of its numbers first, "
                        "as HersheyStrokes.csv does"},
        {"chart of no glyph numbers", kStrokes, empty,
         "'" + empty + "' gives no glyph number for any code: a translation chart holds a header line, then a "
                       "row for each code with the glyph numbers of fonts 0 to 11, as TranslationChart.CSV does"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTempDir dir;
        const CachePaths paths = CachePaths::InFolder(dir.Path().string());
        WriteText(paths.glyphCache, "old glyphs");
        if (std::string(c.what) == "translation cache is a folder")
            fs::create_directory(paths.translationCache);
        else
            WriteText(paths.translationCache, "old table");
        // Taken after the old caches are set up and before the tool runs, so any extra or lost
        // name comes from the tool.
        const std::vector<std::string> before = Entries(dir.Path());

        const ChildResult result = RunTool({"import", c.strokes, c.chart, "--cache-dir", dir.Path().string()});
        EXPECT_EQ(result.status, 1);
        std::string message = c.message;
        // Only some messages name the cache folder; the others are left as they are.
        if (const size_t at = message.find("DIR"); at != std::string::npos)
            message.replace(at, 3, dir.Path().string());
        EXPECT_EQ(result.err, "lumarint-fonts: " + message + "\n");
        EXPECT_EQ(result.out, "");
        const std::vector<unsigned char> oldGlyphs = {'o', 'l', 'd', ' ', 'g', 'l', 'y', 'p', 'h', 's'};
        // This matters most when the translation cache is a folder: both sources are good there,
        // yet the glyph cache must stay old because its partner cannot be replaced.
        EXPECT_EQ(ReadBytes(paths.glyphCache), oldGlyphs);
        EXPECT_EQ(Entries(dir.Path()), before) << "a temporary file was left";
    }
}

TEST(Import, ACacheFolderThatCannotBeMadeFailsWithOneLine)
{
    CTempDir dir;
    // A regular file as the parent makes creating the folder fail for every user, root included,
    // which permission bits would not.
    WriteText(dir.File("file"), "");
    const ChildResult result = RunTool({"import", kStrokes, kChart, "--cache-dir", dir.File("file/caches")});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(IsOneLine(result.err)) << result.err;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the reason after the path is left open.
    EXPECT_EQ(result.err.rfind("lumarint-fonts: cannot create folder '" + dir.File("file/caches") + "'", 0), 0u)
        << result.err;
}

TEST(Info, PrintsTheGlyphCountAndTheCodesOfEachFont)
{
    CTempDir dir;
    ASSERT_EQ(RunTool({"import", kStrokes, kChart, "--cache-dir", dir.Path().string()}).status, 0);
    // Gives the option in its "=" form, where the other tests pass the folder as a separate
    // argument.
    const ChildResult result = RunTool({"info", "--cache-dir=" + dir.Path().string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, ExpectedInfo(CachePaths::InFolder(dir.Path().string())));
}

TEST(Info, MissingOrDamagedCachesFailWithOneLine)
{
    struct Case
    {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and get
        // the paths as their argument.
        void (*spoil)(const CachePaths& paths);
        // Each message must contain DIR, since the loop replaces it without checking and
        // std::string::replace throws when the position is npos.
        std::string message; // DIR stands for the cache folder
    };
    const Case cases[] = {
        {"no glyph cache", [](const CachePaths& p) { fs::remove(p.glyphCache); },
         "cannot open glyph cache 'DIR/Hershey.smf': No such file or directory"},
        {"no translation cache", [](const CachePaths& p) { fs::remove(p.translationCache); },
         "cannot open translation cache 'DIR/Hershey.xtb': No such file or directory"},
        {"glyph cache cut short",
         [](const CachePaths& p) {
             std::vector<unsigned char> bytes = ReadBytes(p.glyphCache);
             // Takes the cache from 212 to 204 bytes, so the file still opens and its beginning is
             // intact, but its end is missing.
             bytes.resize(bytes.size() - 8);
             WriteBytes(p.glyphCache, bytes);
         },
         "glyph cache 'DIR/Hershey.smf' is damaged"},
        {"empty glyph cache", [](const CachePaths& p) { WriteText(p.glyphCache, ""); },
         "glyph cache 'DIR/Hershey.smf' is damaged"},
        {"glyph cache is a folder",
         [](const CachePaths& p) {
             // The file has to go first, because a directory cannot be created over an existing
             // file.
             fs::remove(p.glyphCache);
             fs::create_directory(p.glyphCache);
         },
         "cannot read glyph cache 'DIR/Hershey.smf': Is a directory"},
        {"translation cache is a folder",
         [](const CachePaths& p) {
             fs::remove(p.translationCache);
             fs::create_directory(p.translationCache);
         },
         "cannot read translation cache 'DIR/Hershey.xtb': Is a directory"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTempDir dir;
        ASSERT_EQ(RunTool({"import", kStrokes, kChart, "--cache-dir", dir.Path().string()}).status, 0);
        // Each case damages caches that a successful import has just made, so the one spoiled file
        // is the only cause of the failure.
        c.spoil(CachePaths::InFolder(dir.Path().string()));
        const ChildResult result = RunTool({"info", "--cache-dir", dir.Path().string()});
        EXPECT_EQ(result.status, 1);
        std::string message = c.message;
        message.replace(message.find("DIR"), 3, dir.Path().string());
        EXPECT_EQ(result.err, "lumarint-fonts: " + message + "\n");
        EXPECT_EQ(result.out, "");
    }
}

TEST(Info, AShortTranslationCacheIsReadAsTheProgramReadsIt)
{
    // The program fills the entries a short table holds and leaves the
    // rest without a glyph: only font 0's code 65 (at byte 260) survives.
    CTempDir dir;
    ASSERT_EQ(RunTool({"import", kStrokes, kChart, "--cache-dir", dir.Path().string()}).status, 0);
    const CachePaths paths = CachePaths::InFolder(dir.Path().string());
    std::vector<unsigned char> table = ReadBytes(paths.translationCache);
    // Keeps 264 bytes, the last four being the entry at 260 to 263. A font takes 256 * 4 = 1024
    // bytes, so the cut falls inside font 0 and nothing of font 1 or later remains.
    table.resize(65 * 4 + 4);
    WriteBytes(paths.translationCache, table);
    const ChildResult result = RunTool({"info", "--cache-dir", dir.Path().string()});
    EXPECT_EQ(result.status, 0) << result.err;
    // Font 0 drops from two codes to one and font 1 from two to none. Matching both lines as one
    // piece also checks that they follow each other.
    EXPECT_NE(result.out.find("\nfont 0: 1 codes\nfont 1: 0 codes\n"), std::string::npos) << result.out;
}

} // namespace
