#pragma once

#include "Drawing.h"

#include <vector>

// The strokes that draw something (two points or more), reordered and
// some reversed so that a plotter's pen-up travel from start is shorter:
// nearest neighbour first, then 2-opt moves (reversing a run of strokes)
// between strokes not far apart in the order. Every line is still drawn,
// only perhaps the other way; the travel is never longer than in the given
// order, which is kept when nothing shortens it.
std::vector<Stroke> OrderForPlotter(const std::vector<Stroke>& strokes, DrawPoint start);
