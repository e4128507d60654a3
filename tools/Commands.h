#pragma once

#include "CommandLine.h"
#include "font/CachePaths.h"
#include "font/Result.h"

#include <string>
#include <vector>

// Exit statuses of the tool.
enum ExitStatus : int
{
    EXIT_DONE = 0,
    EXIT_FAILED = 1, // a file could not be read or written, or held bad data
    EXIT_USAGE = 2,  // the command line was wrong
};

struct CommandInfo
{
    const char* name;
    const char* usage;       // the usage line, after "Usage: "
    const char* summary;     // one line for the tool's help
    const char* description; // what --help prints before the options
    std::vector<OptionSpec> options;
    std::vector<std::string> required; // options that must be given
    size_t minOperands;
    size_t maxOperands;
    int (*run)(const CommandArgs& args);
    const char* operandExtensions = ""; // of the files it reads, "csv"; empty when its operands are no files
};

// Every command, in the order the tool's help lists them.
const std::vector<CommandInfo>& Commands();

// The tool's usage line, its help text and its version line.
extern const char* const kToolUsage;
std::string ToolHelp();
std::string CommandHelp(const CommandInfo& command);
std::string VersionLine();

// A failure of a command: "lumarint-fonts: MESSAGE" on stderr; returns
// EXIT_FAILED.
int Fail(const std::string& message);

// A wrong command line found by a command itself: the message and the
// command's usage line on stderr; returns EXIT_USAGE.
int UsageError(const std::string& message, const char* usage);

// Ends a command that failed: as UsageError for a wrong command line
// (usage being the command's usage line), else as Fail.
int Fail(const Failure& failure, const char* usage);

// The cache paths of --cache-dir, or the program's own.
CachePaths CachePathsFor(const CommandArgs& args);

class CFontNames;

// The names of the fonts in the names file beside the caches: none when
// there is none, and none, with one warning on stderr, when it is damaged
// or cannot be read; the fonts then go by number.
CFontNames FontNamesBeside(const CachePaths& paths);
// Why the fonts beside paths go by number alone when no names file is
// there, to be said after a name asked for; empty when the file is there
// (it was damaged, and FontNamesBeside has warned).
std::string WhyNoNames(const CachePaths& paths);


int RunImport(const CommandArgs& args);
int RunInfo(const CommandArgs& args);
int RunConvert(const CommandArgs& args);
int RunText(const CommandArgs& args);
int RunSheet(const CommandArgs& args);
int RunRender(const CommandArgs& args);

// The usage lines of the commands that check more of their command line
// than the options' names.
extern const char* const kImportUsage;
extern const char* const kTextUsage;
extern const char* const kSheetUsage;
extern const char* const kRenderUsage;
