#pragma once

#include "Result.h"

#include <string>

// Where the two cache files live: the folder "HersheyFonts" under the
// per-user data folder ($XDG_DATA_HOME, or ~/.local/share).
extern const std::string g_strGlyphCachePath;
extern const std::string g_strTranslationCachePath;

std::string CacheFolderFor(const char* xdgDataHome, const char* home);
std::string DefaultCacheFolder();

struct CachePaths
{
    std::string glyphCache;
    std::string translationCache;

    static CachePaths Default(); // the two globals
    static CachePaths InFolder(const std::string& folder);
};

// The lock that every writer of a cache folder holds while it writes, so
// that the caches in it always come from one import: a second writer waits
// until the first is done. It is an flock on the file "Hershey.lock" in the
// folder, which stays there.
class CCacheLock
{
public:
    CCacheLock() = default;
    CCacheLock(const CCacheLock&) = delete;
    CCacheLock& operator=(const CCacheLock&) = delete;
    ~CCacheLock(); // lets the next writer go on

    // Waits for the lock of the caches' folder, making the folder when it
    // is missing: done once held, else "cannot create folder 'DIR': ..."
    // or "cannot lock 'DIR/Hershey.lock': ...".
    Status Acquire(const CachePaths& paths);

private:
    int m_fd = -1;
};

// Removes the temporary files of the two caches and of the names file
// beside them (and the copies of old ones kept while they are put in
// place) that are over an hour old:
// left by a writer that was killed, as no write takes that long. For a
// writer that holds the lock.
void RemoveStaleTemporaries(const CachePaths& paths);
