#include "OutputFiles.h"

#include "OutputSet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

Status WriteOutputFiles(const std::vector<OutputFile>& files, bool createFolders)
{
    COutputSet outputs(CAtomicFile::Sync::None);
    for (const OutputFile& file : files)
    {
        if (file.target == "-")
            continue;
        const Result<FILE*> stream = outputs.Open(file.target, createFolders);
        if (!stream)
            return stream.Error();
        if (std::fwrite(file.bytes.data(), 1, file.bytes.size(), *stream) != file.bytes.size())
            return Failed("cannot write " + ErrnoMessage(file.target));
    }
    if (Status committed = outputs.Commit(); !committed)
        return committed;
    for (const OutputFile& file : files)
        if (file.target == "-")
        {
            if (std::fwrite(file.bytes.data(), 1, file.bytes.size(), stdout) != file.bytes.size() ||
                std::fflush(stdout) != 0)
                return Failed(std::string("cannot write to standard output: ") + std::strerror(errno));
        }
    return Done();
}
