// lumarint_output_bench: the peak memory of lumarint-fonts writing long
// texts, whole processes: a 10 MB text to SVG and to PDF, whose writers
// hold nothing of the document, and a 1 MB text to G-code and HP-GL, which
// hold the strokes for their plotting order and nothing more, against the
// strokes' own size (two doubles a point, the points counted in the
// G-code written). For the record, the times, and zlib's levels on the
// content of the PDF written: what the writer's level was chosen by.
//
//   lumarint_output_bench --caches DIR --work DIR TOOL
#include "WholeRuns.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>


namespace {

// Words of a made-up language, from a fixed seed: every run the same text.
std::string Text(size_t bytes)
{
    std::string text;
    text.reserve(bytes);
    unsigned long long state = 12345;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return unsigned(state >> 33);
    };
    size_t line = 0;
    while (text.size() < bytes)
    {
        const unsigned length = 2 + next() % 8;
        for (unsigned i = 0; i < length; ++i)
            text += char((i == 0 && next() % 7 == 0 ? 'A' : 'a') + next() % 26);
        line += length + 1;
        if (line > 72)
        {
            text += next() % 3 == 0 ? ".\n" : "\n";
            line = 0;
        }
        else
            text += ' ';
    }
    text.resize(bytes);
    return text;
}

// The points a G-code program draws through: each rapid move to a
// stroke's start and each line.
size_t GcodePoints(const std::string& gcode)
{
    size_t points = 0;
    for (size_t at = 0; at < gcode.size(); at = gcode.find('\n', at) + 1)
    {
        if (gcode.compare(at, 4, "G0 X") == 0 || gcode.compare(at, 4, "G1 X") == 0)
            ++points;
        if (gcode.find('\n', at) == std::string::npos)
            break;
    }
    return points - 1; // the move home at the end draws nothing
}

// The first content stream of a PDF, inflated.
std::string PdfContent(const std::string& pdf)
{
    const size_t start = pdf.find("stream\n") + 7;
    const size_t end = pdf.find("\nendstream", start);
    z_stream stream{};
    inflateInit(&stream);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + start));
    stream.avail_in = uInt(end - start);
    std::string out;
    std::vector<char> buffer(1 << 20);
    int status;
    do
    {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = uInt(buffer.size());
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer.data(), buffer.size() - stream.avail_out);
    } while (status == Z_OK);
    inflateEnd(&stream);
    return out;
}

bool Goal(std::vector<std::string>& goals, const char* name, double value, double limit, const char* unit)
{
    char line[160];
    std::snprintf(line, sizeof line, "goal %s: %.3g%s (target <= %.3g%s) %s", name, value, unit, limit, unit,
                  value <= limit ? "met" : "missed");
    goals.push_back(line);
    return value <= limit;
}

} // namespace

int main(int argc, char** argv)
{
    std::string caches, work, tool;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--caches" && i + 1 < argc)
            caches = argv[++i];
        else if (arg == "--work" && i + 1 < argc)
            work = argv[++i];
        else
            tool = arg;
    }
    if (caches.empty() || work.empty() || tool.empty())
    {
        std::fputs("usage: lumarint_output_bench --caches DIR --work DIR TOOL\n", stderr);
        return 2;
    }
    const std::string large = work + "/10mb.txt", small = work + "/1mb.txt", page = work + "/100kb.txt",
                      tiny = work + "/tiny.txt";
    for (const auto& [path, bytes] :
         {std::pair<std::string, size_t>{large, 10000000}, {small, 1000000}, {page, 100000}, {tiny, 60}})
    {
        std::ofstream out(path, std::ios::binary);
        out << Text(bytes);
    }
    // The text at 4 mm (or --size) into out, or a file of the format's.
    const auto run = [&](const std::string& input, const std::string& format, std::vector<std::string> options = {},
                         const std::string& out = "") {
        std::vector<std::string> args = {tool, "text", "-", "--cache-dir", caches, "--unit", "mm", "--format", format,
                                         "-o", out.empty() ? work + "/out." + format : out};
        if (std::find(options.begin(), options.end(), "--size") == options.end())
            options.insert(options.end(), {"--size", "4"});
        args.insert(args.end(), options.begin(), options.end());
        const WholeRun measured = RunWhole(args, input, true);
        if (!measured.ok)
        {
            std::fprintf(stderr, "lumarint_output_bench: %s to %s failed\n", input.c_str(), format.c_str());
            std::exit(1);
        }
        return measured;
    };

    std::vector<std::string> goals;
    const WholeRun base = run(tiny, "svg");
    std::printf("output 60 bytes of text to SVG: %.1f MB peak resident (the process itself), %.3f s\n",
                base.peakKilobytes / 1024.0, base.seconds);
    // The long texts' documents, gigabytes of them, go to /dev/null.
    const WholeRun svg = run(large, "svg", {}, "/dev/null");
    std::printf("output 10 MB of text to SVG: %.1f MB peak resident, %.2f s\n", svg.peakKilobytes / 1024.0,
                svg.seconds);
    Goal(goals, "output 10 MB text to SVG, peak resident memory", svg.peakKilobytes / 1024.0, 64, " MB");
    const WholeRun pdf = run(large, "pdf", {"--page", "A4", "--fit"}, "/dev/null");
    std::printf("output 10 MB of text to PDF on A4: %.1f MB peak resident, %.2f s (for the record)\n",
                pdf.peakKilobytes / 1024.0, pdf.seconds);

    const WholeRun gcode = run(small, "gcode");
    const size_t points = GcodePoints(ReadFile(work + "/out.gcode"));
    const double own = double(points) * 2 * sizeof(double);
    std::printf("output 1 MB of text to G-code: %.1f MB peak resident, %.2f s, %zu points: %.1f MB of strokes\n",
                gcode.peakKilobytes / 1024.0, gcode.seconds, points, own / 1048576);
    Goal(goals, "output 1 MB text to G-code, peak memory to the strokes' own size",
         double(gcode.peakKilobytes) * 1024.0 / own, 3, "");
    const WholeRun hpgl = run(small, "hpgl");
    std::printf("output 1 MB of text to HP-GL: %.1f MB peak resident, %.2f s, %.2f of the strokes' own size (for "
                "the record)\n",
                hpgl.peakKilobytes / 1024.0, hpgl.seconds, double(hpgl.peakKilobytes) * 1024.0 / own);

    // zlib's levels on the content of a page of 100 KB of text at 2 mm.
    const WholeRun onePage = run(page, "pdf", {"--size", "2"});
    std::printf("output 100 KB of text to PDF at 2 mm: %.2f s\n", onePage.seconds);
    const std::string content = PdfContent(ReadFile(work + "/out.pdf"));
    std::vector<std::pair<double, size_t>> levels;
    for (int level = 1; level <= 9; ++level)
    {
        uLongf size = compressBound(uLong(content.size()));
        std::vector<Bytef> packed(size);
        const auto start = std::chrono::steady_clock::now();
        compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(content.data()), uLong(content.size()), level);
        levels.push_back({std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), size});
    }
    for (int level = 1; level <= 9; ++level)
        std::printf("output that page's content (%zu bytes) at zlib level %d: %.1f ms, %.1f%% of level 9's size, "
                    "%.2f of its time\n",
                    content.size(), level, levels[size_t(level - 1)].first * 1e3,
                    100.0 * double(levels[size_t(level - 1)].second) / double(levels[8].second),
                    levels[size_t(level - 1)].first / levels[8].first);
    for (const std::string& goal : goals)
        std::printf("%s\n", goal.c_str());
    return 0;
}
