#include "CacheLock.h"

#include "MakeFolder.h"
#include "Quoted.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kLockName[] = "Hershey.lock";

std::string UserName(uid_t uid)
{
    const passwd* user = getpwuid(uid);
    return user && user->pw_name ? user->pw_name : "uid " + std::to_string(uid);
}

void Pause(std::chrono::milliseconds time)
{
    const timespec pause{time_t(time.count() / 1000), long(time.count() % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

} // namespace

bool PollLock(double seconds, const std::function<bool()>& tryLock)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                              seconds > 0 ? std::min(seconds, 1e9) : 0.0));
    // Soon at first, as most holders are about to let go; then every 50 ms.
    std::chrono::milliseconds step(5);
    for (;;)
    {
        if (tryLock())
            return true;
        const auto now = Clock::now();
        if (now >= deadline)
            return false;
        Pause(std::min(step, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                                 std::chrono::milliseconds(1)));
        step = std::min(step * 2, std::chrono::milliseconds(50));
    }
}

CTimedLockWaiter::CTimedLockWaiter(double seconds, std::function<void(const std::string&)> tell)
    : m_seconds(seconds)
    , m_tell(std::move(tell))
{
}

Status CTimedLockWaiter::Wait(const std::string& folder, const std::function<bool()>& tryLock)
{
    if (m_tell)
        m_tell(folder);
    // The moment before the call counts.
    if (PollLock(m_seconds - CCacheLock::kMomentSeconds, tryLock))
        return Done();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", std::max(m_seconds, CCacheLock::kMomentSeconds));
    return Failed(std::string("another import or save of that folder still holds it after ") + seconds + " s");
}

CCacheLock::~CCacheLock()
{
    if (m_fd >= 0)
        close(m_fd); // the lock goes with it
}

bool CCacheLock::TryLock()
{
    int locked;
    while ((locked = flock(m_fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR)
    {
    }
    return locked == 0;
}

Status CCacheLock::Acquire(const CachePaths& paths, CLockWaiter& waiter)
{
    namespace fs = std::filesystem;
    // The per-user data folders are their owner's alone.
    if (Status made = MakeFolderOf(paths.glyphCache, 0700); !made)
        return made;
    const fs::path folder = fs::path(paths.glyphCache).parent_path();
    const std::string lockPath = (folder / kLockName).string();
    auto failed = [&lockPath](const std::string& reason) {
        return Failed("cannot lock " + Quoted(lockPath) + ": " + reason);
    };

    // Never a FIFO or device, nor a link to somewhere else.
    m_fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return failed(std::strerror(errno));
    struct stat info;
    if (fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        close(m_fd);
        m_fd = -1;
        return failed(std::strerror(EINVAL));
    }
    const bool ours = info.st_uid == geteuid();
    // A lock file made open to others (as it once was) is made the
    // owner's alone, so that no one else opens it from now on.
    if (ours && (info.st_mode & 077))
        fchmod(m_fd, 0600);

    // Real failures end the wait too: only a lock held by another waits.
    int lockError = 0;
    auto tryLock = [this, &lockError] {
        if (TryLock())
            return true;
        lockError = errno == EWOULDBLOCK ? 0 : errno;
        return lockError != 0;
    };
    bool held = PollLock(ours ? kMomentSeconds : 0, tryLock) && !lockError;
    if (!held && !lockError && !ours)
        return failed("another process holds it, and the file belongs to " + Escaped(UserName(info.st_uid)) +
                      ", another user: not waiting for it");
    if (!held && !lockError)
    {
        const Status waited = waiter.Wait(folder.string(), tryLock);
        if (!waited)
            return failed(waited.Message());
        held = !lockError;
    }
    if (!held)
        return failed(std::strerror(lockError));
    return Done();
}
