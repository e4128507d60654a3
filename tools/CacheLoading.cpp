#include "CacheLoading.h"

#include "CommandLine.h"
#include "OutputSet.h"
#include "font/StrokeFont.h"

#include <cstdio>
#include <memory>

namespace {

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

FilePtr OpenForReading(const std::string& path)
{
    return FilePtr(std::fopen(path.c_str(), "rb"), &std::fclose);
}

} // namespace

CachePaths CachePathsFor(const CommandArgs& args)
{
    return args.Has("--cache-dir") ? CachePaths::InFolder(args.Get("--cache-dir")) : CachePaths::Default();
}

bool LoadCaches(const CachePaths& paths, CStrokeFont& font, std::string& error)
{
    FilePtr glyphs = OpenForReading(paths.glyphCache);
    if (!glyphs)
    {
        error = "cannot open glyph cache " + ErrnoMessage(paths.glyphCache);
        return false;
    }
    if (!font.ReadGlyphCache(glyphs.get()))
    {
        error = std::ferror(glyphs.get()) ? "cannot read glyph cache " + ErrnoMessage(paths.glyphCache)
                                          : "glyph cache '" + paths.glyphCache + "' is damaged";
        return false;
    }
    FilePtr table = OpenForReading(paths.translationCache);
    if (!table)
    {
        error = "cannot open translation cache " + ErrnoMessage(paths.translationCache);
        return false;
    }
    font.ReadTranslationCache(table.get());
    if (std::ferror(table.get()))
    {
        error = "cannot read translation cache " + ErrnoMessage(paths.translationCache);
        return false;
    }
    return true;
}
