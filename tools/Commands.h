#pragma once

#include "CommandLine.h"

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
    const char* usage; // the usage line, after "Usage: "
    const char* help;  // what --help prints after the usage line
    std::vector<OptionSpec> options;
    std::vector<std::string> required; // options that must be given
    size_t minOperands;
    size_t maxOperands;
    int (*run)(const CommandArgs& args);
};

// Every command, in the order the tool's help lists them.
const std::vector<CommandInfo>& Commands();

// The tool's usage line and help text.
extern const char* const kToolUsage;
extern const char* const kToolHelp;

// A failure of a command: "lumarint-fonts: MESSAGE" on stderr; returns
// EXIT_FAILED.
int Fail(const std::string& message);

int RunImport(const CommandArgs& args);
int RunInfo(const CommandArgs& args);
int RunConvert(const CommandArgs& args);
int RunRender(const CommandArgs& args);
