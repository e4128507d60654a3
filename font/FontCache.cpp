// The two cache files: all glyphs, and the 12 x 256 translation table.
#include "AtomicFile.h"
#include "ByteOrder.h"
#include "StrokeFont.h"

#include <algorithm>
#include <new>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

constexpr int kTableValues = CStrokeFont::kFonts * CStrokeFont::kCodes;
constexpr int kHalf = kTableValues / 2;

// The table is stored in two halves: codes 0-127 of every font, then
// codes 128-255 of every font.
struct TableCell
{
    int font;
    int code;
};

TableCell CellAtPosition(int position)
{
    const int half = position / kHalf;
    const int rest = position % kHalf;
    return {rest / 128, half * 128 + rest % 128};
}

// The rest of the stream, in a block of points so that the glyphs' points
// can be laid out in the same memory. Its size is taken from the file where
// it can be told; otherwise it is read in pieces, so memory never runs ahead
// of the bytes that are really there.
struct FileBlock
{
    std::shared_ptr<StrokePoint[]> points;
    size_t size = 0; // bytes read

    unsigned char* Bytes() const { return reinterpret_cast<unsigned char*>(points.get()); }

    bool Allocate(size_t bytes)
    {
        // A size no memory could hold (a folder tells such a size) fails
        // here rather than in the allocation.
        const size_t count = bytes / sizeof(StrokePoint) + 1;
        if (count > std::numeric_limits<ptrdiff_t>::max() / sizeof(StrokePoint) / 2)
            return false;
        points.reset(new (std::nothrow) StrokePoint[count]);
        return points != nullptr;
    }
};

FileBlock ReadRest(FILE* file)
{
    FileBlock block;
    const long here = std::ftell(file);
    if (here >= 0 && std::fseek(file, 0, SEEK_END) == 0)
    {
        const long end = std::ftell(file);
        // A folder opens too, and tells a size it does not have.
        if (std::fseek(file, here, SEEK_SET) == 0 && end > here)
        {
            if (block.Allocate(size_t(end - here)))
                block.size = std::fread(block.Bytes(), 1, size_t(end - here), file);
            return block;
        }
    }
    std::vector<unsigned char> pieces;
    unsigned char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        pieces.insert(pieces.end(), chunk, chunk + got);
    if (block.Allocate(pieces.size()))
    {
        std::copy(pieces.begin(), pieces.end(), block.Bytes());
        block.size = pieces.size();
    }
    return block;
}

} // namespace

int CStrokeFont::ReadGlyphCache(FILE* file)
{
    const FileBlock block = ReadRest(file);
    if (block.size < 4)
        return 0;
    const unsigned char* cursor = block.Bytes() + 4;
    const unsigned char* const end = block.Bytes() + block.size;
    const uint32_t count = byteorder::GetU32(block.Bytes());
    // Every glyph record takes at least its 4-byte point count.
    if (count > size_t(end - cursor) / 4)
        return 0;

    // Every record is checked before anything is taken from it.
    std::vector<int32_t> pointCounts(count);
    for (int32_t& points : pointCounts)
    {
        points = CStrokeGlyph::MeasureRecord(cursor, end);
        if (points < 0)
            return 0; // damaged: nothing of the file is kept
        cursor += 4 + size_t(points) * 16;
    }
    // The points are then moved down over the counts in the same block,
    // which the glyphs share: each lands at or before where it was read,
    // after every count it covers has been taken.
    StrokePoint* storage = block.points.get();
    cursor = block.Bytes() + 4;
    std::vector<CStrokeGlyph> glyphs(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        cursor += 4;
        glyphs[i].Read(cursor, pointCounts[i], block.points, storage);
    }
    m_glyphs = std::move(glyphs);
    m_nGlyphs = count;
    return 1;
}

void CStrokeFont::ReadTranslationCache(FILE* file)
{
    // A short file fills the entries it holds; the rest keep their value.
    unsigned char raw[kTableValues * 4];
    const size_t got = std::fread(raw, 1, sizeof raw, file);
    for (int position = 0; size_t(position + 1) * 4 <= got; ++position)
    {
        const TableCell cell = CellAtPosition(position);
        m_glyphIndex[cell.font][cell.code] = static_cast<int32_t>(byteorder::GetU32(raw + position * 4));
    }
}

// The program's saves, after an import from a CSV source: under the
// folder's lock, as every writer of the caches.
namespace {

template <typename Save>
int SaveLocked(const CachePaths& paths, Save save)
{
    CCacheLock lock;
    std::string error;
    if (!lock.Acquire(paths, error))
        return 0;
    RemoveStaleTemporaries(paths);
    return save();
}

} // namespace

int CStrokeFont::SaveGlyphCache() const
{
    return SaveLocked(m_paths, [this] { return SaveGlyphCache(m_paths.glyphCache); });
}

int CStrokeFont::SaveTranslationCache() const
{
    return SaveLocked(m_paths, [this] { return SaveTranslationCache(m_paths.translationCache); });
}

int CStrokeFont::SaveGlyphCache(const std::string& path) const
{
    CAtomicFile out;
    FILE* file = out.Open(path);
    return file && WriteGlyphCache(file) && out.Commit();
}

int CStrokeFont::SaveTranslationCache(const std::string& path) const
{
    CAtomicFile out;
    FILE* file = out.Open(path);
    return file && WriteTranslationCache(file) && out.Commit();
}

int CStrokeFont::WriteGlyphCache(FILE* file) const
{
    unsigned char head[4];
    byteorder::PutU32(head, static_cast<uint32_t>(m_glyphs.size()));
    if (std::fwrite(head, 1, sizeof head, file) != sizeof head)
        return 0;
    for (const auto& glyph : m_glyphs)
        if (!glyph.Write(file))
            return 0;
    return 1;
}

int CStrokeFont::WriteTranslationCache(FILE* file) const
{
    unsigned char raw[kTableValues * 4];
    for (int position = 0; position < kTableValues; ++position)
    {
        const TableCell cell = CellAtPosition(position);
        byteorder::PutU32(raw + position * 4, static_cast<uint32_t>(m_glyphIndex[cell.font][cell.code]));
    }
    return std::fwrite(raw, 1, sizeof raw, file) == sizeof raw;
}
