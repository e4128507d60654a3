// lumarint_tool_bench: the whole-process time of lumarint-fonts drawing
// into a file, against tool_baseline, a minimal stdio program that reads
// the same two caches and writes the same bytes. Each case runs both
// programs alternately, so that both see the same machine, and compares
// the medians of wall time; the outputs are checked to be the same bytes.
// Each run writes a new file (the last run's output is removed before it
// starts), except in the case that times replacing one: the tool then puts
// the old file aside until the new one is in place, and the baseline
// simply truncates it. The tool writes its file under a temporary name and
// renames it into place, and the baseline writes the target itself: the
// cases to standard output (the tool with -o -, the baseline writing to
// /dev/null) show the rest.
//
//   lumarint_tool_bench [--runs N] --caches DIR --work DIR TOOL BASELINE
#include "WholeRuns.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Case
{
    const char* name;
    std::vector<std::string> args; // after the tool, before "-o OUT"
    const char* extension;
    bool goal;              // else for the record
    bool replacing = false; // the output is left from the last run
    bool standardOutput = false;
};

constexpr double kGoal = 1.3;

} // namespace

int main(int argc, char** argv)
{
    BenchArguments arguments{100, {}, {}, {}};
    if (!ReadBenchArguments(argc, argv, "lumarint_tool_bench [--runs N] --caches DIR --work DIR TOOL BASELINE",
                            arguments))
        return 2;
    const int runs = arguments.runs;
    const std::string &caches = arguments.caches, &work = arguments.work;
    const std::string& tool = arguments.programs[0];
    const std::string& baseline = arguments.programs[1];

    const std::string text = "The quick brown fox jumps over the lazy dog, 0123456789.";
    const Case cases[] = {
        {"text-svg", {"text", text}, "svg", true},
        {"render-svg", {"render"}, "svg", true},
        {"text-svg-replacing", {"text", text}, "svg", false, true},
        {"text-svg-stdout", {"text", text}, "svg", false, false, true},
        {"render-svg-stdout", {"render"}, "svg", false, false, true},
        {"text-hpgl", {"text", text, "--font", "6", "--size", "5", "--unit", "mm"}, "hpgl", false},
        {"sheet-png", {"sheet", "--font", "3"}, "png", false},
        {"render-png", {"render"}, "png", false},
    };
    std::vector<std::string> goals;
    for (const Case& c : cases)
    {
        std::vector<std::string> ours = {tool};
        ours.insert(ours.end(), c.args.begin(), c.args.end());
        ours.insert(ours.end(), {"--cache-dir", caches, "-o", work + "/tool." + c.extension});
        const std::string reference = work + "/reference." + c.extension;
        std::vector<std::string> first = ours;
        first.back() = reference;
        std::vector<std::string> base = {baseline, caches, reference, work + "/baseline." + c.extension};
        // One untimed run of each first: the reference, and warm caches.
        if (TimedRun(first) < 0 || TimedRun(base) < 0)
        {
            std::fprintf(stderr, "lumarint_tool_bench: %s failed\n", c.name);
            return 1;
        }
        if (c.standardOutput)
        {
            ours.back() = "-";
            ours.insert(ours.end(), {"--format", c.extension});
            base.back() = "/dev/null";
        }
        std::vector<double> oursTimes, baseTimes;
        for (int round = 0; round < runs; ++round)
            for (int turn = 0; turn < 2; ++turn)
            {
                const bool oursNow = (round + turn) % 2 == 0;
                if (!c.replacing && !c.standardOutput)
                    std::remove((oursNow ? ours : base).back().c_str());
                const double seconds = TimedRun(oursNow ? ours : base);
                if (seconds < 0)
                {
                    std::fprintf(stderr, "lumarint_tool_bench: %s failed\n", c.name);
                    return 1;
                }
                (oursNow ? oursTimes : baseTimes).push_back(seconds);
            }
        const std::string bytes = ReadFile(reference);
        if (!c.standardOutput &&
            (ReadFile(work + "/tool." + c.extension) != bytes || ReadFile(work + "/baseline." + c.extension) != bytes))
        {
            std::fprintf(stderr, "lumarint_tool_bench: %s: the outputs differ\n", c.name);
            return 1;
        }
        const double oursMedian = Median(oursTimes), baseMedian = Median(baseTimes);
        const double ratio = oursMedian / baseMedian;
        std::printf("tool %s: %d runs of each, alternating, %zu bytes written\n", c.name, runs, bytes.size());
        std::printf("tool %s: %.2f ms, median (lumarint-fonts)\n", c.name, oursMedian * 1e3);
        std::printf("tool %s: %.2f ms, median (reading the caches and writing the bytes with stdio, baseline)\n",
                    c.name, baseMedian * 1e3);
        std::printf("tool %s: %.3f ratio to the baseline%s\n", c.name, ratio, c.goal ? "" : " (for the record)");
        if (c.goal)
            goals.push_back(GoalLine(std::string("tool ") + c.name, ratio, kGoal));
    }
    for (const std::string& goal : goals)
        std::printf("%s\n", goal.c_str());
    return 0;
}
