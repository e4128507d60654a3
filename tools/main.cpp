// lumarint-fonts: prepares the font caches of Lumarint and exports its
// picture.
#include "Commands.h"

#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace {

int UsageError(const std::string& message, const char* usage)
{
    std::fprintf(stderr, "lumarint-fonts: %s\nUsage: %s\n", message.c_str(), usage);
    return EXIT_USAGE;
}

void PrintHelp(const char* usage, const char* help)
{
    std::printf("Usage: %s\n\n%s", usage, help);
}

std::string Plural(size_t n, const char* what)
{
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

std::string OperandCountError(const CommandInfo& command, size_t given)
{
    const std::string name = std::string("'") + command.name + "'";
    if (command.minOperands == command.maxOperands)
        return name + (command.maxOperands == 0 ? " takes no file" : " takes " + Plural(command.maxOperands, "file")) +
               ", " + std::to_string(given) + " given";
    if (given < command.minOperands)
        return name + " needs at least " + Plural(command.minOperands, "file");
    return name + " takes at most " + Plural(command.maxOperands, "file") + ", " + std::to_string(given) + " given";
}

int RunCommand(const CommandInfo& command, const std::vector<std::string>& args)
{
    if (AsksForHelp(args))
    {
        PrintHelp(command.usage, command.help);
        return EXIT_DONE;
    }
    CommandArgs parsed;
    std::string error;
    if (!ParseCommandArgs(args, command.options, parsed, error))
        return UsageError(error, command.usage);
    for (const std::string& option : command.required)
        if (!parsed.Has(option))
        {
            std::string names = option;
            for (const OptionSpec& spec : command.options)
                if (spec.longName == option && !spec.shortName.empty())
                    names = spec.shortName + "' or '" + option;
            return UsageError("missing option '" + names + "'", command.usage);
        }
    const size_t given = parsed.operands.size();
    if (given < command.minOperands || given > command.maxOperands)
        return UsageError(OperandCountError(command, given), command.usage);
    return command.run(parsed);
}

int Run(const std::vector<std::string>& args)
{
    if (args.empty())
        return UsageError("no command given", kToolUsage);
    const std::string& first = args[0];
    if (first == "-h" || first == "--help")
    {
        PrintHelp(kToolUsage, kToolHelp);
        return EXIT_DONE;
    }
    for (const CommandInfo& command : Commands())
        if (first == command.name)
            return RunCommand(command, std::vector<std::string>(args.begin() + 1, args.end()));
    if (first.size() > 1 && first[0] == '-')
        return UsageError("unknown option '" + first + "'", kToolUsage);
    return UsageError("unknown command '" + first + "'", kToolUsage);
}

} // namespace

int main(int argc, char** argv)
{
    // Past a file size limit a write fails and is reported, and the
    // temporary files are removed, rather than the process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    // Caught here, after every destructor on the way has removed the
    // temporary files it owns.
    try
    {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    }
    catch (const std::bad_alloc&)
    {
        std::fprintf(stderr, "lumarint-fonts: out of memory\n");
        return EXIT_FAILED;
    }
}
