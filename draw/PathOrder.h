#pragma once

#include "Drawing.h"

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
