// The import's cache writes under faults: a system call of the write that
// fails, a process killed at any moment, two imports at once, a file size
// limit, memory running out. Each cache is always either the old one or a
// whole new one, and no temporary file outlives the next import.
#include "ChildProcess.h"
#include "ToolData.h"
#include "support/HeldLock.h"
#include "support/TempDir.h"

#include "font/CachePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A stroke file of lines glyphs, each of points points, and a chart that
// maps every code of every font to a glyph: both unlike the small
// fixtures, so that old and new caches differ.
void WriteSources(const std::string& strokes, const std::string& chart, int lines, int points)
{
    // A line is the number of values, then x,y pairs. With 3 points the first line is
    // "6,-48,-44,-47,-43,-46,-42". The remainders keep x within -48 to 48 and y within -44 to 44.
    std::string text;
    for (int g = 0; g < lines; ++g)
    {
        text += std::to_string(2 * points);
        for (int p = 0; p < points; ++p)
            text += "," + std::to_string((g + p) % 97 - 48) + "," + std::to_string((g * 7 + p) % 89 - 44);
        text += "\n";
    }
    WriteText(strokes, text);
    std::string rows = "code,character,f0,f1,f2,f3,f4,f5,f6,f7,f8,f9,f10,f11\n";
    // The character column stays empty, hence the two commas in a row. The remainder keeps the
    // index below the number of glyphs: with 5 glyphs, code 0 gives "0,,0,1,2,3,4,0,1,2,3,4,0,1".
    for (int code = 0; code < 256; ++code)
    {
        rows += std::to_string(code) + ",";
        for (int f = 0; f < 12; ++f)
            rows += "," + std::to_string((code + f) % lines);
        rows += "\n";
    }
    WriteText(chart, rows);
}

// The entries of the cache folder other than the caches and the lock.
std::vector<std::string> Leftovers(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        if (name != "Hershey.smf" && name != "Hershey.xtb" && name != "Hershey.lock")
            names.push_back(name);
    }
    return names;
}

// Makes the temporary files of the folder look two hours old, as the next
// import would find them an hour later.
void AgeLeftovers(const std::string& folder)
{
    // An import leaves a recent temporary file alone, as it may belong to another import still
    // running. Without the older time, the clean-up could not be seen in a test.
    for (const std::string& name : Leftovers(folder))
        fs::last_write_time(folder + "/" + name, fs::file_time_type::clock::now() - std::chrono::hours(2));
}

// The caches of one import, for telling which import a cache came from.
struct CacheSet
{
    Bytes glyphs;
    Bytes table;

    // A cache that is missing becomes an empty entry instead of an error, so a comparison with a
    // real cache then fails and reports it.
    static CacheSet Of(const std::string& folder)
    {
        const CachePaths paths = CachePaths::InFolder(folder);
        return {ReadBytes(paths.glyphCache), ReadBytes(paths.translationCache)};
    }
};

// Two pairs of sources, their caches made once in folders of their own.
class CacheFaults : public testing::Test
{
protected:
    // Declared first because the members below build their paths from it. It is also destroyed
    // last.
    CTempDir dir;
    const std::string caches = dir.File("caches");
    const std::vector<std::string> oldSources = {ToolData("strokes.csv"), ToolData("chart.csv")};
    std::vector<std::string> newSources = {dir.File("new-strokes.csv"), dir.File("new-chart.csv")};
    CacheSet oldSet, newSet;

    void SetUp() override
    {
        // The sources must exist before Made reads them. The last import fills the shared cache
        // folder with the old caches, the state that the tests start from.
        WriteSources(newSources[0], newSources[1], 5, 3);
        oldSet = Made(oldSources);
        newSet = Made(newSources);
        ASSERT_EQ(Import(oldSources).status, 0);
    }

    ChildResult Import(const std::vector<std::string>& sources)
    {
        return RunTool({"import", sources[0], sources[1], "--cache-dir", caches});
    }

    // Imports into an unused folder and returns the resulting bytes as a reference. Comparing
    // against it relies on equal sources giving equal caches, byte for byte.
    CacheSet Made(const std::vector<std::string>& sources)
    {
        const std::string folder = dir.File("made" + std::to_string(m_made++));
        const ChildResult result = RunTool({"import", sources[0], sources[1], "--cache-dir", folder});
        EXPECT_EQ(result.status, 0) << result.err;
        return CacheSet::Of(folder);
    }

    // Each cache is the old one or the new one, whole.
    void ExpectOldOrNew(const CacheSet& now) const
    {
        // The two caches are judged separately, so a new glyph cache beside an old translation
        // cache passes. EXPECT_TRUE on the comparison keeps a failure from printing whole caches.
        EXPECT_TRUE(now.glyphs == oldSet.glyphs || now.glyphs == newSet.glyphs)
            << "glyph cache of " << now.glyphs.size() << " bytes is neither";
        EXPECT_TRUE(now.table == oldSet.table || now.table == newSet.table)
            << "translation cache of " << now.table.size() << " bytes is neither";
    }

    // The next import puts the old caches back and leaves nothing else.
    void ExpectTheNextImportCleansUp()
    {
        AgeLeftovers(caches);
        const ChildResult next = Import(oldSources);
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(Leftovers(caches), std::vector<std::string>{}) << "left after the next import";
    }

private:
    int m_made = 0;
};

// strace, to make one system call of the tool fail or wait.
bool HaveStrace()
{
    // Running a trivial program under strace also finds the systems where it is installed but may
    // not trace. A missing strace gives 127 from RunChild.
    return RunChild("strace", {"-o", "/dev/null", "true"}).status == 0;
}

// strace passes on the exit status of the tool. When the tool dies of a signal strace ends itself
// the same way, which RunChild reports as -1.
ChildResult RunTraced(const std::vector<std::string>& straceArgs, const std::vector<std::string>& toolArgs)
{
    std::vector<std::string> args = straceArgs;
    args.push_back(LUMARINT_FONTS_TOOL);
    args.insert(args.end(), toolArgs.begin(), toolArgs.end());
    // The leak checker of a sanitized build cannot work under a tracer.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The added option stands last, so it overrides an earlier detect_leaks in the caller's own
    // ASAN_OPTIONS.
    return RunChild("strace", args, {"ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0"});
}

// A call of the trace: its name, which call of that name it is (from 1),
// and its line.
struct TracedCall
{
    std::string name;
    int ordinal;
    std::string line;
};

// Calls are counted by name over the whole trace, before a caller picks out some of them, because
// strace's when= counts that way too. If two openat calls load libraries and the third opens a
// cache, the third has ordinal 3 and when=3 hits it. Lines starting with +++ or --- report exits
// and signals, not calls.
std::vector<TracedCall> ReadTrace(const std::string& log)
{
    std::vector<TracedCall> calls;
    std::map<std::string, int> counts;
    std::istringstream lines(ReadText(log));
    for (std::string line; std::getline(lines, line);)
    {
        const size_t paren = line.find('(');
        if (paren == std::string::npos || line.compare(0, 3, "+++") == 0 || line.compare(0, 3, "---") == 0)
            continue;
        const std::string name = line.substr(0, paren);
        calls.push_back({name, ++counts[name], line});
    }
    return calls;
}

const char kWriteCalls[] = "openat,write,fsync,fdatasync,close,rename,renameat,renameat2,link,linkat,unlink,"
                           "unlinkat,flock,mkdir,mkdirat";

TEST_F(CacheFaults, ASystemCallOfTheWriteThatFailsOrIsKilledAtKeepsEachCacheOldOrNew)
{
    if (!HaveStrace())
        GTEST_SKIP() << "strace is not installed or cannot trace here";
    const std::vector<std::string> import = {"import", newSources[0], newSources[1], "--cache-dir", caches};
    const std::string log = dir.File("trace.log");
    // A run without faults lists the calls to attack later. With -y, strace prints the path behind
    // a descriptor, so even a write or fsync can be matched to the cache folder.
    const ChildResult dry = RunTraced({"-y", "-o", log, "-e", std::string("trace=") + kWriteCalls}, import);
    ASSERT_EQ(dry.status, 0) << dry.err;
    std::vector<TracedCall> steps;
    for (const TracedCall& call : ReadTrace(log))
        if (call.line.find(caches) != std::string::npos)
            steps.push_back(call);

    // Each cache is synced to the disk before it is put in place: the file
    // renamed over it was synced first.
    for (const char* cache : {"Hershey.smf", "Hershey.xtb"})
    {
        SCOPED_TRACE(cache);
        // The comma in front and the parenthesis behind make this match only the last argument,
        // the name that the rename replaces.
        const std::string target = ", \"" + caches + "/" + cache + "\")";
        const auto renamed = std::find_if(steps.begin(), steps.end(), [&](const TracedCall& c) {
            return c.name.rfind("rename", 0) == 0 && c.line.find(target) != std::string::npos;
        });
        ASSERT_NE(renamed, steps.end());
        const size_t quote = renamed->line.find('"');
        // The opening quote is kept and the closing one left out:
        // rename("/c/Hershey.smf.tmp-a1B2c3", ...) gives "/c/Hershey.smf.tmp-a1B2c3 with a quote
        // in front only. That is why substr(1) follows below and the failure message adds the
        // closing quote.
        const std::string source = renamed->line.substr(quote, renamed->line.find('"', quote + 1) - quote);
        // The search stops at the rename, so a sync that comes after it does not count. Finding
        // none returns renamed itself.
        const auto synced = std::find_if(steps.begin(), renamed, [&](const TracedCall& c) {
            return c.name == "fsync" && c.line.find("<" + source.substr(1) + ">") != std::string::npos;
        });
        EXPECT_NE(synced, renamed) << "no fsync of " << source << "\" before it is renamed";
    }

    int killedBetweenRenames = 0;
    for (const TracedCall& step : steps)
    {
        SCOPED_TRACE(step.line);
        // The ordinal comes from the run without faults, so this relies on the import making the
        // same calls in the same order on every run. The checks on the injected line below confirm
        // that it did.
        const std::string when = ":when=" + std::to_string(step.ordinal);
        const ChildResult result = RunTraced(
            {"-y", "-o", log, "-e", "trace=" + step.name, "-e", "inject=" + step.name + ":error=EIO" + when}, import);
        const std::string trace = ReadText(log);
        // strace marks the call it made fail. The mark, and the cache folder on the same line,
        // prove that the intended call was hit and not another of that name.
        const size_t injected = trace.find(" (INJECTED)");
        ASSERT_NE(injected, std::string::npos) << "the call did not come: " << trace;
        const size_t lineStart = trace.rfind('\n', injected) + 1; // npos + 1: the first line
        ASSERT_NE(trace.substr(lineStart, injected - lineStart).find(caches), std::string::npos)
            << "another call failed: " << trace;

        const CacheSet now = CacheSet::Of(caches);
        ExpectOldOrNew(now);
        // An import may get over a failed call, but if it reports success both new caches must be
        // in place. Otherwise it must exit with 1, print nothing on standard output and give one
        // line of error.
        if (result.status == 0)
        {
            EXPECT_TRUE(now.glyphs == newSet.glyphs && now.table == newSet.table) << "success claimed";
            EXPECT_NE(result.out, "");
        }
        else
        {
            EXPECT_EQ(result.status, 1) << result.err;
            EXPECT_EQ(result.out, "");
            EXPECT_TRUE(IsOneLine(result.err)) << result.err;
        }
        // A byte of a cache that does not reach the disk, or a cache that
        // does not get into place, fails the import with nothing replaced.
        const bool onTemporary = step.line.find(".tmp-") != std::string::npos;
        // The rename test asks for .tmp- before the first comma, that is, in the name being moved.
        // It covers the rename of the translation cache too: the new glyph cache may already be in
        // place by then, and the import must still end with the old pair. O_EXCL marks the
        // creation of a new file, and flock the taking of the lock.
        if ((onTemporary && (step.name == "write" || step.name == "fsync")) ||
            (step.name.rfind("rename", 0) == 0 && step.line.find(".tmp-") < step.line.find(", ")) ||
            step.name == "flock" || step.line.find("O_EXCL") != std::string::npos)
        {
            EXPECT_EQ(result.status, 1);
            EXPECT_TRUE(now.glyphs == oldSet.glyphs && now.table == oldSet.table) << "a cache was replaced";
        }
        // Besides checking the clean-up, this puts the old caches back for the kill that follows.
        ExpectTheNextImportCleansUp();

        // Killed at that call instead: no clean-up, until the next import.
        const ChildResult killed = RunTraced(
            {"-o", "/dev/null", "-e", "trace=" + step.name, "-e", "inject=" + step.name + ":signal=SIGKILL" + when},
            import);
        EXPECT_NE(killed.status, 0) << "not killed";
        const CacheSet left = CacheSet::Of(caches);
        ExpectOldOrNew(left);
        // Adds 1 when the kill fell after the first cache was replaced and before the second. This
        // mixed pair is a permitted result of a kill, though not of a failed call handled above.
        killedBetweenRenames += left.glyphs == newSet.glyphs && left.table == oldSet.table;
        ExpectTheNextImportCleansUp();
    }
    // Without at least one such kill, the loop would have missed the moment between the renames
    // that it is meant to cover.
    EXPECT_GT(killedBetweenRenames, 0) << "no kill came between the two renames";
    std::cout << steps.size() << " calls on the cache folder, each made to fail and to be killed at in turn; "
              << killedBetweenRenames << " kills left the new glyph cache beside the old translation cache\n";
}

// Starts the tool with its output thrown away; the caller waits for it.
pid_t StartTool(const std::vector<std::string>& args)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv = {const_cast<char*>(LUMARINT_FONTS_TOOL)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(LUMARINT_FONTS_TOOL, argv.data());
        // If the exec fails, the child must end here: returning would run the rest of the tests a
        // second time, and the fixture's destructor would delete the parent's folder.
        _exit(127);
    }
    return pid;
}

TEST_F(CacheFaults, AnImportKilledAtAnyMomentKeepsEachCacheOldOrNew)
{
    // A source large enough for the import to take a while.
    WriteSources(newSources[0], newSources[1], 20000, 24);
    // The sources have just been replaced, so the reference made in SetUp no longer fits them.
    newSet = Made(newSources);
    const std::vector<std::string> import = {"import", newSources[0], newSources[1], "--cache-dir", caches};
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Import(newSources).status, 0);
    // The time of one complete import bounds the random moments. If it took 300 ms, the kills fall
    // between 0 and 300000 microseconds after the start.
    const auto whole = std::chrono::steady_clock::now() - start;
    ExpectTheNextImportCleansUp();

    std::random_device seed;
    const unsigned seedValue = seed();
    // A failure prints the seed, so the same sequence of moments can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seedValue));
    std::mt19937 random(seedValue);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count());
    int leftTemporaries = 0, newGlyphsOldTable = 0;
    for (int kill = 0; kill < 16; ++kill)
    {
        const long long at = moment(random);
        SCOPED_TRACE("killed after " + std::to_string(at) + " us");
        const pid_t pid = StartTool(import);
        // Needed before the kill: a failed fork returns -1, and kill with -1 signals every process
        // the user may signal.
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(at));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Until this call the pid cannot be reused, so a kill that comes after the import has
        // already finished hits nothing else. It also makes sure that the import has ended before
        // its caches are read.
        waitpid(pid, &status, 0);

        const CacheSet now = CacheSet::Of(caches);
        ExpectOldOrNew(now);
        // These two counts are only reported, not checked, because where a random kill lands
        // depends on timing.
        leftTemporaries += !Leftovers(caches).empty();
        newGlyphsOldTable += now.glyphs == newSet.glyphs && now.table == oldSet.table;
        ExpectTheNextImportCleansUp();
    }
    std::cout << "import of " << ReadBytes(newSources[0]).size() << " bytes, "
              << std::chrono::duration_cast<std::chrono::milliseconds>(whole).count() << " ms; of 16 kills, "
              << leftTemporaries << " left temporary files, " << newGlyphsOldTable
              << " a new glyph cache beside the old translation cache\n";
}

TEST_F(CacheFaults, ASecondImportWaitsForTheFirst)
{
    if (!HaveStrace())
        GTEST_SKIP() << "strace is not installed or cannot trace here";
    // The first import is held for two seconds just before it puts its
    // translation cache in place; the second starts meanwhile.
    const std::string log = dir.File("trace.log");
    const std::vector<std::string> first = {"import", newSources[0], newSources[1], "--cache-dir", caches};
    // A trial run finds which rename puts the translation cache in place. It leaves the new caches
    // behind, so the old ones are imported again: below, the glyph cache turning new is the sign
    // that the first import has got that far.
    ASSERT_EQ(RunTraced({"-o", log, "-e", "trace=rename,renameat,renameat2"}, first).status, 0);
    Import(oldSources);
    const std::vector<TracedCall> renames = ReadTrace(log);
    const auto table = std::find_if(renames.begin(), renames.end(), [&](const TracedCall& c) {
        return c.line.find(", \"" + caches + "/Hershey.xtb\"") != std::string::npos;
    });
    ASSERT_NE(table, renames.end());
    const std::vector<std::string> others = {dir.File("other-strokes.csv"), dir.File("other-chart.csv")};
    // A third pair of sources, unlike the old and the new, lets the final check tell which import
    // wrote last.
    WriteSources(others[0], others[1], 7, 2);
    const CacheSet otherSet = Made(others);

    ChildResult firstResult;
    // RunTraced blocks until its child ends, so it needs a thread of its own. firstResult may be
    // read only after the join.
    std::thread held([&] {
        firstResult = RunTraced({"-o", "/dev/null", "-e", "trace=" + table->name, "-e",
                                 "inject=" + table->name + ":delay_enter=2000000:when=" + std::to_string(table->ordinal)},
                                first);
    });
    // The first import's glyph cache is in place: it is waiting.
    for (int i = 0; i < 2000 && ReadBytes(caches + "/Hershey.smf") != newSet.glyphs; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop gives up after about 2000 x 10 ms = 20 s. This must not be an ASSERT: returning
    // before the join would destroy a running thread, which ends the whole test program.
    EXPECT_TRUE(ReadBytes(caches + "/Hershey.smf") == newSet.glyphs) << "the first import never got there";
    const ChildResult second = Import(others);
    held.join();

    EXPECT_EQ(firstResult.status, 0) << firstResult.err;
    EXPECT_EQ(second.status, 0) << second.err;
    // Without the lock, the second import would finish during the delay, and the first would then
    // put its translation cache over the second's. The two caches would no longer belong together.
    const CacheSet now = CacheSet::Of(caches);
    EXPECT_TRUE(now.glyphs == otherSet.glyphs) << "the second import's glyph cache is not in place";
    EXPECT_TRUE(now.table == otherSet.table) << "the translation cache is not the second import's";
}

TEST_F(CacheFaults, TemporaryFilesOverAnHourOldAreRemovedByAnImport)
{
    struct Case
    {
        const char* name;
        bool old;
        bool removed;
    };
    // Removal needs the exact form: a cache's name, .tmp- and six characters, besides the age. The
    // suffixes a1B2c with five and a1B2c3d with seven are kept, and so are names of other files.
    const Case cases[] = {
        {"Hershey.smf.tmp-a1B2c3", true, true},  {"Hershey.xtb.tmp-Zz9Yy8", true, true},
        {"Hershey.smf.tmp-a1B2c4", false, false}, // another import's, maybe
        {"Hershey.smf.backup", true, false},      {"Hershey.smf.tmp-a1B2c", true, false},
        {"Hershey.smf.tmp-a1B2c3d", true, false}, {"Other.smf.tmp-a1B2c3", true, false},
    };
    for (const Case& c : cases)
    {
        WriteText(caches + "/" + c.name, "left");
        // The time is set after the write, which would otherwise make the file new again.
        if (c.old)
            fs::last_write_time(caches + "/" + c.name, fs::file_time_type::clock::now() - std::chrono::minutes(61));
    }
    ASSERT_EQ(Import(newSources).status, 0);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(caches + "/" + c.name), !c.removed) << c.name;
}

TEST_F(CacheFaults, AFileSizeLimitFailsTheImportWithNoTemporaryLeft)
{
    // Files may grow to 2 KB: the translation cache (12 KB) cannot.
    const ChildResult result =
        RunChild("sh", {"-c", "ulimit -f 4 && exec \"$@\"", "sh", LUMARINT_FONTS_TOOL, "import", newSources[0],
                        newSources[1], "--cache-dir", caches});
    // Writing past the limit raises SIGXFSZ, which by default kills the process and would show
    // here as -1. The shell execs the tool, so the status is the tool's own.
    EXPECT_EQ(result.status, 1) << "killed by SIGXFSZ?";
    // rfind with position 0 tests only how the message begins, leaving the system's reason after
    // it open.
    EXPECT_EQ(result.err.rfind("lumarint-fonts: cannot write translation cache '" + caches + "/Hershey.xtb'", 0),
              0u)
        << result.err;
    EXPECT_TRUE(IsOneLine(result.err)) << result.err;
    const CacheSet now = CacheSet::Of(caches);
    // It is the translation cache that fails, yet the glyph cache must be the old one as well: the
    // import replaces neither unless both can be written.
    EXPECT_TRUE(now.glyphs == oldSet.glyphs && now.table == oldSet.table);
    EXPECT_EQ(Leftovers(caches), std::vector<std::string>{});
}

TEST_F(CacheFaults, MemoryRunningOutFailsTheImportWithOneLine)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator ends the process instead of throwing std::bad_alloc";
#endif
    // One line of four million points: more than the 64 MB the tool may
    // have for its data.
    std::string line = "8000000";
    // Seven digits and 4000000 times four characters make 16000007, so the string does not have to
    // grow in the loop.
    line.reserve(16000010);
    for (int i = 0; i < 4000000; ++i)
        line += ",1,2";
    WriteText(newSources[0], line + "\n");
    const ChildResult result =
        RunChild("sh", {"-c", "ulimit -d 65536 && exec \"$@\"", "sh", LUMARINT_FONTS_TOOL, "import", newSources[0],
                        newSources[1], "--cache-dir", caches});
    // The limit is in kilobytes: 65536 of them are 64 MB. An uncaught exception would abort the
    // tool, giving -1 instead of 1.
    EXPECT_EQ(result.status, 1) << "ended by an uncaught std::bad_alloc?";
    EXPECT_EQ(result.err, "lumarint-fonts: out of memory\n");
    const CacheSet now = CacheSet::Of(caches);
    EXPECT_TRUE(now.glyphs == oldSet.glyphs && now.table == oldSet.table);
    EXPECT_EQ(Leftovers(caches), std::vector<std::string>{});
}


// The tool, ended by timeout after a minute should it wait for ever.
ChildResult RunToolAtMostAMinute(const std::vector<std::string>& args)
{
    // timeout exits with 124 when the minute is up and otherwise passes on the tool's status, so a
    // test can tell a hang from a failure.
    std::vector<std::string> timed = {"60", LUMARINT_FONTS_TOOL};
    timed.insert(timed.end(), args.begin(), args.end());
    return RunChild("timeout", timed);
}

std::string WaitLine(const std::string& folder)
{
    return "lumarint-fonts: waiting for another import or save of the font caches in '" + folder + "' to finish\n";
}

TEST_F(CacheFaults, AnImportWaitingForTheLockSaysSoOnceAndGoesOnWhenItIsFree)
{
    // The test itself holds the lock, so the import started below has to wait until LetGo.
    CHeldLock lock(caches);
    ASSERT_TRUE(lock.Held());
    const std::string errPath = dir.File("import.err");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        // Standard error goes to a file that the test can read while the import is still running.
        // RunChild would return it only after the end.
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(err, 2);
        execl(LUMARINT_FONTS_TOOL, LUMARINT_FONTS_TOOL, "import", newSources[0].c_str(), newSources[1].c_str(),
              "--cache-dir", caches.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    // It says that it waits, and goes on waiting.
    for (int i = 0; i < 3000 && ReadText(errPath).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadText(errPath), WaitLine(caches)) << "nothing said after 30 s";
    // The notice alone does not prove that the import waits: the glyph cache must still be the old
    // one.
    EXPECT_TRUE(CacheSet::Of(caches).glyphs == oldSet.glyphs);
    // The lock has to be released before waitpid, or the test would wait for an import that is
    // waiting for the test.
    lock.LetGo();
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The whole file is compared again, so a repeated notice or an added message would fail.
    EXPECT_EQ(ReadText(errPath), WaitLine(caches)) << "said once only";
    const CacheSet now = CacheSet::Of(caches);
    EXPECT_TRUE(now.glyphs == newSet.glyphs && now.table == newSet.table);
}

TEST_F(CacheFaults, AnImportGivesUpAfterItsWaitWithTheCachesUntouched)
{
    CHeldLock lock(caches);
    ASSERT_TRUE(lock.Held());
    const ChildResult result = RunToolAtMostAMinute(
        {"import", newSources[0], newSources[1], "--cache-dir", caches, "--wait", "1"});
    EXPECT_EQ(result.status, 1) << "124: still waiting after a minute";
    // The expected text is the notice followed by the error, with nothing else, and the 1 s in it
    // comes from --wait 1.
    EXPECT_EQ(result.err, WaitLine(caches) + "lumarint-fonts: cannot lock '" + caches +
                              "/Hershey.lock': another import or save of that folder still holds it after 1 s; "
                              "no cache was changed (--wait SECONDS waits longer)\n");
    EXPECT_EQ(result.out, "");
    const CacheSet now = CacheSet::Of(caches);
    EXPECT_TRUE(now.glyphs == oldSet.glyphs && now.table == oldSet.table);
    EXPECT_EQ(Leftovers(caches), std::vector<std::string>{});
}

TEST_F(CacheFaults, ALockFileOfAnotherUserIsNotWaitedFor)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    CHeldLock lock(caches);
    ASSERT_TRUE(lock.Held());
    // The owner is changed only once the lock is held. A change of owner does not release it, so
    // the import meets a lock that is both taken and foreign.
    ASSERT_EQ(chown((caches + "/Hershey.lock").c_str(), 65534, 65534), 0);
    const ChildResult result = RunToolAtMostAMinute({"import", newSources[0], newSources[1], "--cache-dir", caches});
    EXPECT_EQ(result.status, 1) << "124: still waiting after a minute";
    EXPECT_EQ(result.err.rfind("lumarint-fonts: cannot lock '" + caches + "/Hershey.lock': another process holds it, "
                               "and the file belongs to ",
                               0),
              0u)
        << result.err;
    // The owner shown between the two checked parts depends on the system, so it is not compared.
    EXPECT_NE(result.err.find(", another user: not waiting for it; no cache was changed"), std::string::npos)
        << result.err;
    // One line also means that the notice about waiting was not printed first.
    EXPECT_TRUE(IsOneLine(result.err)) << result.err;
    const CacheSet now = CacheSet::Of(caches);
    EXPECT_TRUE(now.glyphs == oldSet.glyphs && now.table == oldSet.table);
}

TEST(CacheLock, TheLockFileAndTheFoldersMadeAreTheOwnersAlone)
{
    struct Case
    {
        const char* name;
        bool oldOpenLock; // a lock file made readable by all, as imports once did
    };
    for (const Case c : {Case{"fresh folders", false}, Case{"an old lock file", true}})
    {
        SCOPED_TRACE(c.name);
        CTempDir dir;
        // Two levels that do not exist yet, so that the import has to create both and the mode of
        // each can be checked.
        const std::string caches = dir.File("data/HersheyFonts");
        if (c.oldOpenLock)
        {
            fs::create_directories(caches);
            WriteText(caches + "/Hershey.lock", "");
            fs::permissions(caches + "/Hershey.lock", fs::perms(0644));
        }
        // Under umask 022, folders and files made with the usual modes would come out as 0755 and
        // 0644. Stricter modes must therefore come from the tool. The umask is set in the shell,
        // leaving the test's own unchanged.
        const ChildResult result =
            RunChild("sh", {"-c", "umask 022 && exec \"$@\"", "sh", LUMARINT_FONTS_TOOL, "import",
                            ToolData("strokes.csv"), ToolData("chart.csv"), "--cache-dir", caches});
        ASSERT_EQ(result.status, 0) << result.err;
        const auto mode = [](const std::string& path) { return int(fs::status(path).permissions() & fs::perms::all); };
        // In the second case the file already exists with 0644, so the import has to narrow it,
        // not merely create it with the right mode.
        EXPECT_EQ(mode(caches + "/Hershey.lock"), 0600);
        // With an old lock file the test made the folders itself, so their modes say nothing about
        // the tool.
        if (!c.oldOpenLock)
        {
            EXPECT_EQ(mode(caches), 0700);
            EXPECT_EQ(mode(dir.File("data")), 0700);
        }
    }
}

} // namespace
