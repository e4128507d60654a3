#pragma once

#include <QString>

// Qt's messages while the window system is connected, held back. When no
// platform can be started, Qt ends the process with a page of text and an
// abort; instead the person reads one line with the reason Qt gave
// ("lumarint: cannot connect to a display (...)"), and the program ends
// with status 1. Once the platform is up (or this is gone), the held
// messages go on to the handler that was there before.
class CPlatformStart
{
public:
    explicit CPlatformStart(QString programName);
    ~CPlatformStart();
    CPlatformStart(const CPlatformStart&) = delete;
    CPlatformStart& operator=(const CPlatformStart&) = delete;

    // The platform is up: the messages are passed on, the handler given back.
    void Started();
};
