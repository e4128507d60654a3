#pragma once

#include "font/Result.h"

#include <string>
#include <vector>

// A file to write, all its bytes made: target is a path, or "-" for
// standard output.
struct OutputFile
{
    std::string target;
    std::string bytes;
};

// Writes the files whole or not at all: each under a temporary name beside
// its target, all renamed into place together once every byte has reached
// its file, flushed and closed but not synced to the disk, as a drawing or
// a converted source is easily made again; standard output in one write
// once everything is made. With createFolders, a target's missing folder
// is made first.
Status WriteOutputFiles(const std::vector<OutputFile>& files, bool createFolders);
