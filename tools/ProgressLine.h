#pragma once

#include "draw/Progress.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// The progress of the tool's work on one line of standard error, when
// that is a terminal, and only once the work has taken a second
// (LUMARINT_PROGRESS_DELAY seconds, when set, so that a test need not
// wait): "lumarint-fonts: writing 42% (3 s)", redrawn in place by a thread
// of its own five times a second, and cleared when the work ends or a
// message is to be printed. Nothing is shown otherwise.
class CProgressLine final : public CProgress
{
public:
    CProgressLine(); // the tool's one, until it ends
    ~CProgressLine() override;
    CProgressLine(const CProgressLine&) = delete;
    CProgressLine& operator=(const CProgressLine&) = delete;

    // The progress the commands report on: null when nothing is shown.
    static CProgress* Get();
    // Clears the line, if shown, for a message; it comes back at the next
    // redraw.
    static void Clear();

protected:
    void OnStep() override;

private:
    void Run();
    void DrawLocked();
    void ClearLocked();

    std::chrono::steady_clock::time_point m_start;
    std::chrono::duration<double> m_delay{1.0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    size_t m_shown = 0; // characters of the line on the terminal
    std::string m_line; // as shown
    std::thread m_thread;
};
