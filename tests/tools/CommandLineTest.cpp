// The tool's command line: help, and the usage errors with exit status 2.
#include "ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Runs the tool as a child process through RunTool and holds its exit status and output to exact
// text. Wrong command lines are rows of a table, and ExpectUsageError runs the tool for one row at
// a time with an empty data folder of its own. The help tests read standard output instead, first
// for the synopsis and then entry by entry against a table of options and defaults. Both kinds of
// test share the usage strings, so a changed synopsis shows up in the errors and in the help. No
// test needs another to have run before it.
struct UsageCase
{
    // Without the program's name. Each element is one argument as it stands, so it may hold spaces
    // or a line break, as the --pen-down row's does.
    std::vector<std::string> args;
    // Without its line end, which ExpectUsageError adds. It may hold {data} once, for a path known
    // only when the test runs.
    std::string message;   // the first line on stderr
    std::string usageLine; // the second
};

// Expected where no command was recognised, and for --version with something after it.
const std::string kToolUsage = "Usage: lumarint-fonts COMMAND [ARGUMENTS...]";
// What follows the program's name in this and the other command synopses is written out again in
// HelpOfTheToolNamesEveryCommand, so a change to one has to be made there too.
const std::string kImportUsage = "Usage: lumarint-fonts import STROKES.csv CHART.csv [--cache-dir DIR] [--wait SECONDS]";
const std::string kInfoUsage = "Usage: lumarint-fonts info [--cache-dir DIR]";
const std::string kConvertUsage = "Usage: lumarint-fonts convert JHF... -o DIR";
const std::string kRenderUsage = "Usage: lumarint-fonts render [--cache-dir DIR] [OPTIONS] -o OUT";
const std::string kTextUsage = "Usage: lumarint-fonts text [OPTIONS] TEXT -o OUT";
const std::string kSheetUsage = "Usage: lumarint-fonts sheet [--font N|all] [OPTIONS] -o OUT";

// The tool run with the case's arguments ends with status 2, the message
// and the usage line on standard error, nothing on standard output.
void ExpectUsageError(const UsageCase& c)
{
    // Only for the failure trace: the arguments are joined by spaces without quotes, so it doesn't
    // show where one with a space in it begins or ends.
    std::string line;
    for (const std::string& arg : c.args)
        line += " " + arg;
    // The checks below don't stop the loop over the cases, so the trace is what tells which row
    // failed. The line begins with a space already, or is empty for no arguments.
    SCOPED_TRACE("lumarint-fonts" + line);
    // The program's own cache folder, which --font's names come from, is
    // an empty one; a message names it as {data}.
    const CTempDir data;
    // The environment entry keeps the result from depending on fonts imported on the machine that
    // runs the test. The folder has to live until the tool has ended, which the local above sees
    // to.
    const ChildResult result = RunTool(c.args, {"XDG_DATA_HOME=" + data.Path().string()});
    std::string message = c.message;
    // 6 is the length of "{data}". Only the first one is replaced, and a message without it stays
    // as it is: '{data}/HersheyFonts/Hershey.smf' becomes the same path under the temporary
    // folder.
    if (const size_t at = message.find("{data}"); at != std::string::npos)
        message.replace(at, 6, data.Path().string());
    EXPECT_EQ(result.status, 2);
    // The whole of standard error is compared, so a further warning, a third line or a missing
    // last line end fails as well.
    EXPECT_EQ(result.err, message + "\n" + c.usageLine + "\n");
    EXPECT_EQ(result.out, "");
}

// The files named here need not exist, as the usage error is expected before a file is opened; one
// that cannot be opened ends with status 1, as in DoubleDashEndsTheOptions.
TEST(CommandLine, WrongCommandLinesExitWithStatus2AndAUsageLine)
{
    // One more than the 12 files convert takes. The same name 13 times counts as 13 files.
    const std::vector<std::string> thirteen(13, "f.jhf");
    // With the output folder given, the number of files is the only thing wrong. The options come
    // before the files here and after them in other rows, and both orders are taken.
    std::vector<std::string> convertThirteen = {"convert", "-o", "out"};
    convertThirteen.insert(convertThirteen.end(), thirteen.begin(), thirteen.end());

    // The usage line is the command's own once the command is known. A value may follow its option
    // or an equals sign, and "-1" after --wait is its value, not an option. OUT's extension
    // decides which options fit: --feed with a.svg is refused as such, while with a.nc its value
    // is checked. Numbers are given back as typed, so 1e6 stays '1e6' in the message.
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
        {{"import", "a", "b", "--wait", "-1"},
         "lumarint-fonts: option '--wait' needs a number of seconds from 0 to 1000000, not '-1'", kImportUsage},
        {{"import", "a", "b", "--wait=forever"},
         "lumarint-fonts: option '--wait' needs a number of seconds from 0 to 1000000, not 'forever'", kImportUsage},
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
        {{"render", "-o", "-"}, "lumarint-fonts: writing to standard output ('-o -') needs '--format'", kRenderUsage},
        {{"render", "-o", "-", "--format", "bmp"},
         "lumarint-fonts: option '--format' takes svg, pdf, png, hpgl or gcode, not 'bmp'", kRenderUsage},
        {{"render", "-o", "a.svg", "--feed", "100"}, "lumarint-fonts: option '--feed' is for G-code output only",
         kRenderUsage},
        {{"render", "-o", "a.hpgl", "--pen-up", "PU"}, "lumarint-fonts: option '--pen-up' is for G-code output only",
         kRenderUsage},
        {{"render", "-o", "a.nc", "--feed", "0"}, "lumarint-fonts: option '--feed' needs a number from 0.001 to 100000, not '0'",
         kRenderUsage},
        // A feed a machine cannot take, and one that G-code's three decimals write as F0.
        {{"render", "-o", "a.nc", "--feed", "1e6"},
         "lumarint-fonts: option '--feed' needs a number from 0.001 to 100000, not '1e6'", kRenderUsage},
        {{"render", "-o", "a.nc", "--plunge-feed", "0.0004"},
         "lumarint-fonts: option '--plunge-feed' needs a number from 0.001 to 100000, not '0.0004'", kRenderUsage},
        {{"render", "-o", "a.nc", "--pen-down", "G1 Z0\nG0 X0"},
         "lumarint-fonts: option '--pen-down' takes one line of G-code", kRenderUsage},
        {{"render", "-o", "a.svg", "--plunge-feed", "100"},
         "lumarint-fonts: option '--plunge-feed' is for G-code output only", kRenderUsage},
        {{"render", "-o", "a.svg", "--dpi", "300"}, "lumarint-fonts: option '--dpi' is for PNG output only",
         kRenderUsage},
        {{"render", "-o", "a.png", "--dpi", "0.5"},
         "lumarint-fonts: option '--dpi' needs a number from 1 to 100000, not '0.5'", kRenderUsage},
        {{"render", "-o", "a.svg", "--page", "A4"}, "lumarint-fonts: option '--page' is for PDF output only",
         kRenderUsage},
        {{"render", "-o", "a.pdf", "--page", "A5"},
         "lumarint-fonts: option '--page' takes A4, A3, letter, legal or WxH in the unit, at most 200 x 200 inches, "
         "not 'A5'",
         kRenderUsage},
        {{"render", "-o", "a.pdf", "--page", "20000x100"},
         "lumarint-fonts: option '--page' takes A4, A3, letter, legal or WxH in the unit, at most 200 x 200 inches, "
         "not '20000x100'",
         kRenderUsage},
        {{"render", "-o", "a.pdf", "--fit"}, "lumarint-fonts: option '--fit' is for a PDF on paper: give '--page'",
         kRenderUsage},
        {{"render", "-o", "a.pdf", "--page", "A4", "--margin", "400"},
         "lumarint-fonts: option '--margin' needs a margin of 0 or more that leaves room on the page, not '400'",
         kRenderUsage},
        {{"render", "-o", "a.pdf", "--page", "letter", "--origin", "text"},
         "lumarint-fonts: option '--origin text' does not go with '--page': a page of paper has its origin at its "
         "corner",
         kRenderUsage},
        {{"render", "-o", "a.png", "--origin", "text"},
         "lumarint-fonts: option '--origin' is not for PNG output, which has no coordinates", kRenderUsage},
        {{"render", "-o", "a.svg", "--origin", "baseline"},
         "lumarint-fonts: option '--origin' takes ink or text, not 'baseline'", kRenderUsage},
        {{"text", "-o", "a.svg"}, "lumarint-fonts: 'text' takes 1 text, 0 given", kTextUsage},
        {{"text", "a", "b", "-o", "a.svg"}, "lumarint-fonts: 'text' takes 1 text, 2 given", kTextUsage},
        {{"text", "a"}, "lumarint-fonts: missing option '-o' or '--output'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--font", "12"},
         "lumarint-fonts: option '--font' takes a font number from 0 to 11, not '12'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--font", "-1"},
         "lumarint-fonts: option '--font' takes a font number from 0 to 11, not '-1'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--size", "0"},
         "lumarint-fonts: option '--size' needs a number from 0.1 to 1000000 px, not '0'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--width=1e7"},
         "lumarint-fonts: option '--width' needs a number from 0.1 to 1000000 px, not '1e7'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--size", "12pt"},
         "lumarint-fonts: option '--size' needs a number from 0.1 to 1000000 px, not '12pt'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--angle", "nan"}, "lumarint-fonts: option '--angle' needs a number, not 'nan'",
         kTextUsage},
        {{"text", "a", "-o", "a.svg", "--angle", "inf"}, "lumarint-fonts: option '--angle' needs a number, not 'inf'",
         kTextUsage},
        {{"text", "a", "-o", "a.svg", "--line-height", "101"},
         "lumarint-fonts: option '--line-height' needs 0 or a number from 0.01 to 100 either way, not '101'",
         kTextUsage},
        {{"text", "a", "-o", "a.svg", "--align", "middle"},
         "lumarint-fonts: option '--align' takes left, center or right, not 'middle'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--spacing", "fixed"},
         "lumarint-fonts: option '--spacing' takes proportional or mono, not 'fixed'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--unit", "cm"}, "lumarint-fonts: option '--unit' takes px, mm or in, not 'cm'",
         kTextUsage},
        {{"text", "a", "-o", "a.svg", "--missing", "ignore"},
         "lumarint-fonts: option '--missing' takes error or skip, not 'ignore'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--optimize=yes"}, "lumarint-fonts: option '--optimize' takes no value",
         kTextUsage},
        {{"sheet", "-o", "s.svg", "--font", "x"},
         "lumarint-fonts: option '--font' takes a font number from 0 to 11 or all, not 'x' (there are no fonts yet, as "
         "there is no '{data}/HersheyFonts/Hershey.smf'; 'lumarint-fonts import STROKES.csv CHART.csv' writes the "
         "caches and the fonts' names)",
         kSheetUsage},
        {{"sheet", "-o", "-", "--format", "svg", "--font", "all"},
         "lumarint-fonts: '--font all' writes a file per font, except as PDF: give OUT a name", kSheetUsage},
        {{"sheet", "extra", "-o", "s.svg"}, "lumarint-fonts: 'sheet' takes no file, 1 given", kSheetUsage},
        {{"--version", "extra"}, "lumarint-fonts: '--version' takes nothing after it", kToolUsage},
    };
    // Each row has its own run and its own empty folder, so rows can be added or moved freely.
    for (const UsageCase& c : cases)
        ExpectUsageError(c);
}

// The smallest size goes with the unit: 0.1 px, 0.025 mm or 0.001 in. At 96 px to the inch, 0.1 px
// is about 0.0265 mm or 0.00104 in, so the three are nearly the same length. The upper limit is
// the number 1000000 in each of them.
TEST(CommandLine, DegenerateSizesAreRefusedNamingTheSmallestTaken)
{
    // Tiny, subnormal and huge values of the options that size a drawing:
    // below the smallest a drawing resolves in the unit, a line step of
    // almost nothing, a feed that G-code would write as F0.
    const std::string size = "lumarint-fonts: option '--size' needs a number from ";
    // "Either way" means that the limits hold for the value without its sign, and that 0 is taken
    // besides. So -4e-320 is refused: it is not 0, and it is nearer to 0 than -0.01.
    const std::string lineHeight = "lumarint-fonts: option '--line-height' needs 0 or a number from 0.01 to 100 either way";
    const std::string feed = "lumarint-fonts: option '--feed' needs a number from 0.001 to 100000";
    // 4e-320 is below the smallest normal double, about 2.2e-308, where a number parser may report
    // a range error; the message has to be the same as for 1e-300. Other rows lie just under a
    // limit, as 0.09 px under 0.1. The feeds go with a.nc, since another format would be refused
    // before the range matters.
    const UsageCase cases[] = {
        {{"text", "a", "-o", "a.svg", "--size", "1e-300"}, size + "0.1 to 1000000 px, not '1e-300'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--size", "4e-320"}, size + "0.1 to 1000000 px, not '4e-320'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--size", "0.09"}, size + "0.1 to 1000000 px, not '0.09'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--size", "1e300"}, size + "0.1 to 1000000 px, not '1e300'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--unit", "mm", "--size", "0.02"}, size + "0.025 to 1000000 mm, not '0.02'",
         kTextUsage},
        {{"text", "a", "-o", "a.svg", "--unit", "in", "--width", "0.0009"},
         "lumarint-fonts: option '--width' needs a number from 0.001 to 1000000 in, not '0.0009'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--width", "-1e-300"},
         "lumarint-fonts: option '--width' needs a number from 0.1 to 1000000 px, not '-1e-300'", kTextUsage},
        {{"sheet", "-o", "s.svg", "--size", "1e-300"}, size + "0.1 to 1000000 px, not '1e-300'", kSheetUsage},
        {{"sheet", "-o", "s.svg", "--unit", "mm", "--size", "4e-320"}, size + "0.025 to 1000000 mm, not '4e-320'",
         kSheetUsage},
        {{"text", "a", "-o", "a.svg", "--line-height", "1e-300"}, lineHeight + ", not '1e-300'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--line-height", "-4e-320"}, lineHeight + ", not '-4e-320'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--line-height", "0.009"}, lineHeight + ", not '0.009'", kTextUsage},
        {{"text", "a", "-o", "a.svg", "--line-height", "1e300"}, lineHeight + ", not '1e300'", kTextUsage},
        {{"text", "a", "-o", "a.nc", "--feed", "0.0004"}, feed + ", not '0.0004'", kTextUsage},
        {{"text", "a", "-o", "a.nc", "--feed", "4e-320"}, feed + ", not '4e-320'", kTextUsage},
        {{"render", "-o", "a.nc", "--feed", "-1e-300"}, feed + ", not '-1e-300'", kRenderUsage},
    };
    for (const UsageCase& c : cases)
        ExpectUsageError(c);
}

TEST(CommandLine, HelpOfTheToolNamesEveryCommand)
{
    for (const char* flag : {"--help", "-h"})
    {
        const ChildResult result = RunTool({flag});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        // rfind from position 0 can match only at the start, so this asks whether the help begins
        // with the usage line.
        EXPECT_EQ(result.out.rfind(kToolUsage + "\n", 0), 0u) << result.out;
        // The two spaces before and the line end after make each synopsis end its line, with
        // nothing more behind it. Their order is not checked.
        for (const char* command : {"import STROKES.csv CHART.csv [--cache-dir DIR] [--wait SECONDS]", "info [--cache-dir DIR]",
                                    "convert JHF... -o DIR", "text [OPTIONS] TEXT -o OUT",
                                    "sheet [--font N|all] [OPTIONS] -o OUT", "render [--cache-dir DIR] [OPTIONS] -o OUT"})
            EXPECT_NE(result.out.find(std::string("  ") + command + "\n"), std::string::npos) << command;
        // The space after the name keeps a longer option that begins the same way from matching.
        EXPECT_NE(result.out.find("\n  --version "), std::string::npos);
    }
}

// The other arguments are wrong on purpose, before the help flag as well as after it, so the tool
// cannot stop at the first error it meets. "text --size 0" would end with status 2, but with
// --help it ends with 0.
TEST(CommandLine, HelpOfEachCommandWinsOverItsOtherArguments)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"import", "--help"}, kImportUsage},
        {{"import", "missing.csv", "-h", "--bogus"}, kImportUsage},
        {{"info", "--help"}, kInfoUsage},
        {{"convert", "--help"}, kConvertUsage},
        {{"render", "-o", "x.bmp", "--help"}, kRenderUsage},
        {{"text", "--size", "0", "--help"}, kTextUsage},
        {{"sheet", "--help", "--font"}, kSheetUsage},
    };
    for (const auto& [args, usage] : cases)
    {
        // Reads two arguments, so each row above needs at least a command and one more.
        SCOPED_TRACE(args[0] + " " + args[1]);
        const ChildResult result = RunTool(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        // The second line end asks for an empty line between the usage line and the rest.
        EXPECT_EQ(result.out.rfind(usage + "\n\n", 0), 0u) << result.out;
        EXPECT_NE(result.out.find("Options:\n"), std::string::npos);
    }
}

// The table is checked both ways: each option listed is found in its place, and then the entries
// are counted so that the help has no others.
TEST(CommandLine, HelpOfEachCommandListsItsOptionsAndTheirDefaults)
{
    struct Option
    {
        // With the value's name, as in "--dpi N", so a renamed placeholder fails too.
        std::string names;        // as the help begins its entry
        // Compared as the beginning of what follows "(default: ", so the help may say more after
        // it.
        std::string defaultValue; // empty for none
    };
    // The options that text, sheet and render share, 14 of them, in the order of the help. The
    // order matters, because the search below only goes forward.
    const std::vector<Option> output = {{"-o, --output OUT", ""},   {"--format FORMAT", "OUT's extension"},
                                        {"--origin ORIGIN", "ink"}, {"--optimize", ""},
                                        {"--verbose", ""},          {"--dpi N", "96"},
                                        {"--page SIZE", "the drawing's size"},
                                        {"--margin M", "10 mm"},    {"--fit", ""},
                                        {"--pen-up CMD", "G0 Z5"},  {"--pen-down CMD", "G1 Z0"},
                                        {"--feed F", "1000"},       {"--plunge-feed F", "the feed"},
                                        {"-h, --help", ""}};
    const Option cacheDir{"--cache-dir DIR", "the program's own"};
    const Option unit{"--unit UNIT", "px"};
    std::vector<Option> text = {cacheDir,
                                {"--font N", "0"},
                                {"--size S", "16"},
                                {"--width W", "the size"},
                                {"--angle DEG", "0"},
                                {"--align ALIGN", "left"},
                                {"--line-height F", "1.5"},
                                {"--spacing KIND", "proportional"},
                                unit,
                                {"--missing WHAT", "error"}};
    // The shared options come after the command's own: 10 and 14 make the 24 entries that the
    // count at the end expects for text.
    text.insert(text.end(), output.begin(), output.end());
    // A sheet's default size is 24, not text's 16, and its --font takes "all" too, so these two
    // cannot be shared with text.
    std::vector<Option> sheet = {cacheDir, {"--font N|all", "0"}, {"--size S", "24"}, unit};
    sheet.insert(sheet.end(), output.begin(), output.end());
    std::vector<Option> render = {cacheDir};
    render.insert(render.end(), output.begin(), output.end());
    const std::pair<const char*, std::vector<Option>> commands[] = {
        {"import", {cacheDir, {"--wait SECONDS", "180"}, {"-h, --help", ""}}},
        {"info", {cacheDir, {"-h, --help", ""}}},
        {"convert", {{"-o, --output DIR", ""}, {"--compose", ""}, {"-h, --help", ""}}},
        {"text", text},
        {"sheet", sheet},
        {"render", render},
    };
    for (const auto& [command, options] : commands)
    {
        SCOPED_TRACE(command);
        const ChildResult result = RunTool({command, "--help"});
        ASSERT_EQ(result.status, 0);
        // Only what follows the heading is searched and counted, so lines above it cannot pass for
        // entries. The cut starts at the line end before the heading.
        const std::string help = result.out.substr(result.out.find("\nOptions:\n"));
        size_t at = 0;
        for (const Option& option : options)
        {
            // In the table's order, each entry up to the next.
            at = help.find("\n  " + option.names + " ", at);
            // Has to end the test here, as the position is used to cut out the entry. An option
            // that stands earlier in the help than its place in the table ends up here too.
            ASSERT_NE(at, std::string::npos) << option.names;
            // The search starts one further on, since the entry itself begins with the same
            // characters. For the last entry there is no next: npos less the position is then a
            // very large length, which substr cuts off at the end of the help.
            const size_t next = help.find("\n  -", at + 1);
            const std::string entry = help.substr(at, next - at);
            // Looks in this entry alone, so a neighbour's default cannot stand in for a missing
            // one. For an option without a default, even "(default" without its colon is too much.
            if (option.defaultValue.empty())
                EXPECT_EQ(entry.find("(default"), std::string::npos) << entry;
            else
                EXPECT_NE(entry.find("(default: " + option.defaultValue), std::string::npos) << entry;
        }
        // Nothing but the options listed.
        size_t entries = 0;
        // Counts by the mark that ends an entry above: a line end, two spaces and a dash. A
        // description's further line must not begin that way, or it would count as an option.
        for (size_t i = help.find("\n  -"); i != std::string::npos; i = help.find("\n  -", i + 1))
            ++entries;
        EXPECT_EQ(entries, options.size());
    }
}

TEST(CommandLine, VersionIsTheProjectsVersion)
{
    const ChildResult result = RunTool({"--version"});
    EXPECT_EQ(result.status, 0);
    // LUMARINT_VERSION has to be a string literal, as it is joined to its neighbours when
    // compiled. A new version then needs no change here.
    EXPECT_EQ(result.out, "lumarint-fonts " LUMARINT_VERSION "\n");
    EXPECT_EQ(result.err, "");
}

// Without the "--", the same arguments would print convert's help and end with status 0.
TEST(CommandLine, DoubleDashEndsTheOptions)
{
    // After "--", "--help" is a file name: convert then fails to open it.
    const ChildResult result = RunTool({"convert", "-o", "/nonexistent/out", "--", "--help"});
    // Status 1, not 2, and no usage line: the command line was in order and the work failed.
    EXPECT_EQ(result.status, 1);
    // The message names the input, not the output folder, which doesn't exist either, so the
    // input's failure is the one reported. The text after the colon is the system's own for a
    // missing file.
    EXPECT_EQ(result.err, "lumarint-fonts: cannot open '--help': No such file or directory\n");
}

} // namespace
