#include "TextLayout.h"

#include "GlyphStrokes.h"
#include "font/StrokeFont.h"

#include <cstdio>

namespace {

// One character of a line: its glyph, or null when it has none and is left
// out.
struct Placed
{
    const CStrokeGlyph* glyph;
    double left;
    double right;
};

// Decodes one UTF-8 character at text[at], moving at past it; false for
// bytes that do not form one (overlong forms and surrogates included).
bool DecodeUtf8(std::string_view text, size_t& at, char32_t& ch)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || text.size() - at <= size_t(extra))
        return false;
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i)
    {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return false;
        value = (value << 6) | (next & 0x3F);
    }
    static const char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    at += extra + 1;
    ch = value;
    return true;
}

std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// "'c' (U+0063)" for a character a terminal shows as itself, else "U+0009".
std::string Describe(char32_t ch, std::string_view bytes)
{
    const bool shown = (ch >= 0x20 && ch < 0x7F) || ch > 0xA0;
    return shown ? "'" + std::string(bytes) + "' (U+" + Hex(ch, 4) + ")" : "U+" + Hex(ch, 4);
}

std::string Where(size_t line, size_t column)
{
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

} // namespace

Result<std::vector<Stroke>> LayOutText(const CStrokeFont& font, const TextStyle& style, std::string_view text)
{
    std::vector<Stroke> strokes;
    const GlyphFrame frame = GlyphFrame::For(style.angleDegrees, style.width, style.height);
    const DrawPoint monoAdvance = frame.MonoAdvance();
    const double alignShare = style.align == Align::Left ? 0.0 : style.align == Align::Center ? 0.5 : 1.0;

    size_t lineNumber = 1;
    size_t at = 0;
    std::vector<Placed> line;
    while (at <= text.size())
    {
        // One line: its characters, then its strokes.
        line.clear();
        size_t column = 0;
        while (at < text.size() && text[at] != '\n')
        {
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            {
                ++at;
                continue;
            }
            ++column;
            const size_t start = at;
            char32_t ch;
            if (!DecodeUtf8(text, at, ch))
                return Failed(Where(lineNumber, column) + "byte 0x" +
                              Hex(static_cast<unsigned char>(text[start]), 2) + " is not UTF-8");
            const std::string_view bytes = text.substr(start, at - start);
            const int code = CodeForCharacter(style.script, ch);
            const CStrokeGlyph* glyph =
                code >= 0 ? font.GetGlyph(font.GetGlyphIndex(static_cast<unsigned char>(code), style.font)) : nullptr;
            if (!glyph && !style.skipMissing)
            {
                // A Greek or Cyrillic letter is a glyph this font lacks.
                const std::string fontName =
                    style.fontLabel.empty() ? "font " + std::to_string(style.font) : style.fontLabel;
                return Failed(Where(lineNumber, column) +
                              (code < 0 && !IsScriptLetter(ch)
                                   ? Describe(ch, bytes) + " is not one of a font's 256 codes"
                                   : fontName + " has no glyph for " + Describe(ch, bytes)) +
                              " (--missing skip leaves such characters out)");
            }
            Placed placed{glyph, 0, 0};
            if (glyph)
                GlyphBounds(*glyph, placed.left, placed.right);
            line.push_back(placed);
        }

        // Its length along the text, for the alignment.
        DrawPoint length{0, 0};
        if (style.spacing == Spacing::Mono)
            length = double(line.size()) * monoAdvance;
        else
            for (const Placed& placed : line)
                length = length + frame.Along((placed.right - placed.left) * frame.sx);
        DrawPoint pen = frame.Down(double(lineNumber - 1) * style.lineHeight * style.height) + (-alignShare) * length;
        for (const Placed& placed : line)
        {
            if (style.spacing == Spacing::Mono)
            {
                // As the renderer: a character with no glyph still takes
                // its place.
                if (placed.glyph)
                    AppendGlyphStrokes(*placed.glyph, frame, pen, strokes);
                pen = pen + monoAdvance;
            }
            else if (placed.glyph)
            {
                // The glyph's left bound at the pen.
                AppendGlyphStrokes(*placed.glyph, frame, pen + frame.Along(-placed.left * frame.sx), strokes);
                pen = pen + frame.Along((placed.right - placed.left) * frame.sx);
            }
        }
        ++lineNumber;
        ++at; // past the line feed, or past the end
    }
    return strokes;
}
