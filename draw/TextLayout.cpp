#include "TextLayout.h"

#include "GlyphStrokes.h"
#include "font/Quoted.h"
#include "font/StrokeFont.h"
#include "font/Utf8.h"

#include "Progress.h"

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

// The characters of one line, read one by one: each one's glyph (null for
// one left out) and bounds.
class CLineReader
{
public:
    CLineReader(const CStrokeFont& font, const TextStyle& style, std::string_view line, size_t lineNumber)
        : m_font(font), m_style(style), m_line(line), m_lineNumber(lineNumber)
    {
    }

    bool AtEnd() const { return m_at >= m_line.size(); }
    size_t At() const { return m_at; }
    size_t Column() const { return m_column; }

    // The next character; fails, naming it, for bytes that are not UTF-8
    // and, unless skipMissing, a character with no glyph. message gets
    // what is said of a character left out.
    Result<Placed> Next(std::string* message)
    {
        ++m_column;
        const size_t start = m_at;
        char32_t ch;
        if (!DecodeUtf8(m_line, m_at, ch))
            return Failed(Where(m_lineNumber, m_column) + "byte 0x" +
                          Hex(static_cast<unsigned char>(m_line[start]), 2) + " is not UTF-8");
        const std::string_view bytes = m_line.substr(start, m_at - start);
        const int code = CodeForCharacter(m_style.script, ch);
        const CStrokeGlyph* glyph =
            code >= 0 ? m_font.GetGlyph(m_font.GetGlyphIndex(static_cast<unsigned char>(code), m_style.font)) : nullptr;
        Placed placed{glyph, 0, 0, kNotReported};
        if (glyph)
        {
            GlyphBounds(*glyph, placed.left, placed.right);
            return placed;
        }
        if (!m_style.skipMissing || message)
        {
            // A Greek or Cyrillic letter is a glyph this font lacks.
            const std::string fontName =
                m_style.fontLabel.empty() ? "font " + std::to_string(m_style.font) : m_style.fontLabel;
            std::string said = Where(m_lineNumber, m_column) +
                               (code < 0 && !IsScriptLetter(ch) ? Describe(ch, bytes) + " is not one of a font's 256 codes"
                                                                : fontName + " has no glyph for " + Describe(ch, bytes));
            if (!m_style.skipMissing)
                return Failed(said + kSkipMissingHint);
            *message = std::move(said);
        }
        return placed;
    }

private:
    const CStrokeFont& m_font;
    const TextStyle& m_style;
    std::string_view m_line;
    size_t m_lineNumber;
    size_t m_at = 0;
    size_t m_column = 0;
};

// One line into pen, every character read twice: once for the line's
// length, which the alignment needs, where a failure stops the layout
// before the line is drawn; once to draw it. So no line, of any length,
// is ever held. offset is where the line starts in the text, for progress.
Status LayOutLineInto(const CStrokeFont& font, const TextStyle& style, std::string_view line, size_t lineNumber,
                      CGlyphPen& pen, std::vector<MissingCharacter>* missing, CProgress* progress, size_t offset)
{
    const GlyphFrame frame = GlyphFrame::For(style.angleDegrees, style.width, style.height);
    const DrawPoint monoAdvance = frame.MonoAdvance();
    const double alignShare = style.align == Align::Left ? 0.0 : style.align == Align::Center ? 0.5 : 1.0;

    DrawPoint length{0, 0};
    const size_t firstMissing = missing ? missing->size() : 0;
    for (CLineReader reader(font, style, line, lineNumber); !reader.AtEnd();)
    {
        std::string message;
        const Result<Placed> placed = reader.Next(missing ? &message : nullptr);
        if (!placed)
        {
            if (missing)
                missing->resize(firstMissing);
            return placed.Error();
        }
        if (!message.empty())
            missing->push_back({lineNumber, reader.Column(), std::move(message), {}});
        if (style.spacing == Spacing::Mono)
            length = length + monoAdvance;
        else
            length = length + frame.Along((placed->right - placed->left) * frame.sx);
    }

    DrawPoint origin = frame.Down(double(lineNumber - 1) * style.lineHeight * style.height) + (-alignShare) * length;
    size_t reported = 0, nextMissing = firstMissing;
    for (CLineReader reader(font, style, line, lineNumber); !reader.AtEnd();)
    {
        const Placed placed = reader.Next(nullptr).Value();
        // The marks of the characters left out, as they come.
        MissingCharacter* left = !placed.glyph && missing ? &(*missing)[nextMissing++] : nullptr;
        if (style.spacing == Spacing::Mono)
        {
            // As the renderer: a character with no glyph still takes its
            // place.
            if (placed.glyph)
                pen.Draw(*placed.glyph, frame, origin);
            else if (left)
                left->mark = MissingMark(frame, origin);
            origin = origin + monoAdvance;
        }
        else if (placed.glyph)
        {
            // The glyph's left bound at the pen.
            pen.Draw(*placed.glyph, frame, origin + frame.Along(-placed.left * frame.sx));
            origin = origin + frame.Along((placed.right - placed.left) * frame.sx);
        }
        else if (left)
        {
            // It takes no room: its mark's left side at the pen.
            left->mark = MissingMark(frame, origin + frame.Along(6 * frame.sx));
        }
        if (reader.At() - reported >= 4096)
            ProgressDone(progress, offset + (reported = reader.At()));
    }
    return Done();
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

Status LayOutLine(const CStrokeFont& font, const TextStyle& style, std::string_view line, size_t lineNumber,
                  std::vector<Stroke>& strokes, std::vector<MissingCharacter>* missing)
{
    CStrokeList list(strokes);
    CGlyphPen pen(list);
    return LayOutLineInto(font, style, line, lineNumber, pen, missing, nullptr, 0);
}

Status LayOutText(const CStrokeFont& font, const TextStyle& style, std::string_view text, CStrokeSink& sink,
                  CProgress* progress, std::vector<MissingCharacter>* missing)
{
    CGlyphPen pen(sink);
    sink.BeginPath(0);
    // The lines as TextLines splits them, one at a time.
    size_t lineNumber = 1;
    for (size_t at = 0;; ++lineNumber)
    {
        const size_t feed = std::min(text.find('\n', at), text.size());
        const size_t end = feed < text.size() && feed > at && text[feed - 1] == '\r' ? feed - 1 : feed;
        if (Status laidOut =
                LayOutLineInto(font, style, text.substr(at, end - at), lineNumber, pen, missing, progress, at);
            !laidOut)
            return laidOut;
        ProgressDone(progress, feed);
        if (feed == text.size())
            return Done();
        at = feed + 1;
    }
}

Result<std::vector<Stroke>> LayOutText(const CStrokeFont& font, const TextStyle& style, std::string_view text,
                                       std::vector<MissingCharacter>* missing)
{
    std::vector<Stroke> strokes;
    CStrokeList list(strokes);
    if (Status laidOut = LayOutText(font, style, text, list, nullptr, missing); !laidOut)
        return laidOut.Error();
    return strokes;
}

DrawPoint FirstBaseline(const TextStyle& style)
{
    constexpr double kBaselineY = 9; // glyph y of the Hershey fonts' baseline
    const GlyphFrame frame = GlyphFrame::For(style.angleDegrees, style.width, style.height);
    return frame.Down((kBaselineY + 2) * style.height / 22);
}
