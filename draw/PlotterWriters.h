#pragma once

#include "Drawing.h"
#include "font/Result.h"

#include <string>

// The plotter formats put the lower left corner of the drawing's area at
// their origin, y growing upward. They draw the strokes in the order
// given; strokes of one point are left out.

// HP-GL: "IN;SP1;", then "PUx,y;PDx,y,x,y,...;" for each stroke, in
// plotter units of 0.025 mm, and "PU;SP0;" at the end. Fails when the
// area is beyond the plotter units' range.
Result<std::string> HpglDocument(const Drawing& drawing);

struct GcodeSettings
{
    std::string penUp = "G0 Z5";   // a line of its own before each travel
    std::string penDown = "G1 Z0"; // a line of its own before each stroke
    double feed = 1000;            // millimetres a minute, while drawing
};

// G-code in millimetres, absolute: "G21 G90", then for each stroke the pen
// lifted, a rapid move (G0) to its start, the pen lowered and a line (G1)
// to each of its other points, the first at the feed; at the end the pen
// lifted, a rapid move back to the origin and M2.
std::string GcodeDocument(const Drawing& drawing, const GcodeSettings& settings);
