/*
 * Turns the text of a .jhf font into glyphs, each with a left and right bound and a list of
 * strokes. The file is read whole, an end mark is cut off, and the text is split into lines, from
 * which records are gathered one after another. A record's vertex count decides how many lines it
 * takes, so a record can only be found by parsing those before it. The first malformed record
 * stops the work with a message giving the file and line.
 */
#include "JhfFont.h"

#include "OutputSet.h"
#include "font/InputFile.h"
#include "font/Quoted.h"

#include <cstdio>

namespace {

constexpr int kHeadColumns = 8;
// The letter that stands for zero: 'J' gives -8 and 'Z' gives 8. The accepted characters, space to
// '~', span -50 to 44.
constexpr char kOrigin = 'R';
constexpr char kCtrlZ = '\x1a';

// The lines of text, line ends removed: a line feed, and a carriage return
// before it.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size())
    {
        // A last line without a line feed still counts, and a final line feed adds no empty line.
        // The views point into text, which must outlive them.
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

// An old editor's end-of-file mark (Ctrl-Z), with nothing after it but
// line ends, is not part of the text.
std::string_view WithoutEndMark(std::string_view text)
{
    const size_t last = text.find_last_not_of(std::string_view("\r\n\x1a", 3));
    // Text made only of marks and line ends leaves nothing. A mark with other text after it stays
    // in place.
    const size_t tail = last == std::string_view::npos ? 0 : last + 1;
    if (text.find(kCtrlZ, tail) != std::string_view::npos)
        text = text.substr(0, tail);
    return text;
}

bool IsBlank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// A right-aligned number in a fixed field: spaces, then digits.
bool ParseField(std::string_view field, int& value)
{
    // " 12" gives 12, while a blank field or "1 2" is refused. The caller's three columns keep the
    // value to 999 at most.
    size_t i = field.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return false;
    value = 0;
    for (; i < field.size(); ++i)
    {
        if (field[i] < '0' || field[i] > '9')
            return false;
        value = value * 10 + (field[i] - '0');
    }
    return true;
}

std::string Where(const std::string& name, int line)
{
    return Escaped(name) + ":" + std::to_string(line) + ": ";
}

} // namespace

// Glyphs are appended in file order, blank lines between records adding none. On failure, those
// parsed before the bad record remain in glyphs.
bool ParseJhf(std::string_view text, const std::string& name, std::vector<JhfGlyph>& glyphs, std::string& error)
{
    const std::vector<std::string_view> lines = SplitLines(WithoutEndMark(text));
    size_t next = 0;
    while (next < lines.size())
    {
        const int lineNumber = static_cast<int>(next) + 1;
        const std::string_view head = lines[next++];
        if (IsBlank(head))
            continue;
        int count = 0;
        // Checked first, because substr throws when its start lies past the end of the line.
        if (head.size() < kHeadColumns)
        {
            error = Where(name, lineNumber) + "record shorter than its 8-column head";
            return false;
        }
        if (!ParseField(head.substr(5, 3), count) || count < 1)
        {
            error = Where(name, lineNumber) + "no vertex count in columns 5-7";
            return false;
        }

        // The characters of the record, however its lines are broken: the
        // count alone says where it ends, and a continuation line's leading
        // spaces are characters of it.
        const size_t wanted = size_t(count) * 2;
        std::string chars(head.substr(kHeadColumns));
        while (chars.size() < wanted && next < lines.size())
            chars.append(lines[next++]);
        if (chars.size() != wanted)
        {
            error = Where(name, lineNumber) + "vertex count " + std::to_string(count) + " needs " +
                    std::to_string(wanted) + " characters, " +
                    (chars.size() < wanted ? "the file ends after " : "the record has ") +
                    std::to_string(chars.size());
            return false;
        }
        for (const char c : chars)
            if (c < ' ' || c > '~')
            {
                char code[8];
                // The cast keeps a byte above 0x7F to two hex digits where char is signed.
                std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(c));
                error = Where(name, lineNumber) + "character " + code + " is not a coordinate";
                return false;
            }

        JhfGlyph glyph;
        glyph.left = chars[0] - kOrigin;
        glyph.right = chars[1] - kOrigin;
        // A pen-up with no stroke before or after it lifts nothing.
        bool penUp = true;
        for (size_t i = 2; i < wanted; i += 2)
        {
            if (chars[i] == ' ' && chars[i + 1] == kOrigin)
                penUp = true;
            else
            {
                // A stroke starts only when a point arrives, so repeated or trailing pen-ups leave
                // no empty strokes. After the bounds, "JJZZ RJZ" gives two strokes: (-8,-8) to
                // (8,8), then the single point (-8,8).
                if (penUp)
                    glyph.strokes.emplace_back();
                penUp = false;
                glyph.strokes.back().push_back({double(chars[i] - kOrigin), double(chars[i + 1] - kOrigin)});
            }
        }
        glyphs.push_back(std::move(glyph));
    }
    return true;
}

bool ReadJhfFile(const std::string& path, std::vector<JhfGlyph>& glyphs, std::string& error)
{
    const CInputFile file(path);
    if (!file)
    {
        error = InputFailure("", path, file);
        return false;
    }
    std::string text;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.Get())) > 0)
        text.append(buffer, got);
    // fread returns 0 at the end and on an error alike; without this test a partly read file would
    // be parsed as if whole.
    if (std::ferror(file.Get()))
    {
        error = "cannot read " + ErrnoMessage(path);
        return false;
    }
    return ParseJhf(text, path, glyphs, error);
}
