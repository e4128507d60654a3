// info: what the two cache files hold.
#include "Commands.h"
#include "font/CacheLoading.h"
#include "font/FontNames.h"
#include "font/Quoted.h"
#include "font/StrokeFont.h"

#include <cstdio>

int RunInfo(const CommandArgs& args)
{
    const CachePaths paths = CachePathsFor(args);
    Result<CStrokeFont> loaded = LoadCaches(paths);
    if (!loaded)
        return Fail(loaded.Message());
    const CStrokeFont& font = *loaded;
    const CFontNames names = FontNamesBeside(paths);

    // The folder's name is shown as messages show it: on its line.
    std::printf("glyph cache: %s\n", Escaped(paths.glyphCache).c_str());
    std::printf("translation cache: %s\n", Escaped(paths.translationCache).c_str());
    if (!names.Empty())
        std::printf("names: %s\n", Escaped(FontNamesPath(paths)).c_str());
    std::printf("glyphs: %u\n", font.m_nGlyphs);
    for (int f = 0; f < CStrokeFont::kFonts; ++f)
    {
        // An entry naming a glyph past the loaded ones draws nothing, like -1.
        int codes = 0;
        for (int c = 0; c < CStrokeFont::kCodes; ++c)
            if (font.GetGlyph(font.GetGlyphIndex(static_cast<unsigned char>(c), f)))
                ++codes;
        if (const FontName* name = names.Find(f))
            std::printf("font %d: %s, %d codes\n", f, name->name.c_str(), codes);
        else
            std::printf("font %d: %d codes\n", f, codes);
    }
    return EXIT_DONE;
}
