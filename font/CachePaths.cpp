#include "CachePaths.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <filesystem>

#ifndef _WIN32
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
const char kGlyphCacheName[] = "Hershey.smf";
const char kTranslationCacheName[] = "Hershey.xtb";
} // namespace

std::string CacheFolderFor(const char* xdgDataHome, const char* home)
{
#ifdef _WIN32
    (void)xdgDataHome;
    (void)home;
    return "c:\\HersheyFonts";
#else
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
#endif
}

std::string DefaultCacheFolder()
{
    return CacheFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

#ifdef _WIN32
const std::string g_strGlyphCachePath = "c:\\HersheyFonts\\Hershey.smf";
const std::string g_strTranslationCachePath = "c:\\HersheyFonts\\Hershey.xtb";
#else
const std::string g_strGlyphCachePath = DefaultCacheFolder() + "/" + kGlyphCacheName;
const std::string g_strTranslationCachePath = DefaultCacheFolder() + "/" + kTranslationCacheName;
#endif

CachePaths CachePaths::Default()
{
    return {g_strGlyphCachePath, g_strTranslationCachePath};
}

CachePaths CachePaths::InFolder(const std::string& folder)
{
#ifdef _WIN32
    const char separator = '\\';
#else
    const char separator = '/';
#endif
    return {folder + separator + kGlyphCacheName, folder + separator + kTranslationCacheName};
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
#ifdef _WIN32
    m_tempPath = path + ".new";
    m_file = std::fopen(m_tempPath.c_str(), "wb");
#else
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
#endif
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
