#pragma once

#include "support/TestFonts.h"

#include "font/StrokeFont.h"

// The pen-up marker point, which also ends a glyph.
constexpr StrokePoint kUp{-64, -64};

// The tools' tests' small collection. Font 0: 'A' and 'i' of two strokes each with their own bounds, a space
// with bounds only, and U+00E9 (code 233). Font 1 has no glyph at all, font 2
// only the 'A'.
inline CStrokeFont FixtureFont()
{
    CStrokeFont font;
    testfonts::AddGlyph(font, 0, 'A', {{-9, 9}, {-9, 9}, {0, -12}, {9, 9}, kUp, {-5, 2}, {5, 2}, kUp});
    testfonts::AddGlyph(font, 0, 'i',
                        {{-3, 4}, {0, -5}, {0, 9}, kUp, {0, -10}, {1, -9}, {0, -8}, {-1, -9}, {0, -10}, kUp});
    testfonts::AddGlyph(font, 0, ' ', {{-8, 8}, kUp});
    testfonts::AddGlyph(font, 0, 233, {{-7, 7}, {-6, 0}, {6, 0}, {0, -8}, kUp});
    font.m_glyphIndex[2]['A'] = font.m_glyphIndex[0]['A'];
    return font;
}

