/*
 * Runs a program as a child process, times it from the fork until it has been reaped, and gives
 * benchmarks the helpers to compare such times. A benchmark reads its arguments first, collects
 * timed runs, takes their median and words the result as a goal line. A failed run comes back as a
 * negative time, so callers must test for it before using the number.
 */
#include "WholeRuns.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Now()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace

WholeRun RunWhole(const std::vector<std::string>& args, const std::string& input, bool showErrors)
{
    WholeRun run;
    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int in = open(input.c_str(), O_RDONLY);
        const int null = open("/dev/null", O_RDWR);
        // Output is discarded; a failed setup exits with 126, which the parent counts as a failed
        // run.
        if (in < 0 || null < 0 || dup2(in, 0) < 0 || dup2(null, 1) < 0 || (!showErrors && dup2(null, 2) < 0))
            _exit(126);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        // execv does not search PATH, so the first argument must be the program's path.
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
    {
        run.ok = true;
        run.peakKilobytes = usage.ru_maxrss;
    }
    run.seconds = Now() - start;
    return run;
}

// Gives -1 unless the program exited with status 0.
double TimedRun(const std::vector<std::string>& args, const std::string& input)
{
    const WholeRun run = RunWhole(args, input, false);
    return run.ok ? run.seconds : -1;
}

// A file that cannot be opened reads as empty.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Needs at least one value; 4, 1, 3, 2 give 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool ReadBenchArguments(int argc, char** argv, const char* usage, BenchArguments& arguments)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            arguments.runs = std::atoi(argv[++i]);
        else if (arg == "--caches" && i + 1 < argc)
            arguments.caches = argv[++i];
        else if (arg == "--work" && i + 1 < argc)
            arguments.work = argv[++i];
        else
            arguments.programs.push_back(arg);
    }
    // A non-numeric run count becomes 0 through atoi and is refused here.
    if (arguments.runs >= 1 && !arguments.caches.empty() && !arguments.work.empty() && arguments.programs.size() == 2)
        return true;
    std::fprintf(stderr, "usage: %s\n", usage);
    return false;
}

std::string GoalLine(const std::string& name, double value, double limit)
{
    // The unrounded value decides: 1.3004 against 1.3 prints as 1.300 but is missed.
    char line[200];
    std::snprintf(line, sizeof line, "goal %s: %.3f (target <= %.1f) %s", name.c_str(), value, limit,
                  value <= limit ? "met" : "missed");
    return line;
}
