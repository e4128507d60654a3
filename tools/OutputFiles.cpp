/*
 * Stages each file under a temporary name, fills it, and renames the whole set into place once all
 * are written. An early return leaves the cleaning up to COutputSet's destructor. Standard output
 * comes last, since bytes sent there cannot be taken back.
 */
#include "OutputFiles.h"

#include "OutputSet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

bool WriteWholeFile(const std::string& path, const std::string& bytes, const std::string& target,
                    std::string& error)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Buffered bytes may fail to reach the file until fclose, so its result counts too. It stands
    // first to run even after a short write, and release() keeps the pointer from closing the file
    // twice.
    if (file)
        written = std::fclose(file.release()) == 0 && written;
    if (!written)
        error = "cannot write " + ErrnoMessage(target);
    return written;
}

bool WriteOutputFiles(const std::vector<OutputFile>& files, std::string& error)
{
    COutputSet outputs;
    for (const OutputFile& file : files)
    {
        if (file.target == "-")
            continue;
        const std::string temp = outputs.Stage(file.target, false, error);
        if (temp.empty() || !WriteWholeFile(temp, file.bytes, file.target, error))
            return false;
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
