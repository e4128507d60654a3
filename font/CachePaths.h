#pragma once

#include <cstdio>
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

// A file written through a temporary file in the same folder, renamed over
// the old file only by Commit, so a failed or interrupted write never
// leaves a damaged file nor destroys the previous one. Open creates the
// folder when it is missing.
class CAtomicFile
{
public:
    CAtomicFile() = default;
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;
    ~CAtomicFile(); // discards an uncommitted file

    FILE* Open(const std::string& path); // null on failure
    int Commit();                       // 1 when the file is in place

private:
    std::string m_path;
    std::string m_tempPath;
    FILE* m_file = nullptr;
};
