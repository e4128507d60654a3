#pragma once

#include "Drawing.h"

#include <vector>

// The strokes that draw something (two points or more), reordered and
// some reversed so that a plotter's pen-up travel from start is shorter.
// Every line is still drawn, only perhaps the other way, and a closed
// stroke (one that ends where it begins) perhaps from another of its
// points; the travel is never longer than in the given order, which is
// kept when nothing shortens it. Linear memory in the strokes whatever
// their coordinates.
//
// How: each stroke end's ten nearest ends, from a grid of the ends;
// greedy matching over the pairs of the four nearest, the shortest first,
// into chains that are then joined from start by nearest free end; then
// 2-opt and or-opt moves (a run of strokes reversed, or one to three
// strokes moved beside a neighbour) until none shortens the travel; then
// each closed stroke entered at its point nearest the moves to and from it.
std::vector<Stroke> OrderForPlotter(std::vector<Stroke> strokes, DrawPoint start);
