#pragma once

#include "font/Result.h"

#include <QString>
#include <QStringList>

// The program's command line: its own options and the ones Qt takes, in
// one table that drives both the parse and --help. It is read before the
// application object exists, so that help, the version and every wrong
// command line are answered without a display.
struct ProgramCommand
{
    enum class Action
    {
        Run,
        Help,    // --help: the program's options
        HelpAll, // --help-all: Qt's as well
        Version,
        Completion, // the hidden --completion SHELL, for the build
    };
    Action action = Action::Run;
    QString file;  // the document to open; empty for a new one
    QString shell; // Completion's: bash or zsh
};

// arguments[0] is the program. Qt's own options (-platform NAME, -style
// NAME, ...) are passed over wherever they are, so the same parse serves
// before and after the application object has taken them out. A wrong
// command line is a usage failure saying what is wrong.
Result<ProgramCommand> ParseProgramCommandLine(const QStringList& arguments);

// The text --help or --help-all prints, for the program named programName.
QString ProgramHelp(const QString& programName, bool withQtOptions);

// The shell's completion script of the command line (the build writes it
// with --completion SHELL): bash or zsh.
QString ProgramCompletion(const QString& shell);

// Prints the one line of a usage failure to standard error, "lumarint:
// MESSAGE (see 'lumarint --help')", and returns its exit status.
int ReportUsageFailure(const QString& programName, const std::string& message);
