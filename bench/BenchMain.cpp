// lumarint_bench: walk, paint and load, each benchmark repeated with the
// repetitions interleaved at random, so that a baseline and what it is
// compared with see the same machine, and the load once more in fresh
// processes, by turns with a plain read. Prints one figure a line, then
// one line per goal.
//
//   lumarint_bench --caches DIR --sources DIR [--cold-runs N] [--benchmark_... flags]
//
// DIR of --caches holds Hershey.smf and Hershey.xtb; DIR of --sources holds
// HersheyStrokes.csv and TranslationChart.CSV, the same collection.
#include "BenchSetup.h"
#include "ColdLoad.h"
#include "Figures.h"
#include "TextWindowBench.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "usage: lumarint_bench --caches DIR --sources DIR [--cold-runs N] [--benchmark_... flags]\n";

// Enough repetitions for a steady median; each at least 0.1 s.
const char* const kDefaultFlags[] = {
    "--benchmark_repetitions=15",
    "--benchmark_enable_random_interleaving=true",
    "--benchmark_min_time=0.1",
};

// The format must hold exactly one conversion, and one for a double, since nothing else is passed
// to printf. Whole numbers therefore go through %.0f, and the newline is added here.
void Figure(const char* format, double value)
{
    std::printf(format, value);
    std::putchar('\n');
}

// Every figure of the run; the goal lines go to goals, printed last.
void PrintFigures(const CFigureReporter& report, std::vector<std::string>& goals)
{
    // Each section asks Has first, because MedianSeconds and Counter look the name up with at(),
    // which throws for a benchmark that did not run. A run narrowed with --benchmark_filter thus
    // just loses the sections it left out.
    if (report.Has("BM_Walk"))
    {
        const double seconds = report.MedianSeconds("BM_Walk");
        const double points = report.Counter("BM_Walk", "points");
        Figure("walk: %.0f points per sunburst", points);
        Figure("walk: %.1f us per sunburst", seconds * 1e6);
        Figure("walk: %.2f ns per point", seconds * 1e9 / points);
        Figure("walk: %.1f million points per second", points / seconds / 1e6);
    }
    // Both medians are needed before any ratio can be formed, so the 2x, background and drawText
    // figures nested below are also left out when either of these two is absent.
    if (report.Has("BM_PaintSunburst") && report.Has("BM_PaintDrawLines"))
    {
        const double ours = report.MedianSeconds("BM_PaintSunburst");
        const double lines = report.MedianSeconds("BM_PaintDrawLines");
        Figure("paint: %.0f segments per sunburst", report.Counter("BM_PaintDrawLines", "segments"));
        Figure("paint: %.1f us per sunburst through the view's path", ours * 1e6);
        Figure("paint: %.1f us per drawLines of the same segments (baseline)", lines * 1e6);
        Figure("paint: %.3f ratio to drawLines", ours / lines);
        // The limit is passed twice, as the number compared and as the text printed, and the two
        // must be changed together. The same holds for the other goals.
        goals.push_back(GoalLine("paint", ours / lines, 0.15, "0.15"));
        if (report.Has("BM_PaintSunburst2x"))
        {
            // Four times the device pixels: per device pixel, the 2x paint
            // against the 1x one.
            const double doubled = report.MedianSeconds("BM_PaintSunburst2x");
            Figure("paint: %.1f us per sunburst at a device pixel ratio of 2", doubled * 1e6);
            // A ratio of 2 doubles both width and height, hence the division by 4. If the 1x paint
            // takes 100 us and the 2x paint 480 us, the figure is 120 / 100 = 1.2, which meets the
            // limit of 1.5.
            Figure("paint: %.3f ratio per device pixel of that to the paint at ratio 1", doubled / 4 / ours);
            goals.push_back(GoalLine("2x paint", doubled / 4 / ours, 1.5, "1.5"));
        }
        if (report.Has("BM_PaintSunburstOnBackground"))
        {
            const double whole = report.MedianSeconds("BM_PaintSunburstOnBackground");
            Figure("paint: %.1f us per sunburst on its background filled first (the view's whole paint; for the record)",
                   whole * 1e6);
            Figure("paint: %.3f ratio of that to drawLines", whole / lines);
        }
        if (report.Has("BM_PaintDrawText"))
        {
            const double text = report.MedianSeconds("BM_PaintDrawText");
            Figure("paint: %.1f us per sixteen drawText calls in DejaVu Sans (for the record)", text * 1e6);
            Figure("paint: %.3f ratio to drawText", ours / text);
        }
    }
    if (report.Has("BM_PaintHugeGlyph"))
    {
        const double seconds = report.MedianSeconds("BM_PaintHugeGlyph");
        const double points = report.Counter("BM_PaintHugeGlyph", "points");
        const double grown = report.Counter("BM_PaintHugeGlyph", "grown");
        Figure("paint: one 65,536-point glyph for every code: %.0f points per sunburst (for the record)", points);
        Figure("paint: one 65,536-point glyph for every code: %.1f ms per sunburst", seconds * 1e3);
        Figure("paint: one 65,536-point glyph for every code: %.2f ns per point", seconds * 1e9 / points);
        // A negative counter leaves this line out. The value is in bytes and MB means 1024 * 1024
        // of them, so 3,145,728 prints as +3.00; the sign is shown because the figure is a
        // difference.
        if (grown >= 0)
            Figure("paint: one 65,536-point glyph for every code: %+.2f MB peak resident memory during the paint",
                   grown / (1024 * 1024));
    }
    if (report.Has("BM_TextKeystroke") && report.Has("BM_TextDrawText"))
    {
        const double ours = report.MedianSeconds("BM_TextKeystroke");
        const double text = report.MedianSeconds("BM_TextDrawText");
        // Printed directly because Figure takes a single double, while this line mixes several
        // integers with one.
        std::printf("text window: a %d-character text of %.0f strokes at %d px, a %d x %d view\n",
                    textbench::kCharacters, report.Counter("BM_TextKeystroke", "strokes"), textbench::kPixelSize,
                    textbench::kViewWidth, textbench::kViewHeight);
        Figure("text window: %.1f us per keystroke (the changed line laid out again, the whole view painted)",
               ours * 1e6);
        Figure("text window: %.1f us per drawText of the same characters in DejaVu Sans (baseline)", text * 1e6);
        Figure("text window: %.3f ratio to drawText", ours / text);
        // A limit of 1.0 asks that a keystroke, layout and painting together, cost no more than
        // drawText of the same characters.
        goals.push_back(GoalLine("text keystroke", ours / text, 1.0, "1.0"));
        if (report.Has("BM_TextRelayout"))
            Figure("text window: %.1f us laying out the whole text afresh and painting it (for the record)",
                   report.MedianSeconds("BM_TextRelayout") * 1e6);
        if (report.Has("BM_TextPaint"))
            Figure("text window: %.1f us painting the view alone (for the record)",
                   report.MedianSeconds("BM_TextPaint") * 1e6);
    }
    if (report.Has("BM_LoadCaches") && report.Has("BM_LoadPlainRead"))
    {
        const double ours = report.MedianSeconds("BM_LoadCaches");
        const double read = report.MedianSeconds("BM_LoadPlainRead");
        Figure("load: %.0f bytes in the two caches", report.Counter("BM_LoadPlainRead", "bytes"));
        Figure("load: %.1f us from the two caches", ours * 1e6);
        Figure("load: %.1f us plain read of the same bytes (baseline)", read * 1e6);
        Figure("load: %.3f ratio to the plain read", ours / read);
        // Loading may take up to twice the plain read, so 300 us against 150 us still meets the
        // goal. The cold load in main is held to the same limit.
        goals.push_back(GoalLine("load", ours / read, 2.0, "2.0"));
        if (report.Has("BM_LoadCsvImport"))
        {
            const double csv = report.MedianSeconds("BM_LoadCsvImport");
            Figure("load: %.1f us importing the CSV sources (for the record)", csv * 1e6);
            Figure("load: %.4f ratio to the CSV import", ours / csv);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string cacheDir, sourceDir;
    // An odd count makes each median a measured run instead of the mean of two. Zero, a negative
    // number or text that atoi reads as 0 skips the cold load.
    int coldRuns = 41;
    // Collects the command line for the benchmark library. The defaults go in before the user's
    // own flags, and the library parses in order, so a later --benchmark_repetitions=3 replaces
    // the default of 15.
    std::vector<char*> args{argv[0]};
    for (const char* flag : kDefaultFlags)
        args.push_back(const_cast<char*>(flag));
    for (int i = 1; i < argc; ++i)
    {
        // An option in last place has no value to take, so it falls through to the library's
        // arguments. A trailing --cold-runs is then reported as unrecognized below instead of
        // reading past argv.
        if (std::strcmp(argv[i], "--caches") == 0 && i + 1 < argc)
            cacheDir = argv[++i];
        else if (std::strcmp(argv[i], "--sources") == 0 && i + 1 < argc)
            sourceDir = argv[++i];
        else if (std::strcmp(argv[i], "--cold-runs") == 0 && i + 1 < argc)
            coldRuns = std::atoi(argv[++i]);
        else
            args.push_back(argv[i]);
    }
    if (cacheDir.empty() || sourceDir.empty())
    {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // Fonts for the drawText figure need the application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is told of the program name alone, so it neither interprets nor removes the other
    // arguments. It keeps a reference to this count, which must therefore outlive the application
    // object.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);

    std::string why;
    // This has to come before the benchmarks run, because they take their paths and the loaded
    // font from TheSetup().
    if (!PrepareSetup(cacheDir, sourceDir, why))
    {
        std::fprintf(stderr, "lumarint_bench: %s\n", why.c_str());
        return 2;
    }

    // Counted before the null pointer is appended, so that args ends as argv does, with a null
    // just past the count. Initialize then removes the flags it knows and lowers the count;
    // whatever remains after the program name is an error.
    int benchArgc = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&benchArgc, args.data());
    if (benchmark::ReportUnrecognizedArguments(benchArgc, args.data()))
        return 2;
    // Passed as the display reporter, it takes the place of the library's console table, so
    // standard output carries only the lines printed here.
    CFigureReporter report;
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();

    std::vector<std::string> goals;
    PrintFigures(report, goals);
    // A copy, since a failed cold load adds its own reason to the list.
    std::vector<std::string> errors = report.Errors();
    if (coldRuns > 0)
    {
        ColdLoadFigures cold;
        std::string why;
        // A failure here costs only the cold figures and their goal; everything measured before is
        // still printed.
        if (MeasureColdLoad(cacheDir, coldRuns, cold, why))
        {
            Figure("load: %.0f runs of each in a fresh process, by turns", cold.runs);
            Figure("load: %.1f us from the two caches in a fresh process, median", cold.cachesSeconds * 1e6);
            Figure("load: %.1f us plain read of the same bytes in a fresh process, median (baseline)",
                   cold.readSeconds * 1e6);
            Figure("load: %.3f ratio to the plain read, both in a fresh process", cold.cachesSeconds / cold.readSeconds);
            goals.push_back(GoalLine("cold load", cold.cachesSeconds / cold.readSeconds, 2.0, "2.0"));
        }
        else
            errors.push_back(why);
    }
    for (const std::string& goal : goals)
        std::puts(goal.c_str());
    for (const std::string& error : errors)
        std::fprintf(stderr, "lumarint_bench: %s\n", error.c_str());
    // Only errors change the exit status: a missed goal still ends with 0, and bad arguments or an
    // unusable setup have already returned 2.
    return errors.empty() ? 0 : 1;
}
