#include "CachePaths.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <filesystem>

#include <pwd.h>
#include <sys/stat.h>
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
    if (xdgDataHome && xdgDataHome[0] == '/')
        base = xdgDataHome;
    else
    {
        std::string homeDir = home ? home : "";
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

CAtomicFile::~CAtomicFile()
{
    if (m_file)
        std::fclose(m_file);
    if (!m_tempPath.empty())
        std::remove(m_tempPath.c_str());
}

FILE* CAtomicFile::Open(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, error); // a failure shows at the open
    m_path = path;
    std::string pattern = path + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return nullptr;
    m_tempPath = pattern;
    // mkstemp makes the file private; a cache gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    m_file = fdopen(fd, "wb");
    if (!m_file)
        close(fd);
    return m_file;
}

int CAtomicFile::Commit()
{
    if (!m_file)
        return 0;
    const bool written = std::fflush(m_file) == 0 && !std::ferror(m_file);
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (!written || !closed)
        return 0;
    std::error_code error;
    std::filesystem::rename(m_tempPath, m_path, error);
    if (error)
        return 0;
    m_tempPath.clear();
    return 1;
}
