#pragma once

#include "FontScript.h"
#include "Result.h"

#include <string>
#include <string_view>
#include <vector>

struct CachePaths;

// What a font of the collection is called and where it came from.
struct FontName
{
    int font = 0;       // 0 to 11
    std::string name;   // "Times Roman": printable ASCII, no tab, comma, ';' or parenthesis
    std::string source; // the .jhf file it was converted from, "timesr.jhf"
    FontScript script = FontScript::Latin;
};

// The names of a collection's fonts, by number. A font without one goes
// by its number, "font 3", and is Latin.
class CFontNames
{
public:
    CFontNames() = default;
    // At most one entry a font; later ones for the same font are dropped.
    explicit CFontNames(std::vector<FontName> names);

    bool Empty() const { return m_names.empty(); }
    const std::vector<FontName>& Entries() const { return m_names; } // by font number
    const FontName* Find(int nFont) const;                           // null for a font without a name
    std::string NameOf(int nFont) const;                             // "Times Roman", or "font 3"
    std::string Label(int nFont) const; // for messages: "font 3 (Times Roman)", or "font 3"
    FontScript ScriptOf(int nFont) const;

    // The font meant by text: a number from 0 to 11, or a font's name in
    // any case, or the start of exactly one name ("times i"). Anything
    // else is a usage failure saying what the fonts are, and that
    // otherChoice ("all"), when given, is taken too.
    Result<int> Lookup(std::string_view text, std::string_view otherChoice = {}) const;

private:
    std::vector<FontName> m_names;
};

// The names file, "Hershey.names" beside the caches, which the import
// writes: one line a font, its number, name, source file and script
// separated by tabs, "3\tTimes Roman\ttimesr.jhf\tLatin\n", by number.
std::string FontNamesPath(const CachePaths& paths);
std::string FontNamesText(const std::vector<FontName>& names);
// The names of such a text: a failure names the first line that is not
// one (a number twice, an unknown script, a field missing or too many).
Result<std::vector<FontName>> ParseFontNames(std::string_view text);
// The names file at path: none when there is no file; a file that cannot
// be read or is damaged is a failure saying so.
Result<CFontNames> ReadFontNames(const std::string& path);

// Writes the names file at path, synced, in place of any before; with no
// names, removes it, so that no names stay beside other fonts. For a
// writer that holds the caches' lock.
Status SaveFontNames(const std::string& path, const std::vector<FontName>& names);

// The chart's header field of a named font, "Times Roman (timesr.jhf;
// Latin)", and the names such fields give in a header line
// "code,character,F0,...,F11" (a field of another form names nothing).
std::string ChartHeaderField(const FontName& name);
std::vector<FontName> NamesFromChartHeader(std::string_view line);

// A name or file name made fit for the fields above: its first 64
// characters, those outside printable ASCII and the tab, comma, ';' and
// parentheses made '_', without spaces at either end.
std::string FieldSafe(std::string_view text);
