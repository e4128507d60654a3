/*
 * Times the load in fresh processes by running the probe program once per figure. MeasureColdLoad
 * alternates the two modes and takes the median of each, while RunProbe spawns one process,
 * collects its standard output through a pipe and turns it into seconds. The first failed run ends
 * the whole measurement.
 */
#include "ColdLoad.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// One probe run: its figure in seconds, or a negative value.
double RunProbe(const char* mode, const std::string& cacheDir)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* probe = LUMARINT_LOAD_PROBE;
    char* const argv[] = {const_cast<char*>(probe), const_cast<char*>(mode), const_cast<char*>(cacheDir.c_str()),
                          nullptr};
    pid_t pid;
    const bool spawned = posix_spawn(&pid, probe, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end before reading, or read would never see the end of the
    // output.
    close(out[1]);
    std::string text;
    char chunk[64];
    ssize_t got;
    while (spawned && (got = read(out[0], chunk, sizeof chunk)) > 0)
        text.append(chunk, size_t(got));
    close(out[0]);
    int status = 0;
    // Waited for only after the pipe is drained, so the child cannot block on a full one. A signal
    // or a nonzero exit status voids the figure.
    if (!spawned || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    // The probe's number is taken as nanoseconds: 250000 becomes 0.00025 s.
    return std::atof(text.c_str()) * 1e-9;
}

// Needs at least one value; main ensures it by measuring only when the run count is positive.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

bool MeasureColdLoad(const std::string& cacheDir, int runs, ColdLoadFigures& figures, std::string& why)
{
    std::vector<double> caches, reads;
    for (int i = 0; i < runs; ++i)
    {
        // By turns, each going first half the time.
        const char* const order[2][2] = {{"caches", "read"}, {"read", "caches"}};
        for (const char* mode : order[i % 2])
        {
            const double seconds = RunProbe(mode, cacheDir);
            if (seconds < 0)
            {
                why = std::string("lumarint_load_probe ") + mode + " failed";
                return false;
            }
            (mode[0] == 'c' ? caches : reads).push_back(seconds);
        }
    }
    figures.runs = runs;
    figures.cachesSeconds = Median(caches);
    figures.readSeconds = Median(reads);
    return true;
}
