#pragma once

#include "Drawing.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// Where a stroke starts and ends, all the plotting order needs of it.
struct StrokeEnds
{
    DrawPoint first;
    DrawPoint last;
};

// One stroke in plotting order: which of those given, and whether it is
// drawn from its last point back to its first.
struct PlotStep
{
    size_t stroke;
    bool reversed;
};

// The strokes reordered, and some reversed, so that a plotter's pen-up
// travel from start is shorter: nearest neighbour first, then 2-opt moves
// (reversing a run of strokes) between strokes not far apart in the order.
// Every stroke is there once; the travel is never longer than in the given
// order, which is kept when nothing shortens it.
std::vector<PlotStep> PlotOrder(const std::vector<StrokeEnds>& strokes, DrawPoint start);

// The same for strokes held whole: those that draw something (two points
// or more), in plotting order, each perhaps reversed.
std::vector<Stroke> OrderForPlotter(const std::vector<Stroke>& strokes, DrawPoint start);

// The strokes that keep(stroke) keeps, in plotting order from start, each
// perhaps reversed.
template <typename Keep>
std::vector<Stroke> OrderStrokesKept(const std::vector<Stroke>& strokes, DrawPoint start, Keep keep)
{
    std::vector<const Stroke*> kept;
    std::vector<StrokeEnds> ends;
    for (const Stroke& stroke : strokes)
        if (keep(stroke))
        {
            kept.push_back(&stroke);
            ends.push_back({stroke.front(), stroke.back()});
        }
    std::vector<Stroke> ordered;
    ordered.reserve(kept.size());
    for (const PlotStep& step : PlotOrder(ends, start))
    {
        ordered.push_back(*kept[step.stroke]);
        if (step.reversed)
            std::reverse(ordered.back().begin(), ordered.back().end());
    }
    return ordered;
}
