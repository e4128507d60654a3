/*
 * Creates a path's missing parent folders from the top down, by recursing up to one that exists
 * and calling mkdir on the way back.
 */
#include "MakeFolder.h"
#include "Quoted.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

namespace {

// 0 once folder is there, or the system's error.
int MakeFolders(const std::filesystem::path& folder, mode_t mode)
{
    struct stat info;
    // An empty folder, as for a bare file name, means the current one: nothing to make.
    if (folder.empty() || stat(folder.c_str(), &info) == 0)
        return folder.empty() || S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    if (folder.has_parent_path() && folder.parent_path() != folder)
        if (const int error = MakeFolders(folder.parent_path(), mode))
            return error;
    // Another process may have made the folder since the stat, so EEXIST counts as success.
    return mkdir(folder.c_str(), mode) == 0 || errno == EEXIST ? 0 : errno;
}

} // namespace

Status MakeFolderOf(const std::string& path, mode_t mode)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (const int error = MakeFolders(folder, mode))
        return Failed("cannot create folder " + Quoted(folder.string()) + ": " + std::strerror(error));
    return Done();
}
