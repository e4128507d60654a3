#pragma once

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
// its target, all renamed into place together; standard output in one
// write once everything is made. Returns false, error saying what failed.
bool WriteOutputFiles(const std::vector<OutputFile>& files, std::string& error);

// The bytes into the file at path, created or emptied; false, error
// naming target, when any could not be written.
bool WriteWholeFile(const std::string& path, const std::string& bytes, const std::string& target,
                    std::string& error);
