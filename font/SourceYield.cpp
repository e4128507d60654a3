/*
 * Judges an import by what it left in the font, not by the file: one glyph, or one glyph number,
 * is enough.
 */
#include "SourceYield.h"

#include "Quoted.h"
#include "StrokeFont.h"

Status CheckStrokeYield(const CStrokeFont& font, const std::string& path)
{
    if (font.m_nGlyphs > 0)
        return Done();
    return Failed(Quoted(path) +
                  " gives no glyph: a stroke file holds one glyph a line, the count of its numbers first, "
                  "as HersheyStrokes.csv does");
}

Status CheckTranslationYield(const CStrokeFont& font, const std::string& path)
{
    // A table still as the constructor left it, all -1, reaches the failure; glyph 0 is a real
    // glyph and counts.
    for (const auto& row : font.m_glyphIndex)
        for (const int32_t glyph : row)
            if (glyph >= 0)
                return Done();
    return Failed(Quoted(path) +
                  " gives no glyph number for any code: a translation chart holds a header line, then a row "
                  "for each code with the glyph numbers of fonts 0 to 11, as TranslationChart.CSV does");
}
