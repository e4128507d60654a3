#include "InputFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kFolder = "a folder";

const char* KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISDIR(mode))
        return kFolder;
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

} // namespace

CInputFile::CInputFile(const std::string& path)
{
    // What the path names is looked at before it is opened, so that only a
    // regular file is ever opened; the open itself cannot block, and what
    // it opened is looked at again in case the path was changed meanwhile.
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
    {
        m_error = errno;
        return;
    }
    if ((m_kind = KindOf(info.st_mode)))
        return;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        m_error = errno;
        return;
    }
    if (fstat(fd, &info) != 0 || (m_kind = KindOf(info.st_mode)) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || !(m_file = fdopen(fd, "rb")))
    {
        m_error = errno;
        close(fd);
    }
}

CInputFile::~CInputFile()
{
    if (m_file)
        std::fclose(m_file);
}

FILE* CInputFile::Release()
{
    FILE* file = m_file;
    m_file = nullptr;
    return file;
}

std::string CInputFile::Reason() const
{
    return m_kind ? NotRegularReason(m_kind) : std::strerror(m_error);
}

const char* CInputFile::NotRegularKind(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? KindOf(info.st_mode) : nullptr;
}

std::string CInputFile::NotRegularReason(const char* kind)
{
    if (kind == kFolder)
        return std::strerror(EISDIR);
    return std::string("Not a regular file (") + kind + ")";
}
