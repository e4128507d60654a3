#pragma once

#include "Drawing.h"

#include <cstddef>
#include <vector>

// Strokes held as compactly as they can be: every point in one array, and
// where each stroke starts in it. What the plotting order holds of a
// drawing, and nothing more.
class CStrokeStore
{
public:
    // Room for so many strokes and points, so that none is moved again.
    void Reserve(size_t strokes, size_t points);
    void Add(const DrawPoint* points, size_t count);
    // A stroke made point by point: a new one, and a point at its end.
    void StartStroke() { m_starts.push_back(m_points.size()); }
    void AddPoint(DrawPoint p)
    {
        m_points.push_back(p);
        m_starts.back() = m_points.size();
    }
    void Clear();

    size_t Size() const { return m_starts.size() - 1; }
    const DrawPoint* Points(size_t stroke) const { return m_points.data() + m_starts[stroke]; }
    size_t Count(size_t stroke) const { return m_starts[stroke + 1] - m_starts[stroke]; }
    DrawPoint First(size_t stroke) const { return m_points[m_starts[stroke]]; }
    DrawPoint Last(size_t stroke) const { return m_points[m_starts[stroke + 1] - 1]; }

private:
    std::vector<DrawPoint> m_points;
    std::vector<size_t> m_starts{0};
};

// A drawing of one path, its strokes held in a store.
class CStoredDrawing final : public CDrawing
{
public:
    CStoredDrawing(DrawingLook look, CStrokeStore strokes) : CDrawing(std::move(look)), m_strokes(std::move(strokes)) {}
    Status Draw(CStrokeSink& sink, CProgress* progress) const override;

private:
    CStrokeStore m_strokes;
};
