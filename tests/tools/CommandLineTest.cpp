// The tool's command line: help, and the usage errors with exit status 2.
#include "ChildProcess.h"

#include <gtest/gtest.h>

namespace {

struct UsageCase
{
    std::vector<std::string> args;
    std::string message;   // the first line on stderr
    std::string usageLine; // the second
};

const std::string kToolUsage = "Usage: lumarint-fonts COMMAND [ARGUMENTS...]";
const std::string kImportUsage = "Usage: lumarint-fonts import STROKES.csv CHART.csv [--cache-dir DIR]";
const std::string kInfoUsage = "Usage: lumarint-fonts info [--cache-dir DIR]";
const std::string kConvertUsage = "Usage: lumarint-fonts convert JHF... -o DIR";
const std::string kRenderUsage = "Usage: lumarint-fonts render [--cache-dir DIR] [OPTIONS] -o OUT";

TEST(CommandLine, WrongCommandLinesExitWithStatus2AndAUsageLine)
{
    const std::vector<std::string> thirteen(13, "f.jhf");
    std::vector<std::string> convertThirteen = {"convert", "-o", "out"};
    convertThirteen.insert(convertThirteen.end(), thirteen.begin(), thirteen.end());

    const UsageCase cases[] = {
        {{}, "lumarint-fonts: no command given", kToolUsage},
        {{"frobnicate"}, "lumarint-fonts: unknown command 'frobnicate'", kToolUsage},
        {{"--verbose"}, "lumarint-fonts: unknown option '--verbose'", kToolUsage},
        {{"Import", "a", "b"}, "lumarint-fonts: unknown command 'Import'", kToolUsage},
        {{"import", "a", "b", "--force"}, "lumarint-fonts: unknown option '--force'", kImportUsage},
        {{"import", "a"}, "lumarint-fonts: 'import' takes 2 files, 1 given", kImportUsage},
        {{"import", "a", "b", "c"}, "lumarint-fonts: 'import' takes 2 files, 3 given", kImportUsage},
        {{"import", "a", "b", "--cache-dir"}, "lumarint-fonts: option '--cache-dir' needs a value DIR", kImportUsage},
        {{"import", "a", "b", "--cache-dir="}, "lumarint-fonts: option '--cache-dir' needs a value DIR", kImportUsage},
        {{"import", "a", "b", "--cache-dir", "x", "--cache-dir", "y"},
         "lumarint-fonts: option '--cache-dir' given twice", kImportUsage},
        {{"info", "-o", "x"}, "lumarint-fonts: unknown option '-o'", kInfoUsage},
        {{"info", "extra"}, "lumarint-fonts: 'info' takes no file, 1 given", kInfoUsage},
        {{"convert", "a.jhf"}, "lumarint-fonts: missing option '-o' or '--output'", kConvertUsage},
        {{"convert", "-o", "out"}, "lumarint-fonts: 'convert' needs at least 1 file", kConvertUsage},
        {convertThirteen, "lumarint-fonts: 'convert' takes at most 12 files, 13 given", kConvertUsage},
        {{"convert", "a.jhf", "--cache-dir", "x", "-o", "out"}, "lumarint-fonts: unknown option '--cache-dir'",
         kConvertUsage},
        {{"render"}, "lumarint-fonts: missing option '-o' or '--output'", kRenderUsage},
        {{"render", "-o", "a.svg", "b.svg"}, "lumarint-fonts: 'render' takes no file, 1 given", kRenderUsage},
        {{"render", "-x", "-o", "a.svg"}, "lumarint-fonts: unknown option '-x'", kRenderUsage},
    };
    for (const UsageCase& c : cases)
    {
        std::string line;
        for (const std::string& arg : c.args)
            line += " " + arg;
        SCOPED_TRACE("lumarint-fonts" + line);
        const ChildResult result = RunTool(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, c.message + "\n" + c.usageLine + "\n");
        EXPECT_EQ(result.out, "");
    }
}

TEST(CommandLine, HelpOfTheToolNamesEveryCommand)
{
    for (const char* flag : {"--help", "-h"})
    {
        const ChildResult result = RunTool({flag});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out.rfind(kToolUsage + "\n", 0), 0u) << result.out;
        for (const char* command : {"import STROKES.csv CHART.csv [--cache-dir DIR]", "info [--cache-dir DIR]",
                                    "convert JHF... -o DIR", "render [--cache-dir DIR] [OPTIONS] -o OUT"})
            EXPECT_NE(result.out.find(std::string("  ") + command + "\n"), std::string::npos) << command;
    }
}

TEST(CommandLine, HelpOfEachCommandWinsOverItsOtherArguments)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"import", "--help"}, kImportUsage},
        {{"import", "missing.csv", "-h", "--bogus"}, kImportUsage},
        {{"info", "--help"}, kInfoUsage},
        {{"convert", "--help"}, kConvertUsage},
        {{"render", "-o", "x.bmp", "--help"}, kRenderUsage},
    };
    for (const auto& [args, usage] : cases)
    {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const ChildResult result = RunTool(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out.rfind(usage + "\n\n", 0), 0u) << result.out;
        EXPECT_NE(result.out.find("Options:\n"), std::string::npos);
    }
}

TEST(CommandLine, DoubleDashEndsTheOptions)
{
    // After "--", "--help" is a file name: convert then fails to open it.
    const ChildResult result = RunTool({"convert", "-o", "/nonexistent/out", "--", "--help"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "lumarint-fonts: cannot open '--help': No such file or directory\n");
}

} // namespace
