/*
 * Turns label text into strokes from a built-in table of glyphs on a small integer grid.
 * AppendLabel looks up each character with Find, scales its grid points to the asked height and
 * moves one fixed advance to the right; LabelWidth works out the reach from the same advance and
 * scale without touching the table.
 */
#include "LabelFont.h"

#include <initializer_list>

namespace {

// Both are in grid units. The advance is 2 more than the glyph width of 4, which leaves the gap
// between letters.
constexpr double kGlyphHeight = 6;
constexpr double kAdvance = 6;

struct LabelGlyph
{
    char ch;
    // Strokes on a grid 4 wide and 6 high, y down; each stroke's points
    // as x, y pairs, the strokes ending at -1.
    std::initializer_list<int> points;
};

// Coordinates must not be negative, as a negative number in an x position ends the stroke. Each
// stroke, the last included, needs its -1, or its points are never appended.
const LabelGlyph kGlyphs[] = {
    {'0', {1, 0, 3, 0, 4, 1, 4, 5, 3, 6, 1, 6, 0, 5, 0, 1, 1, 0, -1, 4, 1, 0, 5, -1}},
    {'1', {1, 1, 2, 0, 2, 6, -1, 1, 6, 3, 6, -1}},
    {'2', {0, 1, 1, 0, 3, 0, 4, 1, 4, 2, 0, 6, 4, 6, -1}},
    {'3', {0, 1, 1, 0, 3, 0, 4, 1, 4, 2, 3, 3, 1, 3, -1, 3, 3, 4, 4, 4, 5, 3, 6, 1, 6, 0, 5, -1}},
    {'4', {3, 6, 3, 0, 0, 4, 4, 4, -1}},
    {'5', {4, 0, 0, 0, 0, 3, 3, 3, 4, 4, 4, 5, 3, 6, 0, 6, -1}},
    {'6', {3, 0, 1, 0, 0, 1, 0, 5, 1, 6, 3, 6, 4, 5, 4, 4, 3, 3, 0, 3, -1}},
    {'7', {0, 0, 4, 0, 1, 6, -1}},
    {'8', {1, 0, 3, 0, 4, 1, 4, 2, 3, 3, 1, 3, 0, 2, 0, 1, 1, 0, -1, 1, 3, 0, 4, 0, 5, 1, 6, 3, 6, 4, 5, 4, 4, 3, 3, -1}},
    {'9', {4, 3, 1, 3, 0, 2, 0, 1, 1, 0, 3, 0, 4, 1, 4, 5, 3, 6, 1, 6, -1}},
    {'A', {0, 6, 0, 2, 2, 0, 4, 2, 4, 6, -1, 0, 4, 4, 4, -1}},
    {'B', {0, 3, 3, 3, 4, 4, 4, 5, 3, 6, 0, 6, 0, 0, 3, 0, 4, 1, 4, 2, 3, 3, -1}},
    {'C', {4, 1, 3, 0, 1, 0, 0, 1, 0, 5, 1, 6, 3, 6, 4, 5, -1}},
    {'D', {0, 0, 0, 6, 2, 6, 4, 4, 4, 2, 2, 0, 0, 0, -1}},
    {'E', {4, 0, 0, 0, 0, 6, 4, 6, -1, 0, 3, 3, 3, -1}},
    {'F', {4, 0, 0, 0, 0, 6, -1, 0, 3, 3, 3, -1}},
    {'G', {4, 1, 3, 0, 1, 0, 0, 1, 0, 5, 1, 6, 3, 6, 4, 5, 4, 3, 2, 3, -1}},
    {'H', {0, 0, 0, 6, -1, 4, 0, 4, 6, -1, 0, 3, 4, 3, -1}},
    {'I', {1, 0, 3, 0, -1, 2, 0, 2, 6, -1, 1, 6, 3, 6, -1}},
    {'J', {4, 0, 4, 5, 3, 6, 1, 6, 0, 5, -1}},
    {'K', {0, 0, 0, 6, -1, 4, 0, 0, 4, -1, 1, 3, 4, 6, -1}},
    {'L', {0, 0, 0, 6, 4, 6, -1}},
    {'M', {0, 6, 0, 0, 2, 3, 4, 0, 4, 6, -1}},
    {'N', {0, 6, 0, 0, 4, 6, 4, 0, -1}},
    {'O', {1, 0, 3, 0, 4, 1, 4, 5, 3, 6, 1, 6, 0, 5, 0, 1, 1, 0, -1}},
    {'P', {0, 6, 0, 0, 3, 0, 4, 1, 4, 2, 3, 3, 0, 3, -1}},
    {'Q', {1, 0, 3, 0, 4, 1, 4, 5, 3, 6, 1, 6, 0, 5, 0, 1, 1, 0, -1, 2, 4, 4, 6, -1}},
    {'R', {0, 6, 0, 0, 3, 0, 4, 1, 4, 2, 3, 3, 0, 3, -1, 2, 3, 4, 6, -1}},
    {'S', {4, 1, 3, 0, 1, 0, 0, 1, 0, 2, 1, 3, 3, 3, 4, 4, 4, 5, 3, 6, 1, 6, 0, 5, -1}},
    {'T', {0, 0, 4, 0, -1, 2, 0, 2, 6, -1}},
    {'U', {0, 0, 0, 5, 1, 6, 3, 6, 4, 5, 4, 0, -1}},
    {'V', {0, 0, 2, 6, 4, 0, -1}},
    {'W', {0, 0, 1, 6, 2, 3, 3, 6, 4, 0, -1}},
    {'X', {0, 0, 4, 6, -1, 4, 0, 0, 6, -1}},
    {'Y', {0, 0, 2, 3, 4, 0, -1, 2, 3, 2, 6, -1}},
    {'Z', {0, 0, 4, 0, 0, 6, 4, 6, -1}},
    {'-', {1, 3, 3, 3, -1}},
    {'_', {0, 6, 4, 6, -1}},
    {'.', {2, 6, 2, 5, -1}},
};

// Null for a character without a glyph, such as the space or a lower-case letter.
const LabelGlyph* Find(char ch)
{
    for (const LabelGlyph& glyph : kGlyphs)
        if (glyph.ch == ch)
            return &glyph;
    return nullptr;
}

} // namespace

void AppendLabel(std::string_view text, DrawPoint topLeft, double height, std::vector<Stroke>& strokes)
{
    const double scale = height / kGlyphHeight;
    double x = topLeft.x;
    for (const char ch : text)
    {
        if (const LabelGlyph* glyph = Find(ch))
        {
            Stroke stroke;
            const int* p = glyph->points.begin();
            while (p != glyph->points.end())
            {
                // Tested only where an x is due, so the numbers between two ends must come in
                // whole pairs. In '1', the points (1, 1), (2, 0), (2, 6) make the first stroke.
                if (*p < 0)
                {
                    strokes.push_back(std::move(stroke));
                    // A moved-from vector has no promised content, so it is cleared before the
                    // next stroke uses it.
                    stroke.clear();
                    ++p;
                    continue;
                }
                // At height 12 the scale is 2, so grid point (2, 6) lands 4 right of and 12 below
                // the character's top left corner.
                stroke.push_back({x + p[0] * scale, topLeft.y + p[1] * scale});
                p += 2;
            }
        }
        // Outside the lookup, so a character without a glyph still leaves a blank cell and
        // LabelWidth can count characters alone.
        x += kAdvance * scale;
    }
}

double LabelWidth(std::string_view text, double height)
{
    const double scale = height / kGlyphHeight;
    // The last character adds its width of 4 rather than a full advance: three characters at
    // height 12 reach (6 * 2 + 4) * 2 = 32. The empty case is apart because size() - 1 would wrap
    // round.
    return text.empty() ? 0 : (kAdvance * double(text.size() - 1) + 4) * scale;
}
