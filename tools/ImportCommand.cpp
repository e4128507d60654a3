// import: the two CSV sources into the two cache files.
#include "Commands.h"
#include "draw/OutputSet.h"
#include "font/InputFile.h"
#include "font/StrokeFont.h"

#include <cstdio>

int RunImport(const CommandArgs& args)
{
    const std::string& strokePath = args.operands[0];
    const std::string& chartPath = args.operands[1];

    // Both sources open before anything is written.
    CInputFile strokes(strokePath);
    if (!strokes)
        return Fail(InputFailure("stroke file", strokePath, strokes));
    CInputFile chart(chartPath);
    if (!chart)
        return Fail(InputFailure("translation chart", chartPath, chart));

    CStrokeFont font;
    font.ReadStrokeCsv(strokes.Get());
    if (std::ferror(strokes.Get()))
        return Fail("cannot read stroke file " + ErrnoMessage(strokePath));
    font.ReadTranslationCsv(chart.Get());
    if (std::ferror(chart.Get()))
        return Fail("cannot read translation chart " + ErrnoMessage(chartPath));

    // Both caches are written aside, synced to the disk, and put in place
    // together, by one import at a time: a second one waits for the lock.
    const CachePaths paths = CachePathsFor(args);
    CCacheLock lock;
    if (const Status locked = lock.Acquire(paths); !locked)
        return Fail(locked.Message());
    RemoveStaleTemporaries(paths);
    COutputSet outputs(CAtomicFile::Sync::ToDisk);
    const Result<FILE*> glyphs = outputs.Open(paths.glyphCache, false);
    if (!glyphs)
        return Fail(glyphs.Message());
    const Result<FILE*> table = outputs.Open(paths.translationCache, false);
    if (!table)
        return Fail(table.Message());
    if (!font.WriteGlyphCache(*glyphs))
        return Fail("cannot write glyph cache " + ErrnoMessage(paths.glyphCache));
    if (!font.WriteTranslationCache(*table))
        return Fail("cannot write translation cache " + ErrnoMessage(paths.translationCache));
    if (const Status committed = outputs.Commit(); !committed)
        return Fail(committed.Message());

    std::printf("wrote %s (%u glyphs)\nwrote %s\n", paths.glyphCache.c_str(), font.m_nGlyphs,
                paths.translationCache.c_str());
    return EXIT_DONE;
}
