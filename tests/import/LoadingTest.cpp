/*
 * Checks what constructing a CStrokeFont with prompts and cache paths does: which prompts appear,
 * what the font holds and what is left on disk. A test first arranges the cache folder and queues
 * file names as answers, because the constructor loads, imports and saves before it returns. With
 * 0 as its first argument it reads the caches and imports a source for one it cannot use; with 1
 * it imports both sources and leaves the caches alone. Some tests construct a second font with an
 * empty script to show that the saved caches suffice. Sources that do not open end the process, so
 * those tests run in a child.
 */
#include "support/Fifo.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "ImportData.h"

#include "font/FontNames.h"
#include "font/StrokeFont.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <filesystem>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using Sequence = std::vector<std::string>;

// The message names the cache where the program looks for it.
std::string GlyphMissing(const CachePaths& paths)
{
    return "Font stroke file was not found(" + paths.glyphCache + ")\nSpecify font stroke .CSV data file.";
}
const char kTableMissing[] = "Font translation file was not found in the system directory\n"
                             "Specify translation data file (TranslationChart.CSV).";

class FontLoading : public testing::Test
{
protected:
    // Declared before paths, which is initialised from it.
    CTempDir dir;
    CachePaths paths = CachePaths::InFolder(dir.File("HersheyFonts"));
    CScriptedPrompts prompts;

    // Makes a valid pair of caches, with three glyphs and the full chart, by the real import and
    // save code. It uses paths as it stands, so a test that moves paths to another folder does so
    // before the call. A failed ASSERT here leaves only this helper, and the test runs on.
    void WriteCaches()
    {
        CStrokeFont source;
        FILE* strokes = std::fopen(DataFile("three-glyphs.csv").c_str(), "rb");
        FILE* chart = std::fopen(DataFile("chart.csv").c_str(), "rb");
        ASSERT_TRUE(strokes && chart);
        source.ReadStrokeCsv(strokes);
        source.ReadTranslationCsv(chart);
        std::fclose(strokes);
        std::fclose(chart);
        ASSERT_EQ(source.SaveGlyphCache(paths.glyphCache), 1);
        ASSERT_EQ(source.SaveTranslationCache(paths.translationCache), 1);
    }

    // Compares bit for bit, so even 0 and -0.0 count as different. The counts are asserted first
    // because memcmp would otherwise run past the shorter array.
    static void ExpectSameFont(const CStrokeFont& a, const CStrokeFont& b)
    {
        ASSERT_EQ(a.m_nGlyphs, b.m_nGlyphs);
        for (uint32_t g = 0; g < a.m_nGlyphs; ++g)
        {
            ASSERT_EQ(a.m_glyphs[g].m_nPoints, b.m_glyphs[g].m_nPoints);
            EXPECT_EQ(std::memcmp(a.m_glyphs[g].m_pPoints.get(), b.m_glyphs[g].m_pPoints.get(),
                                  sizeof(StrokePoint) * size_t(a.m_glyphs[g].m_nPoints)),
                      0);
        }
        EXPECT_EQ(std::memcmp(a.m_glyphIndex, b.m_glyphIndex, sizeof a.m_glyphIndex), 0);
    }
};

TEST_F(FontLoading, BothCachesPresentAsksNothing)
{
    WriteCaches();
    CStrokeFont font(0, prompts, paths);
    EXPECT_TRUE(prompts.prompts.empty());
    EXPECT_EQ(font.m_nGlyphs, 3u);
    // GetGlyphIndex takes the code first and then the font, the reverse of m_glyphIndex. The chart
    // gives code 65 the number 10 + font, here 10 + 11.
    EXPECT_EQ(font.GetGlyphIndex('A', 11), 21);
}

// The strokes are asked for before the chart, so the answers stand in that order. The second font
// gets an empty script and must equal the first, which shows that a save and a load lose no bit.
TEST_F(FontLoading, FirstStartAsksForBothSourcesThenLaterStartsAreSilent)
{
    prompts.answers = {DataFile("three-glyphs.csv"), DataFile("chart.csv")};
    CStrokeFont first(0, prompts, paths);
    EXPECT_EQ(prompts.Sequence(), (Sequence{"message:Load Font Data", "dialog:Select Font Stroke File",
                                            "message:Load Xlation Data", "dialog:Select Font Translation File"}));
    EXPECT_EQ(prompts.prompts[0].text, GlyphMissing(paths));
    EXPECT_EQ(prompts.prompts[2].text, kTableMissing);

    const FileDialogSettings& strokeDialog = prompts.prompts[1].dialog;
    EXPECT_EQ(strokeDialog.filterName, "Font Stroke File (*.csv)");
    EXPECT_EQ(strokeDialog.filterPattern, "*.csv");
    EXPECT_EQ(strokeDialog.initialFileName, "*.csv");
    EXPECT_EQ(strokeDialog.initialDirectory, "/");
    EXPECT_TRUE(strokeDialog.fileMustExist);
    EXPECT_TRUE(strokeDialog.hideReadOnly);
    EXPECT_EQ(strokeDialog.bundledFileName, "HersheyStrokes.csv");
    EXPECT_EQ(prompts.prompts[3].dialog.filterName, "Font Translation File (*.csv)");
    EXPECT_EQ(prompts.prompts[3].dialog.bundledFileName, "TranslationChart.CSV");

    EXPECT_EQ(first.m_nGlyphs, 3u);
    EXPECT_EQ(first.GetGlyphIndex('A', 0), 10);

    CScriptedPrompts secondPrompts;
    CStrokeFont second(0, secondPrompts, paths);
    EXPECT_TRUE(secondPrompts.prompts.empty());
    ExpectSameFont(first, second);
}

// The fonts' names come with the chart that names them, as with the
// tool's import, and go when a chart that names none takes its place.
TEST_F(FontLoading, AChartImportedAtStartBringsItsFontsNamesOrTakesOldOnesAway)
{
    std::string chart = ReadText(DataFile("chart.csv"));
    // Replaces the header alone and keeps the rows. The first two fields belong to no font, so
    // "Roman Simplex" goes to font 0 and "Times Roman" to font 3; F1 and F2 lack the bracketed
    // part and get no line in the names file.
    chart.replace(0, chart.find('\n'),
                  "code,character,Roman Simplex (rowmans.jhf; Latin),F1,F2,Times Roman (timesr.jhf; Latin)");
    WriteText(dir.File("named.csv"), chart);
    const std::string namesPath = FontNamesPath(paths);

    prompts.answers = {DataFile("three-glyphs.csv"), dir.File("named.csv")};
    CStrokeFont named(0, prompts, paths);
    EXPECT_EQ(ReadText(namesPath), "0\tRoman Simplex\trowmans.jhf\tLatin\n3\tTimes Roman\ttimesr.jhf\tLatin\n");

    std::filesystem::remove(paths.translationCache);
    CScriptedPrompts again;
    again.answers = {DataFile("chart.csv")};
    CStrokeFont unnamed(0, again, paths);
    EXPECT_FALSE(std::filesystem::exists(namesPath));
}

TEST_F(FontLoading, OnlyTheMissingTranslationCacheIsAskedForAndWritten)
{
    WriteCaches();
    std::filesystem::remove(paths.translationCache);
    const auto glyphCacheBefore = ReadBytes(paths.glyphCache);
    // A rewrite with the same contents would leave the bytes equal, so the time of the last write
    // is compared too.
    const auto glyphCacheTime = std::filesystem::last_write_time(paths.glyphCache);
    prompts.answers = {DataFile("short-chart.csv")};
    CStrokeFont font(0, prompts, paths);
    EXPECT_EQ(prompts.Sequence(), (Sequence{"message:Load Xlation Data", "dialog:Select Font Translation File"}));
    EXPECT_EQ(font.GetGlyphIndex(0, 0), 5);
    // 12 fonts times 256 codes times 4 bytes: a chart with missing rows still gives a table of
    // full size.
    EXPECT_EQ(ReadBytes(paths.translationCache).size(), 12288u);
    EXPECT_EQ(ReadBytes(paths.glyphCache), glyphCacheBefore);
    EXPECT_EQ(std::filesystem::last_write_time(paths.glyphCache), glyphCacheTime);
}

TEST_F(FontLoading, DamagedGlyphCacheIsRebuiltLikeAMissingOne)
{
    WriteCaches();
    // The first four bytes are the glyph count. Here it is 4,294,967,295, and only two bytes
    // follow.
    WriteBytes(paths.glyphCache, {0xFF, 0xFF, 0xFF, 0xFF, 1, 0});
    prompts.answers = {DataFile("zero-in-middle.csv")};
    CStrokeFont font(0, prompts, paths);
    EXPECT_EQ(prompts.Sequence(), (Sequence{"message:Load Font Data", "dialog:Select Font Stroke File"}));
    EXPECT_NE(prompts.prompts[0].text.find("damaged"), std::string::npos);
    EXPECT_NE(prompts.prompts[0].text.find(paths.glyphCache), std::string::npos);
    // The replacement source gives two glyphs where the old cache had three, so the number tells
    // which one was loaded.
    EXPECT_EQ(font.m_nGlyphs, 2u);

    CScriptedPrompts again;
    CStrokeFont reread(0, again, paths);
    EXPECT_TRUE(again.prompts.empty());
    EXPECT_EQ(reread.m_nGlyphs, 2u);
}

TEST_F(FontLoading, AGlyphCacheOfNoGlyphsIsRebuiltLikeADamagedOne)
{
    // What an import of swapped sources once wrote: the picture would be
    // blank at every start, and nothing asked again.
    WriteCaches();
    // A count of 0 with nothing after it is complete as a file, so only the rule that a cache must
    // hold a glyph turns it away.
    WriteBytes(paths.glyphCache, {0, 0, 0, 0});
    prompts.answers = {DataFile("three-glyphs.csv")};
    CStrokeFont font(0, prompts, paths);
    EXPECT_EQ(prompts.Sequence(), (Sequence{"message:Load Font Data", "dialog:Select Font Stroke File"}));
    EXPECT_EQ(prompts.prompts[0].text,
              "Font stroke file is damaged(" + paths.glyphCache + ")\nSpecify font stroke .CSV data file.");
    EXPECT_EQ(font.m_nGlyphs, 3u);
    // 4 bytes for the glyph count, 4 for each glyph's point count and 16 a point: 4 + 12 + 16 * 8
    // = 144.
    EXPECT_EQ(ReadBytes(paths.glyphCache).size(), 4u + 3 * 4 + 16 * (3 + 3 + 2));
}

TEST_F(FontLoading, ASourceThatGivesNothingIsRefusedAndAskedForAgain)
{
    // The chart chosen for the stroke file, a stroke file whose first line
    // is a header, an empty file for the chart: each is named in a message
    // saying what was expected, and the same dialog comes again; nothing
    // of it reaches a cache.
    WriteText(dir.File("empty.csv"), "");
    struct Case
    {
        const char* what;
        bool strokes; // else the chart is asked for
        std::string refused;
        std::string expected; // in the message
    };
    const Case cases[] = {
        {"chart as the stroke file", true, DataFile("chart.csv"), "gives no glyph: a stroke file holds"},
        {"header first", true, DataFile("header-first.csv"), "gives no glyph: a stroke file holds"},
        {"empty chart", false, dir.File("empty.csv"), "gives no glyph number for any code: a translation chart"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A folder for each case, so that no cache of the case before can answer for this one.
        paths = CachePaths::InFolder(dir.File(c.what));
        WriteCaches();
        std::filesystem::remove(c.strokes ? paths.glyphCache : paths.translationCache);
        CScriptedPrompts asked;
        asked.answers = {c.refused, DataFile(c.strokes ? "three-glyphs.csv" : "chart.csv")};
        CStrokeFont font(0, asked, paths);
        const std::string caption = c.strokes ? "Load Font Data" : "Load Xlation Data";
        const std::string dialog = c.strokes ? "dialog:Select Font Stroke File" : "dialog:Select Font Translation File";
        EXPECT_EQ(asked.Sequence(), (Sequence{"message:" + caption, dialog, "message:" + caption, dialog}));
        ASSERT_EQ(asked.prompts.size(), 4u);
        const std::string& text = asked.prompts[2].text;
        EXPECT_EQ(text.rfind("'" + c.refused + "' " + c.expected, 0), 0u) << text;
        EXPECT_NE(text.find(c.strokes ? "\nSpecify font stroke .CSV data file."
                                      : "\nSpecify translation data file (TranslationChart.CSV)."),
                  std::string::npos)
            << text;
        EXPECT_EQ(font.m_nGlyphs, 3u);
        EXPECT_EQ(font.GetGlyphIndex('A', 0), 10);

        CScriptedPrompts again;
        CStrokeFont reread(0, again, paths);
        EXPECT_TRUE(again.prompts.empty());
        ExpectSameFont(font, reread);
    }
}

TEST_F(FontLoading, ACacheThatIsNotARegularFileIsAskedForLikeAMissingOne)
{
    // A FIFO would block the start for ever; a folder reads as no data.
    // Either is announced as missing, asked for, imported and saved; the
    // save cannot replace a folder and says so.
    struct Case
    {
        const char* what;
        bool glyphCache; // else the translation cache
        bool fifo;       // else a folder
        Sequence prompts;
    };
    const Case cases[] = {
        {"glyph cache is a folder", true, false,
         {"message:Load Font Data", "dialog:Select Font Stroke File", "message:Save Font Data"}},
        {"glyph cache is a FIFO", true, true, {"message:Load Font Data", "dialog:Select Font Stroke File"}},
        {"translation cache is a folder", false, false,
         {"message:Load Xlation Data", "dialog:Select Font Translation File", "message:Save Xlation Data"}},
        {"translation cache is a FIFO", false, true,
         {"message:Load Xlation Data", "dialog:Select Font Translation File"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        paths = CachePaths::InFolder(dir.File(c.what));
        WriteCaches();
        const std::string& odd = c.glyphCache ? paths.glyphCache : paths.translationCache;
        // The valid cache has to go first, as neither a FIFO nor a folder can be made over an
        // existing file.
        std::filesystem::remove(odd);
        std::unique_ptr<CFifo> fifo;
        if (c.fifo)
        {
            fifo = std::make_unique<CFifo>(odd);
            ASSERT_TRUE(fifo->Made());
        }
        else
            std::filesystem::create_directory(odd);

        CScriptedPrompts asked;
        // These sources differ from the ones WriteCaches used, so the loaded font shows where its
        // data came from: two glyphs instead of three, or 5 instead of 0 for code 0 of font 0.
        asked.answers = {DataFile(c.glyphCache ? "zero-in-middle.csv" : "short-chart.csv")};
        CStrokeFont font(0, asked, paths);
        EXPECT_EQ(asked.Sequence(), c.prompts);
        ASSERT_FALSE(asked.prompts.empty());
        const std::string missing = c.glyphCache ? GlyphMissing(paths) : kTableMissing;
        EXPECT_EQ(asked.prompts[0].text, missing + "\nNot a regular file (" + (c.fifo ? "a FIFO" : "a folder") +
                                             "): " + odd);
        EXPECT_EQ(font.m_nGlyphs, c.glyphCache ? 2u : 3u);
        EXPECT_EQ(font.GetGlyphIndex(0, 0), c.glyphCache ? 0 : 5);

        // A FIFO is replaced by the new cache; a folder stays as it was.
        fifo.reset();
        EXPECT_EQ(std::filesystem::is_regular_file(odd), c.fifo);
        EXPECT_EQ(std::filesystem::is_directory(odd), !c.fifo);
    }
}

TEST_F(FontLoading, UnwritableCacheIsReportedAndTheImportedFontsAreKept)
{
    // A plain file of that name stops the folder from being made, and does so for root too, whom
    // permission bits would not stop.
    WriteText(dir.File("HersheyFonts"), "a file where the folder should be");
    prompts.answers = {DataFile("three-glyphs.csv"), DataFile("chart.csv")};
    CStrokeFont font(0, prompts, paths);
    // Each save follows its own import, so the first failure is reported before the chart is asked
    // for and does not stop the second import.
    EXPECT_EQ(prompts.Sequence(),
              (Sequence{"message:Load Font Data", "dialog:Select Font Stroke File", "message:Save Font Data",
                        "message:Load Xlation Data", "dialog:Select Font Translation File",
                        "message:Save Xlation Data"}));
    EXPECT_NE(prompts.prompts[2].text.find(paths.glyphCache), std::string::npos);
    EXPECT_NE(prompts.prompts[5].text.find(paths.translationCache), std::string::npos);
    EXPECT_EQ(font.m_nGlyphs, 3u);
    EXPECT_EQ(font.GetGlyphIndex('A', 3), 13);
}

TEST_F(FontLoading, TheSavesAfterAnImportWaitForTheCacheFoldersLock)
{
    // Another writer of the folder holds its lock: the program imports
    // what it is given, then waits with both saves until it is let go.
    std::filesystem::create_directories(dir.File("HersheyFonts"));
    // An flock belongs to the open file and not to the process, so this one also holds off the
    // same lock taken by the thread below through its own open.
    const int lock = open(dir.File("HersheyFonts/Hershey.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    prompts.answers = {DataFile("three-glyphs.csv"), DataFile("chart.csv")};
    // The constructor blocks in its first save, so it runs on its own thread, and prompts must not
    // be touched here until the join.
    std::thread start([&] { CStrokeFont font(0, prompts, paths); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // An EXPECT, because an ASSERT would return with the thread unjoined, and destroying a
    // joinable std::thread ends the process.
    EXPECT_FALSE(std::filesystem::exists(paths.glyphCache)) << "saved while another writer held the lock";
    // Closing the only descriptor releases the lock. It has to come before the join, which would
    // otherwise wait for ever.
    close(lock);
    start.join();
    EXPECT_EQ(ReadBytes(paths.glyphCache).size(), 4u + 3 * 4 + 16 * (3 + 3 + 2));
    EXPECT_EQ(ReadBytes(paths.translationCache).size(), 12288u);
}

TEST_F(FontLoading, TheSavesAfterAnImportRemoveTemporaryFilesOverAnHourOld)
{
    // What a writer killed long ago left; a fresh one may be another's.
    std::filesystem::create_directories(dir.File("HersheyFonts"));
    const std::string stale = paths.glyphCache + ".tmp-Ab12Cd", fresh = paths.translationCache + ".tmp-Ef34Gh";
    WriteText(stale, "left");
    WriteText(fresh, "left");
    std::filesystem::last_write_time(stale, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    prompts.answers = {DataFile("three-glyphs.csv"), DataFile("chart.csv")};
    CStrokeFont font(0, prompts, paths);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(fresh));
}

TEST_F(FontLoading, ImportingDirectlyAsksForBothAndWritesNoCache)
{
    prompts.answers = {DataFile("three-glyphs.csv"), DataFile("chart.csv")};
    CStrokeFont font(1, prompts, paths);
    EXPECT_EQ(prompts.Sequence(), (Sequence{"dialog:Select Font Stroke File", "dialog:Select Font Translation File"}));
    EXPECT_EQ(font.m_nGlyphs, 3u);
    EXPECT_FALSE(std::filesystem::exists(dir.File("HersheyFonts")));
}

using FontLoadingDeathTest = FontLoading;

// With no answers left the dialog gives back its initial name, "*.csv", which does not open. The
// child shares the disk but not the memory, so the parent can check for files but not for recorded
// prompts; the pattern is matched against the child's stderr. The exit status is 0 in spite of the
// error.
TEST_F(FontLoadingDeathTest, CancelledStrokeDialogEndsTheProcessAndWritesNothing)
{
    EXPECT_EXIT(CStrokeFont(0, prompts, paths), testing::ExitedWithCode(0),
                "\\[Error\\] Font file did not open\nLoadOldStyleFile");
    EXPECT_FALSE(std::filesystem::exists(paths.glyphCache));
    EXPECT_FALSE(std::filesystem::exists(paths.translationCache));
}

// The glyph cache is saved before the chart is asked for, so it outlives the cancel and a later
// start need ask for the chart alone.
TEST_F(FontLoadingDeathTest, CancelledChartDialogKeepsTheGlyphCacheWrittenBefore)
{
    prompts.answers = {DataFile("three-glyphs.csv")};
    EXPECT_EXIT(CStrokeFont(0, prompts, paths), testing::ExitedWithCode(0),
                "\\[Error\\] Translation file did not open\nLoadOldStyleXlationFile");
    EXPECT_TRUE(std::filesystem::exists(paths.glyphCache));
    EXPECT_FALSE(std::filesystem::exists(paths.translationCache));
}

TEST_F(FontLoadingDeathTest, UnopenableChosenFileEndsTheProcess)
{
    prompts.answers = {dir.File("no-such-file.csv")};
    EXPECT_EXIT(CStrokeFont(1, prompts, paths), testing::ExitedWithCode(0), "Font file did not open");
}

TEST_F(FontLoadingDeathTest, ChosenSourceThatIsNotARegularFileEndsTheProcess)
{
    // It fails as a file that does not open does, at once: a FIFO must not
    // make the start wait for a writer.
    CFifo fifo(dir.File("strokes.csv"));
    ASSERT_TRUE(fifo.Made());
    for (const std::string& chosen : {fifo.Path(), dir.Path().string(), std::string("/dev/null")})
    {
        SCOPED_TRACE(chosen);
        // Set anew for each pass: the child takes the answer from its own copy of the queue, so
        // the parent's still holds the last one.
        prompts.answers = {chosen};
        EXPECT_EXIT(CStrokeFont(1, prompts, paths), testing::ExitedWithCode(0),
                    "\\[Error\\] Font file did not open\nLoadOldStyleFile");
    }
}

TEST(FontLoadingMessages, NameTheCacheEscapedAndSayWhenItIsTooLargeForMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator ends the process instead of failing the allocation";
#endif
    // A folder whose name would rewrite the terminal, holding a damaged
    // cache and then one of 32 GB (sparse) that a start with 256 MB for its
    // data cannot hold: each prompt names it on its lines, escaped.
    CTempDir dir;
    const std::string folder = dir.File("Fonts\x1b[2J\n\xe2\x80\xae");
    // The escape byte, the newline and the three UTF-8 bytes of U+202E each appear as visible
    // backslash text, so the prompt keeps its two lines.
    const std::string shown = dir.File("Fonts\\x1b[2J\\n\\u202e") + "/Hershey.smf";
    const CachePaths paths = CachePaths::InFolder(folder);
    std::filesystem::create_directories(folder);
    const struct
    {
        std::vector<unsigned char> head;
        off_t size;
        std::string text;
    } cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, 4, "Font stroke file is damaged(" + shown + ")\nSpecify font stroke .CSV data file."},
        {{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}, off_t(8) + off_t(0x7FFFFFFF) * 16,
         "Font stroke file is too large for memory(" + shown + ")\nSpecify font stroke .CSV data file."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        WriteBytes(paths.glyphCache, c.head);
        // Extends the large case with a hole, which takes almost no disk space. One glyph of
        // 2,147,483,647 points needs 8 + 2,147,483,647 * 16 = 34,359,738,360 bytes, exactly the
        // size set: the file is whole and only memory is lacking.
        ASSERT_EQ(truncate(paths.glyphCache.c_str(), c.size), 0);
        WriteBytes(paths.translationCache, {});
        // In a child, so that its memory can be limited; it reports the
        // first prompt's text through a pipe.
        int pipe_[2];
        ASSERT_EQ(pipe(pipe_), 0);
        const pid_t pid = fork();
        if (pid == 0)
        {
            close(pipe_[0]);
            // 256 << 20 is 268,435,456 bytes. The limit binds the child alone, and the test
            // program keeps its own.
            const rlimit data{256 << 20, 256 << 20};
            setrlimit(RLIMIT_DATA, &data);
            // Sends the first message to the parent and stops there. The exit status tells the
            // outcomes apart: 0 for a message sent, 3 for a failed write, 2 for a font built with
            // no message at all.
            struct Report : CScriptedPrompts
            {
                int fd;
                void ShowMessage(const std::string&, const std::string& text) override
                {
                    if (write(fd, text.data(), text.size()) < 0)
                        _exit(3);
                    // _exit skips the exit handlers and stdio buffers that the child copied from
                    // the test program, which exit would run and flush a second time.
                    _exit(0);
                }
            } report;
            report.fd = pipe_[1];
            CStrokeFont font(0, report, paths);
            _exit(2);
        }
        // While the parent keeps this end open, the read below never comes to an end of file.
        close(pipe_[1]);
        std::string text;
        char buffer[512];
        // Read to the end before waiting, so that a child filling the pipe is not stuck while the
        // parent waits for it.
        for (ssize_t got; (got = read(pipe_[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, size_t(got));
        close(pipe_[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(text, c.text);
    }
}

} // namespace
