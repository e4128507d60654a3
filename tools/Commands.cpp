// The commands of lumarint-fonts: their usage lines, help texts and
// option tables.
#include "Commands.h"

#include "DrawingCommand.h"
#include "ProgressLine.h"
#include "font/FontNames.h"
#include "font/Quoted.h"

#include <cstdio>
#include <filesystem>

#ifndef LUMARINT_VERSION
// Used when the build defines no version. A build that does must define it as a quoted string,
// since VersionLine appends it to a std::string.
#define LUMARINT_VERSION "unknown"
#endif

// A const at namespace scope is local to its file by default; the extern declarations in
// Commands.h are what let other files link to these.
const char* const kToolUsage = "lumarint-fonts COMMAND [ARGUMENTS...]";
// A command's usage line must start with "lumarint-fonts ", because ToolHelp cuts off that many
// characters without looking at them.
const char* const kImportUsage = "lumarint-fonts import STROKES.csv CHART.csv [--cache-dir DIR] [--wait SECONDS]";
const char* const kTextUsage = "lumarint-fonts text [OPTIONS] TEXT -o OUT";
const char* const kSheetUsage = "lumarint-fonts sheet [--font N|all] [OPTIONS] -o OUT";
const char* const kRenderUsage = "lumarint-fonts render [--cache-dir DIR] [OPTIONS] -o OUT";

namespace {

// Shared by the tables of the commands that read or write the caches. The line break in the
// default is deliberate layout: OptionsHelp puts the second part on a line of its own in the help
// column.
const OptionSpec kCacheDir{"--cache-dir", "", "DIR", "the folder of Hershey.smf and Hershey.xtb",
                           "the program's own, $XDG_DATA_HOME/HersheyFonts,\n"
                           "or ~/.local/share/HersheyFonts without XDG_DATA_HOME",
                           {}, ValueKind::Folder};
const OptionSpec kHelp{"--help", "-h", "", "show this help", ""};
// The first of the choices and the default text have to name the same unit, as OptionSpec takes
// the first choice for the default.
const OptionSpec kUnit{"--unit", "", "UNIT", "px, mm or in: the unit of the sizes and of the output\n(a px is 1/96 in)",
                       "px", "px mm in"};

// Completes a command's own rows with the shared ones. The order is what the help shows: the
// command's own options, then the output options if it draws, and --help last.
std::vector<OptionSpec> Table(std::vector<OptionSpec> own, bool output)
{
    // The range takes its two ends from two separate calls, so OutputOptionSpecs must return a
    // reference to one lasting container; returned by value, the iterators would belong to
    // different vectors.
    if (output)
        own.insert(own.end(), OutputOptionSpecs().begin(), OutputOptionSpecs().end());
    own.push_back(kHelp);
    return own;
}

} // namespace

const std::vector<CommandInfo>& Commands()
{
    // Built on the first call and kept until the program ends, so a pointer to a command's
    // options, such as CommandArgs::specs, stays valid. The rows are filled by position: after the
    // option table come the long names of the required options, the least and the greatest number
    // of operands, the function to run and the extension of its operand files. For convert that is
    // "--output", 1, 12, RunConvert and "jhf". The text command has an operand but no extension,
    // as its operand is not a file; the completion scripts rely on that difference.
    static const std::vector<CommandInfo> commands = {
        {"import", kImportUsage,
         "import the two CSV sources and write the font caches",
         "Reads the stroke file and the translation chart as the program's import\n"
         "does and writes the glyph cache DIR/Hershey.smf and the translation cache\n"
         "DIR/Hershey.xtb, so the program starts without asking for them. Both\n"
         "sources are opened before anything is written; on any failure no existing\n"
         "cache is replaced. While another import or the program writes the caches\n"
         "of DIR, it waits, saying so once, for at most the time --wait gives.\n",
         Table({kCacheDir,
                {"--wait", "", "SECONDS", "how long to wait for another import or save of DIR",
                 "180"}},
               false),
         {}, 2, 2, &RunImport, "csv"},
        {"info", "lumarint-fonts info [--cache-dir DIR]", "show what the font caches hold",
         "Reads both caches as the program does and prints their paths, the glyph\n"
         "count and, for each of the 12 fonts, its name (from the names file beside\n"
         "the caches) and how many of the 256 codes have a glyph.\n",
         Table({kCacheDir}, false), {}, 0, 0, &RunInfo},
        {"convert", "lumarint-fonts convert JHF... -o DIR", "convert Hershey .jhf fonts into the two CSV sources",
         "Converts Hershey .jhf font files into DIR/HersheyStrokes.csv and\n"
         "DIR/TranslationChart.CSV, the two sources the program imports. At most 12\n"
         "files: the first given is font 0, the next font 1, and so on; a file's\n"
         "glyphs are the character codes 32, 33, ... up to 255.\n",
         Table({{"--output", "-o", "DIR", "the folder to write the two files to (made if missing)", "", {},
                 ValueKind::Folder},
                {"--compose", "", "", "compose from each font's own strokes the codes it lacks:\n"
                                      "every printable Latin-1 code 0xA0-0xFF in a Latin font,\n"
                                      "Й, э, Ё and ё in the Cyrillic one",
                 ""}},
               false),
         {"--output"}, 1, 12, &RunConvert, "jhf"},
        {"text", kTextUsage, "draw a text of your own in a font from the caches",
         "Draws TEXT (UTF-8; - reads it from standard input) in a font of the caches:\n"
         "characters U+0000 to U+00FF are the font's 256 codes (and in the Greek and\n"
         "Cyrillic fonts their own letters too), and each line feed starts a new\n"
         "line. The first line starts at (0, 0) of the output's coordinates, y\n"
         "growing downward, and the other lines follow below it. A character the\n"
         "font has no glyph for is an error naming its line and column, unless\n"
         "--missing skip leaves it out. The format is OUT's extension's, or\n"
         "--format's.\n",
         Table({kCacheDir,
                {"--font", "", "N", "the font: its number, 0 to 11, or its name (any case,\n"
                                    "or the start of one name: \"times i\")",
                 "0", {}, ValueKind::Font},
                {"--size", "", "S", "the character height, in the unit", "16"},
                {"--width", "", "W", "the character width, in the unit", "the size"},
                {"--angle", "", "DEG", "the direction of the text: 0 runs left to right,\n"
                                       "positive angles turn it counter-clockwise",
                 "0"},
                {"--align", "", "ALIGN", "left, center or right: each line's start, middle or\n"
                                         "end at the first line's origin",
                 "left", "left center right"},
                {"--line-height", "", "F", "from one line to the next, times the size", "1.5"},
                {"--spacing", "", "KIND", "proportional (each glyph as wide as its own bounds) or\n"
                                          "mono (the program's fixed advance of 2/3 of the width\n"
                                          "and 2 px, in whole pixels)",
                 "proportional", "proportional mono"},
                kUnit,
                {"--missing", "", "WHAT", "error or skip: what a character with no glyph is;\n"
                                          "mono leaves its place empty",
                 "error", "error skip"}},
               true),
         {"--output"}, 1, 1, &RunText},
        {"sheet", kSheetUsage, "draw a catalogue of a font's 256 codes",
         "Draws a catalogue of a font's 256 codes from the caches: 16 x 16 cells,\n"
         "code 0 at the top left, each labelled with its code in hex and showing\n"
         "its glyph in the middle, a cross in the cells of codes without one. A PDF\n"
         "holds one page per font; the other formats one font a file, so that with\n"
         "--font all the font's number is added to OUT's name (sheet.svg gives\n"
         "sheet-0.svg, sheet-1.svg, ...). Fonts without glyphs are left out of all.\n",
         Table({kCacheDir,
                {"--font", "", "N|all", "the font: its number, 0 to 11, or its name (any case,\n"
                                        "or the start of one name), or all the fonts that\n"
                                        "have glyphs",
                 "0", "all", ValueKind::Font},
                {"--size", "", "S", "the glyph height, in the unit; a cell is 2.5 sizes square", "24"},
                kUnit},
               true),
         {"--output"}, 0, 0, &RunSheet},
        {"render", kRenderUsage, "draw the program's sunburst",
         "Draws the sunburst from the caches as the program's view paints it, in\n"
         "whole pixels: the format is OUT's extension's, or --format's. SVG, PDF,\n"
         "HP-GL and G-code hold the whole drawing; PNG is 1000 x 1000, as the view\n"
         "shows it.\n",
         Table({kCacheDir}, true), {"--output"}, 0, 0, &RunRender},
    };
    return commands;
}

// Builds the help from the Commands() table, so a new row there is listed without a change here.
// The tool's own options, --help and --version, are in no command's table and are written out by
// hand below.
std::string ToolHelp()
{
    std::string help = "Usage: " + std::string(kToolUsage) +
                       "\n\n"
                       "Prepares the fonts of Lumarint, draws texts and catalogues in them, and\n"
                       "exports the program's picture, for the screen, print and pen plotters.\n"
                       "\n"
                       "Commands:\n";
    // The prefix is 15 characters long, so "lumarint-fonts info [--cache-dir DIR]" is listed as
    // "info [--cache-dir DIR]". A usage line shorter than the prefix would make substr throw.
    for (const CommandInfo& command : Commands())
        help += "  " + std::string(command.usage).substr(std::string("lumarint-fonts ").size()) + "\n" +
                "                    " + command.summary + "\n";
    help += "\n"
            "Options:\n"
            "  -h, --help        show this help\n"
            "  --version         show the version\n"
            "\n"
            "'lumarint-fonts COMMAND --help' describes a command and its options.\n"
            "Exit status: 0 done, 1 failed, 2 wrong command line.\n";
    return help;
}

std::string CommandHelp(const CommandInfo& command)
{
    // The descriptions end with a line feed of their own, so the one added here makes the blank
    // line before "Options:".
    return "Usage: " + std::string(command.usage) + "\n\n" + command.description + "\n" +
           OptionsHelp(command.options);
}

std::string VersionLine()
{
    return std::string("lumarint-fonts ") + LUMARINT_VERSION + "\n";
}

CachePaths CachePathsFor(const CommandArgs& args)
{
    // Has decides rather than an empty Get. ParseCommandArgs refuses an empty value, so a folder
    // that comes from it is never the empty string.
    return args.Has("--cache-dir") ? CachePaths::InFolder(args.Get("--cache-dir")) : CachePaths::Default();
}

CFontNames FontNamesBeside(const CachePaths& paths)
{
    // A names file that is not there must come back from ReadFontNames as a success with no names,
    // or the silence Commands.h promises for that case would turn into the warning below.
    Result<CFontNames> names = ReadFontNames(FontNamesPath(paths));
    if (names)
        return std::move(names).Value();
    // Unreadable names do not stop a command: the caller gets an empty list and goes on with the
    // numbers. The warning goes to stderr, which keeps it out of what a command writes to standard
    // output.
    std::fprintf(stderr, "lumarint-fonts: warning: ignoring the fonts' names: %s; the fonts go by number\n", names.Message().c_str());
    return {};
}

std::string WhyNoNames(const CachePaths& paths)
{
    // Tells three states apart: the names file exists (an empty answer), only the glyph cache
    // exists, or neither does. The last two get different advice, because without a glyph cache
    // the user has to import before there is any font to name.
    const std::string path = FontNamesPath(paths);
    std::error_code error;
    // symlink_status does not follow a link, so a link whose target is gone still counts as
    // present. With the error_code argument a failed look-up does not throw; the code itself is
    // not read.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return {};
    const bool cached = std::filesystem::exists(std::filesystem::symlink_status(paths.glyphCache, error));
    if (cached)
        return "the fonts have no names, as there is no " + Quoted(path) + "; 'lumarint-fonts import' writes it";
    return "there are no fonts yet, as there is no " + Quoted(paths.glyphCache) +
           "; 'lumarint-fonts import STROKES.csv CHART.csv' writes the caches and the fonts' names";
}

int Fail(const std::string& message)
{
    // The progress line is cleared before the message is written, here and in UsageError; the
    // other way round, the message could end up on the same line as the progress.
    CProgressLine::Clear();
    // The message is passed as an argument and not as the format, so a '%' in a file name is
    // printed as it is. The status is returned so that a command can end with "return Fail(...)".
    std::fprintf(stderr, "lumarint-fonts: %s\n", message.c_str());
    return EXIT_FAILED;
}

int Fail(const Failure& failure, const char* usage)
{
    // The usage line is printed only for a wrong command line; for other failures it is ignored,
    // as repeating it would not help with, say, an unreadable file.
    return failure.kind == Failure::Kind::Usage ? UsageError(failure.message, usage) : Fail(failure.message);
}

// usage is printed with %s and so must not be null.
int UsageError(const std::string& message, const char* usage)
{
    CProgressLine::Clear();
    std::fprintf(stderr, "lumarint-fonts: %s\nUsage: %s\n", message.c_str(), usage);
    return EXIT_USAGE;
}
