#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

// The shells' completion of the program's command line, made from the
// options its parser is given (the build writes the scripts with the hidden
// --completion option), so that it offers what the parser takes: the
// options, and any file as the document. bash or zsh; empty for another.
QString ShellCompletion(const QString& shell, const QList<QCommandLineOption>& options);
