#pragma once

#include "font/StrokeFont.h"

#include <memory>
#include <string>

// What every benchmark runs on: the bundled collection, as its two caches
// and as its two CSV sources.
struct BenchSetup
{
    CachePaths caches;
    std::string strokeCsv;
    std::string chartCsv;
    std::unique_ptr<CStrokeFont> font; // loaded from the caches
};

BenchSetup& TheSetup();

// Loads the collection from the caches in cacheDir and finds the sources in
// sourceDir; false, with the reason, when either is missing or damaged.
bool PrepareSetup(const std::string& cacheDir, const std::string& sourceDir, std::string& why);

// Prompts for a benchmark: the caches were checked before it ran, so any
// message means the files changed under it, and the run ends.
class CFatalPrompts : public CFontPrompts
{
public:
    void ShowMessage(const std::string& caption, const std::string& text) override;
    std::string ChooseOpenFile(const FileDialogSettings& settings) override;
};

// The whole contents of a file, read plainly into a buffer of its size,
// which is not cleared first; size 0 when it cannot be read.
struct FileBytes
{
    std::unique_ptr<unsigned char[]> data;
    size_t size = 0;
};
FileBytes ReadFileBytes(const std::string& path);
