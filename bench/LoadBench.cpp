// load: the bundled collection from its two caches, as the program loads it
// at every start, against a plain read of the same bytes into memory (the
// least any loading of these files costs: open, one read into a buffer of
// the file's size, close), and, for the record, against
// importing the collection from its CSV sources.
#include "BenchSetup.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

void BM_LoadCaches(benchmark::State& state)
{
    const BenchSetup& setup = TheSetup();
    CFatalPrompts prompts;
    for (auto _ : state)
    {
        std::optional<CStrokeFont> font;
        font.emplace(0, prompts, setup.caches);
        benchmark::DoNotOptimize(font->m_nGlyphs);
        // Freeing the collection is the end of the program's run, not part
        // of its start.
        state.PauseTiming();
        font.reset();
        state.ResumeTiming();
    }
}

void BM_LoadPlainRead(benchmark::State& state)
{
    const BenchSetup& setup = TheSetup();
    size_t bytes = 0;
    for (auto _ : state)
    {
        FileBytes glyphs = ReadFileBytes(setup.caches.glyphCache);
        FileBytes table = ReadFileBytes(setup.caches.translationCache);
        benchmark::DoNotOptimize(glyphs.data.get());
        benchmark::DoNotOptimize(table.data.get());
        bytes = glyphs.size + table.size;
        state.PauseTiming();
        glyphs.data.reset();
        table.data.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes);
}

void BM_LoadCsvImport(benchmark::State& state)
{
    const BenchSetup& setup = TheSetup();
    for (auto _ : state)
    {
        std::optional<CStrokeFont> font;
        font.emplace();
        if (FILE* strokes = std::fopen(setup.strokeCsv.c_str(), "rb"))
        {
            font->ReadStrokeCsv(strokes);
            std::fclose(strokes);
        }
        if (FILE* chart = std::fopen(setup.chartCsv.c_str(), "rb"))
        {
            font->ReadTranslationCsv(chart);
            std::fclose(chart);
        }
        benchmark::DoNotOptimize(font->m_nGlyphs);
        if (font->m_nGlyphs != setup.font->m_nGlyphs)
        {
            state.SkipWithError("the CSV sources hold another collection than the caches");
            break;
        }
        state.PauseTiming();
        font.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LoadCaches);
BENCHMARK(BM_LoadPlainRead);
BENCHMARK(BM_LoadCsvImport);
