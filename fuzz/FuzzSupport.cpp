/*
 * Turns fuzz input into streams, adds glyphs that strain the point walk, and checks a font's
 * invariants by walking and drawing it. One kind of stream can seek; the other gives short reads
 * and cannot. Exercise draws to a surface that only counts calls and compares the count with the
 * points available. Glyphs must be appended before MapEveryCode, which uses the glyph count as it
 * stands. A failed check aborts the process.
 */
#include "FuzzSupport.h"

#include "render/Sunburst.h"
#include "render/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace fuzz {

void CheckFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

// The stream reads data in place, so the bytes must outlive it.
FILE* OpenBytes(const uint8_t* data, size_t size)
{
    FILE* file = nullptr;
    // fmemopen may refuse a size of 0, so empty input becomes an empty temporary file.
    if (size > 0)
        file = fmemopen(const_cast<uint8_t*>(data), size, "rb"); // read only: never written
    else
        file = std::tmpfile();
    FUZZ_CHECK(file != nullptr);
    return file;
}

namespace {

// A read position over borrowed bytes, with at never above size; closing the stream deletes the
// cursor but not the bytes.
struct ByteCursor
{
    const uint8_t* data;
    size_t size;
    size_t at;
};

ssize_t ReadCursor(void* cookie, char* buffer, size_t size)
{
    auto* cursor = static_cast<ByteCursor*>(cookie);
    // Hand out at most 7 bytes a call, so that every boundary gets crossed.
    const size_t n = std::min({size, cursor->size - cursor->at, size_t(7)});
    // 20 bytes go out as 7, 7 and 6; after that n is 0, which the stream takes as end of file.
    std::memcpy(buffer, cursor->data + cursor->at, n);
    cursor->at += n;
    return ssize_t(n);
}

int CloseCursor(void* cookie)
{
    delete static_cast<ByteCursor*>(cookie);
    return 0;
}

} // namespace

FILE* OpenBytesUnseekable(const uint8_t* data, size_t size)
{
    cookie_io_functions_t io{};
    io.read = ReadCursor;
    io.close = CloseCursor; // no seek: fseek and ftell fail
    auto* cursor = new ByteCursor{data, size, 0};
    FILE* file = fopencookie(cursor, "rb", io);
    // Without a stream CloseCursor is never called, so the cursor has to be freed here.
    if (!file)
        delete cursor;
    FUZZ_CHECK(file != nullptr);
    return file;
}

// Least significant byte first, whatever the host's order: 01 02 00 00 gives 513. Widening before
// the shift keeps a high top byte from overflowing int.
uint32_t GetU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t GetU64(const uint8_t* p)
{
    return uint64_t(GetU32(p)) | uint64_t(GetU32(p + 4)) << 32;
}

void AddAwkwardGlyphs(CStrokeFont& font)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const StrokePoint two[] = {{-5, 5}, {0, 1}};
    // Walks as a move to (1, 1), a draw to (2, 2) and, past the marker, a move to (4, 4).
    const StrokePoint marked[] = {{-5, 5}, {1, 1}, {2, 2}, {-64, -64}, {4, 4}, {9, 9}};
    // The marker at n - 2 makes the last point itself a move, the furthest index the walk may
    // read.
    const StrokePoint markerLast[] = {{-5, 5}, {1, 1}, {-64, -64}, {3, 3}};
    // FirstPoint does not test for markers, so (-64, -64) is a move; the NaN x at index 3 then
    // acts as a marker.
    const StrokePoint markerFirst[] = {{-5, 5}, {-64, -64}, {2, -2}, {nan, 0}, {nan, nan}, {3, 3}, {0, 0}};
    // An x of exactly -63.5 is still drawn, as only values below it are markers.
    const StrokePoint huge[] = {{-5, 5}, {1e300, -1e300}, {inf, 2}, {-63.5, -inf}, {2.1e9, -2.1e9}, {0, 0}};
    const StrokePoint one[] = {{7, 7}};
    font.AppendGlyph(CStrokeGlyph());
    font.AppendGlyph(CStrokeGlyph(two, 2));
    font.AppendGlyph(CStrokeGlyph(marked, 6));
    font.AppendGlyph(CStrokeGlyph(markerLast, 4));
    font.AppendGlyph(CStrokeGlyph(markerFirst, 7));
    font.AppendGlyph(CStrokeGlyph(huge, 6));
    font.AppendGlyph(CStrokeGlyph(one, 1));
}

void MapEveryCode(CStrokeFont& font)
{
    // Codes from the glyph count up name no loaded glyph, which exercises GetGlyph's null answer.
    for (int f = 0; f < CStrokeFont::kFonts; ++f)
        for (int c = 0; c < CStrokeFont::kCodes; ++c)
            font.m_glyphIndex[f][c] = c;
    // Here numbers wrap so that each code finds a glyph: with 7 glyphs, code 65 gives glyph 2. The
    // test prevents a remainder by zero.
    if (font.m_nGlyphs > 0)
        for (int c = 0; c < CStrokeFont::kCodes; ++c)
            font.m_glyphIndex[sunburst::kFont][c] = int32_t(uint32_t(c) % font.m_nGlyphs);
}

namespace {

class CCountingSurface : public CSurface
{
public:
    uint64_t m_nMoves = 0;
    uint64_t m_nLines = 0;
    bool m_bLineBeforeMove = false;

    void MoveTo(int, int) override { ++m_nMoves; }
    void LineTo(int, int) override
    {
        if (m_nMoves == 0)
            m_bLineBeforeMove = true;
        ++m_nLines;
    }
    uint64_t Calls() const { return m_nMoves + m_nLines; }
};

void WalkGlyph(const CStrokeGlyph& glyph)
{
    StrokePoint pt;
    int index = 0;
    int previous = 0;
    int steps = 0;
    for (int code = glyph.FirstPoint(pt, index); code != PEN_END; code = glyph.NextPoint(pt, index))
    {
        FUZZ_CHECK(code == PEN_MOVE || code == PEN_DRAW);
        // The walk starts at point 1, so n points allow at most n - 1 steps; a walk that failed to
        // end would stop here.
        FUZZ_CHECK(++steps < glyph.m_nPoints);
        FUZZ_CHECK(index > previous && index <= glyph.m_nPoints - 1);
        // Nothing is ever drawn to the last point.
        FUZZ_CHECK(code != PEN_DRAW || index <= glyph.m_nPoints - 2);
        // Compared as bytes, because a NaN coordinate is not equal to itself.
        FUZZ_CHECK(std::memcmp(&pt, &glyph.m_pPoints[index], sizeof pt) == 0);
        previous = index;
    }
}

// Every point yields at most one pen move, so a text can cause no more
// surface calls than its glyphs have points.
uint64_t PointsIn(const CStrokeFont& font, int nFont, std::string_view text)
{
    uint64_t points = 0;
    for (const char byte : text)
        if (const CStrokeGlyph* glyph = font.GetGlyph(font.GetGlyphIndex(static_cast<unsigned char>(byte), nFont)))
            points += uint64_t(std::max(glyph->m_nPoints, 0));
    return points;
}

} // namespace

void Exercise(const CStrokeFont& font)
{
    FUZZ_CHECK(font.m_nGlyphs == font.m_glyphs.size());
    for (const auto& glyph : font.m_glyphs)
    {
        FUZZ_CHECK(glyph.m_nPoints >= 0);
        FUZZ_CHECK(glyph.m_nPoints == 0 || glyph.m_pPoints != nullptr);
        WalkGlyph(glyph);
    }

    // The bound below allows the text's points once for each spoke.
    constexpr uint64_t kSpokes = 16;
    CCountingSurface sunburstSurface;
    DrawSunburst(sunburstSurface, font);
    FUZZ_CHECK(!sunburstSurface.m_bLineBeforeMove);
    FUZZ_CHECK(sunburstSurface.Calls() <= kSpokes * PointsIn(font, sunburst::kFont, sunburst::kText));

    std::string everyCode(CStrokeFont::kCodes, '\0');
    for (int c = 0; c < CStrokeFont::kCodes; ++c)
        everyCode[size_t(c)] = static_cast<char>(c);
    // Font numbers -1 and 12 name no font and draw nothing; the huge size
    // of every other font pushes points past the 32-bit surface.
    for (int nFont = -1; nFont <= CStrokeFont::kFonts; ++nFont)
    {
        // -1 % 2 is -1, which also counts as true, so odd font numbers, -1 included, get the huge
        // size.
        const double size = nFont % 2 ? 3e9 : 16.0;
        CCountingSurface surface;
        font.DrawString(&surface, 20, 700, 1.0, size, size, nFont, everyCode);
        FUZZ_CHECK(!surface.m_bLineBeforeMove);
        // For fonts -1 and 12 PointsIn is 0, so a single surface call fails the check.
        FUZZ_CHECK(surface.Calls() <= PointsIn(font, nFont, everyCode));
    }
}

} // namespace fuzz
