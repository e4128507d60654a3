#pragma once

#include "PenCode.h"
#include "StrokePoint.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

// One glyph: pen positions in drawing order. Point 0 and the last point
// hold the glyph's bounds and an end marker; they are never drawn to.
class CStrokeGlyph
{
public:
    int32_t m_nPoints = 0;
    // Null while the glyph is empty. The glyph owns its points; glyphs read
    // from one cache file share the block that holds them all.
    std::shared_ptr<StrokePoint[]> m_pPoints;

    CStrokeGlyph() = default;
    CStrokeGlyph(const StrokePoint* points, int32_t count);
    // Takes points that are already laid out (a glyph cache's block).
    CStrokeGlyph(std::shared_ptr<StrokePoint[]> points, int32_t count);
    CStrokeGlyph(CStrokeGlyph&& other) noexcept;
    CStrokeGlyph& operator=(CStrokeGlyph&& other) noexcept;
    CStrokeGlyph(const CStrokeGlyph&) = delete;
    CStrokeGlyph& operator=(const CStrokeGlyph&) = delete;

    int FirstPoint(StrokePoint& pt, int& index) const;
    int NextPoint(StrokePoint& pt, int& index) const;

    // Glyph record of the glyph cache: the point count, then the points.
    // (Reading is the font's: the glyphs of a file share one block.)
    int Write(FILE* file) const;

    // Parses one line of the stroke CSV file: 1 when a glyph was read,
    // 0 when the glyph list has ended.
    int ReadCsvLine(FILE* file);
    int ParseCsvLine(std::string_view line);
};

// The point walk is on the drawing path: inline.
inline int CStrokeGlyph::FirstPoint(StrokePoint& pt, int& index) const
{
    if (!m_pPoints || m_nPoints < 2)
        return PEN_END;
    index = 1;
    pt = m_pPoints[1]; // not tested for being a marker
    return PEN_MOVE;
}

inline int CStrokeGlyph::NextPoint(StrokePoint& pt, int& index) const
{
    ++index;
    // The last point is an end marker and is never drawn to.
    if (index >= m_nPoints - 1)
        return PEN_END;
    pt = m_pPoints[index];
    if (pt.x >= -63.5)
        return PEN_DRAW;
    // A pen-up marker (a NaN x counts as one): the point after it starts a
    // new stroke, whatever its own x. A marker lies at most at n - 2, so
    // the point after it is still inside the array.
    ++index;
    pt = m_pPoints[index];
    return PEN_MOVE;
}
