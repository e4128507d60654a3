#pragma once

#include "font/StrokeFont.h"

#include <initializer_list>
#include <memory>

// Small fonts built in memory for the tests.
namespace testfonts {

inline CStrokeGlyph Glyph(std::initializer_list<StrokePoint> points)
{
    return CStrokeGlyph(points.begin(), static_cast<int32_t>(points.size()));
}

// Appends the glyph and maps code ch of font nFont to it.
inline void AddGlyph(CStrokeFont& font, int nFont, unsigned char ch, std::initializer_list<StrokePoint> points)
{
    font.m_glyphIndex[nFont][ch] = static_cast<int32_t>(font.m_nGlyphs);
    font.AppendGlyph(Glyph(points));
}

} // namespace testfonts
