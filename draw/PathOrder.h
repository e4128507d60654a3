#pragma once

#include "Drawing.h"

#include <algorithm>
#include <cstddef>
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

// The same order for strokes known only by their ends, the way a drawing
// too large to hold whole is ordered: ends[2i] is stroke i's first point,
// ends[2i + 1] its last (the order keeps them as its own, and adds two
// more: room for them saves a copy of all). Which stroke
// comes at each step, and whether it is drawn from its last point back.
// Closed strokes are not entered elsewhere, and the given order is not
// compared with: ClosedStrokeEntry and the caller do that.
struct PlotStep
{
    size_t stroke;
    bool reversed;
};
std::vector<PlotStep> PlotOrder(std::vector<DrawPoint> ends, DrawPoint start);

// Where a closed stroke (four points or more, its last its first) is best
// entered between before, where the pen comes from, and after, where it
// goes next (null at the end): the index of that point, 0 when it is not
// closed or no other point is nearer the two.
size_t ClosedStrokeEntry(const DrawPoint* points, size_t count, DrawPoint before, const DrawPoint* after);
// The closed stroke's count points entered at its point at, into entered.
void EnteredAt(const DrawPoint* points, size_t count, size_t at, DrawPoint* entered);

// The strokes that keep(stroke) keeps, in plotting order from start, each
// perhaps reversed or, closed, entered elsewhere: OrderForPlotter's order
// for another choice of strokes.
template <typename Keep>
std::vector<Stroke> OrderStrokesKept(const std::vector<Stroke>& strokes, DrawPoint start, Keep keep)
{
    std::vector<Stroke> kept;
    for (const Stroke& stroke : strokes)
        if (keep(stroke))
            kept.push_back(stroke);
    // A stroke of one point is a dot: OrderForPlotter leaves those out,
    // so they go in as two points the same and come back as one.
    for (Stroke& stroke : kept)
        if (stroke.size() == 1)
            stroke.push_back(stroke.front());
    std::vector<Stroke> ordered = OrderForPlotter(std::move(kept), start);
    for (Stroke& stroke : ordered)
        if (stroke.size() == 2 && stroke[0] == stroke[1])
            stroke.pop_back();
    return ordered;
}
