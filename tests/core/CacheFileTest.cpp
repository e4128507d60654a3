/*
 * Checks the font's two cache files: their exact bytes, the way back into memory, damaged input
 * and interrupted writes. Each test saves or writes a file in a temporary folder of its own and
 * compares the bytes or the font read from them. The glyph cache is refused as a whole when it is
 * damaged, while a short translation cache fills the entries it holds. A save must leave either
 * the complete new file or the previous one. To force failing writes, tests lower the file size
 * limit of the whole process, so it has to be put back before the results are checked.
 */
#include "support/TempDir.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cmath>
#include <cstring>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<unsigned char>;

// Comparing bits tells -0.0 from 0.0 and finds a NaN equal to itself, neither of which == on
// doubles does.
uint64_t Bits(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Shifting puts the lowest byte first whatever the machine's own order: 0x11223344 gives 44 33 22
// 11.
void AppendU32(Bytes& bytes, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void AppendF64(Bytes& bytes, double v)
{
    const uint64_t bits = Bits(v);
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

// Returns -1 when the file cannot be opened, which keeps that apart from the reader's own 0 for a
// refused file and 1 for success.
int ReadGlyphCacheFile(CStrokeFont& font, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    const int result = font.ReadGlyphCache(file);
    std::fclose(file);
    return result;
}

// Reports no result, as ASSERT_NE needs a function returning void; callers judge the read by the
// table it leaves.
void ReadTranslationCacheFile(CStrokeFont& font, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    font.ReadTranslationCache(file);
    std::fclose(file);
}

TEST(GlyphCache, IsTheCountThenEachGlyphsPointsLittleEndian)
{
    CTempDir dir;
    CStrokeFont font;
    font.AppendGlyph(testfonts::Glyph({{1.0, -2.0}}));
    font.AppendGlyph(CStrokeGlyph());
    ASSERT_EQ(font.SaveGlyphCache(dir.File("Hershey.smf")), 1);

    Bytes expected;
    AppendU32(expected, 2);
    AppendU32(expected, 1);
    AppendF64(expected, 1.0);
    AppendF64(expected, -2.0);
    AppendU32(expected, 0);
    EXPECT_EQ(ReadBytes(dir.File("Hershey.smf")), expected);
    // The first double starts at 8, after the glyph count and the point count, and its highest
    // byte is the last of its eight.
    EXPECT_EQ(expected[8 + 7], 0x3F); // 1.0 ends in 3F F0 00 ... reversed
}

TEST(GlyphCache, RoundTripKeepsEveryBit)
{
    const double specials[] = {-0.0, std::numeric_limits<double>::denorm_min(), -64.0, -63.5,
                               std::numeric_limits<double>::infinity(), 1.0 / 3.0, 1e308};
    double payloadNaN;
    // A NaN with bits of its own shows that the value is carried over unchanged and not replaced
    // by another NaN.
    const uint64_t nanBits = 0x7FF8DEADBEEF1234ull;
    std::memcpy(&payloadNaN, &nanBits, sizeof payloadNaN);

    CStrokeFont font;
    std::vector<StrokePoint> points;
    for (double v : specials)
        points.push_back({v, -v});
    points.push_back({payloadNaN, 0.5});
    font.AppendGlyph(CStrokeGlyph(points.data(), int32_t(points.size())));
    font.AppendGlyph(CStrokeGlyph());
    font.AppendGlyph(testfonts::Glyph({{-5, -9}, {0, 0}, {5, 9}}));

    CTempDir dir;
    ASSERT_EQ(font.SaveGlyphCache(dir.File("g")), 1);
    // Eight points here, the seven specials and the NaN: 4 + (4 + 128) + 4 + (4 + 48) = 192 bytes.
    EXPECT_EQ(ReadBytes(dir.File("g")).size(), 4u + (4 + 16 * points.size()) + 4 + (4 + 16 * 3));

    CStrokeFont back;
    ASSERT_EQ(ReadGlyphCacheFile(back, dir.File("g")), 1);
    ASSERT_EQ(back.m_nGlyphs, 3u);
    ASSERT_EQ(back.m_glyphs.size(), 3u);
    for (size_t g = 0; g < 3; ++g)
    {
        const CStrokeGlyph& a = font.m_glyphs[g];
        const CStrokeGlyph& b = back.m_glyphs[g];
        ASSERT_EQ(a.m_nPoints, b.m_nPoints);
        // A glyph without points must come back with a null pointer, and one with points must not.
        EXPECT_EQ(b.m_pPoints == nullptr, a.m_nPoints == 0);
        for (int i = 0; i < a.m_nPoints; ++i)
        {
            EXPECT_EQ(Bits(a.m_pPoints[i].x), Bits(b.m_pPoints[i].x)) << g << ":" << i;
            EXPECT_EQ(Bits(a.m_pPoints[i].y), Bits(b.m_pPoints[i].y)) << g << ":" << i;
        }
    }
}

TEST(GlyphCache, EmptyFontWritesOnlyItsCount)
{
    CTempDir dir;
    CStrokeFont font;
    ASSERT_EQ(font.SaveGlyphCache(dir.File("g")), 1);
    EXPECT_EQ(ReadBytes(dir.File("g")), (Bytes{0, 0, 0, 0}));
    CStrokeFont back;
    EXPECT_EQ(ReadGlyphCacheFile(back, dir.File("g")), 1);
    EXPECT_EQ(back.m_nGlyphs, 0u);
}

TEST(GlyphCache, TrailingBytesAreIgnored)
{
    Bytes file;
    AppendU32(file, 1);
    AppendU32(file, 1);
    AppendF64(file, 3.0);
    AppendF64(file, 4.0);
    // The count, the point count and one point take 24 bytes; these five lie past the end of the
    // last record.
    file.insert(file.end(), {1, 2, 3, 4, 5});
    CTempDir dir;
    WriteBytes(dir.File("g"), file);
    CStrokeFont font;
    ASSERT_EQ(ReadGlyphCacheFile(font, dir.File("g")), 1);
    ASSERT_EQ(font.m_nGlyphs, 1u);
    EXPECT_EQ(font.m_glyphs[0].m_pPoints[0].y, 4.0);
}

// The process's resident memory, from the kernel's count of its pages.
size_t ResidentBytes()
{
    // The second number of statm is the resident size in pages. When it cannot be read the result
    // is 0, which the caller's check that before is above 0 turns into a failure.
    size_t total = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm)
    {
        if (std::fscanf(statm, "%zu %zu", &total, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

TEST(GlyphCache, BytesAfterTheLastRecordAreNotKept)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory resident, in quarantine";
#endif
    // One glyph, then 64 MB of zeros (a sparse file, so nothing is
    // written): once read, the font holds its points and no more.
    Bytes file;
    AppendU32(file, 1);
    AppendU32(file, 2);
    for (double v : {1.0, 2.0, 3.0, 4.0})
        AppendF64(file, v);
    CTempDir dir;
    WriteBytes(dir.File("g"), file);
    std::filesystem::resize_file(dir.File("g"), 64u << 20);

    // Measured right before the read, so that the difference is mostly the reader's own doing.
    const size_t before = ResidentBytes();
    CStrokeFont font;
    ASSERT_EQ(ReadGlyphCacheFile(font, dir.File("g")), 1);
    const size_t after = ResidentBytes();
    ASSERT_EQ(font.m_nGlyphs, 1u);
    EXPECT_EQ(font.m_glyphs[0].m_pPoints[1].y, 4.0);
    ASSERT_GT(before, 0u);
    // 4 MB leaves room for what the allocator does by itself, yet is far below the 64 MB that
    // keeping the file would add.
    EXPECT_LT(after, before + (4u << 20)) << "resident before " << before << ", after " << after;
}

// A valid two-glyph file: count 2, glyph of 2 points, glyph of 1 point.
Bytes ValidGlyphCache()
{
    // The damaged cases rely on this layout: glyph count at 0, first point count at 4, its points
    // from 8 to 39, second point count at 40, its point from 44 to 59, 60 bytes in all.
    Bytes file;
    AppendU32(file, 2);
    AppendU32(file, 2);
    AppendF64(file, 1);
    AppendF64(file, 2);
    AppendF64(file, 3);
    AppendF64(file, 4);
    AppendU32(file, 1);
    AppendF64(file, 5);
    AppendF64(file, 6);
    return file;
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores only.
struct DamagedCase
{
    std::string name;
    Bytes bytes;
};

// GoogleTest finds this by its name and argument type, and then prints the case's name instead of
// its bytes.
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}


std::vector<DamagedCase> DamagedGlyphCaches()
{
    const Bytes valid = ValidGlyphCache();
    // The cuts run from an empty file to 59 bytes, one short of the whole; 2 and 6 fall inside the
    // two counts, and 16 between the x and the y of a point.
    std::vector<DamagedCase> cases;
    // Cut at every field boundary and inside the fields.
    for (size_t cut : {0, 2, 4, 6, 8, 16, 24, 40, 44, 52, 59})
        cases.push_back({"CutAt" + std::to_string(cut), Bytes(valid.begin(), valid.begin() + long(cut))});
    // As a signed number the first is -1 and the second the largest there is; 3 is just one glyph
    // more than the file holds.
    for (uint32_t count : {0xFFFFFFFFu, 0x7FFFFFFFu, 3u})
    {
        Bytes b = valid;
        b[0] = count & 0xFF, b[1] = (count >> 8) & 0xFF, b[2] = (count >> 16) & 0xFF, b[3] = count >> 24;
        cases.push_back({"GlyphCount" + std::to_string(count), b});
    }
    {
        Bytes b = valid;
        b[4] = b[5] = b[6] = b[7] = 0xFF; // point count -1
        cases.push_back({"PointCountMinus1", b});
    }
    {
        Bytes b = valid;
        b[40] = 2; // the last glyph claims one point more than the file holds
        cases.push_back({"PointCountOneTooMany", b});
    }
    {
        // The point count becomes 0x0FFFFFFF. Sixteen times that is 0xFFFFFFF0, which read as a
        // signed 32-bit size is -16.
        Bytes b = valid;
        b[4] = 0xFF, b[5] = 0xFF, b[6] = 0xFF, b[7] = 0x0F; // 16 * n overflows 32 bits
        cases.push_back({"PointCountOverflowsSize", b});
    }
    return cases;
}

class DamagedGlyphCache : public testing::TestWithParam<DamagedCase>
{
};

// The font must stay empty even when the damage comes late: the file cut at 52 holds its first
// glyph complete, and that one must not be kept either.
TEST_P(DamagedGlyphCache, IsRejectedAsAWhole)
{
    CTempDir dir;
    WriteBytes(dir.File("g"), GetParam().bytes);
    CStrokeFont font;
    EXPECT_EQ(ReadGlyphCacheFile(font, dir.File("g")), 0);
    EXPECT_EQ(font.m_nGlyphs, 0u);
    EXPECT_TRUE(font.m_glyphs.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedGlyphCache, testing::ValuesIn(DamagedGlyphCaches()),
                         [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST(GlyphCache, AFolderInItsPlaceIsRejected)
{
    // A folder opens for reading and tells a size that it does not have.
    CTempDir dir;
    std::filesystem::create_directory(dir.File("Hershey.smf"));
    CStrokeFont font;
    EXPECT_EQ(ReadGlyphCacheFile(font, dir.File("Hershey.smf")), 0);
    EXPECT_EQ(font.m_nGlyphs, 0u);
}

TEST(TranslationCache, StoresTheTableInTwoHalves)
{
    CStrokeFont font;
    // The file holds codes 0 to 127 of all fonts, then codes 128 to 255, four bytes each. Font 3,
    // code 65 is at (3 * 128 + 65) * 4 = 1796; code 200 is at 6144 + (3 * 128 + 72) * 4 = 7968.
    font.m_glyphIndex[3][65] = 0x11223344;
    font.m_glyphIndex[3][200] = 0x55667788;
    CTempDir dir;
    ASSERT_EQ(font.SaveTranslationCache(dir.File("t")), 1);
    const Bytes bytes = ReadBytes(dir.File("t"));
    ASSERT_EQ(bytes.size(), 12288u);
    EXPECT_EQ((Bytes(bytes.begin() + 1796, bytes.begin() + 1800)), (Bytes{0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ((Bytes(bytes.begin() + 7968, bytes.begin() + 7972)), (Bytes{0x88, 0x77, 0x66, 0x55}));
    size_t ffBytes = 0;
    for (unsigned char b : bytes)
        ffBytes += b == 0xFF;
    // An entry that was not set is -1, four bytes of FF, and none of the eight bytes set above is
    // FF.
    EXPECT_EQ(ffBytes, 12288u - 8);
}

TEST(TranslationCache, RoundTripKeepsEveryEntry)
{
    CStrokeFont font;
    // The formula spreads values from -100 to 4899 over the table, so exchanged entries and lost
    // signs show up.
    for (int f = 0; f < CStrokeFont::kFonts; ++f)
        for (int c = 0; c < CStrokeFont::kCodes; ++c)
            font.m_glyphIndex[f][c] = (f * 7919 + c * 104729) % 5000 - 100;
    CTempDir dir;
    ASSERT_EQ(font.SaveTranslationCache(dir.File("t")), 1);
    CStrokeFont back;
    ReadTranslationCacheFile(back, dir.File("t"));
    EXPECT_EQ(std::memcmp(font.m_glyphIndex, back.m_glyphIndex, sizeof font.m_glyphIndex), 0);
}

TEST(TranslationCache, ShortFileFillsWhatItHolds)
{
    CStrokeFont font;
    // Filled with 7 so that an entry read from the file differs from the -1 of one that was not.
    for (int f = 0; f < CStrokeFont::kFonts; ++f)
        for (int c = 0; c < CStrokeFont::kCodes; ++c)
            font.m_glyphIndex[f][c] = 7;
    CTempDir dir;
    ASSERT_EQ(font.SaveTranslationCache(dir.File("full")), 1);
    Bytes bytes = ReadBytes(dir.File("full"));
    // Entry (3, 65) ends at byte 1800. The two bytes after it are half a value and must not change
    // (3, 66), and (0, 128) would only begin at 6144.
    bytes.resize(1796 + 4 + 2); // up to (3, 65) and half of the next value
    WriteBytes(dir.File("short"), bytes);
    WriteBytes(dir.File("empty"), {});

    CStrokeFont fromShort;
    ReadTranslationCacheFile(fromShort, dir.File("short"));
    EXPECT_EQ(fromShort.m_glyphIndex[3][65], 7);
    EXPECT_EQ(fromShort.m_glyphIndex[3][66], -1);
    EXPECT_EQ(fromShort.m_glyphIndex[0][0], 7);
    EXPECT_EQ(fromShort.m_glyphIndex[0][128], -1);

    CStrokeFont fromEmpty;
    ReadTranslationCacheFile(fromEmpty, dir.File("empty"));
    for (const auto& row : fromEmpty.m_glyphIndex)
        for (int32_t entry : row)
            ASSERT_EQ(entry, -1);
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CacheWriting, CreatesTheMissingFolder)
{
    CTempDir dir;
    const std::string path = dir.File("share/HersheyFonts/Hershey.xtb");
    CStrokeFont font;
    // Neither share nor the folder inside it exists yet, so the save has to create both levels.
    ASSERT_EQ(font.SaveTranslationCache(path), 1);
    EXPECT_EQ(ReadBytes(path).size(), 12288u);
    // The exact list also shows that no temporary file stays behind in the folder.
    EXPECT_EQ(FolderEntries(dir.Path() / "share/HersheyFonts"), std::vector<std::string>{"Hershey.xtb"});
}

TEST(CacheWriting, FailureIsReportedAndLeavesNoFile)
{
    CTempDir dir;
    WriteText(dir.File("plain"), "a file, not a folder");
    CStrokeFont font;
    // A plain file stands where the path needs a folder, so the folder can be neither found nor
    // created.
    EXPECT_EQ(font.SaveGlyphCache(dir.File("plain/Hershey.smf")), 0);
    EXPECT_EQ(font.SaveTranslationCache(dir.File("plain/Hershey.xtb")), 0);
    std::filesystem::create_directory(dir.File("Hershey.smf"));
    // An empty folder could be removed to make way for the file; one with something in it cannot,
    // so this save has to fail.
    WriteText(dir.File("Hershey.smf/inside"), "x");
    EXPECT_EQ(font.SaveGlyphCache(dir.File("Hershey.smf")), 0);
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"Hershey.smf", "plain"}));
}

TEST(CacheWriting, FailedWriteKeepsThePreviousCache)
{
    CTempDir dir;
    const std::string path = dir.File("Hershey.smf");
    WriteText(path, "previous");
    CStrokeFont font;
    std::vector<StrokePoint> many(1000, StrokePoint{1, 2});
    font.AppendGlyph(CStrokeGlyph(many.data(), int32_t(many.size())));

    // Files may grow to 100 bytes only: the write runs out part way.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process when the limit is passed. Ignored, it lets the write
    // fail with an error that the save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, since an ordinary process may raise that again but not the
    // hard one.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int saved = font.SaveGlyphCache(path);
    // Restored before the checks, as the limit holds for every file this process writes, the
    // test's own output included.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(saved, 0);
    const Bytes previous = ReadBytes(path);
    EXPECT_EQ(std::string(previous.begin(), previous.end()), "previous");
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"Hershey.smf"});
}

TEST(CacheWriting, AWriteCutShortAtAnyByteKeepsThePreviousCache)
{
    // Limits that stop the write inside the first buffer, at the buffer's
    // end, inside a later buffer, and at the last byte, when only the final
    // flush can fail; a limit of the whole size lets it through.
    CStrokeFont font;
    std::vector<StrokePoint> many(600, StrokePoint{1, 2});
    font.AppendGlyph(CStrokeGlyph(many.data(), int32_t(many.size())));
    // 4 + 4 + 16 * 600 = 9608 bytes, so the limit of one less, 9607, stops just the last byte.
    const size_t size = 4 + 4 + 16 * many.size();
    struct Case
    {
        const char* what;
        size_t limit;
        bool glyphCache;
    };
    const Case cases[] = {
        {"glyph cache, nothing", 0, true},     {"glyph cache, first buffer", 100, true},
        {"glyph cache, one buffer", 4096, true}, {"glyph cache, last byte", size - 1, true},
        {"glyph cache, whole", size, true},    {"translation cache, half", 6144, false},
        {"translation cache, last byte", 12287, false}, {"translation cache, whole", 12288, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTempDir dir;
        const std::string path = dir.File("cache");
        WriteText(path, "previous");
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const int saved = c.glyphCache ? font.SaveGlyphCache(path) : font.SaveTranslationCache(path);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        // A whole save is as long as its limit; after a failed one the 8 bytes of "previous" must
        // still be there.
        const bool whole = c.limit == (c.glyphCache ? size : 12288u);
        EXPECT_EQ(saved, whole ? 1 : 0);
        EXPECT_EQ(ReadBytes(path).size(), whole ? c.limit : 8u);
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"cache"});
    }
}

TEST(CachePaths, FollowThePerUserDataFolder)
{
    // Only an absolute first path is used. With null, an empty text or a relative path, the folder
    // goes under .local/share of the second.
    EXPECT_EQ(CacheFolderFor("/data", "/home/u"), "/data/HersheyFonts");
    EXPECT_EQ(CacheFolderFor(nullptr, "/home/u"), "/home/u/.local/share/HersheyFonts");
    EXPECT_EQ(CacheFolderFor("", "/home/u"), "/home/u/.local/share/HersheyFonts");
    EXPECT_EQ(CacheFolderFor("relative/dir", "/home/u"), "/home/u/.local/share/HersheyFonts");
    // The two globals must hold their default paths at this point, so a test that changes them has
    // to set them back.
    EXPECT_EQ(g_strGlyphCachePath, DefaultCacheFolder() + "/Hershey.smf");
    EXPECT_EQ(g_strTranslationCachePath, DefaultCacheFolder() + "/Hershey.xtb");
    EXPECT_EQ(CachePaths::InFolder("/x").glyphCache, "/x/Hershey.smf");
}

} // namespace
