// The README's pictures are committed in doc/ so that they show wherever
// the repository is read, before any build: they must be what the build
// draws into doc/ of the build folder, pixel for pixel, and every picture
// the README shows must be one of them. scripts/refresh-pictures puts the
// build's pictures in doc/.
#include "ToolOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace tooloutput;

const fs::path kCommitted = fs::path(LUMARINT_SOURCE_DIR) / "doc";
const fs::path kDrawn = fs::path(LUMARINT_BINARY_DIR) / "doc";
const char* const kRefresh = " (scripts/refresh-pictures puts the build's pictures in doc/)";

// The names of the files of a folder (not its subfolders).
std::set<std::string> FilesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    return names;
}

TEST(ReadmePictures, TheCommittedPicturesAreWhatTheBuildDraws)
{
    ASSERT_TRUE(fs::is_directory(kCommitted)) << kCommitted << " is missing" << kRefresh;
    const std::set<std::string> drawn = FilesIn(kDrawn);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(FilesIn(kCommitted), drawn) << "doc/ holds other files than the build draws" << kRefresh;
    for (const std::string& name : drawn)
    {
        SCOPED_TRACE(name);
        const std::string committed = ReadText((kCommitted / name).string());
        const std::string built = ReadText((kDrawn / name).string());
        if (fs::path(name).extension() != ".png")
        {
            EXPECT_EQ(committed, built) << "doc/" << name << " differs" << kRefresh;
            continue;
        }
        const GreyImage ours = ReadPng(committed), theirs = ReadPng(built);
        ASSERT_GT(theirs.width, 0) << "the build's " << name << " is no PNG";
        ASSERT_EQ(ours.width, theirs.width) << "doc/" << name << " differs in size" << kRefresh;
        ASSERT_EQ(ours.height, theirs.height) << "doc/" << name << " differs in size" << kRefresh;
        size_t differing = 0;
        for (size_t i = 0; i < ours.pixels.size(); ++i)
            differing += ours.pixels[i] != theirs.pixels[i];
        EXPECT_EQ(differing, 0u) << "doc/" << name << " differs in " << differing << " pixels" << kRefresh;
    }
}

TEST(ReadmePictures, TheReadmeShowsCommittedPictures)
{
    const std::string readme = ReadText((fs::path(LUMARINT_SOURCE_DIR) / "README.md").string());
    // Pictures shown, and pictures linked to.
    const std::regex image(R"(\]\(([^)]+\.png)\))");
    size_t shown = 0;
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), image); it != std::sregex_iterator(); ++it)
    {
        const std::string target = (*it)[1];
        SCOPED_TRACE(target);
        ++shown;
        EXPECT_EQ(target.rfind("doc/", 0), 0u) << "a README picture outside doc/ is not there before a build";
        EXPECT_TRUE(fs::is_regular_file(fs::path(LUMARINT_SOURCE_DIR) / target)) << "not committed";
    }
    EXPECT_GE(shown, 2u);
}

} // namespace
