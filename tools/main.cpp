// lumarint-fonts: prepares the font caches of Lumarint, draws texts and
// catalogues in its fonts, and exports its picture.
#include "Commands.h"
#include "ProgressLine.h"
#include "Completion.h"
#include "font/CachePaths.h"
#include "font/Quoted.h"

#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace {

std::string Plural(size_t n, const char* what)
{
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

std::string OperandCountError(const CommandInfo& command, size_t given)
{
    const std::string name = std::string("'") + command.name + "'";
    const char* what = command.run == &RunText ? "text" : "file";
    if (command.minOperands == command.maxOperands)
        return name + (command.maxOperands == 0 ? std::string(" takes no ") + what
                                                : " takes " + Plural(command.maxOperands, what)) +
               ", " + std::to_string(given) + " given";
    if (given < command.minOperands)
        return name + " needs at least " + Plural(command.minOperands, what);
    return name + " takes at most " + Plural(command.maxOperands, what) + ", " + std::to_string(given) + " given";
}

int RunCommand(const CommandInfo& command, const std::vector<std::string>& args)
{
    if (AsksForHelp(args))
    {
        std::fputs(CommandHelp(command).c_str(), stdout);
        return EXIT_DONE;
    }
    const Result<CommandArgs> parsed = ParseCommandArgs(args, command.options);
    if (!parsed)
        return UsageError(parsed.Message(), command.usage);
    for (const std::string& option : command.required)
        if (!parsed->Has(option))
        {
            std::string names = option;
            for (const OptionSpec& spec : command.options)
                if (spec.longName == option && !spec.shortName.empty())
                    names = std::string(spec.shortName) + "' or '" + option;
            return UsageError("missing option '" + names + "'", command.usage);
        }
    const size_t given = parsed->operands.size();
    if (given < command.minOperands || given > command.maxOperands)
        return UsageError(OperandCountError(command, given), command.usage);
    return command.run(*parsed);
}

int Run(const std::vector<std::string>& args)
{
    if (args.empty())
        return UsageError("no command given", kToolUsage);
    const std::string& first = args[0];
    if (first == "-h" || first == "--help")
    {
        std::fputs(ToolHelp().c_str(), stdout);
        return EXIT_DONE;
    }
    if (first == "--version")
    {
        if (args.size() > 1)
            return UsageError("'--version' takes nothing after it", kToolUsage);
        std::fputs(VersionLine().c_str(), stdout);
        return EXIT_DONE;
    }
    // For the build, which writes the shells' completion scripts, and for
    // those scripts, which ask for the fonts; not in the help.
    if (first == "--completion")
    {
        const std::string what = args.size() > 1 ? args[1] : "";
        if (what == "bash" && args.size() == 2)
            std::fputs(BashCompletion().c_str(), stdout);
        else if (what == "zsh" && args.size() == 2)
            std::fputs(ZshCompletion().c_str(), stdout);
        else if (what == "fonts" && args.size() <= 3)
            for (const std::string& font :
                 FontCompletions(args.size() == 3 ? CachePaths::InFolder(args[2]) : CachePaths::Default()))
                std::printf("%s\n", font.c_str());
        else
            return UsageError("'--completion' takes bash, zsh, or fonts and a cache folder", kToolUsage);
        return EXIT_DONE;
    }
    for (const CommandInfo& command : Commands())
        if (first == command.name)
            return RunCommand(command, std::vector<std::string>(args.begin() + 1, args.end()));
    if (first.size() > 1 && first[0] == '-')
        return UsageError("unknown option " + Quoted(first), kToolUsage);
    return UsageError("unknown command " + Quoted(first), kToolUsage);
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
        const CProgressLine progress; // on standard error, when that is a terminal
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    }
    catch (const std::bad_alloc&)
    {
        CProgressLine::Clear();
        std::fprintf(stderr, "lumarint-fonts: out of memory\n");
        return EXIT_FAILED;
    }
}
