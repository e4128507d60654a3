#include "AtomicFile.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kTempMark[] = ".tmp-";
constexpr size_t kUniqueChars = 6; // what mkstemp puts in place of XXXXXX

} // namespace

CAtomicFile::~CAtomicFile()
{
    // The caller's message names the failure, not this clean-up.
    const int saved = errno;
    if (m_file)
        std::fclose(m_file);
    if (!m_tempPath.empty())
        std::remove(m_tempPath.c_str());
    errno = saved;
}

FILE* CAtomicFile::Open(const std::string& path, bool createFolder, Sync sync)
{
    m_path = path;
    m_sync = sync;
    if (createFolder)
    {
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        std::error_code error;
        if (!folder.empty())
            std::filesystem::create_directories(folder, error); // a failure shows below
    }
    std::string pattern = path + kTempMark + std::string(kUniqueChars, 'X');
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
    {
        m_error = errno;
        return nullptr;
    }
    m_tempPath = pattern;
    // mkstemp makes the file private; the target gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    m_file = fdopen(fd, "wb");
    if (!m_file)
    {
        m_error = errno;
        close(fd);
    }
    return m_file;
}

int CAtomicFile::Fail()
{
    m_error = errno ? errno : EIO;
    return 0;
}

int CAtomicFile::Finish()
{
    if (!m_file)
        return m_finished ? 1 : 0;
    // A byte still in the stream's buffer, or one the system has not yet
    // put on the disk, can still fail to get there: only a flush, a sync
    // (when asked for) and a close that all succeed mean the file is whole.
    errno = 0;
    int ok = std::fflush(m_file) == 0 && !std::ferror(m_file) ? 1 : Fail();
    if (ok && m_sync == Sync::ToDisk && fsync(fileno(m_file)) != 0)
        ok = Fail();
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (ok && !closed)
        ok = Fail();
    m_finished = ok != 0;
    return ok;
}

int CAtomicFile::Replace()
{
    if (!m_finished || m_tempPath.empty())
        return 0;
    if (std::rename(m_tempPath.c_str(), m_path.c_str()) != 0)
        return Fail();
    m_tempPath.clear();
    return 1;
}

int CAtomicFile::Commit()
{
    return Finish() && Replace();
}

bool CAtomicFile::IsTemporaryName(const std::string& fileName, const std::string& targetName)
{
    const std::string start = targetName + kTempMark;
    if (fileName.size() != start.size() + kUniqueChars || fileName.compare(0, start.size(), start) != 0)
        return false;
    for (size_t i = start.size(); i < fileName.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(fileName[i])))
            return false;
    return true;
}
