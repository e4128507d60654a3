/*
 * Prepares the one BenchSetup that the benchmarks share and supplies the file reading they measure
 * against. PrepareSetup must succeed before TheSetup() is used: it sets the paths, tries each file
 * without prompting, and only then loads the shared font through the prompting constructor. By
 * then a prompt is unexpected, so CFatalPrompts prints it and ends the process.
 */
#include "BenchSetup.h"

#include <cstdio>
#include <cstdlib>

namespace {

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

// A failed open gives an empty pointer, for which unique_ptr does not call fclose.
FilePtr Open(const std::string& path)
{
    return FilePtr(std::fopen(path.c_str(), "rb"), &std::fclose);
}

} // namespace

BenchSetup& TheSetup()
{
    static BenchSetup setup;
    return setup;
}

void CFatalPrompts::ShowMessage(const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "lumarint_bench: %s: %s\n", caption.c_str(), text.c_str());
    std::exit(2);
}

std::string CFatalPrompts::ChooseOpenFile(const FileDialogSettings& settings)
{
    ShowMessage(settings.title, "no file can be chosen during a benchmark");
    // Not reached, as ShowMessage exits; it is here for the return type.
    return settings.initialFileName;
}

FileBytes ReadFileBytes(const std::string& path)
{
    FileBytes bytes;
    FilePtr file = Open(path);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return bytes;
    const long size = std::ftell(file.get());
    if (size <= 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return bytes;
    bytes.data.reset(new unsigned char[size_t(size)]);
    // The size is what was actually read, so a short read shows up as a smaller size.
    bytes.size = std::fread(bytes.data.get(), 1, size_t(size), file.get());
    return bytes;
}

bool PrepareSetup(const std::string& cacheDir, const std::string& sourceDir, std::string& why)
{
    BenchSetup& setup = TheSetup();
    setup.caches = CachePaths::InFolder(cacheDir);
    setup.strokeCsv = sourceDir + "/HersheyStrokes.csv";
    setup.chartCsv = sourceDir + "/TranslationChart.CSV";

    // Checked here, with no prompt, so that a benchmark never meets a
    // missing file (the loading sequence would ask for its source).
    auto font = std::make_unique<CStrokeFont>();
    FilePtr glyphs = Open(setup.caches.glyphCache);
    if (!glyphs || !font->ReadGlyphCache(glyphs.get()))
    {
        why = "no readable glyph cache at " + setup.caches.glyphCache;
        return false;
    }
    // The table must match the in-memory index to the byte. An unreadable file counts as size 0
    // and fails the same test.
    if (ReadFileBytes(setup.caches.translationCache).size != sizeof font->m_glyphIndex)
    {
        why = "no complete translation cache at " + setup.caches.translationCache;
        return false;
    }
    for (const std::string* source : {&setup.strokeCsv, &setup.chartCsv})
        if (!Open(*source))
        {
            why = "no CSV source at " + *source;
            return false;
        }
    CFatalPrompts prompts;
    setup.font = std::make_unique<CStrokeFont>(0, prompts, setup.caches);
    if (setup.font->m_nGlyphs == 0)
    {
        why = "the glyph cache " + setup.caches.glyphCache + " holds no glyph";
        return false;
    }
    return true;
}
