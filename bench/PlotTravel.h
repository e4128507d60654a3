#pragma once

#include <string>
#include <vector>

// The pen-up travel of a plot, and a lower bound for the travel of any
// order of its strokes, for the benchmark of the plotting order. The
// strokes come from HP-GL as lumarint-fonts and the peer write it, in
// plotter units; the pen starts at 0,0 and need not come back.
struct PlotPoint
{
    double x, y;
};

struct PlotStroke
{
    PlotPoint first, last; // where the pen goes down, and comes up
};

// Each PUx,y;PDx,y,...; of the file, in its order.
std::vector<PlotStroke> HpglStrokes(const std::string& hpgl);

// From 0,0 to the first stroke and from each stroke's end to the next one's
// start.
double PenUpTravel(const std::vector<PlotStroke>& strokes);

// The weight of a minimum spanning tree over the start and the strokes,
// a stroke's two ends joined at no cost: every order moves from the start
// to a stroke and from each stroke to another, each move at least as long
// as the tree's edge between the two, and those moves make a spanning path.
double TravelLowerBound(const std::vector<PlotStroke>& strokes);
