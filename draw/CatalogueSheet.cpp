/*
 * Lays out the sheet by filling three separate stroke lists, one for each pen width, while walking
 * the codes once. Each cell gets its hex label first, then either a glyph or a cross. The lists
 * are moved into the drawing in painting order, and only then is the area measured round them, so
 * it takes in the title above the grid.
 */
#include "CatalogueSheet.h"

#include "GlyphStrokes.h"
#include "LabelFont.h"
#include "font/StrokeFont.h"

#include <cstdio>
#include <string>

Drawing CatalogueSheet(const CStrokeFont& font, int nFont, double size, std::string_view name)
{
    const double cell = 2.5 * size;
    const double label = 0.3 * size;
    const double inset = 0.12 * size;
    const GlyphFrame frame = GlyphFrame::For(0, size, size);

    DrawingPath grid{size / 48, {}};
    DrawingPath labels{size / 32, {}};
    DrawingPath glyphs{size / 16, {}};
    // Runs to 16 inclusive, because 16 cells need 17 lines each way to close the right and bottom
    // edges.
    for (int i = 0; i <= 16; ++i)
    {
        grid.strokes.push_back({{0, i * cell}, {16 * cell, i * cell}});
        grid.strokes.push_back({{i * cell, 0}, {i * cell, 16 * cell}});
    }
    std::string title = "FONT " + std::to_string(nFont);
    if (!name.empty())
        title += "  " + std::string(name);
    // Only ASCII letters change; any other byte of the name stays as it is, whatever the locale.
    for (char& c : title)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    AppendLabel(title, {0, -1.4 * size}, 0.8 * size, labels.strokes);

    for (int code = 0; code < CStrokeFont::kCodes; ++code)
    {
        const double left = (code % 16) * cell, top = (code / 16) * cell;
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", code);
        AppendLabel(hex, {left + inset, top + inset}, label, labels.strokes);

        // The middle of the space under the label.
        const double labelBottom = inset + label;
        // With size 20 the cell is 50 and the label ends at 8.4, so the middle lies 8.4 + 41.6 / 2
        // = 29.2 below the cell's top.
        const DrawPoint middle{left + cell / 2, top + labelBottom + (cell - labelBottom) / 2};
        const CStrokeGlyph* glyph = font.GetGlyph(font.GetGlyphIndex(static_cast<unsigned char>(code), nFont));
        if (!glyph)
        {
            const double arm = 0.15 * size;
            labels.strokes.push_back({{middle.x - arm, middle.y - arm}, {middle.x + arm, middle.y + arm}});
            labels.strokes.push_back({{middle.x - arm, middle.y + arm}, {middle.x + arm, middle.y - arm}});
            continue;
        }
        double boundLeft, boundRight;
        GlyphBounds(*glyph, boundLeft, boundRight);
        // Glyph y 0 maps to (0 + 2) * sy below the pen origin.
        const DrawPoint origin{middle.x - (boundLeft + boundRight) / 2 * frame.sx, middle.y - 2 * frame.sy};
        AppendGlyphStrokes(*glyph, frame, origin, glyphs.strokes);
    }

    Drawing drawing;
    drawing.paths = {std::move(grid), std::move(labels), std::move(glyphs)};
    drawing.area = AreaAround(drawing.paths, size / 2);
    return drawing;
}
