#include "FontScript.h"

#include <cstddef>

namespace {

struct ScriptLetter
{
    char32_t letter;
    unsigned char code;
};

// greek.jhf: the letters at the Latin keys, as a Greek typewriter has
// them (Theta at Q, Xi at X, Chi at C, Psi at Y, Omega at W). It has no
// final sigma of its own: the sigma serves.
const ScriptLetter kGreek[] = {
    {U'Α', 'A'}, {U'Β', 'B'}, {U'Γ', 'G'}, {U'Δ', 'D'}, {U'Ε', 'E'}, {U'Ζ', 'Z'}, {U'Η', 'H'}, {U'Θ', 'Q'},
    {U'Ι', 'I'}, {U'Κ', 'K'}, {U'Λ', 'L'}, {U'Μ', 'M'}, {U'Ν', 'N'}, {U'Ξ', 'X'}, {U'Ο', 'O'}, {U'Π', 'P'},
    {U'Ρ', 'R'}, {U'Σ', 'S'}, {U'Τ', 'T'}, {U'Υ', 'U'}, {U'Φ', 'F'}, {U'Χ', 'C'}, {U'Ψ', 'Y'}, {U'Ω', 'W'},
    {U'α', 'a'}, {U'β', 'b'}, {U'γ', 'g'}, {U'δ', 'd'}, {U'ε', 'e'}, {U'ζ', 'z'}, {U'η', 'h'}, {U'θ', 'q'},
    {U'ι', 'i'}, {U'κ', 'k'}, {U'λ', 'l'}, {U'μ', 'm'}, {U'ν', 'n'}, {U'ξ', 'x'}, {U'ο', 'o'}, {U'π', 'p'},
    {U'ρ', 'r'}, {U'ς', 's'}, {U'σ', 's'}, {U'τ', 't'}, {U'υ', 'u'}, {U'φ', 'f'}, {U'χ', 'c'}, {U'ψ', 'y'},
    {U'ω', 'w'},
};

// cyrillic.jhf: 26 letters at A to Z, the other six capitals at $ [ ] ^ _
// and `, the lower case likewise at % & { | } and ~. Its E is a second И
// and its c a second, capital Э: Й, э, Ё and ё are composed into the upper
// half (convert --compose), at the codes the Windows Cyrillic code page
// gives them.
const ScriptLetter kCyrillic[] = {
    {U'А', 'A'}, {U'Б', 'B'}, {U'В', 'V'}, {U'Г', 'G'}, {U'Д', 'D'}, {U'Е', '['}, {U'Ж', 'H'}, {U'З', 'Z'},
    {U'И', 'I'}, {U'Й', 0xC9}, {U'К', 'K'}, {U'Л', 'L'}, {U'М', 'M'}, {U'Н', 'N'}, {U'О', 'O'}, {U'П', 'P'},
    {U'Р', 'R'}, {U'С', 'S'}, {U'Т', 'T'}, {U'У', 'Y'}, {U'Ф', 'F'}, {U'Х', 'X'}, {U'Ц', '`'}, {U'Ч', 'J'},
    {U'Ш', 'Q'}, {U'Щ', 'W'}, {U'Ъ', ']'}, {U'Ы', '$'}, {U'Ь', '_'}, {U'Э', 'C'}, {U'Ю', 'U'}, {U'Я', '^'},
    {U'а', 'a'}, {U'б', 'b'}, {U'в', 'v'}, {U'г', 'g'}, {U'д', 'd'}, {U'е', '{'}, {U'ж', 'h'}, {U'з', 'z'},
    {U'и', 'i'}, {U'й', 'e'}, {U'к', 'k'}, {U'л', 'l'}, {U'м', 'm'}, {U'н', 'n'}, {U'о', 'o'}, {U'п', 'p'},
    {U'р', 'r'}, {U'с', 's'}, {U'т', 't'}, {U'у', 'y'}, {U'ф', 'f'}, {U'х', 'x'}, {U'ц', '%'}, {U'ч', 'j'},
    {U'ш', 'q'}, {U'щ', 'w'}, {U'ъ', '|'}, {U'ы', '&'}, {U'ь', '~'}, {U'э', 0xFD}, {U'ю', 'u'}, {U'я', '}'},
    {U'Ё', 0xA8}, {U'ё', 0xB8},
};

template <size_t N>
int Find(const ScriptLetter (&letters)[N], char32_t ch)
{
    for (const ScriptLetter& letter : letters)
        if (letter.letter == ch)
            return letter.code;
    return -1;
}

constexpr std::string_view kNames[] = {"Latin", "Greek", "Cyrillic", "Other"};

} // namespace

std::string_view ScriptName(FontScript script)
{
    return kNames[static_cast<int>(script)];
}

bool ScriptFromName(std::string_view name, FontScript& script)
{
    for (int i = 0; i < 4; ++i)
        if (kNames[i] == name)
        {
            script = static_cast<FontScript>(i);
            return true;
        }
    return false;
}

int CodeForCharacter(FontScript script, char32_t ch)
{
    if (script == FontScript::Greek && Find(kGreek, ch) >= 0)
        return Find(kGreek, ch);
    if (script == FontScript::Cyrillic && Find(kCyrillic, ch) >= 0)
        return Find(kCyrillic, ch);
    return ch <= 0xFF ? static_cast<int>(ch) : -1;
}

bool IsScriptLetter(char32_t ch)
{
    return Find(kGreek, ch) >= 0 || Find(kCyrillic, ch) >= 0;
}
