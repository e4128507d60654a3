#pragma once

#include <string_view>

// The alphabet a font's letters belong to, which says at which of its 256
// codes a text's characters are. A Latin font, and any font whose script
// is not known, keeps U+0000 to U+00FF at the codes 0 to 255. The Greek
// and Cyrillic fonts of the Hershey collection keep their letters at the
// codes of the Latin keys (Greek Alpha at 'A', Cyrillic Sha at 'Q'): there
// a Greek or Cyrillic letter is looked up where the font keeps it, and
// U+0000 to U+00FF stay the codes themselves, so a Latin letter draws
// what that code holds.
enum class FontScript
{
    Latin,
    Greek,    // the order of greek.jhf (and timesg.jhf)
    Cyrillic, // the order of cyrillic.jhf
    Other,    // symbols, or letters in an order of their own: drawn as Latin
};

// "Latin", "Greek", "Cyrillic", "Other".
std::string_view ScriptName(FontScript script);
// The script of such a name, exactly as written; false for any other text.
bool ScriptFromName(std::string_view name, FontScript& script);

// The code, 0 to 255, at which a font of the script keeps ch, or -1 when
// it keeps it at none.
int CodeForCharacter(FontScript script, char32_t ch);

// Whether ch is a letter that the Greek or the Cyrillic fonts keep: a
// font without it lacks a glyph, rather than being asked for something
// no font has.
bool IsScriptLetter(char32_t ch);
