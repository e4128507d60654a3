/*
 * Replaces a group of files together, with a way back if one replacement fails. Stage makes an
 * empty temporary file beside each target for the caller to fill; Commit then keeps each old
 * target under a backup name and renames the new file over it. A failure starts undoing the
 * renames already made. The destructor removes the temporary and backup names still held, so
 * leaving without Commit changes no target.
 */
#include "OutputSet.h"

#include "font/InputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A new empty file named after base; its name, or "" with errno set.
std::string MakeUniqueFile(const std::string& base)
{
    std::string pattern = base + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return {};
    // mkstemp makes the file private; an output gets the usual permissions.
    const mode_t mask = umask(0);
    // The mask can be read only by setting it, so it is put back at once. With a mask of 022 the
    // file gets 0666 & ~022 = 0644.
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    return pattern;
}

void RemoveQuietly(const std::string& path)
{
    if (!path.empty())
        std::remove(path.c_str());
}

} // namespace

std::string ErrnoMessage(const std::string& path)
{
    return "'" + path + "': " + std::strerror(errno);
}

std::string InputFailure(const std::string& what, const std::string& path, const CInputFile& file)
{
    return std::string(file.NotRegular() ? "cannot read " : "cannot open ") + what + (what.empty() ? "" : " ") +
           "'" + path + "': " + file.Reason();
}

COutputSet::~COutputSet()
{
    for (const Entry& entry : m_entries)
    {
        RemoveQuietly(entry.temp);
        RemoveQuietly(entry.backup);
    }
}

std::string COutputSet::Stage(const std::string& target, bool createFolder, std::string& error)
{
    if (createFolder)
    {
        const fs::path folder = fs::path(target).parent_path();
        std::error_code code;
        // create_directories also returns false when there was nothing to create, so only a set
        // code means failure.
        if (!folder.empty() && !fs::is_directory(folder, code) && !fs::create_directories(folder, code) && code)
        {
            error = "cannot create folder '" + folder.string() + "': " + code.message();
            return {};
        }
    }
    const std::string temp = MakeUniqueFile(target);
    if (temp.empty())
    {
        error = "cannot write " + ErrnoMessage(target);
        return {};
    }
    m_entries.push_back({target, temp, {}});
    return temp;
}

bool COutputSet::Commit(std::string& error)
{
    size_t done = 0;
    for (; done < m_entries.size(); ++done)
    {
        Entry& entry = m_entries[done];
        std::error_code code;
        if (fs::is_directory(entry.target, code))
        {
            error = "cannot replace '" + entry.target + "': " + std::strerror(EISDIR);
            break;
        }
        if (fs::exists(entry.target, code))
        {
            // The old target under another name (a hard link where the
            // folder allows one, else a copy), to put back should a later
            // rename fail.
            entry.backup = MakeUniqueFile(entry.target);
            bool kept = false;
            if (!entry.backup.empty())
            {
                // A hard link cannot be made over an existing name, so the placeholder goes first.
                std::remove(entry.backup.c_str());
                fs::create_hard_link(entry.target, entry.backup, code);
                kept = !code || fs::copy_file(entry.target, entry.backup, code);
            }
            if (!kept)
            {
                error = "cannot replace '" + entry.target + "': " +
                        (code ? code.message() : std::string(std::strerror(errno)));
                break;
            }
        }
        if (std::rename(entry.temp.c_str(), entry.target.c_str()) != 0)
        {
            error = "cannot replace " + ErrnoMessage(entry.target);
            break;
        }
        // The rename used up the temporary name; clearing it keeps the destructor off it.
        entry.temp.clear();
    }
    if (done == m_entries.size())
        return true;

    // Undone last to first, for a target listed twice: the later backup holds the earlier entry's
    // output and the first holds the original, which must go back last. Entry done itself was
    // never renamed. An entry with no backup had no target before, so its new file is removed.
    for (size_t i = done; i-- > 0;)
    {
        Entry& entry = m_entries[i];
        if (entry.backup.empty())
            RemoveQuietly(entry.target);
        else if (std::rename(entry.backup.c_str(), entry.target.c_str()) == 0)
            entry.backup.clear();
    }
    return false;
}
