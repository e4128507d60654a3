#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Keeps every repetition's time per iteration and the counters of each
// benchmark, printing nothing, so that the figures and the ratios can be
// printed once all the benchmarks (interleaved at random) have run.
class CFigureReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    bool Has(const std::string& name) const;
    // Median over the repetitions of the CPU seconds per iteration.
    double MedianSeconds(const std::string& name) const;
    double Counter(const std::string& name, const std::string& counter) const;
    // The errors reported by benchmarks that could not run.
    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    struct Figures
    {
        std::vector<double> seconds;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Figures> m_figures;
    std::vector<std::string> m_errors;
};

// A goal line: "goal <name>: <ratio> (target <= <limit>) met", or "missed".
std::string GoalLine(const std::string& name, double ratio, double limit, const char* limitText);
