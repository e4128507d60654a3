#pragma once

#include "Units.h"

#include <cmath>

#include <string>
#include <vector>

// What the tool's writers draw: strokes of straight lines in a unit, on an
// area that shows them all. y grows downward, as on the program's surface.
struct DrawPoint
{
    double x;
    double y;
    bool operator==(const DrawPoint& other) const { return x == other.x && y == other.y; }
};

// The straight distance between two points (inline: the plotting order
// measures millions).
inline double Distance(DrawPoint a, DrawPoint b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// The pen goes down at the first point and draws to each of the others; a
// stroke of one point draws nothing.
using Stroke = std::vector<DrawPoint>;

// Strokes drawn with one pen width; a drawing's paths are drawn in order.
struct DrawingPath
{
    double strokeWidth = 1.0;
    std::vector<Stroke> strokes;
};

struct DrawingArea
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double Bottom() const { return top + height; }
};

struct Drawing
{
    Unit unit = Unit::Px;
    DrawingArea area;
    bool roundCaps = true; // pen ends drawn round, as a plotter's pen draws them
    // The size of a unit on a PDF page, when not the unit's own: the
    // program's picture prints at one point a unit.
    double pagePointsPerUnit = 0;
    double PagePointsPerUnit() const { return pagePointsPerUnit > 0 ? pagePointsPerUnit : PointsPer(unit); }
    std::vector<DrawingPath> paths;
};

// The drawing with every coordinate, width and the area multiplied by k.
void ScaleDrawing(Drawing& drawing, double k);
// Every coordinate of the strokes multiplied by k.
void ScaleStrokes(std::vector<Stroke>& strokes, double k);

// Every stroke of every path, in drawing order.
std::vector<Stroke> AllStrokes(const Drawing& drawing);

// The smallest box that holds the points added to it.
struct Extent
{
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    void Add(DrawPoint p);
    void Add(const std::vector<Stroke>& strokes);
    void Add(const Extent& other);
    // The box with margin on each side; at (0, 0), margin each way, when
    // there is no point.
    DrawingArea Around(double margin) const;
};

// The area round every point of the strokes, with margin on each side; at
// (0, 0), margin each way, when there is no point.
DrawingArea AreaAround(const std::vector<DrawingPath>& paths, double margin);

// The length of the drawn lines, and of the pen-up moves from start to the
// first stroke and between strokes.
double PenDownLength(const std::vector<Stroke>& strokes);
double PenUpTravel(const std::vector<Stroke>& strokes, DrawPoint start);
