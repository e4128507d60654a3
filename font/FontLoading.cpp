// Filling the collection at start: the caches, or the CSV sources of the
// ones that are missing.
#include "CacheLoading.h"
#include "Quoted.h"
#include "StrokeFont.h"

namespace {

// When something other than a regular file is in the cache's place,
// a line says what and where, since nothing else would tell the user why the
// cache is asked for again.
std::string WithWhatIsThere(std::string text, const std::string& path, const CInputFile& file)
{
    if (file.NotRegular())
        return text + "\nNot a regular file (" + file.Kind() + "): " + Escaped(path);
    return text;
}

// The fonts imported are still used; only the next start asks again.
void ReportUnwritten(CFontPrompts& prompts, const char* caption, const char* what, const std::string& path)
{
    prompts.ShowMessage(caption, std::string(what) + " could not be written(" + Escaped(path) +
                                     ")\nIt will be asked for again at the next start.");
}

} // namespace

CStrokeFont::CStrokeFont(int bImportCsv, CFontPrompts& prompts, const CachePaths& paths)
    : CStrokeFont()
{
    m_pPrompts = &prompts;
    m_paths = paths;
    if (bImportCsv)
    {
        LoadOldStyleFile();
        LoadOldStyleXlationFile();
        return;
    }
    LoadGlyphCache();
    LoadTranslationCache();
}

void CStrokeFont::LoadGlyphCache()
{
    const std::string& path = m_paths.glyphCache;
    std::string message;
    {
        // Anything but a regular file is taken for a missing cache, and a
        // damaged cache is rebuilt like a missing one; so is a cache of no
        // glyphs, with which nothing could ever be drawn.
        CCacheFile cache(path);
        if (cache.ReadGlyphs(*this) && m_nGlyphs > 0)
            return;
        message = cache.Opened() ? std::string(cache.TooLarge() ? "Font stroke file is too large for memory("
                                                                : "Font stroke file is damaged(") +
                                       Escaped(path) + ")\nSpecify font stroke .CSV data file."
                                 : WithWhatIsThere("Font stroke file was not found(" + Escaped(path) +
                                                       ")\nSpecify font stroke .CSV data file.",
                                                   path, cache.File());
    }
    m_pPrompts->ShowMessage("Load Font Data", message);
    LoadOldStyleFile();
    if (!SaveGlyphCache())
        ReportUnwritten(*m_pPrompts, "Save Font Data", "Font stroke file", path);
}

void CStrokeFont::LoadTranslationCache()
{
    const std::string& path = m_paths.translationCache;
    std::string message;
    {
        CCacheFile cache(path);
        if (cache.Opened())
        {
            // A short cache, or one that cannot be read to its end, gives
            // the entries read.
            (void)cache.ReadTable(*this);
            return;
        }
        message = WithWhatIsThere("Font translation file was not found in the system directory\n"
                               "Specify translation data file (TranslationChart.CSV).",
                               path, cache.File());
    }
    m_pPrompts->ShowMessage("Load Xlation Data", message);
    LoadOldStyleXlationFile();
    if (!SaveTranslationCache())
        ReportUnwritten(*m_pPrompts, "Save Xlation Data", "Font translation file", path);
}
