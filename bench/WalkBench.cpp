// walk: the sunburst into a surface that only counts, so the time is the
// font's point walk and the renderer's arithmetic alone.
#include "BenchSetup.h"

#include "render/Sunburst.h"
#include "render/Surface.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

class CCountingSurface : public CSurface
{
public:
    int64_t points = 0;
    int64_t sum = 0; // keeps the coordinates alive for the optimiser

    void MoveTo(int x, int y) override
    {
        ++points;
        sum += x ^ y;
    }
    void LineTo(int x, int y) override
    {
        ++points;
        sum += x + y;
    }
};

void BM_Walk(benchmark::State& state)
{
    const CStrokeFont& font = *TheSetup().font;
    int64_t points = 0;
    for (auto _ : state)
    {
        CCountingSurface surface;
        DrawSunburst(surface, font);
        benchmark::DoNotOptimize(surface.sum);
        points = surface.points;
    }
    state.counters["points"] = double(points);
}

} // namespace

BENCHMARK(BM_Walk);
