// Every message names the file, argument or text it is about as it really
// is, its control characters and bidirectional marks escaped, so that it
// stays one line and cannot rewrite the terminal; and a cache that cannot
// fit in memory is called so, not damaged.
#include "ChildProcess.h"
#include "ToolData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Whether text holds a byte that a terminal acts on, or a direction mark,
// other than the line feeds that end its lines.
bool HoldsRawControls(const std::string& text)
{
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\n') || c == 0x7f)
            return true;
    for (const char* mark : {"\xe2\x80\xae", "\xe2\x81\xa6", "\xc2\x9b", "\xe2\x80\xa8"})
        if (text.find(mark) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(Messages, NameWhatTheyQuoteOnOneLineWithItsControlsEscaped)
{
    CTempDir dir;
    const std::string caches = dir.File("caches");
    ASSERT_EQ(RunTool({"import", ToolData("strokes.csv"), ToolData("chart.csv"), "--cache-dir", caches}).status, 0);
    const std::string d = dir.Path().string();
    const struct
    {
        std::vector<std::string> args;
        int status;
        std::string shown; // in the first line of standard error
    } cases[] = {
        {{"info", "--cache-dir", d + "/a\x1b[2Jb"}, 1, "'" + d + "/a\\x1b[2Jb/Hershey.smf'"},
        {{"import", d + "/x\ny.csv", ToolData("chart.csv"), "--cache-dir", caches}, 1, "'" + d + "/x\\ny.csv'"},
        {{"convert", d + "/evil\xe2\x80\xaegnp.jhf", "-o", d}, 1, "'" + d + "/evil\\u202egnp.jhf'"},
        {{"text", "AB", "--cache-dir", caches, "-o", d + "/out\r.xyz"}, 1, "'" + d + "/out\\r.xyz'"},
        {{"text", "AB", "--cache-dir", caches, "-o", d + "/caf\xe9/x.svg"}, 1, "'" + d + "/caf\\xe9/x.svg'"},
        {{"text", "A\xe2\x81\xa6" "B", "--cache-dir", caches, "-o", d + "/t.svg"}, 1, "U+2066"},
        {{"text", "AB", "--font", "\x1b]0;title\x07", "-o", d + "/t.svg"}, 2, "'\\x1b]0;title\\x07'"},
        {{"info", "--\xc2\x9b" "31m"}, 2, "'--\\u009b31m'"},
        {{"\x1b[31mred"}, 2, "'\\x1b[31mred'"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        const ChildResult result = RunTool(c.args);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_FALSE(HoldsRawControls(result.err)) << result.err;
        const std::string first = result.err.substr(0, result.err.find('\n'));
        EXPECT_NE(first.find(c.shown), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), c.status == 2 ? 2 : 1) << result.err;
    }
}

TEST(Info, AGlyphCacheTooLargeForMemorySaysSo)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator ends the process instead of failing the allocation";
#endif
    // One glyph of 2^31 - 1 points: a whole cache of 32 GB, sparse on the
    // disk, read by a tool that may have 256 MB for its data.
    CTempDir dir;
    const std::string caches = dir.File("caches");
    ASSERT_EQ(RunTool({"import", ToolData("strokes.csv"), ToolData("chart.csv"), "--cache-dir", caches}).status, 0);
    const std::string glyphs = caches + "/Hershey.smf";
    const int fd = open(glyphs.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    const unsigned char head[8] = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    ASSERT_EQ(write(fd, head, sizeof head), ssize_t(sizeof head));
    ASSERT_EQ(ftruncate(fd, off_t(8) + off_t(0x7FFFFFFF) * 16), 0);
    close(fd);
    const ChildResult result = RunChild(
        "sh", {"-c", "ulimit -d 262144 && exec \"$@\"", "sh", LUMARINT_FONTS_TOOL, "info", "--cache-dir", caches});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "lumarint-fonts: glyph cache '" + glyphs + "' is too large for memory\n");
}
