#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// A cache folder's lock, held by a test as another writer would hold it
// (an flock of its own on the folder's Hershey.lock), until it is let go or
// the test ends. It may be let go from another thread.
class CHeldLock
{
public:
    explicit CHeldLock(const std::string& folder)
    {
        std::filesystem::create_directories(folder);
        const int fd = open((folder + "/Hershey.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        m_held = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
        m_fd = fd;
    }
    ~CHeldLock() { LetGo(); }
    CHeldLock(const CHeldLock&) = delete;
    CHeldLock& operator=(const CHeldLock&) = delete;

    bool Held() const { return m_held; }
    void LetGo()
    {
        if (const int fd = m_fd.exchange(-1); fd >= 0)
            close(fd);
    }

private:
    std::atomic<int> m_fd{-1};
    bool m_held = false;
};
