#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// What a finished child process left: its exit status (-1 when it did not
// exit normally) and everything it wrote.
struct ChildResult
{
    int status = -1;
    std::string out;
    std::string err;
};

namespace childprocess {

inline std::string ReadAndRemove(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::remove(path.c_str());
    return text;
}

inline std::string CaptureFile()
{
    std::string pattern = "/tmp/lumarint-child-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd >= 0)
        close(fd);
    return pattern;
}

} // namespace childprocess

// Runs program (found on PATH when it has no slash) with args and the
// extra environment entries "NAME=VALUE" (an entry "NAME=" with nothing
// after it removes NAME), input on its standard input.
inline ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& env = {}, const std::string& input = "")
{
    const std::string inPath = childprocess::CaptureFile();
    {
        std::ofstream in(inPath, std::ios::binary);
        in << input;
    }
    const std::string outPath = childprocess::CaptureFile();
    const std::string errPath = childprocess::CaptureFile();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int in = open(inPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
        const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
        if (in < 0 || out < 0 || err < 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        for (const std::string& entry : env)
        {
            const size_t equals = entry.find('=');
            const std::string name = entry.substr(0, equals);
            const std::string value = entry.substr(equals + 1);
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(program.c_str(), argv.data());
        _exit(127);
    }
    ChildResult result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    childprocess::ReadAndRemove(inPath);
    result.out = childprocess::ReadAndRemove(outPath);
    result.err = childprocess::ReadAndRemove(errPath);
    return result;
}

// Runs lumarint-fonts.
inline ChildResult RunTool(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                           const std::string& input = "")
{
    return RunChild(LUMARINT_FONTS_TOOL, args, env, input);
}

// Whether text is exactly one line, ending in a line feed.
inline bool IsOneLine(const std::string& text)
{
    return !text.empty() && text.find('\n') == text.size() - 1;
}
