/*
 * Fills the store and replays it to a sink as path 0, stroke by stroke.
 */
#include "StrokeStore.h"

void CStrokeStore::Reserve(size_t strokes, size_t points)
{
    // One more than the strokes, for the end of the last.
    m_starts.reserve(strokes + 1);
    m_points.reserve(points);
}

void CStrokeStore::Add(const DrawPoint* points, size_t count)
{
    m_points.insert(m_points.end(), points, points + count);
    m_starts.push_back(m_points.size());
}

void CStrokeStore::Clear()
{
    m_points.clear();
    // The leading 0 has to stay: Size subtracts one for it.
    m_starts.assign(1, 0);
}

Status CStoredDrawing::Draw(CStrokeSink& sink, CProgress*) const
{
    sink.BeginPath(0);
    for (size_t i = 0; i < m_strokes.Size(); ++i)
        sink.AddStroke(m_strokes.Points(i), m_strokes.Count(i));
    return Done();
}
