#pragma once

#include "font/AtomicFile.h"
#include "font/FailureText.h" // what its callers report their failures with
#include "font/Result.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Output files written under temporary names beside their targets and
// moved into place together by Commit, so that a failure, at any step,
// leaves every target as it was and no partial file behind. Each is a
// CAtomicFile, synced or not as the set is made: none is put in place
// before every byte of every one of them has reached its file (and the
// disk, when synced).
class COutputSet
{
public:
    explicit COutputSet(CAtomicFile::Sync sync) : m_sync(sync) {}
    COutputSet(const COutputSet&) = delete;
    COutputSet& operator=(const COutputSet&) = delete;
    ~COutputSet(); // removes every temporary file not committed

    // Reserves a temporary file beside target and gives the stream to
    // write it through. With createFolder, a missing folder of target is
    // made first.
    Result<FILE*> Open(const std::string& target, bool createFolder);

    // Finishes every file (a write that failed fails it), then renames
    // each over its target, in the order opened. When one rename fails,
    // the targets already replaced get their old contents back (or are
    // removed when they did not exist).
    Status Commit();

private:

    struct Entry
    {
        std::unique_ptr<CAtomicFile> file;
        std::string backup; // a copy of the replaced target while committing
    };
    std::vector<Entry> m_entries;
    CAtomicFile::Sync m_sync;
};
