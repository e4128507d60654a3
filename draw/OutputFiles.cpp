#include "OutputFiles.h"

#include "font/Quoted.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string CannotWrite(const std::string& target, const std::string& why)
{
    return "cannot write " + Quoted(target) + ": " + why;
}

const char* KindOf(mode_t mode)
{
    return S_ISDIR(mode)    ? "a folder"
           : S_ISSOCK(mode) ? "a socket"
           : S_ISBLK(mode)  ? "a block device"
                            : "neither a file nor a device";
}

bool SameFile(const struct stat& info, int fd)
{
    struct stat open;
    return fstat(fd, &open) == 0 && open.st_dev == info.st_dev && open.st_ino == info.st_ino;
}

// Where a chain of links ends that ends in nothing: followed link by link,
// each relative one from its own folder.
Result<std::string> EndOfLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops)
    {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        char link[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), link, sizeof link);
        if (length < 0 || size_t(length) >= sizeof link)
            return Failed(CannotWrite(path, std::strerror(length < 0 ? errno : ENAMETOOLONG)));
        const std::string to(link, size_t(length));
        const size_t slash = path.rfind('/');
        path = to[0] == '/' || slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
    }
    return Failed(CannotWrite(path, std::strerror(ELOOP)));
}

enum class Way
{
    Replace,  // a regular file, or none yet: under a temporary name, then renamed
    Straight, // a device or a FIFO, opened and written through
    Standard, // standard output or error, as they are
};

struct Target
{
    Way way;
    std::string path;       // to replace or open
    FILE* stream = nullptr; // Standard's
};

Result<Target> Resolve(const std::string& target)
{
    if (target == "-")
        return Target{Way::Standard, target, stdout};
    struct stat info;
    if (lstat(target.c_str(), &info) != 0)
    {
        // Not there yet, or its folder is not: that is for the making
        // of the file to say.
        if (errno == ENOENT || errno == ENOTDIR)
            return Target{Way::Replace, target};
        return Failed(CannotWrite(target, std::strerror(errno)));
    }
    const bool link = S_ISLNK(info.st_mode);
    if (link && stat(target.c_str(), &info) != 0)
    {
        if (errno != ENOENT)
            return Failed(CannotWrite(target, std::strerror(errno)));
        // A link to nothing yet: the file is made where it points.
        Result<std::string> end = EndOfLinks(target);
        if (!end)
            return end.Error();
        return Target{Way::Replace, *end};
    }
    if (link)
    {
        if (SameFile(info, STDOUT_FILENO))
            return Target{Way::Standard, target, stdout};
        if (SameFile(info, STDERR_FILENO))
            return Target{Way::Standard, target, stderr};
    }
    if (S_ISREG(info.st_mode))
    {
        if (!link)
            return Target{Way::Replace, target};
        char resolved[PATH_MAX];
        if (!realpath(target.c_str(), resolved))
            return Failed(CannotWrite(target, std::strerror(errno)));
        return Target{Way::Replace, resolved};
    }
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))
        return Target{Way::Straight, target};
    return Failed(CannotWrite(target, std::string("not a regular file (") + KindOf(info.st_mode) + ")"));
}

// A device or a FIFO opened for writing (a FIFO waits for its reader, as
// with any tool); what was opened is looked at again, in case the name was
// changed meanwhile.
Result<FILE*> OpenStraight(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Failed(CannotWrite(path, std::strerror(errno)));
    struct stat info;
    if (fstat(fd, &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)))
    {
        const int error = errno;
        close(fd);
        return Failed(CannotWrite(path, error ? std::strerror(error) : "it changed while it was opened"));
    }
    FILE* file = fdopen(fd, "wb");
    if (!file)
    {
        const int error = errno;
        close(fd);
        return Failed(CannotWrite(path, std::strerror(error)));
    }
    return file;
}

} // namespace

std::string OutputName(const std::string& target)
{
    return target == "-" ? "standard output" : Quoted(target);
}

COutputFiles::COutputFiles(bool createFolders) : m_files(CAtomicFile::Sync::None), m_createFolders(createFolders) {}

COutputFiles::~COutputFiles()
{
    for (Entry& entry : m_entries)
        if (entry.straight)
            std::fclose(entry.straight);
}

Result<COutputStream*> COutputFiles::Open(const std::string& target)
{
    const Result<Target> resolved = Resolve(target);
    if (!resolved)
        return resolved.Error();
    Entry entry;
    FILE* file = resolved->stream;
    if (resolved->way == Way::Replace)
    {
        const Result<FILE*> opened = m_files.Open(resolved->path, m_createFolders);
        if (!opened)
            return opened.Error();
        file = *opened;
    }
    else if (resolved->way == Way::Straight)
    {
        const Result<FILE*> opened = OpenStraight(resolved->path);
        if (!opened)
            return opened.Error();
        file = entry.straight = *opened;
    }
    entry.stream = std::make_unique<COutputStream>(file, OutputName(target));
    m_entries.push_back(std::move(entry));
    return m_entries.back().stream.get();
}

Status COutputFiles::Commit()
{
    for (const Entry& entry : m_entries)
        if (Status flushed = entry.stream->Flush(); !flushed)
            return flushed;
    for (Entry& entry : m_entries)
        if (entry.straight)
        {
            const bool closed = std::fclose(entry.straight) == 0;
            entry.straight = nullptr;
            if (!closed)
                return Failed("cannot write " + entry.stream->Name() + ": " + std::strerror(errno));
        }
    return m_files.Commit();
}

Status WriteOutputFiles(const std::vector<OutputFile>& files, bool createFolders)
{
    COutputFiles outputs(createFolders);
    for (const OutputFile& file : files)
    {
        const Result<COutputStream*> stream = outputs.Open(file.target);
        if (!stream)
            return stream.Error();
        (*stream)->Write(file.bytes);
    }
    return outputs.Commit();
}
