#pragma once

#include "OutputSet.h"
#include "OutputStream.h"
#include "font/Result.h"

#include <memory>
#include <string>
#include <vector>

// The files one command writes, each through a stream as it is made. How
// a target is written depends on what it is:
// - "-" is standard output, written as it goes;
// - a character device or a FIFO is opened and written straight through
//   (-o /dev/null, -o /dev/tty), never replaced; a link to the file that
//   standard output or error already has open (/dev/stdout) is written
//   through that, as "-" is;
// - a regular file, or a name not taken yet, is written under a temporary
//   name beside it and renamed into place by Commit, every file of the
//   command together (see COutputSet), flushed and closed but not synced
//   to the disk, as a drawing or a converted source is easily made again;
// - a symbolic link is followed, and the file where it points is written
//   so, beside it; the link stays as it was;
// - anything else, a folder, a socket or a block device, is refused:
//   "cannot write 'OUT': not a regular file (a folder)".
class COutputFiles
{
public:
    // With createFolders, a file's missing folder is made first.
    explicit COutputFiles(bool createFolders = false);
    ~COutputFiles(); // removes every temporary file not committed
    COutputFiles(const COutputFiles&) = delete;
    COutputFiles& operator=(const COutputFiles&) = delete;

    // The stream to write target through; nothing is opened when it fails.
    Result<COutputStream*> Open(const std::string& target);

    // Flushes every stream, then puts the files in place; the first
    // failure, with every file left as it was.
    Status Commit();

private:
    struct Entry
    {
        std::unique_ptr<COutputStream> stream;
        FILE* straight = nullptr; // a device or FIFO this opened, closed at Commit
    };
    COutputSet m_files;
    std::vector<Entry> m_entries;
    bool m_createFolders;
};

// How standard output or a file is named in messages.
std::string OutputName(const std::string& target);

// A file to write, all its bytes made.
struct OutputFile
{
    std::string target;
    std::string bytes;
};

// Writes the files whole through COutputFiles.
Status WriteOutputFiles(const std::vector<OutputFile>& files, bool createFolders);
