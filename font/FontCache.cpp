// The two cache files: all glyphs, and the 12 x 256 translation table.
#include "AtomicFile.h"
#include "ByteOrder.h"
#include "FontNames.h"
#include "StrokeFont.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <new>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The glyph cache's records, read into one block of memory in which the
// glyphs' points are then laid out. Where the file's size can be told, the
// block takes all of it (up to kWholeRead) in one read, into memory that
// starts on a page and whose pages are faulted in by one call first: in a
// fresh process the kernel's copy into memory 16 bytes past a page (as
// malloc's is) takes half as long again, and faulting each page in as the
// copy reaches it longer still. Otherwise the block grows by doubling,
// never beyond twice the bytes really read, so that a count no file bears
// out allocates nothing. At the end the block is cut back to the points:
// the records' counts and any bytes after the last record are given back.
class CPointBlock
{
public:
    explicit CPointBlock(FILE* file) : m_file(file), m_left(BytesLeft(file)) {}
    ~CPointBlock() { std::free(m_memory); }
    CPointBlock(const CPointBlock&) = delete;
    CPointBlock& operator=(const CPointBlock&) = delete;

    unsigned char* Bytes() const { return m_bytes; } // moves as the block grows

    // Reads on until at least need bytes are held; false when the file
    // ends first, cannot be read or would not fit in memory.
    bool Hold(size_t need) { return need <= m_held || Fill(need); }
    // Whether the last Hold failed for want of memory.
    bool OutOfMemory() const { return m_outOfMemory; }

    // The first bytes of the block as the glyphs' points; the rest of it
    // is given back. Null when bytes is 0.
    std::shared_ptr<StrokePoint[]> Keep(size_t bytes)
    {
        if (bytes == 0)
            return nullptr;
        // Less than a page after the last record is not worth a call: it
        // could not be given back.
        if (m_capacity - bytes >= PageSize())
            Resize(bytes);
        void* memory = m_memory;
        m_memory = nullptr;
        return std::shared_ptr<StrokePoint[]>(reinterpret_cast<StrokePoint*>(m_bytes),
                                              [memory](StrokePoint*) { std::free(memory); });
    }

private:
    bool Fill(size_t need)
    {
        if (need > m_left)
            return false;
        while (m_held < need)
        {
            size_t target;
            if (m_left != kUnknown)
                target = std::max(need, m_capacity ? std::min(m_left, 2 * m_capacity) : std::min(m_left, kWholeRead));
            else
                target = std::min(std::max({need, 2 * m_capacity, kFirstRead}), 2 * m_held + kFirstRead);
            if (!Grow(target))
                return false;
            const size_t got = std::fread(m_bytes + m_held, 1, target - m_held, m_file);
            if (got == 0)
                return false;
            m_held += got;
        }
        return true;
    }

    static constexpr size_t kUnknown = std::numeric_limits<size_t>::max();
    static constexpr size_t kFirstRead = size_t(1) << 16; // of a stream that cannot tell its size
    static constexpr size_t kWholeRead = size_t(1) << 24; // of a file at most this large, all at once

    static size_t BytesLeft(FILE* file)
    {
        // A folder opens too, and tells a size it does not have.
        struct stat info;
        const long here = std::ftell(file);
        if (here < 0 || fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))
            return kUnknown;
        return info.st_size > here ? size_t(info.st_size - here) : 0;
    }

    bool Grow(size_t bytes)
    {
        if (bytes <= m_capacity)
            return true;
        if (bytes > size_t(std::numeric_limits<ptrdiff_t>::max()) / 2 || !Resize(bytes))
        {
            m_outOfMemory = true;
            return false;
        }
        // The whole pages that the read is to fill, faulted in at once
        // unless they are in memory already (malloc's again, from a block
        // freed before); a kernel that cannot faults them in as the read
        // reaches them.
        const size_t page = PageSize();
        auto* const first = reinterpret_cast<unsigned char*>((uintptr_t(m_bytes + m_held) + page - 1) / page * page);
        auto* const end = reinterpret_cast<unsigned char*>(uintptr_t(m_bytes + m_capacity) / page * page);
        unsigned char resident = 0;
        if (first < end && (mincore(first, page, &resident) != 0 || !(resident & 1)))
            madvise(first, size_t(end - first), MADV_POPULATE_WRITE);
        return true;
    }

    // The block as bytes from m_bytes, the first page boundary of m_memory
    // (malloc's own, so that a freed block is used again by the next).
    bool Resize(size_t bytes)
    {
        const size_t offset = m_memory ? size_t(m_bytes - static_cast<unsigned char*>(m_memory)) : 0;
        void* memory = std::realloc(m_memory, (m_memory ? offset : PageSize()) + bytes);
        if (!memory)
            return false;
        auto* base = static_cast<unsigned char*>(memory);
        m_memory = memory;
        m_bytes = m_bytes ? base + offset : base + (PageSize() - uintptr_t(base) % PageSize()) % PageSize();
        m_capacity = bytes;
        return true;
    }

    static size_t PageSize()
    {
        static const size_t page = size_t(sysconf(_SC_PAGESIZE));
        return page;
    }

    FILE* m_file;
    size_t m_left; // bytes the file holds after where reading began, or kUnknown
    void* m_memory = nullptr;
    unsigned char* m_bytes = nullptr;
    size_t m_capacity = 0;
    size_t m_held = 0;
    bool m_outOfMemory = false;
};

} // namespace

int CStrokeFont::ReadGlyphCache(FILE* file, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    try
    {
        return ReadGlyphRecords(file, tooLarge);
    }
    catch (const std::bad_alloc&)
    {
        // The records' list, or the glyphs, would not fit.
        if (tooLarge)
            *tooLarge = true;
        return 0;
    }
}

int CStrokeFont::ReadGlyphRecords(FILE* file, bool* tooLarge)
{
    CPointBlock block(file);
    const auto failed = [&block, tooLarge] {
        if (tooLarge)
            *tooLarge = block.OutOfMemory();
        return 0;
    };
    if (!block.Hold(4))
        return failed();
    const uint32_t count = byteorder::GetU32(block.Bytes());
    // Each record is checked as it arrives; its points stay where they are
    // when they lie on a double's boundary, and are otherwise moved down over
    // the record's count, onto the boundary before. (The block starts on a
    // page; each record shifts the next by the 4 bytes of its count.) A
    // damaged record anywhere discards the whole block, so nothing of such
    // a file is kept.
    struct Placed
    {
        size_t offset; // of the points in the block
        int32_t count;
    };
    std::vector<Placed> placed;
    size_t cursor = 4; // the next record
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!block.Hold(cursor + 4))
            return failed();
        const int32_t points = static_cast<int32_t>(byteorder::GetU32(block.Bytes() + cursor));
        if (points < 0)
            return 0;
        const size_t bytes = size_t(points) * sizeof(StrokePoint);
        if (!block.Hold(cursor + 4 + bytes))
            return failed();
        const size_t offset = (cursor + 4) % alignof(StrokePoint) == 0 ? cursor + 4 : cursor;
        byteorder::MovePoints(block.Bytes() + cursor + 4, points, reinterpret_cast<StrokePoint*>(block.Bytes() + offset));
        placed.push_back({offset, points});
        cursor += 4 + bytes;
    }
    const std::shared_ptr<StrokePoint[]> kept = block.Keep(cursor);
    auto* const base = reinterpret_cast<unsigned char*>(kept.get());
    std::vector<CStrokeGlyph> glyphs;
    glyphs.reserve(placed.size());
    for (const Placed& glyph : placed)
    {
        // An empty glyph keeps null points.
        glyphs.emplace_back(
            glyph.count ? std::shared_ptr<StrokePoint[]>(kept, reinterpret_cast<StrokePoint*>(base + glyph.offset))
                        : nullptr,
            glyph.count);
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
int SaveLocked(const CachePaths& paths, CLockWaiter& waiter, Save save)
{
    CCacheLock lock;
    if (!lock.Acquire(paths, waiter))
        return 0;
    RemoveStaleTemporaries(paths);
    return save();
}

} // namespace

int CStrokeFont::SaveGlyphCache() const
{
    return SaveLocked(m_paths, *m_pPrompts, [this] { return SaveGlyphCache(m_paths.glyphCache); });
}

int CStrokeFont::SaveTranslationCache() const
{
    return SaveLocked(m_paths, *m_pPrompts, [this] {
        if (!SaveTranslationCache(m_paths.translationCache))
            return 0;
        // The fonts' names go with the chart they came from, as the tool's
        // import keeps them: names of other fonts must not stay beside these.
        // Without them the fonts go by number, so a names file that cannot
        // be written is only removed.
        const std::string namesPath = FontNamesPath(m_paths);
        if (!SaveFontNames(namesPath, NamesFromChartHeader(m_chartHeader)))
            (void)SaveFontNames(namesPath, {});
        return 1;
    });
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
