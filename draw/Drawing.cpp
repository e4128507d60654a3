#include "Drawing.h"

#include <cmath>

double Distance(DrawPoint a, DrawPoint b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

bool DrawsSomething(const DrawPoint* points, size_t count, bool roundCaps)
{
    if (count == 0)
        return false;
    if (roundCaps)
        return true;
    for (size_t i = 1; i < count; ++i)
        if (!(points[i] == points[0]))
            return true;
    return false;
}

CHeldDrawing::CHeldDrawing(DrawingLook look, std::vector<std::vector<Stroke>> paths)
    : CDrawing(std::move(look)), m_paths(std::move(paths))
{
    m_look.pathWidths.resize(m_paths.size(), m_look.pathWidths.empty() ? 1.0 : m_look.pathWidths.back());
}

Status CHeldDrawing::Draw(CStrokeSink& sink, CProgress*) const
{
    for (size_t path = 0; path < m_paths.size(); ++path)
    {
        sink.BeginPath(path);
        for (const Stroke& stroke : m_paths[path])
            sink.AddStroke(stroke.data(), stroke.size());
    }
    return Done();
}

void CHeldDrawing::Scale(double k, Unit unit)
{
    m_look.unit = unit;
    for (std::vector<Stroke>& path : m_paths)
        for (Stroke& stroke : path)
            for (DrawPoint& p : stroke)
                p = {p.x * k, p.y * k};
    for (double& width : m_look.pathWidths)
        width *= k;
    m_look.margin *= k;
}

double PenDownLength(const std::vector<Stroke>& strokes)
{
    double length = 0;
    for (const Stroke& stroke : strokes)
        for (size_t i = 1; i < stroke.size(); ++i)
            length += Distance(stroke[i - 1], stroke[i]);
    return length;
}

double PenUpTravel(const std::vector<Stroke>& strokes, DrawPoint start)
{
    double travel = 0;
    DrawPoint at = start;
    for (const Stroke& stroke : strokes)
        if (!stroke.empty())
        {
            travel += Distance(at, stroke.front());
            at = stroke.back();
        }
    return travel;
}
