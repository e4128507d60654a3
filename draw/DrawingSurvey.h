#pragma once

#include "Drawing.h"
#include "font/Result.h"

#include <cstddef>
#include <vector>

// What a drawing comes to, found by drawing it once and keeping nothing
// of it: before anything is ordered or written, the writers know its
// extent, which their formats may not hold, and how many strokes and
// points it has. Only the strokes that draw something (DrawsSomething)
// count.
struct DrawingSurvey
{
    size_t strokes = 0;
    size_t points = 0;
    std::vector<size_t> pathStrokes; // of each path
    std::vector<size_t> pathPoints;
    bool any = false;                // whether there is a stroke at all
    double minX = 0, minY = 0, maxX = 0, maxY = 0; // the ink's box
    double penDown = 0;              // the length of the lines, when asked for
    double travelBetween = 0;        // the pen-up moves from each stroke's end to the next one's start, so
    DrawPoint firstStart{0, 0};

    // The ink's box with margin on each side.
    DrawingArea Area(double margin) const;
    // The pen-up travel in drawing order from home.
    double Travel(DrawPoint home) const { return any ? Distance(home, firstStart) + travelBetween : 0; }
};

// Draws the drawing to survey it, the lengths only when asked; fails as
// its Draw does.
Result<DrawingSurvey> SurveyDrawing(const CDrawing& drawing, bool lengths, CProgress* progress);

// Passes on to another sink only the strokes that draw something.
class CDrawnStrokes final : public CStrokeSink
{
public:
    CDrawnStrokes(CStrokeSink& to, bool roundCaps) : m_to(to), m_roundCaps(roundCaps) {}
    void BeginPath(size_t path) override { m_to.BeginPath(path); }
    void AddStroke(const DrawPoint* points, size_t count) override
    {
        if (DrawsSomething(points, count, m_roundCaps))
            m_to.AddStroke(points, count);
    }

private:
    CStrokeSink& m_to;
    bool m_roundCaps;
};
