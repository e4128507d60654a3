/*
 * Works out where the caches live and clears old temporary files from beside them. The default
 * paths are built once, during static initialisation, from the environment of that moment, so
 * later changes to it do not move them.
 */
#include "CachePaths.h"

#include "AtomicFile.h"
#include "FontNames.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <pwd.h>
#include <unistd.h>

namespace {
const char kGlyphCacheName[] = "Hershey.smf";
const char kTranslationCacheName[] = "Hershey.xtb";
} // namespace

std::string CacheFolderFor(const char* xdgDataHome, const char* home)
{
    // The drive root becomes the per-user data folder. A relative
    // XDG_DATA_HOME is invalid by the convention and is ignored.
    std::string base;
    // "/data" gives "/data/HersheyFonts"; "data" with home "/home/u" gives
    // "/home/u/.local/share/HersheyFonts".
    if (xdgDataHome && xdgDataHome[0] == '/')
        base = xdgDataHome;
    else
    {
        std::string homeDir = home ? home : "";
        // An empty HOME counts as unset, and the password database is asked instead.
        if (homeDir.empty())
            if (const passwd* user = getpwuid(getuid()))
                homeDir = user->pw_dir ? user->pw_dir : "";
        base = homeDir + "/.local/share";
    }
    return base + "/HersheyFonts";
}

std::string DefaultCacheFolder()
{
    return CacheFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

const std::string g_strGlyphCachePath = DefaultCacheFolder() + "/" + kGlyphCacheName;
const std::string g_strTranslationCachePath = DefaultCacheFolder() + "/" + kTranslationCacheName;

CachePaths CachePaths::Default()
{
    return {g_strGlyphCachePath, g_strTranslationCachePath};
}

CachePaths CachePaths::InFolder(const std::string& folder)
{
    return {folder + "/" + kGlyphCacheName, folder + "/" + kTranslationCacheName};
}

void RemoveStaleTemporaries(const CachePaths& paths)
{
    namespace fs = std::filesystem;
    const auto before = fs::file_time_type::clock::now() - std::chrono::hours(1);
    std::error_code error;
    for (const std::string& cache : {paths.glyphCache, paths.translationCache, FontNamesPath(paths)})
    {
        const fs::path target(cache);
        const std::string targetName = target.filename().string();
        // A folder that cannot be listed ends the loop for this cache and the next is still tried.
        for (fs::directory_iterator it(target.parent_path(), error), end; !error && it != end; it.increment(error))
        {
            // symlink_status does not follow links, so a link with a matching name stays.
            // entryError is tested last because a failed last_write_time returns the earliest
            // time, which would pass as old.
            std::error_code entryError;
            if (CAtomicFile::IsTemporaryName(it->path().filename().string(), targetName) &&
                it->symlink_status(entryError).type() == fs::file_type::regular &&
                fs::last_write_time(it->path(), entryError) < before && !entryError)
                fs::remove(it->path(), entryError);
        }
    }
}
