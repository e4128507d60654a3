#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// A file written under a temporary name beside its target and renamed over
// the target only once every byte has reached the file, so that a failed
// or interrupted write never leaves a damaged target and never loses the
// old one. Every output and cache file is written through one.
//
// A synced file is on the disk before it is renamed, so that even a system
// crash or a power loss leaves the old target or the whole new one: the
// font caches, the program's own state, are written so. A file that is not
// synced is only flushed and closed, every step checked, as most tools
// write their outputs: a kill or a full disk still never leaves a partial
// target, but after a crash of the system the new file may be missing or
// empty.
//
// The temporary file is "<target>.tmp-XXXXXX" (six letters or digits); one
// that is not committed is removed, unless the process is killed first.
class CAtomicFile
{
public:
    CAtomicFile() = default;
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;
    ~CAtomicFile(); // removes an uncommitted temporary file

    enum class Sync
    {
        ToDisk, // Finish waits until the file is on the disk
        None,   // Finish flushes and closes it only
    };

    // Creates the temporary file beside path, making path's folder first
    // when it is missing and createFolder is set, and returns the stream
    // to write it through; null with Error() set when it cannot.
    FILE* Open(const std::string& path, bool createFolder = true, Sync sync = Sync::ToDisk);

    // Flushes the stream, syncs the file to the disk unless opened with
    // Sync::None, and closes it: 1 when every byte written through the
    // stream has reached the file. A write that failed before makes it
    // fail too, since the stream keeps the error.
    int Finish();
    // Renames the finished file over the target: 1 when it is in place.
    int Replace();
    // Finish, then Replace.
    int Commit();

    const std::string& Path() const { return m_path; }
    const std::string& TempPath() const { return m_tempPath; }
    FILE* File() const { return m_file; }
    // The system's error number for the step that failed.
    int Error() const { return m_error; }

    // Whether fileName is a temporary file name of a target named
    // targetName (names without their folders).
    static bool IsTemporaryName(const std::string& fileName, const std::string& targetName);

private:
    int Fail();

    std::string m_path;
    std::string m_tempPath;
    FILE* m_file = nullptr;
    Sync m_sync = Sync::ToDisk;
    bool m_finished = false;
    int m_error = 0;
};
