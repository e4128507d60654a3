// The glyph cache reader: a file is accepted exactly when its counts fit
// the bytes, and then every record is taken bit for bit.
#include "FuzzSupport.h"

#include <cstring>

namespace {

// Walks the records as the bytes declare them: true when the glyph count
// and every point count (none negative) fit inside the file.
bool RecordsFit(const uint8_t* data, size_t size)
{
    if (size < 4)
        return false;
    const uint32_t glyphs = fuzz::GetU32(data);
    size_t at = 4;
    for (uint32_t i = 0; i < glyphs; ++i)
    {
        if (size - at < 4)
            return false;
        const int32_t points = static_cast<int32_t>(fuzz::GetU32(data + at));
        at += 4;
        if (points < 0 || uint64_t(points) > (size - at) / 16)
            return false;
        at += size_t(points) * 16;
    }
    return true;
}

void CheckRecordsMatch(const CStrokeFont& font, const uint8_t* data)
{
    FUZZ_CHECK(font.m_nGlyphs == fuzz::GetU32(data));
    size_t at = 4;
    for (const auto& glyph : font.m_glyphs)
    {
        FUZZ_CHECK(glyph.m_nPoints == static_cast<int32_t>(fuzz::GetU32(data + at)));
        FUZZ_CHECK((glyph.m_nPoints == 0) == (glyph.m_pPoints == nullptr));
        at += 4;
        for (int32_t i = 0; i < glyph.m_nPoints; ++i, at += 16)
        {
            uint64_t x, y;
            std::memcpy(&x, &glyph.m_pPoints[i].x, 8);
            std::memcpy(&y, &glyph.m_pPoints[i].y, 8);
            FUZZ_CHECK(x == fuzz::GetU64(data + at) && y == fuzz::GetU64(data + at + 8));
        }
    }
}

int Read(CStrokeFont& font, FILE* file)
{
    const int ok = font.ReadGlyphCache(file);
    std::fclose(file);
    FUZZ_CHECK(ok == 0 || ok == 1);
    if (!ok)
        FUZZ_CHECK(font.m_nGlyphs == 0 && font.m_glyphs.empty()); // nothing of a damaged file is kept
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CStrokeFont font;
    const int ok = Read(font, fuzz::OpenBytes(data, size));
    FUZZ_CHECK(ok == int(RecordsFit(data, size)));

    // A stream that cannot seek gives the same result.
    CStrokeFont again;
    FUZZ_CHECK(Read(again, fuzz::OpenBytesUnseekable(data, size)) == ok);
    if (!ok)
        return 0;
    CheckRecordsMatch(font, data);
    CheckRecordsMatch(again, data);

    fuzz::MapEveryCode(font);
    fuzz::Exercise(font);
    return 0;
}
