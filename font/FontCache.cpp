// The two cache files: all glyphs, and the 12 x 256 translation table.
#include "ByteOrder.h"
#include "StrokeFont.h"

#include <cstdint>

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

// The rest of the stream. Its size is taken from the file where it can be
// told; otherwise it is read in pieces, so memory never runs ahead of the
// bytes that are really there.
std::vector<unsigned char> ReadRest(FILE* file)
{
    std::vector<unsigned char> bytes;
    const long here = std::ftell(file);
    if (here >= 0 && std::fseek(file, 0, SEEK_END) == 0)
    {
        const long end = std::ftell(file);
        if (std::fseek(file, here, SEEK_SET) == 0 && end > here)
        {
            bytes.resize(size_t(end - here));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
            return bytes;
        }
    }
    unsigned char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    return bytes;
}

} // namespace

int CStrokeFont::ReadGlyphCache(FILE* file)
{
    const std::vector<unsigned char> bytes = ReadRest(file);
    if (bytes.size() < 4)
        return 0;
    const unsigned char* cursor = bytes.data() + 4;
    const unsigned char* const end = bytes.data() + bytes.size();
    const uint32_t count = byteorder::GetU32(bytes.data());
    // Every glyph record takes at least its 4-byte point count.
    if (count > size_t(end - cursor) / 4)
        return 0;

    std::vector<std::unique_ptr<CStrokeGlyph>> glyphs;
    glyphs.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        auto glyph = std::make_unique<CStrokeGlyph>();
        if (!glyph->Read(cursor, end))
            return 0; // damaged: nothing of the file is kept
        glyphs.push_back(std::move(glyph));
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

int CStrokeFont::SaveGlyphCache() const
{
    return SaveGlyphCache(m_paths.glyphCache);
}

int CStrokeFont::SaveTranslationCache() const
{
    return SaveTranslationCache(m_paths.translationCache);
}

int CStrokeFont::SaveGlyphCache(const std::string& path) const
{
    CAtomicFile out;
    FILE* file = out.Open(path);
    if (!file)
        return 0;
    unsigned char head[4];
    byteorder::PutU32(head, static_cast<uint32_t>(m_glyphs.size()));
    if (std::fwrite(head, 1, sizeof head, file) != sizeof head)
        return 0;
    for (const auto& glyph : m_glyphs)
        if (!glyph->Write(file))
            return 0;
    return out.Commit();
}

int CStrokeFont::SaveTranslationCache(const std::string& path) const
{
    unsigned char raw[kTableValues * 4];
    for (int position = 0; position < kTableValues; ++position)
    {
        const TableCell cell = CellAtPosition(position);
        byteorder::PutU32(raw + position * 4, static_cast<uint32_t>(m_glyphIndex[cell.font][cell.code]));
    }
    CAtomicFile out;
    FILE* file = out.Open(path);
    if (!file || std::fwrite(raw, 1, sizeof raw, file) != sizeof raw)
        return 0;
    return out.Commit();
}
