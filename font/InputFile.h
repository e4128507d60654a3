#pragma once

#include <cstdio>
#include <string>

// A file opened for reading only when it is a regular file. Anything else
// is not opened at all: a FIFO would block the open until someone writes
// to it, a device may never end, and a folder holds no bytes to read.
class CInputFile
{
public:
    explicit CInputFile(const std::string& path);
    ~CInputFile();
    CInputFile(const CInputFile&) = delete;
    CInputFile& operator=(const CInputFile&) = delete;

    explicit operator bool() const { return m_file != nullptr; }
    FILE* Get() const { return m_file; }
    // Hands the stream over; the caller closes it.
    FILE* Release();

    // Not opened because the path names something other than a regular
    // file: a folder, a FIFO, a device or a socket.
    bool NotRegular() const { return m_kind != nullptr; }
    // What that is: "a folder", "a FIFO", "a device", "a socket".
    const char* Kind() const { return m_kind ? m_kind : ""; }
    // Why it is not open, for a message: the system's reason ("No such file
    // or directory", "Is a directory" for a folder) or "Not a regular file
    // (a FIFO)".
    std::string Reason() const;

    // What path names when that is there but is not a regular file ("a
    // folder", "a FIFO", ...); null for a regular file or nothing at all.
    static const char* NotRegularKind(const std::string& path);
    // "Not a regular file (a FIFO)"; the system's "Is a directory" for a
    // folder.
    static std::string NotRegularReason(const char* kind);

private:
    FILE* m_file = nullptr;
    int m_error = 0;
    const char* m_kind = nullptr;
};
