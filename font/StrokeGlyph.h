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
    std::unique_ptr<StrokePoint[]> m_pPoints; // null while the glyph is empty

    CStrokeGlyph() = default;
    CStrokeGlyph(const StrokePoint* points, int32_t count);

    int FirstPoint(StrokePoint& pt, int& index) const;
    int NextPoint(StrokePoint& pt, int& index) const;

    // Glyph record of the glyph cache: the point count, then the points.
    // Read fills an empty glyph from the record at cursor and moves cursor
    // past it; it returns 0, keeping nothing, when the record is damaged
    // or runs past end.
    int Read(const unsigned char*& cursor, const unsigned char* end);
    int Write(FILE* file) const;

    // Parses one line of the stroke CSV file: 1 when a glyph was read,
    // 0 when the glyph list has ended.
    int ReadCsvLine(FILE* file);
    int ParseCsvLine(std::string_view line);
};
