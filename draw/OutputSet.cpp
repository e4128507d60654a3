#include "OutputSet.h"

#include "font/MakeFolder.h"
#include "font/Quoted.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A free name of the temporary files' pattern beside target, or "".
std::string FreeTemporaryName(const std::string& target)
{
    CAtomicFile reserved; // removed as it goes
    return reserved.Open(target, false, CAtomicFile::Sync::None) ? reserved.TempPath() : std::string();
}

void RemoveQuietly(const std::string& path)
{
    if (!path.empty())
        std::remove(path.c_str());
}

} // namespace

COutputSet::~COutputSet()
{
    for (const Entry& entry : m_entries)
        RemoveQuietly(entry.backup);
}

Result<FILE*> COutputSet::Open(const std::string& target, bool createFolder)
{
    if (const Status made = createFolder ? MakeFolderOf(target) : Done(); !made)
        return made.Error();
    auto file = std::make_unique<CAtomicFile>();
    FILE* stream = file->Open(target, false, m_sync);
    if (!stream)
        return Failed("cannot write " + Quoted(target) + ": " + std::strerror(file->Error()));
    m_entries.push_back({std::move(file), {}});
    return stream;
}

Status COutputSet::Commit()
{
    // Every file whole on the disk before any target is touched.
    for (Entry& entry : m_entries)
        if (!entry.file->Finish())
            return Failed("cannot write " + Quoted(entry.file->Path()) + ": " + std::strerror(entry.file->Error()));

    std::string error;
    size_t done = 0;
    for (; done < m_entries.size(); ++done)
    {
        Entry& entry = m_entries[done];
        const std::string& target = entry.file->Path();
        std::error_code code;
        if (fs::is_directory(target, code))
        {
            error = "cannot replace " + Quoted(target) + ": " + std::strerror(EISDIR);
            break;
        }
        // The old target under another name (a hard link where the folder
        // allows one, else a copy), to put back should a later rename
        // fail; the last file has no later rename, and a failed rename
        // leaves its target as it was.
        if (done + 1 < m_entries.size() && fs::exists(target, code))
        {
            entry.backup = FreeTemporaryName(target);
            bool kept = false;
            if (!entry.backup.empty())
            {
                fs::create_hard_link(target, entry.backup, code);
                kept = !code || fs::copy_file(target, entry.backup, code);
            }
            if (!kept)
            {
                error = "cannot replace " + Quoted(target) + ": " +
                        (code ? code.message() : std::string(std::strerror(errno)));
                break;
            }
        }
        if (!entry.file->Replace())
        {
            error = "cannot replace " + Quoted(target) + ": " + std::strerror(entry.file->Error());
            break;
        }
    }
    if (done == m_entries.size())
        return Done();

    for (size_t i = done; i-- > 0;)
    {
        Entry& entry = m_entries[i];
        if (entry.backup.empty())
            RemoveQuietly(entry.file->Path());
        else if (std::rename(entry.backup.c_str(), entry.file->Path().c_str()) == 0)
            entry.backup.clear();
    }
    return Failed(error);
}
