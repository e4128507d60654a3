/*
 * Parses the arguments and writes the help and completion texts from one constant table, kOptions.
 * ParseProgramCommandLine looks each dashed argument up with FindOption and returns either a
 * ProgramCommand or a usage failure, the kind of message ReportUsageFailure prints. The parse also
 * calls ProgramCompletion, to test the name of a shell. Nothing is kept between calls, so the same
 * arguments can be parsed again.
 */
#include "CommandLine.h"

#include "CommandIds.h"
#include "FileNames.h"
#include "ShellCompletion.h"
#include "StringTable.h"
#include "font/Quoted.h"

#include <algorithm>
#include <cstdio>

namespace {

// Decides how an option is spelled and shown: Qt's rows are also taken with a second dash and are
// listed in the help only on request, while Build rows are parsed but left out of both the help
// and the completion script.
enum class Owner
{
    Program,
    Qt,
    Build, // not in the help: for the build only
};

struct OptionSpec
{
    const char* shortName; // "-h", or null
    const char* longName;  // "--help"; Qt's are "-platform", also taken as "--platform"
    const char* valueName; // null for an option without a value
    Owner owner;
    const char* help;
    // Run leaves the command's action alone, so the parse passes over such an option and its
    // value.
    ProgramCommand::Action action = ProgramCommand::Action::Run;
    bool valueAfterEquals = false; // Qt also takes "-style=NAME"
};

// Qt takes its options with one dash or two; those of the X11 platform
// only where that is the platform, and they are passed over elsewhere.
const OptionSpec kOptions[] = {
    {"-h", "--help", nullptr, Owner::Program, "Displays this help.", ProgramCommand::Action::Help},
    {nullptr, "--help-all", nullptr, Owner::Program, "Displays this help and the options Qt takes.",
     ProgramCommand::Action::HelpAll},
    {"-v", "--version", nullptr, Owner::Program, "Displays the version.", ProgramCommand::Action::Version},
    {nullptr, "-platform", "NAME[:OPTIONS]", Owner::Qt, "The window system plugin (xcb, wayland, offscreen)."},
    {nullptr, "-platformpluginpath", "PATH", Owner::Qt, "Where the window system plugins are."},
    {nullptr, "-platformtheme", "THEME", Owner::Qt, "The platform theme."},
    {nullptr, "-plugin", "PLUGIN", Owner::Qt, "An additional plugin to load; may be given more than once."},
    {nullptr, "-style", "STYLE", Owner::Qt, "The widget style (Fusion, Windows).", ProgramCommand::Action::Run,
     true},
    {nullptr, "-stylesheet", "FILE", Owner::Qt, "A style sheet for the widgets.", ProgramCommand::Action::Run,
     true},
    {nullptr, "-qwindowgeometry", "GEOMETRY", Owner::Qt, "The main window's geometry, as 1000x800+50+50."},
    {nullptr, "-qwindowicon", "ICON", Owner::Qt, "The default window icon."},
    {nullptr, "-qwindowtitle", "TITLE", Owner::Qt, "The title of the first window."},
    {nullptr, "-reverse", nullptr, Owner::Qt, "Lays the windows out right to left."},
    {nullptr, "-session", "SESSION", Owner::Qt, "Restores the application from an earlier session."},
    {nullptr, "-widgetcount", nullptr, Owner::Qt, "Prints at the end how many widgets were left."},
    {nullptr, "-qmljsdebugger", "PORT", Owner::Qt, "The QML debugger's port (not used here).",
     ProgramCommand::Action::Run, true},
    {nullptr, "-testability", nullptr, Owner::Qt, "Loads the testability plugin."},
    {nullptr, "-display", "DISPLAY", Owner::Qt, "X11: the X display, as :0."},
    {nullptr, "-geometry", "GEOMETRY", Owner::Qt, "X11: the same as -qwindowgeometry."},
    {nullptr, "-name", "NAME", Owner::Qt, "X11: the application's name for the window manager."},
    {nullptr, "-title", "TITLE", Owner::Qt, "X11: the same as -qwindowtitle."},
    {nullptr, "-icon", "ICON", Owner::Qt, "X11: the same as -qwindowicon."},
    {nullptr, "-visual", "VISUAL", Owner::Qt, "X11: the visual to use."},
    {nullptr, "-nograb", nullptr, Owner::Qt, "X11: never grab the mouse or the keyboard."},
    {nullptr, "-dograb", nullptr, Owner::Qt, "X11: grab them even under a debugger."},
    {nullptr, "--completion", "SHELL", Owner::Build, "The shell's completion script: bash or zsh.",
     ProgramCommand::Action::Completion},
};

// The option that arg names, and the value it holds after "=" where the
// option takes one that way.
const OptionSpec* FindOption(const QString& arg, QString* attached)
{
    for (const OptionSpec& spec : kOptions)
    {
        const QString longName = QString::fromLatin1(spec.longName);
        QStringList names{longName};
        if (spec.shortName)
            names << QString::fromLatin1(spec.shortName);
        // The table holds Qt's names with one dash, so "-platform" also matches as "--platform".
        // The program's own names get no such twin: "-help" is an unknown option.
        if (spec.owner == Owner::Qt)
            names << QLatin1Char('-') + longName;
        for (const QString& name : names)
        {
            if (arg == name)
                return &spec;
            // The "=" is part of the comparison, so "-stylesheet=a.qss" is not taken for "-style".
            // attached is written only here and otherwise stays null, which the parse reads as no
            // value given yet.
            if (spec.valueAfterEquals && arg.startsWith(name + QLatin1Char('=')))
            {
                *attached = arg.mid(name.size() + 1);
                return &spec;
            }
        }
    }
    return nullptr;
}

// An argument as the message names it: quoted, its controls escaped.
QString QuotedArgument(const QString& text)
{
    return QString::fromStdString(Quoted(FileNameBytes(text).toStdString()));
}

} // namespace

// A wrong option fails at once, wherever it stands: "--help --bogus" is a failure, though help was
// asked for first. The number of files is judged only after the loop and only for Run, so "--help
// a b" still gives help.
Result<ProgramCommand> ParseProgramCommandLine(const QStringList& arguments)
{
    ProgramCommand command;
    QStringList files;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i)
    {
        const QString& arg = arguments[i];
        // A lone "-" and an empty argument are too short to be options and count as files.
        if (optionsEnded || arg.size() < 2 || !arg.startsWith(QLatin1Char('-')))
        {
            files << arg;
            continue;
        }
        // Only the first "--" is dropped; after it even "--help", or another "--", is a file.
        if (arg == QLatin1String("--"))
        {
            optionsEnded = true;
            continue;
        }
        QString attached;
        const OptionSpec* spec = FindOption(arg, &attached);
        if (!spec)
            return UsageFailure(QStringLiteral("unknown option %1").arg(QuotedArgument(arg)).toStdString());
        // The next argument is the value whatever it looks like: in "-platform --help" the second
        // word is the platform's name, not a request for help.
        if (spec->valueName && attached.isNull())
        {
            if (i + 1 >= arguments.size())
                return UsageFailure(QStringLiteral("option %1 needs a value %2")
                                        .arg(QuotedArgument(arg), QString::fromLatin1(spec->valueName))
                                        .toStdString());
            ++i;
        }
        // The first of help and version asked for is answered.
        if (spec->action != ProgramCommand::Action::Run && command.action == ProgramCommand::Action::Run)
            command.action = spec->action;
        if (spec->action == ProgramCommand::Action::Completion)
        {
            // i already stands on the value here, moved on by the step above, as --completion has
            // no "=" form.
            command.shell = attached.isNull() ? arguments[i] : attached;
            // The whole script is built just to learn whether the shell is known: an empty one is
            // taken as a refusal.
            if (ProgramCompletion(command.shell).isEmpty())
                return UsageFailure(
                    QStringLiteral("option '--completion' takes bash or zsh, not %1").arg(QuotedArgument(command.shell)).toStdString());
        }
    }
    if (command.action != ProgramCommand::Action::Run)
        return command;
    if (files.size() > 1)
        return UsageFailure(LoadString(cmd::CommandLineTooMany).toStdString());
    if (!files.isEmpty())
        command.file = files.constFirst();
    return command;
}

QString ProgramHelp(const QString& programName, bool withQtOptions)
{
    struct Line
    {
        QString names;
        QString help;
    };
    QList<Line> own, qt;
    for (const OptionSpec& spec : kOptions)
    {
        QString names = spec.shortName ? QString::fromLatin1(spec.shortName) + QStringLiteral(", ") : QString();
        names += QString::fromLatin1(spec.longName);
        if (spec.valueName)
            names += QLatin1Char(' ') + QString::fromLatin1(spec.valueName);
        if (spec.owner != Owner::Build)
            (spec.owner == Owner::Program ? own : qt) << Line{names, QString::fromLatin1(spec.help)};
    }
    const QString file = QStringLiteral("file");
    // The column starts at the width of "file", so the arguments' list lines up with the options.
    // Qt's names widen it only when they are printed: without them the widest is "-v, --version",
    // 13 characters, and each help text starts after 2 + 13 + 2 = 17.
    qsizetype width = file.size();
    for (const QList<Line>* lines : {&own, &qt})
        for (const Line& line : *lines)
            if (lines == &own || withQtOptions)
                width = std::max(width, line.names.size());
    auto list = [width](const QList<Line>& lines) {
        QString text;
        for (const Line& line : lines)
            text += QStringLiteral("  ") + line.names.leftJustified(width + 2) + line.help + QLatin1Char('\n');
        return text;
    };
    // Both values go into one arg call, which fills the places in a single pass: a "%2" in the
    // program's name would be left as it is.
    QString text = QStringLiteral("Usage: %1 [options] [file]\n%2\n\nOptions:\n")
                       .arg(programName, LoadString(cmd::CommandLineSummary));
    text += list(own);
    if (withQtOptions)
        text += QStringLiteral("\nQt's options (one dash or two):\n") + list(qt);
    text += QStringLiteral("\nArguments:\n") + list({{file, LoadString(cmd::CommandLineFile)}});
    return text;
}

QString ProgramCompletion(const QString& shell)
{
    QList<CompletedOption> options;
    for (const OptionSpec& spec : kOptions)
    {
        if (spec.owner == Owner::Build)
            continue;
        CompletedOption option;
        if (spec.shortName)
            option.names << QString::fromLatin1(spec.shortName);
        option.names << QString::fromLatin1(spec.longName);
        // The second spelling FindOption accepts is made there and not in the table, so it has to
        // be added here again for the shell to offer it.
        if (spec.owner == Owner::Qt)
            option.names << QLatin1Char('-') + QString::fromLatin1(spec.longName);
        option.valueName = QString::fromLatin1(spec.valueName ? spec.valueName : "");
        option.help = QString::fromLatin1(spec.help);
        options << option;
    }
    return ShellCompletion(shell, options);
}

int ReportUsageFailure(const QString& programName, const std::string& message)
{
    const QString line =
        QStringLiteral("%1: %2 (see '%1 --help')\n").arg(programName, QString::fromStdString(message));
    // fputs writes the line as it is, so a percent sign in the message is not read as a format.
    std::fputs(line.toLocal8Bit().constData(), stderr);
    return 2;
}
