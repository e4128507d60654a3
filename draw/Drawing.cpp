#include "Drawing.h"

#include <algorithm>
#include <cmath>

void ScaleDrawing(Drawing& drawing, double k)
{
    for (DrawingPath& path : drawing.paths)
    {
        path.strokeWidth *= k;
        for (Stroke& stroke : path.strokes)
            for (DrawPoint& p : stroke)
                p = {p.x * k, p.y * k};
    }
    drawing.area = {drawing.area.left * k, drawing.area.top * k, drawing.area.width * k, drawing.area.height * k};
}

std::vector<Stroke> AllStrokes(const Drawing& drawing)
{
    std::vector<Stroke> strokes;
    for (const DrawingPath& path : drawing.paths)
        strokes.insert(strokes.end(), path.strokes.begin(), path.strokes.end());
    return strokes;
}

DrawingArea AreaAround(const std::vector<DrawingPath>& paths, double margin)
{
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const DrawingPath& path : paths)
        for (const Stroke& stroke : path.strokes)
            for (const DrawPoint& p : stroke)
            {
                minX = any ? std::min(minX, p.x) : p.x;
                maxX = any ? std::max(maxX, p.x) : p.x;
                minY = any ? std::min(minY, p.y) : p.y;
                maxY = any ? std::max(maxY, p.y) : p.y;
                any = true;
            }
    return {minX - margin, minY - margin, maxX - minX + 2 * margin, maxY - minY + 2 * margin};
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
