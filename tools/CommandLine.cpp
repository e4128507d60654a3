/*
 * Turns a command's arguments into a CommandArgs by looking options up in a table of OptionSpec
 * rows, and lays out the same table as help text. ParseCommandArgs stores an option under its long
 * name whichever name was typed, so Has, Get and Spec are to be asked with the long name. The
 * table's defaults are not filled in by the parser: an option not given is simply absent.
 */
#include "CommandLine.h"
#include "font/Quoted.h"

#include <algorithm>

std::string CommandArgs::Get(const std::string& longName) const
{
    // An option not given and a flag both give an empty string; Has tells them apart.
    const auto it = options.find(longName);
    return it == options.end() ? std::string() : it->second;
}

const OptionSpec* CommandArgs::Spec(const std::string& longName) const
{
    if (specs)
        for (const OptionSpec& spec : *specs)
            if (spec.longName == longName)
                return &spec;
    return nullptr;
}

std::vector<std::string> ChoiceWords(const OptionSpec& spec)
{
    std::vector<std::string> words;
    for (size_t at = 0; at < spec.choices.size();)
    {
        // The end of the text counts as a last space. "left center right" gives the ranges 0-4,
        // 5-11 and 12-17, and then at is 18, which ends the loop. An empty range, from two spaces
        // in a row, is skipped.
        const size_t end = std::min(spec.choices.find(' ', at), spec.choices.size());
        if (end > at)
            words.emplace_back(spec.choices.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

Result<CommandArgs> ParseCommandArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs)
{
    CommandArgs parsed;
    // Only the address is kept, so the table must outlive the result.
    parsed.specs = &specs;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-')
        {
            parsed.operands.push_back(arg); // "-" alone is an operand too
            continue;
        }
        if (arg == "--")
        {
            optionsEnded = true;
            continue;
        }
        // Only the long form is split at '=': "--size=12" has equals 6 and the name "--size",
        // while "-o=x" is looked up whole.
        const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& candidate : specs)
            if (name == candidate.longName || (!candidate.shortName.empty() && name == candidate.shortName))
                spec = &candidate;
        if (!spec)
            return UsageFailure("unknown option " + Quoted(name));
        const std::string longName(spec->longName);
        // As the key is the long name, "-o a --output b" counts as given twice.
        if (parsed.Has(longName))
            return UsageFailure("option '" + longName + "' given twice");
        // The next argument is taken as the value even when it starts with '-', so that "--angle
        // -30" works; ++i keeps the loop from reading it again.
        std::string value;
        if (spec->valueName.empty())
        {
            if (equals != std::string::npos)
                return UsageFailure("option '" + longName + "' takes no value");
        }
        else if (equals != std::string::npos)
            value = arg.substr(equals + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        else
            return UsageFailure("option " + Quoted(name) + " needs a value " + std::string(spec->valueName));
        // Catches "--size=" and an empty next argument.
        if (!spec->valueName.empty() && value.empty())
            return UsageFailure("option " + Quoted(name) + " needs a value " + std::string(spec->valueName));
        parsed.options[longName] = value;
    }
    return parsed;
}

bool AsksForHelp(const std::vector<std::string>& args)
{
    // This scan knows no option table, so a -h in the place of an option's value counts as well.
    for (const std::string& arg : args)
    {
        if (arg == "--")
            return false;
        if (arg == "-h" || arg == "--help")
            return true;
    }
    return false;
}

std::string OptionsHelp(const std::vector<OptionSpec>& specs)
{
    constexpr size_t kHelpColumn = 20;
    constexpr size_t kWidth = 79;
    const std::string indent(kHelpColumn, ' ');
    std::string text = "Options:\n";
    for (const OptionSpec& spec : specs)
    {
        std::string names = "  ";
        if (!spec.shortName.empty())
            names.append(spec.shortName).append(", ");
        names.append(spec.longName);
        if (!spec.valueName.empty())
            names.append(" ").append(spec.valueName);
        // Long names get a line of their own; the help's lines are in the
        // help column, the default after the last one when it fits there.
        std::vector<std::string> lines(1);
        for (const char c : spec.help)
        {
            if (c == '\n')
                lines.emplace_back();
            else
                lines.back().push_back(c);
        }
        if (!spec.defaultText.empty())
        {
            const std::string defaultText = "(default: " + std::string(spec.defaultText) + ")";
            const size_t firstLine = defaultText.find('\n');
            // For --size of the text command this is 20 + 33 + 1 + 13 = 67 columns, so "(default:
            // 16)" stays on the help's line. Only the default's first line is measured.
            if (kHelpColumn + lines.back().size() + 1 + std::min(firstLine, defaultText.size()) <= kWidth)
                lines.back() += " " + defaultText.substr(0, firstLine);
            else
                lines.push_back(defaultText.substr(0, firstLine));
            if (firstLine != std::string::npos)
                lines.push_back(defaultText.substr(firstLine + 1));
        }
        // At least two spaces must part the names from the help: "  -o, --output DIR" has 18
        // characters and just fits. Longer names are followed by a line break and the indent, so
        // the first help line needs no indent of its own in the loop below.
        text += names.size() + 2 <= kHelpColumn ? names + std::string(kHelpColumn - names.size(), ' ')
                                                : names + "\n" + indent;
        for (size_t i = 0; i < lines.size(); ++i)
            text += (i ? indent : std::string()) + lines[i] + "\n";
    }
    return text;
}
