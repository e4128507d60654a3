// import: the two CSV sources into the two cache files.
#include "CacheLoading.h"
#include "Commands.h"
#include "OutputSet.h"
#include "font/StrokeFont.h"

#include <cstdio>
#include <memory>

namespace {

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

} // namespace

int RunImport(const CommandArgs& args)
{
    const std::string& strokePath = args.operands[0];
    const std::string& chartPath = args.operands[1];

    // Both sources open before anything is written.
    FilePtr strokes(std::fopen(strokePath.c_str(), "rb"), &std::fclose);
    if (!strokes)
        return Fail("cannot open stroke file " + ErrnoMessage(strokePath));
    FilePtr chart(std::fopen(chartPath.c_str(), "rb"), &std::fclose);
    if (!chart)
        return Fail("cannot open translation chart " + ErrnoMessage(chartPath));

    CStrokeFont font;
    font.ReadStrokeCsv(strokes.get());
    if (std::ferror(strokes.get()))
        return Fail("cannot read stroke file " + ErrnoMessage(strokePath));
    font.ReadTranslationCsv(chart.get());
    if (std::ferror(chart.get()))
        return Fail("cannot read translation chart " + ErrnoMessage(chartPath));

    // Both caches are written aside and put in place together.
    const CachePaths paths = CachePathsFor(args);
    COutputSet outputs;
    std::string error;
    const std::string glyphTemp = outputs.Stage(paths.glyphCache, true, error);
    if (glyphTemp.empty())
        return Fail(error);
    const std::string tableTemp = outputs.Stage(paths.translationCache, true, error);
    if (tableTemp.empty())
        return Fail(error);
    if (!font.SaveGlyphCache(glyphTemp))
        return Fail("cannot write glyph cache '" + paths.glyphCache + "'");
    if (!font.SaveTranslationCache(tableTemp))
        return Fail("cannot write translation cache '" + paths.translationCache + "'");
    if (!outputs.Commit(error))
        return Fail(error);

    std::printf("wrote %s (%u glyphs)\nwrote %s\n", paths.glyphCache.c_str(), font.m_nGlyphs,
                paths.translationCache.c_str());
    return EXIT_DONE;
}
