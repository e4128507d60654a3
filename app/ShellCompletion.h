#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The shells' completion of the program's command line, made from its
// option table (the build writes the scripts with the hidden --completion
// option), so that it offers what the parser takes: the options, nothing
// after one that takes a value, and any file as the document.
struct CompletedOption
{
    QStringList names; // as typed: "-h", "--help"; "-platform", "--platform"
    QString valueName; // empty for an option without a value
    QString help;
};

// bash's or zsh's script; empty for another shell.
QString ShellCompletion(const QString& shell, const QList<CompletedOption>& options);
