/*
 * Converts file names between raw bytes and QString by carrying runs of valid UTF-8 across whole
 * and mapping each byte outside them to one code unit. Command-line arguments and the current
 * folder enter through FileNameFromBytes, and ShownFileName goes back through FileNameBytes before
 * it escapes. Nothing is kept between calls.
 */
#include "FileNames.h"

#include "font/Quoted.h"
#include "font/Utf8.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // U+DC80 to U+DCFF: bytes 0x80 to 0xFF

bool IsEscape(QChar c)
{
    // Bytes below 0x80 are UTF-8 by themselves, so the range starts above them.
    return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF;
}

} // namespace

QString FileNameFromBytes(const QByteArray& bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype run = 0; // the start of the UTF-8 text not yet converted
    const std::string_view text(bytes.constData(), size_t(bytes.size()));
    for (size_t at = 0; at < text.size();)
    {
        char32_t ch;
        if (DecodeUtf8(text, at, ch))
            continue;
        // A failed decode has to leave at on the bad byte. For a, 0xE9, b the pending "a" is added
        // first, then U+DCE9, and the next run starts at b.
        name += QString::fromUtf8(bytes.constData() + run, qsizetype(at) - run);
        name += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[qsizetype(at)])));
        run = qsizetype(++at);
    }
    name += QString::fromUtf8(bytes.constData() + run, bytes.size() - run);
    return name;
}

QByteArray FileNameBytes(const QString& name)
{
    QByteArray bytes;
    qsizetype run = 0;
    for (qsizetype at = 0; at < name.size(); ++at)
    {
        if (!IsEscape(name[at]))
            continue;
        bytes += QStringView(name).mid(run, at - run).toUtf8();
        bytes += char(name[at].unicode() - kEscapeBase);
        run = at + 1;
    }
    bytes += QStringView(name).mid(run).toUtf8();
    return bytes;
}

bool QtCanName(const QString& name)
{
    return std::none_of(name.begin(), name.end(), IsEscape);
}

QString ShownFileName(const QString& name)
{
    return QString::fromStdString(Escaped(FileNameBytes(name).toStdString()));
}

QStringList CommandLineArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << FileNameFromBytes(QByteArray(argv[i]));
    return arguments;
}

QString AbsoluteFileName(const QString& name)
{
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    // getcwd allocates the buffer, so it is freed here. If it fails, "." stands in and the result
    // stays relative.
    const std::unique_ptr<char, decltype(&free)> here(getcwd(nullptr, 0), &free);
    return QDir::cleanPath(FileNameFromBytes(QByteArray(here ? here.get() : ".")) + QLatin1Char('/') + name);
}
