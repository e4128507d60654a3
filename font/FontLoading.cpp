// Filling the collection at start: the caches, or the CSV sources of the
// ones that are missing.
#include "StrokeFont.h"

namespace {

// The messages name the Windows path whatever the real one is; they add
// the real path so that a user can find the file.
std::string WithRealPath(std::string text, const std::string& path)
{
    return text + "\nMissing file: " + path;
}

// The fonts imported are still used; only the next start asks again.
void ReportUnwritten(CFontPrompts& prompts, const char* caption, const char* what, const std::string& path)
{
    prompts.ShowMessage(caption, std::string(what) + " could not be written(" + path +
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
    if (FILE* file = std::fopen(path.c_str(), "rb"))
    {
        const int read = ReadGlyphCache(file);
        std::fclose(file);
        if (read)
            return;
        // A damaged cache is rebuilt like a missing one.
        m_pPrompts->ShowMessage("Load Font Data", "Font stroke file is damaged(" + path +
                                                      ")\nSpecify font stroke .CSV data file.");
    }
    else
    {
        m_pPrompts->ShowMessage("Load Font Data",
                                WithRealPath("Font stroke file was not found(C:\\HersheyFonts\\Hershey.smf)\n"
                                             "Specify font stroke .CSV data file.",
                                             path));
    }
    LoadOldStyleFile();
    if (!SaveGlyphCache())
        ReportUnwritten(*m_pPrompts, "Save Font Data", "Font stroke file", path);
}

void CStrokeFont::LoadTranslationCache()
{
    const std::string& path = m_paths.translationCache;
    if (FILE* file = std::fopen(path.c_str(), "rb"))
    {
        ReadTranslationCache(file);
        std::fclose(file);
        return;
    }
    m_pPrompts->ShowMessage("Load Xlation Data",
                            WithRealPath("Font translation file was not found in the system directory\n"
                                         "Specify translation data file (TranslationChart.CSV).",
                                         path));
    LoadOldStyleXlationFile();
    if (!SaveTranslationCache())
        ReportUnwritten(*m_pPrompts, "Save Xlation Data", "Font translation file", path);
}
