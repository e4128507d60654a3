/*
 * Carries the names, source files and scripts of at most 12 fonts between memory and two text
 * forms: a tab-separated names file and the fields of a chart's header line. A names file is read
 * whole, parsed line by line and refused at its first bad line, while a header field that does not
 * fit is passed over. CFontNames sorts its entries and drops duplicates once, when built, and its
 * lookups then only read them. Saving goes through the same class, so the written text is in font
 * order with one line a font.
 */
#include "FontNames.h"

#include "AtomicFile.h"
#include "CachePaths.h"
#include "InputFile.h"
#include "Quoted.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// Bounds the array and loop below as well as the numbers accepted; the messages spell the range
// out as "0 to 11" and have to change with it.
constexpr int kFonts = 12;
constexpr char kFileName[] = "Hershey.names";
constexpr size_t kLargestFile = 64 * 1024; // twelve short lines need far less

bool IsFieldCharacter(char c)
{
    // The comma separates a chart header's fields, and the parentheses and semicolon divide one
    // field into its parts. The lower bound, a space, also shuts out the tab and line feed that
    // structure the names file.
    return c >= ' ' && c <= '~' && c != ',' && c != ';' && c != '(' && c != ')';
}

// A name or source as written: field characters only, neither empty nor
// starting or ending with a space.
bool IsField(std::string_view text)
{
    return !text.empty() && text.front() != ' ' && text.back() != ' ' &&
           std::all_of(text.begin(), text.end(), IsFieldCharacter);
}

// A font number as written: one or two digits, below 12.
bool ParseFontNumber(std::string_view text, int& font)
{
    // Checking length and digits first means std::stoi can neither throw nor overflow. A leading
    // zero passes, so "07" is 7. With "12" the result is false although font has been set, so
    // callers use font only on true.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    font = std::stoi(std::string(text));
    return font < kFonts;
}

// Folds ASCII letters only, so that matching a name does not depend on the user's locale.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Empty parts are kept: "a,,b" gives three, and an empty text gives one empty part. The parts are
// views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// "0 Roman Simplex, 1 Roman Duplex or 2 ..." for the message of a wrong --font.
std::string Listed(const std::vector<const FontName*>& names)
{
    std::string list;
    for (size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::to_string(names[i]->font) + " " +
                names[i]->name;
    return list;
}

} // namespace

CFontNames::CFontNames(std::vector<FontName> names)
{
    // The sort has to be stable: among entries for one font the first given stays first, and it is
    // the one the loop below keeps. Find looks at the names already taken, which is how the later
    // ones are recognised.
    std::stable_sort(names.begin(), names.end(), [](const FontName& a, const FontName& b) { return a.font < b.font; });
    for (FontName& name : names)
        if (name.font >= 0 && name.font < kFonts && !Find(name.font))
            m_names.push_back(std::move(name));
}

// The pointer refers to an entry of this object and is valid only as long as the object is.
const FontName* CFontNames::Find(int nFont) const
{
    for (const FontName& name : m_names)
        if (name.font == nFont)
            return &name;
    return nullptr;
}

std::string CFontNames::NameOf(int nFont) const
{
    const FontName* name = Find(nFont);
    return name ? name->name : "font " + std::to_string(nFont);
}

std::string CFontNames::Label(int nFont) const
{
    const FontName* name = Find(nFont);
    return "font " + std::to_string(nFont) + (name ? " (" + name->name + ")" : "");
}

FontScript CFontNames::ScriptOf(int nFont) const
{
    const FontName* name = Find(nFont);
    return name ? name->script : FontScript::Latin;
}

Result<int> CFontNames::Lookup(std::string_view text, std::string_view otherChoice) const
{
    int font = 0;
    if (ParseFontNumber(text, font))
        return font;

    const std::string wanted = Lower(text);
    std::vector<const FontName*> starting;
    for (const FontName& name : m_names)
    {
        const std::string lower = Lower(name.name);
        // A full match wins at once, even when other names start the same way: with "Gothic" and
        // "Gothic Bold", "gothic" means the first and is not ambiguous.
        if (lower == wanted)
            return name.font;
        // An empty text is the start of every name, so it is kept from matching here and ends in
        // the general message below.
        if (!wanted.empty() && lower.compare(0, wanted.size(), wanted) == 0)
            starting.push_back(&name);
    }
    if (starting.size() == 1)
        return starting[0]->font;

    const std::string quoted = Quoted(text);
    // Signs count as part of a number, so "-1" and "12" get the short message about the range
    // instead of a list of names.
    const bool number = !text.empty() && text.find_first_not_of("-+0123456789") == std::string_view::npos;
    if (number && starting.empty())
        return UsageFailure("takes a font number from 0 to 11" +
                            (otherChoice.empty() ? std::string() : " or " + std::string(otherChoice)) + ", not " +
                            quoted);
    if (starting.size() > 1)
        return UsageFailure("takes one font, and " + quoted + " could be " + Listed(starting));
    // The message offers only what would be accepted: names are mentioned when the collection has
    // some, and otherChoice when the caller gave one.
    std::vector<std::string> kinds = {"a font number from 0 to 11"};
    if (!m_names.empty())
        kinds.push_back("a font's name");
    if (!otherChoice.empty())
        kinds.push_back(std::string(otherChoice));
    std::string takes;
    for (size_t i = 0; i < kinds.size(); ++i)
        takes += (i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ") + kinds[i];
    std::vector<const FontName*> all;
    for (const FontName& name : m_names)
        all.push_back(&name);
    return UsageFailure("takes " + takes + ", not " + quoted + (all.empty() ? "" : "; the fonts are " + Listed(all)));
}

std::string FontNamesPath(const CachePaths& paths)
{
    return (std::filesystem::path(paths.glyphCache).parent_path() / kFileName).string();
}

std::string FontNamesText(const std::vector<FontName>& names)
{
    std::string text;
    // Passing through CFontNames puts the lines in order and leaves out repeated fonts and numbers
    // outside 0 to 11. The fields themselves are written unchecked, so they must already satisfy
    // IsField for ParseFontNames to accept the text again.
    const CFontNames sorted(names);
    for (const FontName& name : sorted.Entries())
        text += std::to_string(name.font) + "\t" + name.name + "\t" + name.source + "\t" +
                std::string(ScriptName(name.script)) + "\n";
    return text;
}

Result<std::vector<FontName>> ParseFontNames(std::string_view text)
{
    std::vector<FontName> names;
    bool seen[kFonts] = {};
    const std::vector<std::string_view> lines = Split(text, '\n');
    for (size_t i = 0; i < lines.size(); ++i)
    {
        std::string_view line = lines[i];
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The line feed that ends the last line leaves an empty part after it. Blank lines are
        // skipped but still counted, so the number in a message is the one an editor shows.
        if (line.empty())
            continue;
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        const std::vector<std::string_view> fields = Split(line, '\t');
        if (fields.size() != 4)
            return Failed(where + "not four fields separated by tabs");
        FontName name;
        if (!ParseFontNumber(fields[0], name.font))
            return Failed(where + "no font number from 0 to 11");
        // Indexing is in range because ParseFontNumber has just accepted the number.
        if (seen[name.font])
            return Failed(where + "font " + std::to_string(name.font) + " named twice");
        seen[name.font] = true;
        if (!IsField(fields[1]) || !IsField(fields[2]))
            return Failed(where + "a name or file name that is empty or holds a character it cannot");
        if (!ScriptFromName(fields[3], name.script))
            return Failed(where + "unknown script " + Quoted(fields[3]));
        name.name = std::string(fields[1]);
        name.source = std::string(fields[2]);
        names.push_back(std::move(name));
    }
    return names;
}

Result<CFontNames> ReadFontNames(const std::string& path)
{
    CInputFile file(path);
    if (!file)
    {
        // Only a path with nothing at it counts as having no names. The link itself is examined,
        // not its target, so a link that leads nowhere is reported as a failure.
        if (!file.NotRegular() && !std::filesystem::exists(std::filesystem::symlink_status(path)))
            return CFontNames();
        return Failed("cannot read " + Quoted(path) + ": " + file.Reason());
    }
    // One byte more than the limit is asked for, so a file that is too large shows itself by
    // filling it, without being read to its end.
    std::string text(kLargestFile + 1, '\0');
    text.resize(std::fread(&text[0], 1, text.size(), file.Get()));
    if (std::ferror(file.Get()))
        return Failed("cannot read " + Quoted(path));
    if (text.size() > kLargestFile)
        return Failed(Quoted(path) + " is damaged (larger than a names file can be)");
    Result<std::vector<FontName>> names = ParseFontNames(text);
    if (!names)
        return Failed(Quoted(path) + " is damaged (" + names.Message() + ")");
    return CFontNames(std::move(names).Value());
}

Status SaveFontNames(const std::string& path, const std::vector<FontName>& names)
{
    if (names.empty())
    {
        std::error_code error;
        // Removing a file that is not there returns false with no error set, and that counts as
        // success.
        if (!std::filesystem::remove(path, error) && error)
            return Failed("cannot remove " + Quoted(path) + ": " + error.message());
        return Done();
    }
    CAtomicFile out;
    FILE* file = out.Open(path, false);
    const std::string text = FontNamesText(names);
    // The order matters: nothing is written without an open file, and Commit is reached only after
    // the whole text was taken.
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || !out.Commit())
        return Failed("cannot write " + Quoted(path) + ": " + std::strerror(out.Error()));
    return Done();
}

std::string ChartHeaderField(const FontName& name)
{
    return name.name + " (" + name.source + "; " + std::string(ScriptName(name.script)) + ")";
}

std::vector<FontName> NamesFromChartHeader(std::string_view line)
{
    // A line end left in place would follow the last field's closing parenthesis, and that field
    // would then name nothing.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    std::vector<FontName> names;
    const std::vector<std::string_view> fields = Split(line, ',');
    // The first two fields are the code and the character, so font f stands in field f + 2. A
    // shorter header ends the loop early.
    for (size_t f = 0; f < kFonts && f + 2 < fields.size(); ++f)
    {
        const std::string_view field = fields[f + 2];
        const size_t open = field.rfind(" (");
        const size_t semicolon = field.rfind("; ");
        if (open == std::string_view::npos || semicolon == std::string_view::npos || semicolon < open ||
            field.back() != ')')
            continue;
        FontName name;
        name.font = static_cast<int>(f);
        const std::string_view nameText = field.substr(0, open);
        // In "Times Roman (timesr.jhf; Latin)" open is 11 and semicolon 23, so the source is 10
        // characters from 13. The script is 5 from 25, as the size of 31 less 23 and less 3 leaves
        // out the "; " and the closing parenthesis.
        const std::string_view source = field.substr(open + 2, semicolon - open - 2);
        const std::string_view script = field.substr(semicolon + 2, field.size() - semicolon - 3);
        if (!IsField(nameText) || !IsField(source) || !ScriptFromName(script, name.script))
            continue;
        name.name = std::string(nameText);
        name.source = std::string(source);
        names.push_back(std::move(name));
    }
    return names;
}

std::string FieldSafe(std::string_view text)
{
    // Twelve names and files in a chart's header stay well within the
    // 4,096 characters its import reads of a line.
    constexpr size_t kLongest = 64;
    // Cutting comes first and counts bytes, so a character of several bytes becomes several '_'.
    // Trimming comes last because the cut may leave a space at the end. A text of spaces alone
    // gives an empty result, which IsField refuses.
    std::string safe(text.substr(0, kLongest));
    for (char& c : safe)
        if (!IsFieldCharacter(c))
            c = '_';
    while (!safe.empty() && safe.front() == ' ')
        safe.erase(0, 1);
    while (!safe.empty() && safe.back() == ' ')
        safe.pop_back();
    return safe;
}
