/*
 * Sets up an empty collection, appends glyphs and does the two bounded lookups that lead from a
 * character code to a glyph number, then to the glyph.
 */
#include "StrokeFont.h"

#include <cstring>

CStrokeFont::CStrokeFont() : m_pPrompts(&SilentFontPrompts()), m_paths(CachePaths::Default())
{
    // Bytes of 0xFF make each 32-bit entry -1.
    std::memset(m_glyphIndex, 0xFF, sizeof m_glyphIndex);
}

void CStrokeFont::AppendGlyph(CStrokeGlyph glyph)
{
    m_glyphs.push_back(std::move(glyph));
    ++m_nGlyphs;
}

int CStrokeFont::GetGlyphIndex(unsigned char ch, int nFont) const
{
    if (nFont < 0 || nFont >= kFonts)
        return -1;
    return m_glyphIndex[nFont][ch];
}

const CStrokeGlyph* CStrokeFont::GetGlyph(int g) const
{
    // A table entry past the loaded glyphs is treated as no glyph.
    if (g < 0 || size_t(g) >= m_glyphs.size())
        return nullptr;
    return &m_glyphs[size_t(g)];
}
