/*
 * Builds and moves glyphs, keeping the point count at 0 when there are no points, and writes a
 * glyph's cache record.
 */
#include "StrokeGlyph.h"

#include "ByteOrder.h"

#include <algorithm>

CStrokeGlyph::CStrokeGlyph(const StrokePoint* points, int32_t count)
{
    if (count <= 0)
        return;
    m_pPoints.reset(new StrokePoint[count]);
    std::copy(points, points + count, m_pPoints.get());
    m_nPoints = count;
}

// m_nPoints is declared first and so initialized first: points is tested before the next
// initializer moves it away.
CStrokeGlyph::CStrokeGlyph(std::shared_ptr<StrokePoint[]> points, int32_t count)
    : m_nPoints(points ? count : 0), m_pPoints(std::move(points))
{
}

CStrokeGlyph::CStrokeGlyph(CStrokeGlyph&& other) noexcept
    : m_nPoints(other.m_nPoints), m_pPoints(std::move(other.m_pPoints))
{
    // The source's pointer is now null, so a count left behind would promise points that are gone.
    other.m_nPoints = 0;
}

CStrokeGlyph& CStrokeGlyph::operator=(CStrokeGlyph&& other) noexcept
{
    m_pPoints = std::move(other.m_pPoints);
    m_nPoints = other.m_nPoints;
    other.m_nPoints = 0;
    return *this;
}

int CStrokeGlyph::Write(FILE* file) const
{
    const int32_t count = m_pPoints ? m_nPoints : 0;
    unsigned char head[4];
    byteorder::PutU32(head, static_cast<uint32_t>(count));
    if (std::fwrite(head, 1, sizeof head, file) != sizeof head)
        return 0;
    // Points go out up to 64 at a time, 16 bytes each: 150 points make writes of 64, 64 and 22.
    unsigned char raw[16 * 64];
    for (int32_t done = 0; done < count;)
    {
        const int32_t chunk = std::min<int32_t>(count - done, 64);
        for (int32_t i = 0; i < chunk; ++i)
        {
            byteorder::PutF64(raw + 16 * i, m_pPoints[done + i].x);
            byteorder::PutF64(raw + 16 * i + 8, m_pPoints[done + i].y);
        }
        if (std::fwrite(raw, 16, size_t(chunk), file) != size_t(chunk))
            return 0;
        done += chunk;
    }
    return 1;
}
