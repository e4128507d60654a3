#include "CommandLine.h"

std::string CommandArgs::Get(const std::string& longName) const
{
    const auto it = options.find(longName);
    return it == options.end() ? std::string() : it->second;
}

bool ParseCommandArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
                      CommandArgs& parsed, std::string& error)
{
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
        const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& candidate : specs)
            if (name == candidate.longName || (!candidate.shortName.empty() && name == candidate.shortName))
                spec = &candidate;
        if (!spec)
        {
            error = "unknown option '" + name + "'";
            return false;
        }
        if (parsed.Has(spec->longName))
        {
            error = "option '" + spec->longName + "' given twice";
            return false;
        }
        std::string value;
        if (spec->valueName.empty())
        {
            if (equals != std::string::npos)
            {
                error = "option '" + spec->longName + "' takes no value";
                return false;
            }
        }
        else if (equals != std::string::npos)
            value = arg.substr(equals + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        else
        {
            error = "option '" + name + "' needs a value " + spec->valueName;
            return false;
        }
        if (!spec->valueName.empty() && value.empty())
        {
            error = "option '" + name + "' needs a value " + spec->valueName;
            return false;
        }
        parsed.options[spec->longName] = value;
    }
    return true;
}

bool AsksForHelp(const std::vector<std::string>& args)
{
    for (const std::string& arg : args)
    {
        if (arg == "--")
            return false;
        if (arg == "-h" || arg == "--help")
            return true;
    }
    return false;
}
