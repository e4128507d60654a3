#include "OutputFiles.h"

#include "OutputSet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool WriteOutputFiles(const std::vector<OutputFile>& files, bool createFolders, std::string& error)
{
    COutputSet outputs(CAtomicFile::Sync::None);
    for (const OutputFile& file : files)
    {
        if (file.target == "-")
            continue;
        FILE* stream = outputs.Open(file.target, createFolders, error);
        if (!stream)
            return false;
        if (std::fwrite(file.bytes.data(), 1, file.bytes.size(), stream) != file.bytes.size())
        {
            error = "cannot write " + ErrnoMessage(file.target);
            return false;
        }
    }
    if (!outputs.Commit(error))
        return false;
    for (const OutputFile& file : files)
        if (file.target == "-")
        {
            if (std::fwrite(file.bytes.data(), 1, file.bytes.size(), stdout) != file.bytes.size() ||
                std::fflush(stdout) != 0)
            {
                error = std::string("cannot write to standard output: ") + std::strerror(errno);
                return false;
            }
        }
    return true;
}
