/*
 * Draws one status line over itself with carriage returns. A background thread and OnStep both
 * draw it under the mutex, which the functions ending in Locked expect to be held. g_pLine is set
 * only while a line runs on a terminal, so without one Get gives null and Clear does nothing.
 */
#include "ProgressLine.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

CProgressLine* g_pLine = nullptr;

void WriteAll(const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

} // namespace

CProgressLine::CProgressLine() : m_start(std::chrono::steady_clock::now())
{
    if (!isatty(STDERR_FILENO))
        return;
    if (const char* delay = std::getenv("LUMARINT_PROGRESS_DELAY"))
        m_delay = std::chrono::duration<double>(std::strtod(delay, nullptr));
    g_pLine = this;
    m_thread = std::thread([this] { Run(); });
}

CProgressLine::~CProgressLine()
{
    // No thread was started for this object, so there is none to join.
    if (g_pLine != this)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        ClearLocked();
    }
    m_wake.notify_all();
    // Joined with the mutex free, since Run must take it again to see m_stop.
    m_thread.join();
    g_pLine = nullptr;
}

CProgress* CProgressLine::Get()
{
    return g_pLine;
}

void CProgressLine::Clear()
{
    if (!g_pLine)
        return;
    std::lock_guard<std::mutex> lock(g_pLine->m_mutex);
    g_pLine->ClearLocked();
}

void CProgressLine::OnStep()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    DrawLocked();
}

void CProgressLine::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop)
    {
        m_wake.wait_for(lock, std::chrono::milliseconds(200));
        if (!m_stop)
            DrawLocked();
    }
}

void CProgressLine::DrawLocked()
{
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_start;
    const char* step = StepName();
    if (m_stop || !step || elapsed < m_delay)
        return;
    std::string line = std::string("lumarint-fonts: ") + step;
    // A step whose total is 0 shows no percentage.
    if (const uint64_t total = StepTotal())
        line += " " + std::to_string(std::min<uint64_t>(100, StepDone() * 100 / total)) + "%";
    line += " (" + std::to_string(static_cast<long long>(elapsed.count())) + " s)";
    if (line == m_line)
        return;
    m_line = line;
    const size_t length = line.size();
    // Blanks cover the tail of a longer line: after 30 characters, a line of 27 gets 3.
    if (length < m_shown)
        line += std::string(m_shown - length, ' ');
    WriteAll("\r" + line);
    m_shown = length;
}

void CProgressLine::ClearLocked()
{
    if (m_shown == 0)
        return;
    WriteAll("\r" + std::string(m_shown, ' ') + "\r");
    m_shown = 0;
    // Forgotten, or DrawLocked would take the same text for one still shown and skip it.
    m_line.clear();
}
