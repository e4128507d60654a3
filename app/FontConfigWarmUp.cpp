#include "FontConfigWarmUp.h"

#include "draw/LazyLibrary.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <mutex>
#include <system_error>

namespace {

// Opened, not linked: Qt's own library has it loaded already, and in the
// program's list of libraries it would be one more that every symbol lookup
// of every later library passes.
#define LUMARINT_FONTCONFIG_CALLS(X) X(FcInit)

LUMARINT_LAZY_CALLS(FontConfigCalls, LUMARINT_FONTCONFIG_CALLS)

std::mutex& TheMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::thread* theThread = nullptr; // the warm-up's, while it may still run

// Keeps thread off the processor this thread runs on. The kernel queues a
// new thread on its maker's processor, and the maker, busy starting the
// platform, would be preempted or the thread moved elsewhere only at a
// scheduler tick: milliseconds, most of the overlap. Kept off it, the
// thread is woken on a processor that is free. Where this one is the only
// processor allowed, the thread shares it.
void KeepOffThisProcessor(std::thread& thread)
{
    cpu_set_t allowed;
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 || !CPU_ISSET(here, &allowed) ||
        CPU_COUNT(&allowed) < 2)
        return;
    CPU_CLR(here, &allowed);
    (void)pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
}

} // namespace

CFontConfigWarmUp::CFontConfigWarmUp()
{
    const Result<const FontConfigCalls*> calls = LoadLazily<FontConfigCalls>("libfontconfig.so.1");
    if (!calls)
        return; // Qt reads it itself, as ever
    const auto init = (*calls)->FcInit;
    std::lock_guard<std::mutex> lock(TheMutex());
    if (theThread)
        return;
    try
    {
        m_thread = std::thread([init] { init(); });
        KeepOffThisProcessor(m_thread);
        theThread = &m_thread;
    }
    catch (const std::system_error&)
    {
        // No thread to spare: Qt reads it itself.
    }
}

CFontConfigWarmUp::~CFontConfigWarmUp()
{
    Finish();
}

void CFontConfigWarmUp::Finish()
{
    std::lock_guard<std::mutex> lock(TheMutex());
    if (!theThread)
        return;
    theThread->join();
    theThread = nullptr;
}
