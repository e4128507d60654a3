// The tool loads no Qt library for any command, and libpng and zlib only
// for the formats that need them: what the dynamic loader reports loading,
// for every command and format.
#include "ChildProcess.h"
#include "FixtureFont.h"
#include "ToolData.h"
#include "ToolOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace tooloutput;

// Every file the loader opened for the run, from its LD_DEBUG=files log.
std::string LoaderLog(const std::vector<std::string>& args, const CTempDir& dir, int& status)
{
    const std::string log = dir.File("loader");
    const ChildResult result = RunTool(args, {"LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + log});
    status = result.status;
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("loader.", 0) == 0)
        {
            text += ReadText(entry.path().string());
            std::filesystem::remove(entry.path());
        }
    return text;
}

TEST(QtFree, NoCommandLoadsAQtLibrary)
{
    CTempDir dir;
    CStrokeFont font = FixtureFont();
    font.m_glyphIndex[3]['a'] = font.m_glyphIndex[0]['A'];
    ASSERT_TRUE(WriteCaches(font, dir.File("caches")));
    const std::string caches = dir.File("caches");
    std::vector<std::vector<std::string>> runs = {
        {"import", ToolData("strokes.csv"), ToolData("chart.csv"), "--cache-dir", dir.File("imported")},
        {"info", "--cache-dir", caches},
        {"convert", ToolData("crlf.jhf"), "-o", dir.File("converted")},
    };
    for (const char* format : {"svg", "hpgl", "gcode", "pdf", "png"})
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"text", "Ai"}, {"sheet"}, {"render"}})
        {
            std::vector<std::string> run = command;
            run.insert(run.end(), {"--cache-dir", caches, "-o", dir.File("out." + std::string(format))});
            runs.push_back(run);
        }
    for (const std::vector<std::string>& args : runs)
    {
        SCOPED_TRACE(args[0] + " " + args.back());
        int status = -1;
        const std::string log = LoaderLog(args, dir, status);
        EXPECT_EQ(status, 0);
        // The log is the loader's: the C library is in it.
        EXPECT_NE(log.find("file=libc.so.6"), std::string::npos) << log;
        EXPECT_EQ(log.find("libQt"), std::string::npos) << log;
        const std::string target = args.back();
        const bool png = target.size() > 4 && target.compare(target.size() - 4, 4, ".png") == 0;
        const bool pdf = target.size() > 4 && target.compare(target.size() - 4, 4, ".pdf") == 0;
        EXPECT_EQ(log.find("file=libpng16.so.16") != std::string::npos, png) << log;
        EXPECT_EQ(log.find("file=libz.so.1") != std::string::npos, png || pdf) << log;
    }
}

} // namespace
