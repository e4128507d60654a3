/*
 * Gathers benchmark results while they run and answers questions about them afterwards. The
 * library calls ReportRuns with finished repetitions, which are filed by function name; Has,
 * MedianSeconds and Counter then read that map, and GoalLine words the verdict on a ratio.
 */
#include "Figures.h"

#include <algorithm>
#include <cstdio>

bool CFigureReporter::ReportContext(const Context&)
{
    return true;
}

void CFigureReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs)
    {
        if (run.run_type != Run::RT_Iteration)
            continue; // the medians are taken here, over every repetition
        const std::string name = run.run_name.function_name;
        if (run.error_occurred)
        {
            m_errors.push_back(name + ": " + run.error_message);
            continue;
        }
        Figures& figures = m_figures[name];
        figures.seconds.push_back(run.cpu_accumulated_time / double(run.iterations));
        // Each repetition overwrites the counters, so the last one reported is kept, unlike the
        // times.
        for (const auto& [counter, value] : run.counters)
            figures.counters[counter] = value.value;
    }
}

bool CFigureReporter::Has(const std::string& name) const
{
    const auto found = m_figures.find(name);
    return found != m_figures.end() && !found->second.seconds.empty();
}

double CFigureReporter::MedianSeconds(const std::string& name) const
{
    std::vector<double> seconds = m_figures.at(name).seconds;
    const size_t middle = seconds.size() / 2;
    // Only the middle element is put in place, with nothing larger before it. For 4, 1, 3, 2 that
    // is 3; the largest of the lower half is 2, so the median is 2.5.
    std::nth_element(seconds.begin(), seconds.begin() + long(middle), seconds.end());
    double median = seconds[middle];
    if (seconds.size() % 2 == 0)
        median = (median + *std::max_element(seconds.begin(), seconds.begin() + long(middle))) / 2;
    return median;
}

double CFigureReporter::Counter(const std::string& name, const std::string& counter) const
{
    const auto& counters = m_figures.at(name).counters;
    const auto found = counters.find(counter);
    return found == counters.end() ? 0.0 : found->second;
}

std::string GoalLine(const std::string& name, double ratio, double limit, const char* limitText)
{
    char line[200];
    // The verdict uses the unrounded ratio: 0.1504 against 0.15 prints as 0.150 and is still
    // missed.
    std::snprintf(line, sizeof line, "goal %s: %.3f (target <= %s) %s", name.c_str(), ratio, limitText,
                  ratio <= limit ? "met" : "missed");
    return line;
}
