#pragma once

#include "CachePaths.h"
#include "Result.h"

#include <functional>
#include <string>

// How a writer waits while another writer holds a cache folder's lock.
class CLockWaiter
{
public:
    virtual ~CLockWaiter() = default;

    // Called once the lock of folder has been held by another writer for a
    // moment: calls tryLock now and then (every few tens of milliseconds)
    // until it returns true, then returns Done; or gives up, with the
    // reason ("still held after 180 s", "the wait was cancelled").
    virtual Status Wait(const std::string& folder, const std::function<bool()>& tryLock) = 0;
};

// Waits until a number of seconds have passed since the lock was first
// tried (at least the moment before it is called), having told the person
// once, through tell, that it waits for folder.
class CTimedLockWaiter : public CLockWaiter
{
public:
    static constexpr double kDefaultSeconds = 180;

    CTimedLockWaiter(double seconds, std::function<void(const std::string& folder)> tell);
    Status Wait(const std::string& folder, const std::function<bool()>& tryLock) override;

private:
    double m_seconds;
    std::function<void(const std::string&)> m_tell;
};

// Calls tryLock at once and then every few tens of milliseconds for up to
// seconds: true as soon as it returned true.
bool PollLock(double seconds, const std::function<bool()>& tryLock);

// The lock that every writer of a cache folder holds while it writes, so
// that the caches in it always come from one import: a second writer waits
// until the first is done. It is an flock on the file "Hershey.lock" in the
// folder, which stays there. The file is its owner's alone (0600), so that
// no other user can open it to hold the lock; one that belongs to another
// user is not waited for.
class CCacheLock
{
public:
    // How long a lock held by another is tried for before the waiter is
    // called: most writes are over by then.
    static constexpr double kMomentSeconds = 0.5;

    CCacheLock() = default;
    CCacheLock(const CCacheLock&) = delete;
    CCacheLock& operator=(const CCacheLock&) = delete;
    ~CCacheLock(); // lets the next writer go on

    // Takes the lock of the caches' folder, making the folder (and any
    // missing folder above it) for its owner alone when it is missing.
    // While another writer holds it, waits as waiter does. Fails with
    // "cannot create folder 'DIR': ..." or "cannot lock 'DIR/Hershey.lock':
    // ...".
    Status Acquire(const CachePaths& paths, CLockWaiter& waiter);

private:
    bool TryLock();

    int m_fd = -1;
};
