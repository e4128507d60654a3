/*
 * Fills a font from the two cache files. The constructor opens the file, and each read first
 * reports a failed open, then hands the stream to the font and turns the outcome into a message.
 * LoadCaches reads glyphs first and stops at the first failure, dropping the partly filled font.
 */
#include "CacheLoading.h"

#include "FailureText.h"
#include "StrokeFont.h"
#include "Quoted.h"

#include <cstdio>

CCacheFile::CCacheFile(const std::string& path) : m_path(path), m_file(path) {}

Status CCacheFile::ReadGlyphs(CStrokeFont& font)
{
    if (!m_file)
        return Failed(InputFailure("glyph cache", m_path, m_file));
    if (!font.ReadGlyphCache(m_file.Get(), &m_tooLarge))
        return Failed(std::ferror(m_file.Get()) ? "cannot read glyph cache " + ErrnoMessage(m_path)
                      : m_tooLarge          ? "glyph cache " + Quoted(m_path) + " is too large for memory"
                                            : "glyph cache " + Quoted(m_path) + " is damaged");
    return Done();
}

Status CCacheFile::ReadTable(CStrokeFont& font)
{
    if (!m_file)
        return Failed(InputFailure("translation cache", m_path, m_file));
    // The call's result is not looked at: a table that ends early still gives Done, and a stream
    // error alone fails.
    font.ReadTranslationCache(m_file.Get());
    if (std::ferror(m_file.Get()))
        return Failed("cannot read translation cache " + ErrnoMessage(m_path));
    return Done();
}

Result<CStrokeFont> LoadCaches(const CachePaths& paths)
{
    CStrokeFont font;
    if (Status glyphs = CCacheFile(paths.glyphCache).ReadGlyphs(font); !glyphs)
        return glyphs.Error();
    if (Status table = CCacheFile(paths.translationCache).ReadTable(font); !table)
        return table.Error();
    return font;
}
