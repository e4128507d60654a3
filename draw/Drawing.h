#pragma once

#include "Units.h"
#include "font/Result.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

class CProgress;

// What the writers draw: strokes of straight lines in a unit. y grows
// downward, as on the program's surface.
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

// The pen goes down at the first point and draws to each of the others.
using Stroke = std::vector<DrawPoint>;

// Whether a stroke draws anything: two of its points apart, or, with the
// pen's ends round, a dot where all of its points are (a stroke of one
// point is a dot the glyph data really has). With square-cut ends a
// stroke that goes nowhere draws nothing.
bool DrawsSomething(const DrawPoint* points, size_t count, bool roundCaps);

// Strokes drawn with one pen width; a drawing's paths are drawn in order.
struct DrawingPath
{
    double strokeWidth = 1.0;
    std::vector<Stroke> strokes;
};

// An area of a drawing, y downward.
struct DrawingArea
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
};

// A drawing held whole: its paths, and the area that shows them.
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
    // Where the output's origin is put when it is the drawing's own rather
    // than its area's corner: a text's first baseline, where it starts.
    DrawPoint origin{0, 0};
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

// Where a drawing's strokes go as it makes them: BeginPath at the start of
// each of its paths (every one, in order from 0), then AddStroke for each
// stroke of that path.
class CStrokeSink
{
public:
    virtual ~CStrokeSink() = default;
    virtual void BeginPath(size_t path) = 0;
    virtual void AddStroke(const DrawPoint* points, size_t count) = 0;
};

// How a drawing looks, but for its strokes.
struct DrawingLook
{
    Unit unit = Unit::Px;
    std::vector<double> pathWidths{1.0}; // each path's pen width, in the unit
    bool roundCaps = true;               // pen ends drawn round, as a plotter's pen draws them
    double margin = 0;                   // round the ink, on every side, in the unit
    // The size of a unit on a PDF page, when not the unit's own: the
    // program's picture prints at one point a unit.
    double pagePointsPerUnit = 0;
    double PagePointsPerUnit() const { return pagePointsPerUnit > 0 ? pagePointsPerUnit : PointsPer(unit); }
};

// A drawing as the writers take it: it makes its strokes each time it is
// drawn, so that it need not be held. The writers draw it once to measure
// it and again to write it; drawing it again makes the same strokes.
class CDrawing
{
public:
    explicit CDrawing(DrawingLook look) : m_look(std::move(look)) {}
    virtual ~CDrawing() = default;

    const DrawingLook& Look() const { return m_look; }

    // Its strokes into sink, path by path, in drawing order, saying how far
    // it is on progress (which may be null) in units of its own. Fails
    // where the drawing cannot be made (a text the font cannot draw), then
    // perhaps after some strokes.
    virtual Status Draw(CStrokeSink& sink, CProgress* progress) const = 0;
    // The units of work a Draw reports.
    virtual size_t Work() const { return 0; }
    // The area the drawing is shown in, when it has one of its own; else
    // the ink's with the look's margin.
    virtual const DrawingArea* OwnArea() const { return nullptr; }
    // The drawing's own origin (see Drawing::origin).
    virtual DrawPoint Origin() const { return {0, 0}; }

protected:
    DrawingLook m_look;
};

// A Drawing held whole as the writers take it: its paths, and its area.
class CHeldDrawing final : public CDrawing
{
public:
    explicit CHeldDrawing(Drawing drawing);

    Status Draw(CStrokeSink& sink, CProgress* progress) const override;
    const DrawingArea* OwnArea() const override { return &m_drawing.area; }
    DrawPoint Origin() const override { return m_drawing.origin; }
    const Drawing& Held() const { return m_drawing; }

private:
    Drawing m_drawing;
};
