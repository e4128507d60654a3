/*
 * Fills a CStrokeFont from the glyph cache and then the translation cache, in the folder of
 * --cache-dir or the default place. The first step that fails sets error and returns false; by
 * then font may already hold what was read before it.
 */
#include "CacheLoading.h"

#include "CommandLine.h"
#include "font/FailureText.h"
#include "font/InputFile.h"
#include "font/StrokeFont.h"

#include <cstdio>

CachePaths CachePathsFor(const CommandArgs& args)
{
    return args.Has("--cache-dir") ? CachePaths::InFolder(args.Get("--cache-dir")) : CachePaths::Default();
}

bool LoadCaches(const CachePaths& paths, CStrokeFont& font, std::string& error)
{
    // A folder, FIFO or device is refused before anything reads it.
    CInputFile glyphs(paths.glyphCache);
    if (!glyphs)
    {
        error = InputFailure("glyph cache", paths.glyphCache, glyphs);
        return false;
    }
    if (!font.ReadGlyphCache(glyphs.Get()))
    {
        error = std::ferror(glyphs.Get()) ? "cannot read glyph cache " + ErrnoMessage(paths.glyphCache)
                                          : "glyph cache '" + paths.glyphCache + "' is damaged";
        return false;
    }
    CInputFile table(paths.translationCache);
    if (!table)
    {
        error = InputFailure("translation cache", paths.translationCache, table);
        return false;
    }
    // Only a stream error fails here. The content of the table is not judged, while ReadGlyphCache
    // reports a damaged glyph cache through its result.
    font.ReadTranslationCache(table.Get());
    if (std::ferror(table.Get()))
    {
        error = "cannot read translation cache " + ErrnoMessage(paths.translationCache);
        return false;
    }
    return true;
}
