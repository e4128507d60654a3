#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO for the tests of what must never be opened for reading. Opening
// one for reading waits for a writer, so the FIFO watches for such a
// reader and lets it go on (by opening and closing its writing end): code
// that wrongly opens it then reads an empty file and the test fails, rather
// than waiting forever.
class CFifo
{
public:
    explicit CFifo(std::string path)
        : m_path(std::move(path))
    {
        m_made = mkfifo(m_path.c_str(), 0600) == 0;
        m_watch = std::thread([this] {
            while (!m_stop)
            {
                // Without a reader this fails at once, touching nothing;
                // a file that has taken the FIFO's place is left alone.
                struct stat info;
                if (lstat(m_path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode))
                {
                    const int fd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0)
                        close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~CFifo()
    {
        m_stop = true;
        m_watch.join();
    }
    CFifo(const CFifo&) = delete;
    CFifo& operator=(const CFifo&) = delete;

    bool Made() const { return m_made; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::thread m_watch;
};
