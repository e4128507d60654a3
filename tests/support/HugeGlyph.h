#pragma once

#include "font/StrokeFont.h"

#include <vector>

// A well-formed collection that is all one glyph of 65,536 points, mapped
// to every code of every font: its glyph cache is a 1 MB file, and every
// character of the sunburst walks all of its points. They run in rows one
// unit apart within the usual glyph coordinates, the pen lifted between
// rows.
inline CStrokeFont HugeGlyphFont()
{
    constexpr int kPoints = 65536;
    std::vector<StrokePoint> points(kPoints);
    points[0] = {-20, 20}; // the bounds
    for (int i = 1; i < kPoints - 1; ++i)
        points[size_t(i)] = i % 40 == 0 ? StrokePoint{-64, -64} : StrokePoint{double(i % 40 - 20), double(i / 40 % 42 - 21)};
    points[kPoints - 1] = {-64, -64}; // the end
    CStrokeFont font;
    font.AppendGlyph(CStrokeGlyph(points.data(), kPoints));
    for (auto& row : font.m_glyphIndex)
        for (int32_t& entry : row)
            entry = 0;
    return font;
}
