#include "CacheLoading.h"

#include "CommandLine.h"
#include "OutputSet.h"
#include "font/StrokeFont.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include <sys/stat.h>

namespace {

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

// A folder opens for reading but holds no bytes to read, and its size
// means nothing: it is refused here, before anything reads it.
FilePtr OpenForReading(const std::string& path)
{
    FilePtr file(std::fopen(path.c_str(), "rb"), &std::fclose);
    struct stat info;
    if (file && fstat(fileno(file.get()), &info) == 0 && S_ISDIR(info.st_mode))
    {
        file.reset();
        errno = EISDIR;
    }
    return file;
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
        error = (errno == EISDIR ? "cannot read glyph cache " : "cannot open glyph cache ") +
                ErrnoMessage(paths.glyphCache);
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
        error = (errno == EISDIR ? "cannot read translation cache " : "cannot open translation cache ") +
                ErrnoMessage(paths.translationCache);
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
