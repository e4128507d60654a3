#pragma once

#include <string>
#include <vector>

// Whole runs of a program for the benchmarks that time processes from fork
// to exit (lumarint_tool_bench, lumarint_peer_bench).

// A whole run: whether it exited with status 0, the seconds from fork to
// exit and its peak resident memory.
struct WholeRun
{
    bool ok = false;
    double seconds = 0;
    long peakKilobytes = 0;
};

// Runs args[0] with args, standard input from input, standard output to
// /dev/null, and standard error too unless errors are to be shown.
WholeRun RunWhole(const std::vector<std::string>& args, const std::string& input, bool showErrors);

// The seconds of RunWhole with errors hidden, or a negative value when it
// could not run or did not exit with status 0.
double TimedRun(const std::vector<std::string>& args, const std::string& input = "/dev/null");

// A file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);

double Median(std::vector<double> values);

// The command line of such a benchmark: [--runs N] --caches DIR --work DIR
// and two programs. False, after printing usage on standard error, when it
// is not that.
struct BenchArguments
{
    int runs;
    std::string caches, work;
    std::vector<std::string> programs;
};
bool ReadBenchArguments(int argc, char** argv, const char* usage, BenchArguments& arguments);

// "goal NAME: VALUE (target <= LIMIT) met", or "missed".
std::string GoalLine(const std::string& name, double value, double limit);
