// Every file the tool reads must be a regular file: a FIFO would make it
// wait for a writer for ever, a device is read without end or as nothing.
#include "ChildProcess.h"
#include "ToolData.h"
#include "support/Fifo.h"
#include "support/TempDir.h"

#include "font/CachePaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Each case starts from a new folder with good caches, puts a FIFO in the place it asks for, runs
// one command, and compares the exact error and the files left behind.
TEST(NotRegularFile, IsRefusedWithOneLineAndNothingIsWritten)
{
    // kAside leaves both caches good and makes the FIFO at a path of its own, which the device
    // cases simply do not use; the other two values replace that cache.
    enum Fifo
    {
        kAside,
        kGlyphCache,
        kTranslationCache,
    };
    struct Case
    {
        const char* what;
        Fifo fifo; // which file is a FIFO
        // The command; <fifo> stands for the FIFO aside, <dir> for the
        // folder of good caches.
        std::vector<std::string> args;
        std::string message; // after "lumarint-fonts: "
    };
    const Case cases[] = {
        {"stroke file is a FIFO", kAside, {"import", "<fifo>", ToolData("chart.csv"), "--cache-dir", "<dir>"},
         "cannot read stroke file '<fifo>': Not a regular file (a FIFO)"},
        {"chart is a device", kAside, {"import", ToolData("strokes.csv"), "/dev/null", "--cache-dir", "<dir>"},
         "cannot read translation chart '/dev/null': Not a regular file (a device)"},
        {"glyph cache is a FIFO", kGlyphCache, {"info", "--cache-dir", "<dir>"},
         "cannot read glyph cache '<dir>/Hershey.smf': Not a regular file (a FIFO)"},
        {"translation cache is a FIFO", kTranslationCache, {"render", "--cache-dir", "<dir>", "-o", "<dir>/out.svg"},
         "cannot read translation cache '<dir>/Hershey.xtb': Not a regular file (a FIFO)"},
        {"font is a FIFO", kAside, {"convert", "<fifo>", "-o", "<dir>"}, "cannot read '<fifo>': Not a regular file (a FIFO)"},
        {"font is a device", kAside, {"convert", "/dev/null", "-o", "<dir>"},
         "cannot read '/dev/null': Not a regular file (a device)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTempDir dir;
        const std::string caches = dir.File("caches");
        ASSERT_EQ(RunTool({"import", ToolData("strokes.csv"), ToolData("chart.csv"), "--cache-dir", caches}).status, 0);
        const CachePaths paths = CachePaths::InFolder(caches);
        // Both caches are read while they are still regular files; once one is a FIFO, opening it
        // here could wait for a writer.
        const auto glyphsBefore = ReadBytes(paths.glyphCache);
        const auto tableBefore = ReadBytes(paths.translationCache);
        const std::string fifoPath = c.fifo == kGlyphCache        ? paths.glyphCache
                                     : c.fifo == kTranslationCache ? paths.translationCache
                                                                   : dir.File("fifo");
        // The path must be free before a FIFO can be made there. For kAside there is nothing to
        // remove, which fs::remove reports by returning false rather than by throwing.
        fs::remove(fifoPath);
        CFifo fifo(fifoPath);
        ASSERT_TRUE(fifo.Made());

        // Works on its own copy of the text and replaces until no placeholder is left:
        // "<dir>/out.svg" becomes the caches' folder followed by "/out.svg". A value that
        // contained its own placeholder would keep the loop going for ever.
        auto fill = [&](std::string text) {
            for (const auto& [name, value] : {std::pair<std::string, std::string>{"<fifo>", dir.File("fifo")},
                                              {"<dir>", caches}})
                for (size_t at; (at = text.find(name)) != std::string::npos;)
                    text.replace(at, name.size(), value);
            return text;
        };
        std::vector<std::string> args;
        for (const std::string& arg : c.args)
            args.push_back(fill(arg));

        const ChildResult result = RunTool(args);
        EXPECT_EQ(result.status, 1);
        // The message goes through the same fill as the arguments, so the path expected is the one
        // the command was given.
        EXPECT_EQ(result.err, "lumarint-fonts: " + fill(c.message) + "\n");
        EXPECT_EQ(result.out, "");
        // A cache that is now a FIFO has no earlier bytes to compare, and reading it would wait;
        // the other one must be unchanged.
        if (c.fifo != kGlyphCache)
        {
            EXPECT_EQ(ReadBytes(paths.glyphCache), glyphsBefore);
        }
        if (c.fifo != kTranslationCache)
        {
            EXPECT_EQ(ReadBytes(paths.translationCache), tableBefore);
        }
        // Checked in every case, though only the render command names out.svg as its output.
        EXPECT_FALSE(fs::exists(caches + "/out.svg"));
        EXPECT_FALSE(fs::exists(caches + "/HersheyStrokes.csv"));
    }
}

} // namespace
