/*
 * Does the plain geometry of drawings held in memory: scaling, boxes and pen lengths. The boxes
 * are built up point by point from strokes, and an area is read from the finished box. A held
 * drawing is also replayed here into a sink, path by path, under a look copied from it once at
 * construction.
 */
#include "Drawing.h"

#include <algorithm>
#include <cmath>

void ScaleDrawing(Drawing& drawing, double k)
{
    for (DrawingPath& path : drawing.paths)
    {
        path.strokeWidth *= k;
        ScaleStrokes(path.strokes, k);
    }
    drawing.area = {drawing.area.left * k, drawing.area.top * k, drawing.area.width * k, drawing.area.height * k};
    drawing.origin = {drawing.origin.x * k, drawing.origin.y * k};
}

void ScaleStrokes(std::vector<Stroke>& strokes, double k)
{
    for (Stroke& stroke : strokes)
        for (DrawPoint& p : stroke)
            p = {p.x * k, p.y * k};
}

std::vector<Stroke> AllStrokes(const Drawing& drawing)
{
    std::vector<Stroke> strokes;
    for (const DrawingPath& path : drawing.paths)
        strokes.insert(strokes.end(), path.strokes.begin(), path.strokes.end());
    return strokes;
}

void Extent::Add(DrawPoint p)
{
    // The first point replaces the zeros the box starts with; otherwise a box of points all beyond
    // 100 would still reach back to 0.
    minX = any ? std::min(minX, p.x) : p.x;
    maxX = any ? std::max(maxX, p.x) : p.x;
    minY = any ? std::min(minY, p.y) : p.y;
    maxY = any ? std::max(maxY, p.y) : p.y;
    any = true;
}

void Extent::Add(const std::vector<Stroke>& strokes)
{
    for (const Stroke& stroke : strokes)
        for (const DrawPoint& p : stroke)
            Add(p);
}

void Extent::Add(const Extent& other)
{
    // An empty box must be passed over, since its zeros would count as a real point. Two opposite
    // corners are enough to cover the rest.
    if (other.any)
    {
        Add(DrawPoint{other.minX, other.minY});
        Add(DrawPoint{other.maxX, other.maxY});
    }
}

DrawingArea Extent::Around(double margin) const
{
    return {minX - margin, minY - margin, maxX - minX + 2 * margin, maxY - minY + 2 * margin};
}

DrawingArea AreaAround(const std::vector<DrawingPath>& paths, double margin)
{
    Extent extent;
    for (const DrawingPath& path : paths)
        extent.Add(path.strokes);
    return extent.Around(margin);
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
    // An empty stroke has no ends, so it is skipped and the pen stays where it was.
    for (const Stroke& stroke : strokes)
        if (!stroke.empty())
        {
            travel += Distance(at, stroke.front());
            at = stroke.back();
        }
    return travel;
}

bool DrawsSomething(const DrawPoint* points, size_t count, bool roundCaps)
{
    if (count == 0)
        return false;
    if (roundCaps)
        return true;
    // Comparing with the first point alone is enough: if no point differs from it, all are the
    // same.
    for (size_t i = 1; i < count; ++i)
        if (!(points[i] == points[0]))
            return true;
    return false;
}

namespace {

DrawingLook LookOf(const Drawing& drawing)
{
    DrawingLook look;
    look.unit = drawing.unit;
    // A new look starts with one default width, which would shift every path's width by one place
    // if it stayed.
    look.pathWidths.clear();
    for (const DrawingPath& path : drawing.paths)
        look.pathWidths.push_back(path.strokeWidth);
    look.roundCaps = drawing.roundCaps;
    look.pagePointsPerUnit = drawing.pagePointsPerUnit;
    return look;
}

} // namespace

// The base is initialized before the member, so the look is read from the drawing before its
// contents are moved away.
CHeldDrawing::CHeldDrawing(Drawing drawing) : CDrawing(LookOf(drawing)), m_drawing(std::move(drawing)) {}

Status CHeldDrawing::Draw(CStrokeSink& sink, CProgress*) const
{
    for (size_t path = 0; path < m_drawing.paths.size(); ++path)
    {
        sink.BeginPath(path);
        for (const Stroke& stroke : m_drawing.paths[path].strokes)
            sink.AddStroke(stroke.data(), stroke.size());
    }
    return Done();
}
