#include "TextLayout.h"

#include "GlyphStrokes.h"
#include "font/StrokeFont.h"

#include "Progress.h"

#include <algorithm>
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

// The characters of one line, read one by one: each one's glyph (null for
// one left out) and bounds.
class CLineReader
{
public:
    CLineReader(const CStrokeFont& font, const TextStyle& style, std::string_view text, size_t start, size_t end,
                size_t lineNumber)
        : m_font(font), m_style(style), m_text(text), m_at(start), m_end(end), m_lineNumber(lineNumber)
    {
    }

    bool AtEnd() const { return m_at >= m_end; }
    size_t At() const { return m_at; }

    // The next character; fails, naming it, for bytes that are not UTF-8
    // and, unless skipMissing, a character with no glyph.
    Result<Placed> Next()
    {
        ++m_column;
        const size_t start = m_at;
        char32_t ch;
        if (!DecodeUtf8(m_text.substr(0, m_end), m_at, ch))
            return Failed(Where(m_lineNumber, m_column) + "byte 0x" +
                          Hex(static_cast<unsigned char>(m_text[start]), 2) + " is not UTF-8");
        const std::string_view bytes = m_text.substr(start, m_at - start);
        const int code = CodeForCharacter(m_style.script, ch);
        const CStrokeGlyph* glyph =
            code >= 0 ? m_font.GetGlyph(m_font.GetGlyphIndex(static_cast<unsigned char>(code), m_style.font)) : nullptr;
        if (!glyph && !m_style.skipMissing)
        {
            // A Greek or Cyrillic letter is a glyph this font lacks.
            const std::string fontName =
                m_style.fontLabel.empty() ? "font " + std::to_string(m_style.font) : m_style.fontLabel;
            return Failed(Where(m_lineNumber, m_column) +
                          (code < 0 && !IsScriptLetter(ch) ? Describe(ch, bytes) + " is not one of a font's 256 codes"
                                                           : fontName + " has no glyph for " + Describe(ch, bytes)) +
                          " (--missing skip leaves such characters out)");
        }
        Placed placed{glyph, 0, 0};
        if (glyph)
            GlyphBounds(*glyph, placed.left, placed.right);
        return placed;
    }

private:
    const CStrokeFont& m_font;
    const TextStyle& m_style;
    std::string_view m_text;
    size_t m_at;
    size_t m_end;
    size_t m_lineNumber;
    size_t m_column = 0;
};

} // namespace

Status LayOutText(const CStrokeFont& font, const TextStyle& style, std::string_view text, CStrokeSink& sink,
                  CProgress* progress)
{
    const GlyphFrame frame = GlyphFrame::For(style.angleDegrees, style.width, style.height);
    const DrawPoint monoAdvance = frame.MonoAdvance();
    const double alignShare = style.align == Align::Left ? 0.0 : style.align == Align::Center ? 0.5 : 1.0;
    CGlyphPen pen(sink);
    sink.BeginPath(0);

    size_t lineNumber = 1;
    for (size_t at = 0; at <= text.size(); ++lineNumber)
    {
        // One line, without its line feed and a carriage return before it.
        const size_t feed = std::min(text.find('\n', at), text.size());
        const size_t end = feed < text.size() && feed > at && text[feed - 1] == '\r' ? feed - 1 : feed;

        // Its length along the text, for the alignment; every character is
        // read once here, where a failure stops the layout before the
        // line is drawn, so that a line of any length is never held.
        DrawPoint length{0, 0};
        for (CLineReader reader(font, style, text, at, end, lineNumber); !reader.AtEnd();)
        {
            const Result<Placed> placed = reader.Next();
            if (!placed)
                return placed.Error();
            if (style.spacing == Spacing::Mono)
                length = length + monoAdvance;
            else if (placed->glyph)
                length = length + frame.Along((placed->right - placed->left) * frame.sx);
        }

        DrawPoint origin = frame.Down(double(lineNumber - 1) * style.lineHeight * style.height) + (-alignShare) * length;
        size_t reported = at;
        for (CLineReader reader(font, style, text, at, end, lineNumber); !reader.AtEnd();)
        {
            const Placed placed = reader.Next().Value();
            if (style.spacing == Spacing::Mono)
            {
                // As the renderer: a character with no glyph still takes
                // its place.
                if (placed.glyph)
                    pen.Draw(*placed.glyph, frame, origin);
                origin = origin + monoAdvance;
            }
            else if (placed.glyph)
            {
                // The glyph's left bound at the pen.
                pen.Draw(*placed.glyph, frame, origin + frame.Along(-placed.left * frame.sx));
                origin = origin + frame.Along((placed.right - placed.left) * frame.sx);
            }
            if (reader.At() - reported >= 4096)
                ProgressDone(progress, reported = reader.At());
        }
        ProgressDone(progress, feed);
        at = feed + 1; // past the line feed, or past the end
    }
    return Done();
}

Result<std::vector<Stroke>> LayOutText(const CStrokeFont& font, const TextStyle& style, std::string_view text)
{
    std::vector<Stroke> strokes;
    CStrokeList list(strokes);
    if (Status laidOut = LayOutText(font, style, text, list, nullptr); !laidOut)
        return laidOut.Error();
    return strokes;
}
