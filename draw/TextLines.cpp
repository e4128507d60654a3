/*
 * Keeps a text's drawing as one entry per line and brings it up to date in place. Update compares
 * each new line with the entry at the same index and lays out those that differ; Area and Laid
 * then gather the entries' extents and failures. Inserting a line at the top therefore lays out
 * again each line that no longer matches its index.
 */
#include "TextLines.h"

#include <algorithm>

void CTextLines::Update(const CStrokeFont& font, TextStyle style, Unit unit, std::string_view text)
{
    // Set before the comparison, so styles differing in this flag alone count as the same and keep
    // their lines.
    style.skipMissing = true;
    const bool same = m_pFont == &font && m_style == style && m_unit == unit;
    m_pFont = &font;
    m_style = style;
    m_unit = unit;
    if (!same)
        m_lines.clear();

    // As TextDrawing: laid out in pixels, then brought to the unit.
    TextStyle inPixels = style;
    inPixels.height *= PixelsPer(unit);
    inPixels.width *= PixelsPer(unit);
    const std::vector<std::string_view> lines = TextLines(text);
    // Line i was laid out as line number i + 1, as it would be now.
    const size_t kept = same ? std::min(m_lines.size(), lines.size()) : 0;
    m_lines.resize(lines.size());
    m_laidOut = 0;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        Line& line = m_lines[i];
        if (i < kept && line.text == lines[i])
            continue;
        line = Line{std::string(lines[i]), {}, {}, {}, {}};
        if (const Status laid = LayOutLine(font, inPixels, lines[i], i + 1, line.strokes, &line.missing); !laid)
        {
            line.strokes.clear();
            line.missing.clear();
            line.failure = laid.Message();
        }
        ScaleStrokes(line.strokes, 1 / PixelsPer(unit));
        for (MissingCharacter& character : line.missing)
            ScaleStrokes(character.mark, 1 / PixelsPer(unit));
        // Taken after scaling, so the extent is in the unit.
        line.extent.Add(line.strokes);
        ++m_laidOut;
    }
}

DrawingArea CTextLines::Area() const
{
    Extent extent;
    for (const Line& line : m_lines)
        extent.Add(line.extent);
    return extent.Around(1.5 * PenWidth());
}

Status CTextLines::Laid() const
{
    for (const Line& line : m_lines)
        if (!line.failure.empty())
            return Failed(line.failure);
    return Done();
}
