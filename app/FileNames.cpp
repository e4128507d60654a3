#include "FileNames.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // U+DC80 to U+DCFF: bytes 0x80 to 0xFF

bool IsEscape(QChar c)
{
    return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF;
}

// The length of the UTF-8 sequence at bytes[at], or 0 when it is not one:
// no overlong form, no surrogate, nothing beyond U+10FFFF.
int SequenceLength(const QByteArray& bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    int length;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    else
        return 0;
    if (at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    return length;
}

} // namespace

QString FileNameFromBytes(const QByteArray& bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype run = 0; // the start of the UTF-8 text not yet converted
    for (qsizetype at = 0; at < bytes.size();)
    {
        if (const int length = SequenceLength(bytes, at))
        {
            at += length;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + run, at - run);
        name += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[at])));
        run = ++at;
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
    QString shown = name;
    for (QChar& c : shown)
        if (IsEscape(c))
            c = QChar::ReplacementCharacter;
    return shown;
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
    const std::unique_ptr<char, decltype(&free)> here(getcwd(nullptr, 0), &free);
    return QDir::cleanPath(FileNameFromBytes(QByteArray(here ? here.get() : ".")) + QLatin1Char('/') + name);
}
