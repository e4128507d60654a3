#include "TextLayout.h"

#include "GlyphStrokes.h"
#include "font/Quoted.h"
#include "font/StrokeFont.h"
#include "font/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// One character of a line: its glyph, or null when it has none and is left
// out.
struct Placed
{
    const CStrokeGlyph* glyph;
    double left;
    double right;
    size_t missing; // its MissingCharacter in the line's, or kNotReported
};
constexpr size_t kNotReported = size_t(-1);

// The mark of a character left out: a box of glyph units from (-6, -12) to
// (6, 9), a capital's height and half the size wide, with its diagonals,
// its middle at origin.
std::vector<Stroke> MissingMark(const GlyphFrame& frame, DrawPoint origin)
{
    const auto at = [&](double x, double y) { return frame.Map(origin, StrokePoint{x, y}); };
    return {{at(-6, -12), at(6, -12), at(6, 9), at(-6, 9), at(-6, -12)},
            {at(-6, -12), at(6, 9)},
            {at(6, -12), at(-6, 9)}};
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
    const bool shown = !NeedsEscape(ch) && ch != 0xA0;
    return shown ? Quoted(bytes) + " (U+" + Hex(ch, 4) + ")" : "U+" + Hex(ch, 4);
}

std::string Where(size_t line, size_t column)
{
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

} // namespace

std::vector<std::string_view> TextLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t at = 0;
    for (;;)
    {
        const size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
        {
            lines.push_back(text.substr(at));
            return lines;
        }
        // A carriage return before the line feed is part of the line end.
        const size_t stop = end > at && text[end - 1] == '\r' ? end - 1 : end;
        lines.push_back(text.substr(at, stop - at));
        at = end + 1;
    }
}

Status LayOutLine(const CStrokeFont& font, const TextStyle& style, std::string_view text, size_t lineNumber,
                  std::vector<Stroke>& strokes, std::vector<MissingCharacter>* missing)
{
    const GlyphFrame frame = GlyphFrame::For(style.angleDegrees, style.width, style.height);
    const DrawPoint monoAdvance = frame.MonoAdvance();
    const double alignShare = style.align == Align::Left ? 0.0 : style.align == Align::Center ? 0.5 : 1.0;

    // Its characters, then its strokes.
    std::vector<Placed> line;
    line.reserve(text.size());
    // Reported characters are kept apart until their marks are made.
    std::vector<MissingCharacter> lineMissing;
    size_t column = 0;
    for (size_t at = 0; at < text.size();)
    {
        ++column;
        const size_t start = at;
        char32_t ch;
        if (!DecodeUtf8(text, at, ch))
            return Failed(Where(lineNumber, column) + "byte 0x" + Hex(static_cast<unsigned char>(text[start]), 2) +
                          " is not UTF-8");
        const std::string_view bytes = text.substr(start, at - start);
        const int code = CodeForCharacter(style.script, ch);
        const CStrokeGlyph* glyph =
            code >= 0 ? font.GetGlyph(font.GetGlyphIndex(static_cast<unsigned char>(code), style.font)) : nullptr;
        Placed placed{glyph, 0, 0, kNotReported};
        if (!glyph)
        {
            // A Greek or Cyrillic letter is a glyph this font lacks.
            const std::string fontName =
                style.fontLabel.empty() ? "font " + std::to_string(style.font) : style.fontLabel;
            std::string message = Where(lineNumber, column) +
                                  (code < 0 && !IsScriptLetter(ch) ? Describe(ch, bytes) + " is not one of a font's 256 codes"
                                                                   : fontName + " has no glyph for " + Describe(ch, bytes));
            if (!style.skipMissing)
                return Failed(message + kSkipMissingHint);
            if (missing)
            {
                placed.missing = lineMissing.size();
                lineMissing.push_back({lineNumber, column, std::move(message), {}});
            }
        }
        else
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
            // As the renderer: a character with no glyph still takes its
            // place.
            if (placed.glyph)
                AppendGlyphStrokes(*placed.glyph, frame, pen, strokes);
            else if (placed.missing != kNotReported)
                lineMissing[placed.missing].mark = MissingMark(frame, pen);
            pen = pen + monoAdvance;
        }
        else if (placed.glyph)
        {
            // The glyph's left bound at the pen.
            AppendGlyphStrokes(*placed.glyph, frame, pen + frame.Along(-placed.left * frame.sx), strokes);
            pen = pen + frame.Along((placed.right - placed.left) * frame.sx);
        }
        else if (placed.missing != kNotReported)
        {
            // It takes no room: its mark's left side at the pen.
            lineMissing[placed.missing].mark = MissingMark(frame, pen + frame.Along(6 * frame.sx));
        }
    }
    if (missing)
        std::move(lineMissing.begin(), lineMissing.end(), std::back_inserter(*missing));
    return Done();
}

Result<std::vector<Stroke>> LayOutText(const CStrokeFont& font, const TextStyle& style, std::string_view text,
                                       std::vector<MissingCharacter>* missing)
{
    std::vector<Stroke> strokes;
    size_t lineNumber = 1;
    for (const std::string_view line : TextLines(text))
        if (const Status laidOut = LayOutLine(font, style, line, lineNumber++, strokes, missing); !laidOut)
            return laidOut.Error();
    return strokes;
}
