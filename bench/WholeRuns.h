#pragma once

#include <string>
#include <vector>

// Whole runs of a program for the benchmarks that time processes from fork
// to exit (lumarint_tool_bench, lumarint_peer_bench).

// Runs args[0] with args, standard input from input, standard output and
// error to /dev/null: the seconds from fork to exit, or a negative value
// when it could not run or did not exit with status 0.
double TimedRun(const std::vector<std::string>& args, const std::string& input = "/dev/null");

// A file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);

double Median(std::vector<double> values);
