#pragma once

#include "Drawing.h"
#include "TextLayout.h"
#include "font/Result.h"

#include <string>
#include <string_view>
#include <vector>

class CStrokeFont;

// A text's drawing kept line by line, for a text that changes a little at
// a time, as one types: each line's strokes and the characters it leaves
// out, exactly as TextDrawing draws them with the characters without a
// glyph left out. An update lays out again only the lines whose
// characters or number changed, or every line when the font, the style or
// the unit did.
class CTextLines
{
public:
    struct Line
    {
        std::string text;
        std::vector<Stroke> strokes;          // in the unit
        std::vector<MissingCharacter> missing; // their marks in the unit
        Extent extent;                        // of the strokes
        std::string failure;                  // why it has no strokes: bytes that are not UTF-8
    };

    // The text in the font and style (its height and width in unit).
    void Update(const CStrokeFont& font, TextStyle style, Unit unit, std::string_view text);

    const std::vector<Line>& Lines() const { return m_lines; }
    Unit DrawingUnit() const { return m_unit; }
    // As TextDrawing's: the pen, and the area round every point with one
    // and a half pen widths to spare.
    double PenWidth() const { return m_style.height / 16; }
    DrawingArea Area() const;
    // The first line's failure, or done.
    Status Laid() const;
    // How many lines the last update laid out.
    size_t LinesLaidOut() const { return m_laidOut; }

private:
    const CStrokeFont* m_pFont = nullptr;
    TextStyle m_style;
    Unit m_unit = Unit::Px;
    std::vector<Line> m_lines;
    size_t m_laidOut = 0;
};
