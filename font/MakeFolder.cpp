#include "MakeFolder.h"

#include <filesystem>
#include <system_error>

Status MakeFolderOf(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(path).parent_path();
    std::error_code code;
    if (!folder.empty() && !fs::is_directory(folder, code) && !fs::create_directories(folder, code) && code)
        return Failed("cannot create folder '" + folder.string() + "': " + code.message());
    return Done();
}
