#pragma once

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

// Removes the temporary files of the two caches and of the names file
// beside them (and the copies of old ones kept while they are put in
// place) that are over an hour old:
// left by a writer that was killed, as no write takes that long. For a
// writer that holds the lock.
void RemoveStaleTemporaries(const CachePaths& paths);
