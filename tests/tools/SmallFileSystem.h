#pragma once

#include "ChildProcess.h"

#include <string>
#include <vector>

#include <unistd.h>

// A file system nearly full, as a user meets one: the script runs in a
// mount namespace of its own, in which the folder named by $SMALL is a
// fresh tmpfs of the given size; the mount goes when the script ends and
// nothing outside the namespace ever sees it. The script fills it with
// FillAllBut() below. Mounting needs root, or a user namespace where those
// are allowed: when neither works, the result says so.
struct SmallFileSystemRun
{
    bool mounted = false;
    std::string whyNot; // when not mounted
    ChildResult result; // the script's
};

inline SmallFileSystemRun RunOnSmallFileSystem(const std::string& folder, int kilobytes, const std::string& script,
                                               std::vector<std::string> env = {})
{
    const std::string mount = "mount -t tmpfs -o size=" + std::to_string(kilobytes) + "k lumarint-small \"$SMALL\"";
    env.push_back("SMALL=" + folder);
    SmallFileSystemRun run;
    // As root a mount namespace is enough; otherwise one of a new user.
    std::vector<std::vector<std::string>> ways = {{"-r", "-m"}};
    if (geteuid() == 0)
        ways.insert(ways.begin(), {"-m"});
    for (const std::vector<std::string>& way : ways)
    {
        std::vector<std::string> args = way;
        for (const char* arg : {"sh", "-c"})
            args.push_back(arg);
        args.push_back(mount + " || exit 77\n" + script);
        run.result = RunChild("unshare", args, env);
        // 77: the mount failed; 127: no unshare; 1 with its message: no
        // namespace.
        const int status = run.result.status;
        if (status != 77 && status != 127 && !(status == 1 && run.result.err.rfind("unshare:", 0) == 0))
        {
            run.mounted = true;
            return run;
        }
        run.whyNot += status == 127 ? "unshare is not installed\n" : run.result.err;
    }
    return run;
}

// Shell lines that fill $SMALL but for the given free bytes (whole 4 KB
// pages), with a file $SMALL/fill.
inline std::string FillAllBut(int freeBytes)
{
    return "dd if=/dev/zero of=\"$SMALL/fill\" bs=4096 2>/dev/null || true\n"
           "truncate -s -" +
           std::to_string(freeBytes) + " \"$SMALL/fill\"\n";
}
