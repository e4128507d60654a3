#pragma once

#include <string>

// The load in a fresh process: lumarint_load_probe run again and again,
// loading the caches and plainly reading them by turns.
struct ColdLoadFigures
{
    int runs = 0;
    double cachesSeconds = 0; // medians
    double readSeconds = 0;
};

// False, with the reason, when a probe cannot be run or fails.
bool MeasureColdLoad(const std::string& cacheDir, int runs, ColdLoadFigures& figures, std::string& why);
