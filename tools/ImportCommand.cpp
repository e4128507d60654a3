// import: the two CSV sources into the two cache files.
#include "Commands.h"
#include "ProgressLine.h"
#include "OptionValues.h"
#include "draw/OutputSet.h"
#include "font/CacheLock.h"
#include "font/FontNames.h"
#include "font/FontPrompts.h"
#include "font/InputFile.h"
#include "font/Quoted.h"
#include "font/SourceYield.h"
#include "font/StrokeFont.h"

#include <cstdio>
#include <filesystem>

#include <sys/stat.h>

namespace {

// A file read through a stream of its own that counts, on progress, the
// bytes read: the import reads its sources with the C library's streams.
class CCountedReading
{
public:
    CCountedReading(FILE* file, const char* step, CProgress* progress) : m_file(file), m_progress(progress)
    {
        struct stat info;
        ProgressStep(progress, step, fstat(fileno(file), &info) == 0 ? uint64_t(info.st_size) : 0);
        if (!progress)
            return;
        cookie_io_functions_t functions{};
        functions.read = &Read;
        m_counted = fopencookie(this, "r", functions);
    }
    ~CCountedReading()
    {
        if (m_counted)
            std::fclose(m_counted);
    }
    CCountedReading(const CCountedReading&) = delete;
    CCountedReading& operator=(const CCountedReading&) = delete;

    FILE* Get() const { return m_counted ? m_counted : m_file; }
    bool Failed() const { return std::ferror(m_file) || (m_counted && std::ferror(m_counted)); }

private:
    static ssize_t Read(void* cookie, char* buffer, size_t size)
    {
        CCountedReading& self = *static_cast<CCountedReading*>(cookie);
        const size_t n = std::fread(buffer, 1, size, self.m_file);
        self.m_read += n;
        ProgressDone(self.m_progress, self.m_read);
        return n == 0 && std::ferror(self.m_file) ? -1 : ssize_t(n);
    }

    FILE* m_file;
    CProgress* m_progress;
    FILE* m_counted = nullptr;
    uint64_t m_read = 0;
};

} // namespace

int RunImport(const CommandArgs& args)
{
    const std::string& strokePath = args.operands[0];
    const std::string& chartPath = args.operands[1];
    const Result<double> waitSeconds =
        ReadNumber(args, "--wait", CTimedLockWaiter::kDefaultSeconds, NumberRange::Seconds);
    if (!waitSeconds)
        return Fail(waitSeconds.Error(), kImportUsage);

    // Both sources open before anything is written.
    CInputFile strokes(strokePath);
    if (!strokes)
        return Fail(InputFailure("stroke file", strokePath, strokes));
    CInputFile chart(chartPath);
    if (!chart)
        return Fail(InputFailure("translation chart", chartPath, chart));

    CProgress* const progress = CProgressLine::Get();
    CStrokeFont font;
    {
        const CCountedReading reading(strokes.Get(), "reading the stroke file", progress);
        font.ReadStrokeCsv(reading.Get());
        if (reading.Failed())
            return Fail("cannot read stroke file " + ErrnoMessage(strokePath));
    }
    // Sources that give nothing (the two swapped, say) would replace
    // working caches with a blank picture.
    if (const Status yield = CheckStrokeYield(font, strokePath); !yield)
        return Fail(yield.Message());
    {
        const CCountedReading reading(chart.Get(), "reading the translation chart", progress);
        font.ReadTranslationCsv(reading.Get());
        if (reading.Failed())
            return Fail("cannot read translation chart " + ErrnoMessage(chartPath));
    }
    // The fonts' names, in the header line the chart's import skips.
    char header[4096] = "";
    std::rewind(chart.Get());
    if (!std::fgets(header, sizeof header, chart.Get()))
        header[0] = '\0';
    if (std::ferror(chart.Get()))
        return Fail("cannot read translation chart " + ErrnoMessage(chartPath));
    if (const Status yield = CheckTranslationYield(font, chartPath); !yield)
        return Fail(yield.Message());
    const std::vector<FontName> names = NamesFromChartHeader(header);

    // Both caches are written aside, synced to the disk, and put in place
    // together, by one import at a time: a second one waits for the lock,
    // saying so once when that takes more than a moment.
    const CachePaths paths = CachePathsFor(args);
    CCacheLock lock;
    CTimedLockWaiter waiter(*waitSeconds, [](const std::string& folder) {
        std::fprintf(stderr, "lumarint-fonts: %s\n", LockWaitMessage(folder).c_str());
        std::fflush(stderr);
    });
    if (const Status locked = lock.Acquire(paths, waiter); !locked)
        return Fail(locked.Message() + "; no cache was changed (--wait SECONDS waits longer)");
    RemoveStaleTemporaries(paths);
    COutputSet outputs(CAtomicFile::Sync::ToDisk);
    const Result<FILE*> glyphs = outputs.Open(paths.glyphCache, false);
    if (!glyphs)
        return Fail(glyphs.Message());
    const Result<FILE*> table = outputs.Open(paths.translationCache, false);
    if (!table)
        return Fail(table.Message());
    ProgressStep(progress, "writing the caches", 0);
    if (!font.WriteGlyphCache(*glyphs))
        return Fail("cannot write glyph cache " + ErrnoMessage(paths.glyphCache));
    if (!font.WriteTranslationCache(*table))
        return Fail("cannot write translation cache " + ErrnoMessage(paths.translationCache));
    const std::string namesPath = FontNamesPath(paths);
    if (!names.empty())
    {
        const Result<FILE*> namesFile = outputs.Open(namesPath, false);
        if (!namesFile)
            return Fail(namesFile.Message());
        const std::string text = FontNamesText(names);
        if (std::fwrite(text.data(), 1, text.size(), *namesFile) != text.size())
            return Fail("cannot write " + ErrnoMessage(namesPath));
    }
    if (const Status committed = outputs.Commit(); !committed)
        return Fail(committed.Message());
    // Names of other fonts must not stay beside these.
    std::error_code removeError;
    if (names.empty() && !std::filesystem::remove(namesPath, removeError) && removeError)
        return Fail("cannot remove the names of the old fonts, " + Quoted(namesPath) + ": " + removeError.message());

    CProgressLine::Clear();
    std::printf("wrote %s (%u glyphs)\nwrote %s\n", Escaped(paths.glyphCache).c_str(), font.m_nGlyphs,
                Escaped(paths.translationCache).c_str());
    if (!names.empty())
        std::printf("wrote %s (%zu names)\n", Escaped(namesPath).c_str(), names.size());
    return EXIT_DONE;
}
