#pragma once

#include <thread>

// Fontconfig's configuration, read on a thread of its own while the window
// system is connected and the window is made. Reading it (the system's
// fonts.conf and its conf.d, the font caches) is a third of a start, and
// Qt does it on the GUI thread at the first text measured, after the
// platform has started: begun here, it overlaps everything before that.
// Qt asks fontconfig for the same configuration (FcInit), so nothing it
// finds or draws differs.
//
// One a process, made before the application, gone at the end of main.
// Finish() must come before anything measures or draws text: two threads
// asking fontconfig at once would each read the whole configuration (one
// is thrown away), nothing worse.
class CFontConfigWarmUp
{
public:
    CFontConfigWarmUp();
    ~CFontConfigWarmUp();
    CFontConfigWarmUp(const CFontConfigWarmUp&) = delete;
    CFontConfigWarmUp& operator=(const CFontConfigWarmUp&) = delete;

    // Waits until the configuration is read; at once when it is, or when
    // no warm-up was begun.
    static void Finish();

private:
    std::thread m_thread;
};
