// What -o writes to, by what is there: a link is followed and the file it
// points to written, atomically, beside itself; a device or a FIFO is
// written straight through, as by any tool; anything else is refused.
// Nothing is ever replaced but a regular file.
#include "ChildProcess.h"
#include "FixtureFont.h"
#include "SmallFileSystem.h"
#include "ToolOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace tooloutput;
namespace fs = std::filesystem;

class OutputTarget : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new CTempDir;
        ASSERT_TRUE(WriteCaches(FixtureFont(), CacheDir()));
        const ChildResult made = RunTool({"text", "Ai", "--cache-dir", CacheDir(), "-o", s_dir->File("plain.svg")});
        ASSERT_EQ(made.status, 0) << made.err;
    }
    static void TearDownTestSuite() { delete s_dir; }
    static std::string CacheDir() { return s_dir->File("caches"); }
    // The text's SVG, as written to a plain file.
    static std::string Svg() { return ReadText(s_dir->File("plain.svg")); }
    static ChildResult Draw(const std::string& target)
    {
        return RunTool({"text", "Ai", "--cache-dir", CacheDir(), "-o", target, "--format", "svg"});
    }

private:
    static CTempDir* s_dir;
};

CTempDir* OutputTarget::s_dir = nullptr;

// Every entry of a folder and the folders in it, for "nothing left behind".
std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        entries.push_back(entry.path().lexically_relative(folder).string());
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST_F(OutputTarget, ALinkIsFollowedAndTheFileItPointsToWritten)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; // name, what it points to
        std::string written;                                    // the file that gets the drawing
        bool existed;
    };
    const Case cases[] = {
        {"to a file elsewhere", {{"out.svg", "real/drawing.svg"}}, "real/drawing.svg", true},
        {"through another link", {{"out.svg", "second.svg"}, {"second.svg", "real/drawing.svg"}}, "real/drawing.svg", true},
        {"to a folder's file by a relative path", {{"real/out.svg", "../other/drawing.svg"}}, "other/drawing.svg", true},
        {"to a file not there yet", {{"out.svg", "real/new.svg"}}, "real/new.svg", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTempDir dir;
        fs::create_directories(dir.File("real"));
        fs::create_directories(dir.File("other"));
        if (c.existed)
            WriteText(dir.File(c.written), "old");
        for (const auto& [name, to] : c.links)
            fs::create_symlink(to, dir.File(name));
        const std::vector<std::string> before = Entries(dir.Path());
        const std::string target = dir.File(c.links.front().first);
        const ChildResult result = Draw(target);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(ReadText(dir.File(c.written)), Svg());
        // Every link as it was, and nothing else new but the file.
        for (const auto& [name, to] : c.links)
        {
            EXPECT_TRUE(fs::is_symlink(dir.File(name))) << name;
            EXPECT_EQ(fs::read_symlink(dir.File(name)).string(), to);
        }
        std::vector<std::string> expected = before;
        if (!c.existed)
            expected.push_back(c.written);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Entries(dir.Path()), expected);
    }
}

TEST_F(OutputTarget, AFifoIsWrittenThroughAndASocketRefused)
{
    CTempDir dir;
    // The reader is there before the writer, so that the tool's open does
    // not wait; what it writes waits in the pipe.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    const int reader = open(dir.File("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const ChildResult result = Draw(dir.File("fifo"));
    EXPECT_EQ(result.status, 0) << result.err;
    std::string read;
    char buffer[4096];
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
        read.append(buffer, size_t(n));
    close(reader);
    EXPECT_EQ(read, Svg());
    EXPECT_TRUE(fs::is_fifo(dir.File("fifo")));

    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir.File("socket");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const ChildResult refused = Draw(socketPath);
    close(listener);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "lumarint-fonts: cannot write '" + socketPath + "': not a regular file (a socket)\n");
    EXPECT_TRUE(fs::is_socket(socketPath));
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"fifo", "socket"}));
}

// Devices, and /dev/stdout, in a mount namespace of their own whose /dev
// is a fresh tmpfs: the machine's devices are bound onto files of a small
// file system, and nothing the tool does can reach the machine's /dev.
TEST_F(OutputTarget, DevicesAreWrittenThroughNeverReplaced)
{
    CTempDir dir;
    fs::create_directories(dir.File("small"));
    fs::create_directories(dir.File("report"));
    const std::string script =
        "set -e\n"
        "touch \"$SMALL/null\" \"$SMALL/full\"\n"
        "mount --bind /dev/null \"$SMALL/null\"\n"
        "mount --bind /dev/full \"$SMALL/full\"\n"
        "mount -t tmpfs lumarint-dev /dev\n"
        "ln -s /proc/self/fd/1 /dev/stdout\n"
        "mknod \"$SMALL/block\" b 7 0 2>\"$REPORT/mknod\" || true\n"
        "set +e\n"
        "draw() { \"$TOOL\" text Ai --cache-dir \"$CACHES\" --format svg -o \"$@\"; }\n"
        "draw \"$SMALL/null\" 2>\"$REPORT/null.err\"; echo $? >\"$REPORT/null.status\"\n"
        "draw \"$SMALL/full\" 2>\"$REPORT/full.err\"; echo $? >\"$REPORT/full.status\"\n"
        "printf 'before\\n' >\"$REPORT/stdout\"\n"
        "draw /dev/stdout >>\"$REPORT/stdout\" 2>\"$REPORT/stdout.err\"; echo $? >\"$REPORT/stdout.status\"\n"
        "if [ -b \"$SMALL/block\" ]; then\n"
        "  draw \"$SMALL/block\" 2>\"$REPORT/block.err\"; echo $? >\"$REPORT/block.status\"\n"
        "fi\n"
        "stat -c '%n %F' \"$SMALL\"/* /dev/* >\"$REPORT/kinds\"\n";
    const SmallFileSystemRun run =
        RunOnSmallFileSystem(dir.File("small"), 1024, script,
                             {"TOOL=" + std::string(LUMARINT_FONTS_TOOL), "CACHES=" + CacheDir(), "REPORT=" + dir.File("report")});
    if (!run.mounted)
        GTEST_SKIP() << "no mount namespace here:\n" << run.whyNot;
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const auto report = [&](const std::string& name) { return ReadText(dir.File("report/" + name)); };
    const std::string small = dir.File("small");

    EXPECT_EQ(report("null.status"), "0\n") << report("null.err");
    EXPECT_EQ(report("null.err"), "");
    EXPECT_EQ(report("full.status"), "1\n");
    EXPECT_EQ(report("full.err"), "lumarint-fonts: cannot write '" + small + "/full': No space left on device\n");
    // Through the descriptor the shell opened to append.
    EXPECT_EQ(report("stdout.status"), "0\n") << report("stdout.err");
    EXPECT_EQ(report("stdout"), "before\n" + Svg());
    std::string kinds = small + "/full character special file\n" + small + "/null character special file\n" +
                        "/dev/stdout symbolic link\n";
    if (fs::exists(dir.File("report/block.status")))
    {
        EXPECT_EQ(report("block.status"), "1\n");
        EXPECT_EQ(report("block.err"),
                  "lumarint-fonts: cannot write '" + small + "/block': not a regular file (a block device)\n");
        kinds.insert(kinds.find(small + "/full"), small + "/block block special file\n");
    }
    else
        std::cout << "no block device could be made here: " << report("mknod");
    EXPECT_EQ(report("kinds"), kinds);
}

} // namespace
