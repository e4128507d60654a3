#pragma once

#include <map>
#include <string>
#include <vector>

// An option a command accepts: its long name, an optional short name, and
// whether a value follows it (as the next argument, or after '=' in the
// long form).
struct OptionSpec
{
    std::string longName;  // "--cache-dir"
    std::string shortName; // "-o", or empty
    std::string valueName; // "DIR"; empty for a flag
};

struct CommandArgs
{
    std::vector<std::string> operands;
    std::map<std::string, std::string> options; // by long name

    bool Has(const std::string& longName) const { return options.count(longName) != 0; }
    std::string Get(const std::string& longName) const;
};

// Splits a command's arguments into options and operands; "--" ends the
// options. Returns false with error set for an unknown option, an option
// without its value, or one given twice.
bool ParseCommandArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
                      CommandArgs& parsed, std::string& error);

// Whether the arguments ask for help (-h or --help before any "--").
bool AsksForHelp(const std::vector<std::string>& args);
