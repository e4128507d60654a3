// The commands of lumarint-fonts, their usage lines and help texts.
#include "Commands.h"

#include <cstdio>

const char* const kToolUsage = "lumarint-fonts COMMAND [ARGUMENTS...]";

const char* const kToolHelp =
    "Prepares the fonts of Lumarint and exports its picture.\n"
    "\n"
    "Commands:\n"
    "  import STROKES.csv CHART.csv [--cache-dir DIR]\n"
    "                    import the two CSV sources and write the font caches\n"
    "  info [--cache-dir DIR]\n"
    "                    show what the font caches hold\n"
    "  convert JHF... -o DIR\n"
    "                    convert Hershey .jhf fonts into the two CSV sources\n"
    "  render [--cache-dir DIR] -o OUT\n"
    "                    draw the sunburst into OUT (.svg, .png or .pdf)\n"
    "\n"
    "'lumarint-fonts COMMAND --help' describes a command.\n"
    "Exit status: 0 done, 1 failed, 2 wrong command line.\n";

namespace {

const OptionSpec kCacheDir{"--cache-dir", "", "DIR"};

} // namespace

#define CACHE_DIR_HELP                                                             \
    "  --cache-dir DIR   the folder of Hershey.smf and Hershey.xtb (default: the\n" \
    "                    program's own, $XDG_DATA_HOME/HersheyFonts, or\n"          \
    "                    ~/.local/share/HersheyFonts when XDG_DATA_HOME is unset)\n"
#define HELP_HELP "  -h, --help        show this help\n"

const std::vector<CommandInfo>& Commands()
{
    static const std::vector<CommandInfo> commands = {
        {"import", "lumarint-fonts import STROKES.csv CHART.csv [--cache-dir DIR]",
         "Reads the stroke file and the translation chart as the program's import\n"
         "does and writes the glyph cache DIR/Hershey.smf and the translation cache\n"
         "DIR/Hershey.xtb, so the program starts without asking for them. Both\n"
         "sources are opened before anything is written; on any failure no existing\n"
         "cache is replaced.\n"
         "\n"
         "Options:\n" CACHE_DIR_HELP HELP_HELP,
         {kCacheDir}, {}, 2, 2, &RunImport},
        {"info", "lumarint-fonts info [--cache-dir DIR]",
         "Reads both caches as the program does and prints their paths, the glyph\n"
         "count and, for each of the 12 fonts, how many of the 256 codes have a glyph.\n"
         "\n"
         "Options:\n" CACHE_DIR_HELP HELP_HELP,
         {kCacheDir}, {}, 0, 0, &RunInfo},
        {"convert", "lumarint-fonts convert JHF... -o DIR",
         "Converts Hershey .jhf font files into DIR/HersheyStrokes.csv and\n"
         "DIR/TranslationChart.CSV, the two sources the program imports. At most 12\n"
         "files: the first given is font 0, the next font 1, and so on; a file's\n"
         "glyphs are the character codes 32, 33, ... up to 255.\n"
         "\n"
         "Options:\n"
         "  -o, --output DIR  the folder to write the two files to (made if missing)\n" HELP_HELP,
         {{"--output", "-o", "DIR"}}, {"--output"}, 1, 12, &RunConvert},
        {"render", "lumarint-fonts render [--cache-dir DIR] -o OUT",
         "Draws the sunburst from the caches as the program's view paints it, in the\n"
         "format of OUT's extension: .svg (one path of the pen moves), .png (1000 x\n"
         "1000, as the view shows it) or .pdf (vector lines, one page).\n"
         "\n"
         "Options:\n" CACHE_DIR_HELP
         "  -o, --output OUT  the file to write\n" HELP_HELP,
         {kCacheDir, {"--output", "-o", "OUT"}}, {"--output"}, 0, 0, &RunRender},
    };
    return commands;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "lumarint-fonts: %s\n", message.c_str());
    return EXIT_FAILED;
}
