#pragma once

#include <atomic>
#include <cstdint>

// How far a long piece of work has gone, for a front end to show while it
// runs: the step it is on ("laying out the text") and, when known, how
// much of the step is done. The work writes it as it goes, and whatever
// shows it may read it from another thread: every field is atomic, and
// the step's name is a literal that lives as long as the program.
class CProgress
{
public:
    virtual ~CProgress() = default;

    // A new step of total units of work (0: how much is not known).
    void Step(const char* name, uint64_t total)
    {
        m_done.store(0, std::memory_order_relaxed);
        m_total.store(total, std::memory_order_relaxed);
        m_step.store(name, std::memory_order_release);
        OnStep();
    }
    // Units of the step done so far.
    void Done(uint64_t done) { m_done.store(done, std::memory_order_relaxed); }

    const char* StepName() const { return m_step.load(std::memory_order_acquire); }
    uint64_t StepTotal() const { return m_total.load(std::memory_order_relaxed); }
    uint64_t StepDone() const { return m_done.load(std::memory_order_relaxed); }

protected:
    // Called by Step, on the working thread, once the new step is set.
    virtual void OnStep() {}

private:
    std::atomic<const char*> m_step{nullptr};
    std::atomic<uint64_t> m_total{0};
    std::atomic<uint64_t> m_done{0};
};

// Steps, done units and all, on a progress that may be none.
inline void ProgressStep(CProgress* progress, const char* name, uint64_t total)
{
    if (progress)
        progress->Step(name, total);
}
inline void ProgressDone(CProgress* progress, uint64_t done)
{
    if (progress)
        progress->Done(done);
}
