// Import from the two CSV sources: the stroke file (one glyph a line) and
// the translation chart (one row a character code).
#include "CsvText.h"
#include "InputFile.h"
#include "SourceYield.h"
#include "StrokeFont.h"

#include <algorithm>
#include <cstdlib>

namespace {

FileDialogSettings SourceDialog(const char* title, const char* filterName, const char* bundledFileName)
{
    FileDialogSettings settings;
    settings.title = title;
    settings.filterName = filterName;
    settings.filterPattern = "*.csv";
    settings.initialFileName = "*.csv";
    settings.initialDirectory = "/";
    settings.bundledFileName = bundledFileName;
    return settings;
}

// A source that cannot be opened ends the process at once: no clean-up,
// nothing saved.
[[noreturn]] void EndProcess()
{
    std::_Exit(0);
}

// Asks for a source file and opens it; the dialog's result is not looked
// at, since a cancel leaves "*.csv", which does not open. A FIFO, device or
// folder fails as a file that does not open does.
FILE* OpenChosenSource(CFontPrompts& prompts, const FileDialogSettings& dialog, const char* failureText,
                       std::string& path)
{
    path = prompts.ChooseOpenFile(dialog);
    CInputFile file(path);
    if (!file)
    {
        prompts.ShowMessage("Error", failureText);
        EndProcess();
    }
    return file.Release();
}

} // namespace

int CStrokeGlyph::ReadCsvLine(FILE* file)
{
    if (std::feof(file))
        return 0;
    std::string line;
    if (!csvtext::ReadLine(file, line))
        return 0;
    return ParseCsvLine(line);
}

int CStrokeGlyph::ParseCsvLine(std::string_view line)
{
    int32_t count = 0;
    csvtext::ParseInt(line, count); // no number leaves the count at 0
    // An odd count drops its last number. A count of 0 or 1, or a negative
    // one, ends the glyph list.
    const int32_t wanted = count / 2;
    if (wanted <= 0)
        return 0;

    // Each point needs two commas before its y, so the line itself bounds
    // what a huge count can allocate.
    const int64_t commas = std::count(line.begin(), line.end(), ',');
    const int32_t room = static_cast<int32_t>(std::min<int64_t>(wanted, commas / 2));
    std::unique_ptr<StrokePoint[]> points(room > 0 ? new StrokePoint[room] : nullptr);

    // A line holding fewer numbers than its count promises keeps the
    // complete points it holds; the scan never passes the line's end.
    int32_t got = 0;
    size_t p = 0;
    while (got < room)
    {
        p = csvtext::PastNextComma(line, p);
        if (p == std::string_view::npos)
            break;
        StrokePoint pt;
        const size_t xLength = csvtext::ParseDouble(line.substr(p), pt.x);
        const size_t afterX = p + xLength;
        if (xLength == 0 || afterX >= line.size() || line[afterX] != ',' ||
            csvtext::ParseDouble(line.substr(afterX + 1), pt.y) == 0)
            break;
        points[got++] = pt;
        p = csvtext::PastNextComma(line, p); // the comma between x and y
    }

    m_nPoints = got;
    m_pPoints = got > 0 ? std::move(points) : nullptr;
    return 1;
}

void CStrokeFont::ReadStrokeCsv(FILE* file)
{
    for (;;)
    {
        CStrokeGlyph glyph;
        if (!glyph.ReadCsvLine(file))
            break;
        AppendGlyph(std::move(glyph));
    }
}

void CStrokeFont::ReadTranslationCsv(FILE* file)
{
    std::string line;
    m_chartHeader.clear();
    csvtext::ReadLine(file, m_chartHeader); // the header, which may name the fonts
    for (int code = 0; code < kCodes; ++code)
    {
        // A missing row, a missing field or a field without a number
        // leaves that entry without a glyph.
        for (int font = 0; font < kFonts; ++font)
            m_glyphIndex[font][code] = -1;
        if (!csvtext::ReadLine(file, line))
            continue;
        // Fields 0 and 1 (the code and its character) are skipped; fields
        // 2 to 13 are fonts 0 to 11.
        size_t p = csvtext::PastNextComma(line, 0);
        for (int font = 0; font < kFonts; ++font)
        {
            if (p != std::string::npos)
                p = csvtext::PastNextComma(line, p);
            if (p == std::string::npos)
                break;
            int32_t glyph;
            if (csvtext::ParseInt(std::string_view(line).substr(p), glyph))
                m_glyphIndex[font][code] = glyph;
        }
    }
}

// A source that gives nothing (the chart chosen for the stroke file, say)
// would leave the picture blank at this start and every later one: it is
// refused, saying why, and the same question is asked again. read takes
// the opened source; check tells whether it gave anything.
void CStrokeFont::LoadSourceUntilItGives(const FileDialogSettings& dialog, const char* failureText,
                                         const char* caption, const char* askAgain,
                                         void (CStrokeFont::*read)(FILE*),
                                         Status (*check)(const CStrokeFont&, const std::string&))
{
    for (;;)
    {
        std::string path;
        FILE* file = OpenChosenSource(*m_pPrompts, dialog, failureText, path);
        (this->*read)(file);
        std::fclose(file);
        const Status yield = check(*this, path);
        if (yield)
            return;
        m_pPrompts->ShowMessage(caption, yield.Message() + ".\n" + askAgain);
    }
}

void CStrokeFont::LoadOldStyleFile()
{
    LoadSourceUntilItGives(SourceDialog("Select Font Stroke File", "Font Stroke File (*.csv)", "HersheyStrokes.csv"),
                           "Font file did not open\nLoadOldStyleFile", "Load Font Data",
                           "Specify font stroke .CSV data file.", &CStrokeFont::ReadNewStrokeCsv, CheckStrokeYield);
}

void CStrokeFont::LoadOldStyleXlationFile()
{
    LoadSourceUntilItGives(SourceDialog("Select Font Translation File", "Font Translation File (*.csv)",
                                        "TranslationChart.CSV"),
                           "Translation file did not open\nLoadOldStyleXlationFile", "Load Xlation Data",
                           "Specify translation data file (TranslationChart.CSV).", &CStrokeFont::ReadTranslationCsv,
                           CheckTranslationYield);
}

void CStrokeFont::ReadNewStrokeCsv(FILE* file)
{
    m_glyphs.clear();
    m_nGlyphs = 0;
    ReadStrokeCsv(file);
}
