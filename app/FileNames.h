#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// File names are bytes. Qt's own conversion to text replaces every byte
// that is not UTF-8 with U+FFFD, after which the file can never be named
// again; these conversions keep them: each such byte 0xNN becomes the lone
// surrogate U+DCNN (which no UTF-8 text holds), and back. For names that
// are UTF-8, as nearly all are, they are QFile's decodeName and
// encodeName.
QString FileNameFromBytes(const QByteArray& bytes);
QByteArray FileNameBytes(const QString& name);

// Whether Qt's own file classes can take the name: it holds no byte that
// is not UTF-8.
bool QtCanName(const QString& name);

// The name as a person reads it, in a message, a title or a menu: its
// control characters, bidirectional marks and bytes that are not UTF-8
// escaped ("\\x1b", "\\u202e", "\\xe9"), so that it shows on one line as
// what it is.
QString ShownFileName(const QString& name);

// The name made absolute and clean, from the current folder's bytes.
QString AbsoluteFileName(const QString& name);

// The command line, each argument by FileNameFromBytes: a document's path
// is the file system's bytes.
QStringList CommandLineArguments(int argc, char* argv[]);
