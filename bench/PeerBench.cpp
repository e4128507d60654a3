// lumarint_peer_bench: lumarint-fonts against hershey_peer, a plain C
// program on Debian's libhersheyfont and cairo that writes the same text in
// the same font, size and layout, unordered. For every format, whole runs
// of both programs alternate and the medians of wall time are compared:
// SVG, PDF and PNG at most as slow as the peer, HP-GL and G-code (which the
// tool puts in plotting order) at most 1.5 times. Then the plotting order
// itself on a longer text: the pen-up travel of the tool's HP-GL against a
// lower bound for any order (the start and a minimum spanning tree over the
// strokes as laid out), with the time the run took, and the peer's
// unordered travel for the record.
//
//   lumarint_peer_bench [--runs N] --caches DIR --work DIR TOOL PEER
#include "PlotTravel.h"
#include "WholeRuns.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A text of about the bytes asked for, the same at every run: words of
// printable ASCII in lines of at most 72 characters.
std::string MadeUpText(size_t bytes)
{
    static const char* const kWords[] = {
        "plotter", "pen",   "stroke", "line",  "Hershey", "font",  "glyph",  "engraver", "travel", "order",
        "the",     "of",    "and",    "a",     "to",      "in",    "single", "vector",   "path",   "draw",
        "CNC",     "HP-GL", "G-code", "1999,", "42.",     "(mm)",  "x/y",    "quick",    "brown",  "fox;",
    };
    constexpr size_t kCount = sizeof kWords / sizeof kWords[0];
    uint32_t state = 12345;
    std::string text, line;
    while (text.size() < bytes)
    {
        state = state * 1664525u + 1013904223u;
        const std::string word = kWords[(state >> 16) % kCount];
        if (line.size() + 1 + word.size() > 72)
        {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return text + line + "\n";
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return bool(out.flush());
}

struct Timing
{
    double ours = -1, peer = -1;
};

// Both programs alternately, runs times each: the medians.
Timing Alternate(const std::vector<std::string>& ours, const std::vector<std::string>& peer, const std::string& input,
                 int runs)
{
    std::vector<double> oursTimes, peerTimes;
    for (int round = 0; round < runs; ++round)
        for (int turn = 0; turn < 2; ++turn)
        {
            const bool oursNow = (round + turn) % 2 == 0;
            const double seconds = oursNow ? TimedRun(ours, input) : TimedRun(peer);
            if (seconds < 0)
                return {};
            (oursNow ? oursTimes : peerTimes).push_back(seconds);
        }
    return {Median(oursTimes), Median(peerTimes)};
}

} // namespace

int main(int argc, char** argv)
{
    BenchArguments arguments{15, {}, {}, {}};
    if (!ReadBenchArguments(argc, argv, "lumarint_peer_bench [--runs N] --caches DIR --work DIR TOOL PEER", arguments))
        return 2;
    const int runs = arguments.runs;
    const std::string &caches = arguments.caches, &work = arguments.work;
    const std::string& tool = arguments.programs[0];
    const std::string& peer = arguments.programs[1];
    // Font 0 of the bundled collection is rowmans.
    const auto ourRun = [&](const std::string& out) {
        return std::vector<std::string>{tool, "text", "-", "--cache-dir", caches, "--font", "0", "--size", "16", "-o",
                                        out};
    };
    const auto peerRun = [&](const char* format, const std::string& text, const std::string& out) {
        return std::vector<std::string>{peer, format, "rowmans", "16", text, out};
    };

    std::vector<std::string> goals;
    const std::string page = work + "/page.txt";
    const std::string pageText = MadeUpText(20000);
    if (!WriteFile(page, pageText))
        return std::fprintf(stderr, "lumarint_peer_bench: cannot write %s\n", page.c_str()), 1;
    struct Case
    {
        const char* format;
        double limit;
    };
    for (const Case& c : {Case{"svg", 1.0}, Case{"png", 1.0}, Case{"pdf", 1.0}, Case{"hpgl", 1.5}, Case{"gcode", 1.5}})
    {
        const std::string oursOut = work + "/tool." + c.format, peerOut = work + "/peer." + c.format;
        const Timing timing = Alternate(ourRun(oursOut), peerRun(c.format, page, peerOut), page, runs);
        if (timing.ours < 0 || ReadFile(oursOut).empty() || ReadFile(peerOut).empty())
            return std::fprintf(stderr, "lumarint_peer_bench: %s failed\n", c.format), 1;
        const double ratio = timing.ours / timing.peer;
        std::printf("peer %s: a %zu-byte text, %d runs of each, alternating\n", c.format, pageText.size(), runs);
        std::printf("peer %s: %.2f ms, median (lumarint-fonts, %zu bytes written)\n", c.format, timing.ours * 1e3,
                    ReadFile(oursOut).size());
        std::printf("peer %s: %.2f ms, median (hershey_peer on libhersheyfont%s, %zu bytes written)\n", c.format,
                    timing.peer * 1e3, c.limit > 1 ? " and stdio, unordered" : " and cairo",
                    ReadFile(peerOut).size());
        std::printf("peer %s: %.3f ratio to the peer\n", c.format, ratio);
        goals.push_back(GoalLine(std::string("peer ") + c.format, ratio, c.limit));
    }

    // The plotting order on 100 KB of text, both plots in plotter units.
    const std::string book = work + "/book.txt";
    const std::string bookText = MadeUpText(100000);
    if (!WriteFile(book, bookText))
        return std::fprintf(stderr, "lumarint_peer_bench: cannot write %s\n", book.c_str()), 1;
    const Timing timing = Alternate(ourRun(work + "/book.hpgl"), peerRun("hpgl", book, work + "/book-peer.hpgl"), book,
                                    std::max(1, runs / 5));
    const std::vector<PlotStroke> ordered = HpglStrokes(ReadFile(work + "/book.hpgl"));
    const std::vector<PlotStroke> unordered = HpglStrokes(ReadFile(work + "/book-peer.hpgl"));
    if (timing.ours < 0 || ordered.empty() || unordered.size() != ordered.size())
        return std::fprintf(stderr, "lumarint_peer_bench: the 100 KB text to HP-GL failed\n"), 1;
    // The bound of the strokes as the text lays them out (a closed stroke
    // the order enters elsewhere has other ends in the tool's plot).
    const double bound = TravelLowerBound(unordered);
    const double travel = PenUpTravel(ordered), peerTravel = PenUpTravel(unordered);
    std::printf("travel: a %zu-byte text to HP-GL, %zu strokes, lower bound %.0f mm (the start and a minimum "
                "spanning tree)\n",
                bookText.size(), ordered.size(), bound / 40);
    std::printf("travel: %.0f mm in plotting order, %.3f times the bound, %.1f ms the whole run (lumarint-fonts)\n",
                travel / 40, travel / bound, timing.ours * 1e3);
    std::printf("travel: %.0f mm in the text's order, %.3f times the bound, %.1f ms the whole run (hershey_peer, "
                "for the record)\n",
                peerTravel / 40, peerTravel / bound, timing.peer * 1e3);
    goals.push_back(GoalLine("travel to the lower bound", travel / bound, 1.4));
    for (const std::string& goal : goals)
        std::printf("%s\n", goal.c_str());
    return 0;
}
