// lumarint_load_probe: one load of the font caches, or one plain read of
// the same files, timed from within a fresh process; prints the
// nanoseconds on standard output. The load benchmark runs it many times,
// so that every figure is that of a first load, as at every start: a heap
// that has never grown, pages never touched.
//
//   lumarint_load_probe caches|read DIR
#include "font/StrokeFont.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

namespace {

double Now()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// The caches were checked before the probe runs; any prompt is a failure.
class CFailingPrompts : public CFontPrompts
{
public:
    void ShowMessage(const std::string&, const std::string& text) override
    {
        std::fprintf(stderr, "lumarint_load_probe: %s\n", text.c_str());
        std::exit(2);
    }
    std::string ChooseOpenFile(const FileDialogSettings& settings) override { return settings.initialFileName; }
};

// The least any load of a file costs: open, one read into a buffer of the
// file's size, close.
size_t PlainRead(const std::string& path, std::unique_ptr<unsigned char[]>& data)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    size_t got = 0;
    if (std::fseek(file, 0, SEEK_END) == 0)
    {
        const long size = std::ftell(file);
        if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0)
        {
            data.reset(new unsigned char[size_t(size)]);
            got = std::fread(data.get(), 1, size_t(size), file);
        }
    }
    std::fclose(file);
    return got;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "caches") != 0 && std::strcmp(argv[1], "read") != 0))
    {
        std::fputs("usage: lumarint_load_probe caches|read DIR\n", stderr);
        return 2;
    }
    const CachePaths paths = CachePaths::InFolder(argv[2]);
    CFailingPrompts prompts;
    double elapsed = 0;
    if (std::strcmp(argv[1], "caches") == 0)
    {
        const double start = Now();
        CStrokeFont font(0, prompts, paths);
        elapsed = Now() - start;
        if (font.m_nGlyphs == 0)
            return 1;
    }
    else
    {
        std::unique_ptr<unsigned char[]> glyphs, table;
        const double start = Now();
        const size_t bytes = PlainRead(paths.glyphCache, glyphs) + PlainRead(paths.translationCache, table);
        elapsed = Now() - start;
        if (bytes == 0)
            return 1;
    }
    std::printf("%.0f\n", elapsed);
    return 0;
}
