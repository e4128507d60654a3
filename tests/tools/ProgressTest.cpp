// The one line of progress on a terminal: shown while the work goes on,
// updated in place, cleared at the end and before any message; nothing
// when standard error is not a terminal. LUMARINT_PROGRESS_DELAY=0 shows
// it from the start, so that short work shows it too.
#include "ChildProcess.h"
#include "FixtureFont.h"
#include "ToolData.h"
#include "ToolOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace tooloutput;

// The tool run with a terminal for its standard input, output and error:
// its status, and what it wrote there.
ChildResult RunOnTerminal(const std::vector<std::string>& args, const std::string& delay)
{
    ChildResult result;
    int master = -1;
    std::fflush(nullptr);
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0)
    {
        setenv("LUMARINT_PROGRESS_DELAY", delay.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(LUMARINT_FONTS_TOOL)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0)
        return result;
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
        result.err.append(buffer, size_t(n));
    close(master);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

// What a terminal shows of it: lines, a carriage return going back to the
// start of the line to write over it.
std::vector<std::string> Screen(const std::string& written)
{
    std::vector<std::string> lines(1);
    size_t column = 0;
    for (const char c : written)
    {
        if (c == '\r')
            column = 0;
        else if (c == '\n')
            lines.emplace_back(), column = 0;
        else
        {
            std::string& line = lines.back();
            if (column < line.size())
                line[column] = c;
            else
                line.push_back(c);
            ++column;
        }
    }
    for (std::string& line : lines)
        line.erase(line.find_last_not_of(' ') + 1);
    return lines;
}

TEST(Progress, OneLineOnATerminalUpdatedAndClearedNothingOtherwise)
{
    CTempDir dir;
    ASSERT_TRUE(WriteCaches(FixtureFont(), dir.File("caches")));
    struct Case
    {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> steps;  // shown, in this order
        std::vector<std::string> screen; // what is left
    };
    const std::string caches = dir.File("caches");
    const Case cases[] = {
        {"a text to SVG", {"text", "AiA\ni", "--cache-dir", caches, "-o", dir.File("t.svg")},
         {"measuring the drawing", "writing"}, {""}},
        {"a text to G-code", {"text", "AiA\ni", "--cache-dir", caches, "-o", dir.File("t.nc")},
         {"measuring the drawing", "taking the strokes", "ordering the strokes", "writing"}, {""}},
        {"figures after it", {"text", "Ai", "--cache-dir", caches, "--verbose", "-o", dir.File("v.svg")},
         {"measuring the drawing", "writing"},
         {"'" + dir.File("v.svg") + "': 4 strokes, pen-down length 53.613 px, pen-up travel 33.477 px in drawing order",
          ""}},
        {"a failure", {"text", "b", "--cache-dir", caches, "-o", dir.File("f.svg")},
         {"measuring the drawing"},
         {"lumarint-fonts: line 1, column 1: font 0 has no glyph for 'b' (U+0062) (--missing skip leaves such "
          "characters out)",
          ""}},
        {"an import", {"import", ToolData("strokes.csv"), ToolData("chart.csv"), "--cache-dir", dir.File("new")},
         {"reading the stroke file", "reading the translation chart", "writing the caches"},
         {"wrote " + dir.File("new") + "/Hershey.smf (4 glyphs)", "wrote " + dir.File("new") + "/Hershey.xtb", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ChildResult shown = RunOnTerminal(c.args, "0");
        size_t at = 0;
        for (const std::string& step : c.steps)
        {
            at = shown.err.find("\rlumarint-fonts: " + step, at);
            ASSERT_NE(at, std::string::npos) << step << " in " << shown.err;
        }
        EXPECT_EQ(Screen(shown.err), c.screen) << shown.err;

        // Not before the delay, and never without a terminal.
        const ChildResult quiet = RunOnTerminal(c.args, "1000");
        EXPECT_EQ(quiet.err.find("\rlumarint-fonts: " + c.steps.front()), std::string::npos) << quiet.err;
        EXPECT_EQ(Screen(quiet.err), c.screen);
        const ChildResult piped = RunTool(c.args, {"LUMARINT_PROGRESS_DELAY=0"});
        EXPECT_EQ(piped.err.find('\r'), std::string::npos) << piped.err;
    }
}

} // namespace
