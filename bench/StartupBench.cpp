// lumarint_startup_bench: how long the program takes from process start
// until its main window's first paint is done, and its peak resident
// memory, against the minimal Qt program. Both run offscreen, alternately,
// so that both see the same machine, and the medians are compared. With
// LUMARINT_QUIT_AFTER_FIRST_PAINT=1 each prints the monotonic clock once
// its whole window has been painted ("first paint NANOSECONDS") and quits:
// start-up is the time from the fork to that clock; the time to the
// process's end, which adds the quitting and the kernel's tearing down of
// the process, is given for the record.
//
//   lumarint_startup_bench [--runs N] [--platform NAME] --data-home DIR --config-home DIR PROGRAM BASELINE
//
// --platform is Qt's platform for both (offscreen; xcb runs them on the
// X display of DISPLAY, as under Xvfb) and names the goal.
// --data-home becomes XDG_DATA_HOME: it must hold HersheyFonts/ with both
// caches, so that no prompt appears. --config-home becomes XDG_CONFIG_HOME.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned kTimeoutSeconds = 60;

struct Sample
{
    double seconds;     // fork to the first paint
    double exitSeconds; // fork to the process's end
    double cpuSeconds; // user and system, all threads
    double peakMiB;
};

struct Program
{
    std::string path;
    std::vector<Sample> samples;
};

double Now()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void OnAlarm(int) {}

// What a failed run wrote to stderr, which would be lost with its folder.
void ShowLog(const std::string& path)
{
    if (FILE* log = std::fopen(path.c_str(), "r"))
    {
        char line[512];
        while (std::fgets(line, sizeof line, log))
            std::fputs(line, stderr);
        std::fclose(log);
    }
}

// Runs the program once; false, having said why, when it fails or hangs.
bool RunOnce(Program& program, const std::string& errorLog, Sample& sample)
{
    int report[2];
    if (pipe(report) != 0)
    {
        std::perror("lumarint_startup_bench: pipe");
        return false;
    }
    const double start = Now();
    const pid_t pid = fork();
    if (pid < 0)
    {
        std::perror("lumarint_startup_bench: fork");
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (pid == 0)
    {
        const int null = open("/dev/null", O_RDWR);
        const int log = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (null < 0 || log < 0 || dup2(null, 0) < 0 || dup2(report[1], 1) < 0 || dup2(log, 2) < 0)
            _exit(126);
        close(report[0]);
        close(report[1]);
        execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    rusage usage{};
    alarm(kTimeoutSeconds);
    pid_t done = wait4(pid, &status, 0, &usage);
    const double end = Now();
    alarm(0);
    // The child has ended, so whatever it reported is all in the pipe.
    char text[128] = {};
    const ssize_t got = read(report[0], text, sizeof text - 1);
    close(report[0]);
    if (done < 0 && errno == EINTR)
    {
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
        std::fprintf(stderr, "lumarint_startup_bench: %s did not quit within %u s\n", program.path.c_str(),
                     kTimeoutSeconds);
        ShowLog(errorLog);
        return false;
    }
    if (done != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        std::fprintf(stderr, "lumarint_startup_bench: %s failed (wait status %d)\n", program.path.c_str(), status);
        ShowLog(errorLog);
        return false;
    }
    long long paintNs = 0;
    if (got <= 0 || std::sscanf(text, "first paint %lld", &paintNs) != 1)
    {
        std::fprintf(stderr, "lumarint_startup_bench: %s did not report its first paint\n", program.path.c_str());
        return false;
    }
    const auto toSeconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    sample = {double(paintNs) * 1e-9 - start, end - start, toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime),
              double(usage.ru_maxrss) / 1024.0}; // ru_maxrss is in KiB
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double MedianOf(const Program& program, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample& sample : program.samples)
        values.push_back(sample.*field);
    return Median(values);
}

int Usage()
{
    std::fputs("usage: lumarint_startup_bench [--runs N] [--platform NAME] --data-home DIR --config-home DIR PROGRAM "
               "BASELINE\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 20;
    std::string dataHome, configHome, platform = "offscreen";
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (arg == "--data-home" && i + 1 < argc)
            dataHome = argv[++i];
        else if (arg == "--config-home" && i + 1 < argc)
            configHome = argv[++i];
        else if (arg == "--platform" && i + 1 < argc)
            platform = argv[++i];
        else
            programs.push_back(arg);
    }
    if (runs < 1 || dataHome.empty() || configHome.empty() || programs.size() != 2)
        return Usage();

    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    setenv("LUMARINT_QUIT_AFTER_FIRST_PAINT", "1", 1);
    struct sigaction alarmAction{};
    alarmAction.sa_handler = OnAlarm; // no SA_RESTART: the alarm interrupts wait4
    sigaction(SIGALRM, &alarmAction, nullptr);

    Program ours{programs[0], {}};
    Program baseline{programs[1], {}};
    const std::string errorLog = configHome + "/stderr.log";

    // One untimed run of each first, so that both start from warm caches.
    Sample sample;
    for (Program* program : {&ours, &baseline})
        if (!RunOnce(*program, errorLog, sample))
            return 1;
    for (int round = 0; round < runs; ++round)
    {
        // Alternate which goes first, so neither always follows the other.
        Program* first = round % 2 ? &baseline : &ours;
        Program* second = round % 2 ? &ours : &baseline;
        for (Program* program : {first, second})
        {
            if (!RunOnce(*program, errorLog, sample))
                return 1;
            program->samples.push_back(sample);
        }
    }

    const double oursTime = MedianOf(ours, &Sample::seconds);
    const double baseTime = MedianOf(baseline, &Sample::seconds);
    const double oursPeak = MedianOf(ours, &Sample::peakMiB);
    const double basePeak = MedianOf(baseline, &Sample::peakMiB);
    // Offscreen the figures are "start-up: ...", on another platform
    // "start-up (xcb): ...".
    const std::string name = platform == "offscreen" ? "start-up" : "start-up (" + platform + ")";
    const char* const label = name.c_str();
    std::printf("%s: %d runs of each, alternating, platform %s\n", label, runs, platform.c_str());
    std::printf("%s: %.1f ms to the first paint, median (program)\n", label, oursTime * 1e3);
    std::printf("%s: %.1f ms to the first paint, median (minimal Qt program, baseline)\n", label, baseTime * 1e3);
    std::printf("%s: %.3f ratio to the minimal Qt program\n", label, oursTime / baseTime);
    std::printf("%s: %.1f ms to the process's end, median (program; for the record)\n", label,
                MedianOf(ours, &Sample::exitSeconds) * 1e3);
    std::printf("%s: %.1f ms to the process's end, median (minimal Qt program; for the record)\n", label,
                MedianOf(baseline, &Sample::exitSeconds) * 1e3);
    std::printf("%s: %.1f ms of CPU time, median (program; for the record)\n", label,
                MedianOf(ours, &Sample::cpuSeconds) * 1e3);
    std::printf("%s: %.1f ms of CPU time, median (minimal Qt program; for the record)\n", label,
                MedianOf(baseline, &Sample::cpuSeconds) * 1e3);
    std::printf("%s: %.1f MB peak resident memory, median (program)\n", label, oursPeak);
    std::printf("%s: %.1f MB peak resident memory, median (minimal Qt program, baseline)\n", label, basePeak);
    std::printf("%s: %+.1f MB peak resident memory over the minimal Qt program\n", label, oursPeak - basePeak);
    const double ratio = oursTime / baseTime;
    const double extra = oursPeak - basePeak;
    // Offscreen: within 3% of the minimal program. On a real display
    // (Xvfb), where the window is mapped and its pixels go to the server,
    // no slower than it.
    if (platform == "offscreen")
    {
        std::printf("goal start-up: %.3f (target <= 1.03) %s\n", ratio, ratio <= 1.03 ? "met" : "missed");
        std::printf("goal memory: %+.1f MB (target <= 3 MB) %s\n", extra, extra <= 3.0 ? "met" : "missed");
    }
    else
        std::printf("goal %s: %.3f (target <= 1.00) %s\n", label, ratio, ratio <= 1.00 ? "met" : "missed");
    return 0;
}
