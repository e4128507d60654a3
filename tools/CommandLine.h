#pragma once

#include "font/Result.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// What an option's value is, for the shell's completion: words of its own
// (its choices), or a file, a folder or a font of the caches.
enum class ValueKind
{
    Text,
    File,
    Folder,
    Font,
};

// An option a command accepts: its long name, an optional short name, and
// whether a value follows it (as the next argument, or after '=' in the
// long form). The help and the default are what --help prints for it; the
// choices are the values it takes when it takes only some, which the
// parser checks and the shell completes.
// The texts are the tables' literals, which every run builds without a copy.
struct OptionSpec
{
    std::string_view longName;    // "--cache-dir"
    std::string_view shortName;   // "-o", or empty
    std::string_view valueName;   // "DIR"; empty for a flag
    std::string_view help;        // one line, or several separated by '\n'
    std::string_view defaultText; // printed as "(default: ...)"; empty for none
    std::string_view choices = {}; // "left center right"; the first is the default
    ValueKind kind = ValueKind::Text;
};

// The words of an option's choices.
std::vector<std::string> ChoiceWords(const OptionSpec& spec);

struct CommandArgs
{
    std::vector<std::string> operands;
    std::map<std::string, std::string> options; // by long name
    const std::vector<OptionSpec>* specs = nullptr; // the table they were parsed by

    // The table's row of the option, or null.
    const OptionSpec* Spec(const std::string& longName) const;

    bool Has(const std::string& longName) const { return options.count(longName) != 0; }
    std::string Get(const std::string& longName) const;
};

// Splits a command's arguments into options and operands; "--" ends the
// options. A usage failure for an unknown option, an option without its
// value, or one given twice.
Result<CommandArgs> ParseCommandArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs);

// Whether the arguments ask for help (-h or --help before any "--").
bool AsksForHelp(const std::vector<std::string>& args);

// The "Options:" part of a command's help: one entry per option, its help
// beside it, its default after the help.
std::string OptionsHelp(const std::vector<OptionSpec>& specs);
