#pragma once

#include "support/TestFonts.h"

#include "font/CachePaths.h"
#include "font/StrokeFont.h"
#include "render/Sunburst.h"

#include <QtGlobal>

#include <string>

// A font for the program's tests: font 3 has a glyph for every letter of
// the demonstration text, a frame with a bar whose slope depends on the
// letter, so that every spoke and every letter is told apart.
inline CStrokeFont DemoFont()
{
    CStrokeFont font;
    for (unsigned char ch : sunburst::kText)
    {
        if (ch == ' ' || font.m_glyphIndex[3][ch] >= 0)
            continue;
        const double bar = -9.0 + (ch % 19);
        testfonts::AddGlyph(font, 3, ch,
                            {{-7, 7}, {-5, -9}, {5, -9}, {5, 9}, {-5, 9}, {-5, -9},
                             {-64, -64}, {-5, bar}, {5, -bar}, {-64, -64}});
    }
    return font;
}

// Tests that remove or write the caches and the settings where the program
// looks for them run only with folders of their own, which ctest gives
// them, never on the user's.
inline bool FoldersAreTheTestsOwn()
{
    return qEnvironmentVariableIsSet("XDG_DATA_HOME") && qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
}
constexpr const char* kRunByCtest = "run by ctest, which gives the test data and settings folders of its own";

// Writes both caches of font where the program looks for them.
inline bool WriteCaches(const CStrokeFont& font, const CachePaths& paths = CachePaths::Default())
{
    return font.SaveGlyphCache(paths.glyphCache) && font.SaveTranslationCache(paths.translationCache);
}
