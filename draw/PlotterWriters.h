#pragma once

#include <string>

// The plotter formats draw the strokes in the order given, y growing
// upward, their origin at the lower left corner of the drawing's area or,
// with the text origin, where the text starts. The writers are
// MakeHpglWriter and MakeGcodeWriter (DocumentWriter.h).
//
// HP-GL: "IN;SP1;", then "PUx,y;PDx,y,x,y,...;" for each stroke, in
// plotter units of 0.025 mm, and "PU;SP0;" at the end; a dot is "PUx,y;PD;",
// the pen lowered where it is.
//
// G-code, in millimetres, absolute: "G21 G90", then for each stroke the
// pen lifted, a rapid move (G0) to its start, the pen lowered and a line
// (G1) to each of its other points, the first at the feed; at the end the
// pen lifted, a rapid move back to the origin and M2. A dot is the pen
// lowered and lifted again. A pen command that is a feed move (G1) of its
// own, as the default "G1 Z0" is, is given the plunge feed unless it names
// a feed itself, so that no G1 comes before a feed is set.

// HP-GL/2 coordinates run from -2^30 to 2^30 - 1.
constexpr double kPlotterUnitsMost = 1073741823;

// The farthest a G-code coordinate may lie from the origin, in
// millimetres: eight digits at a micrometre, as many as the firmwares of
// small machines read.
constexpr double kGcodeMostMillimetres = 99999.999;

// The feeds written, in millimetres a minute: from the least the F word's
// three decimals write to the most a machine takes.
constexpr double kLeastFeed = 0.001;
constexpr double kMostFeed = 100000;

struct GcodeSettings
{
    std::string penUp = "G0 Z5";   // a line of its own before each travel
    std::string penDown = "G1 Z0"; // a line of its own before each stroke
    double feed = 1000;            // millimetres a minute, while drawing
    double plungeFeed = 0;         // for a pen command that is a G1 move; 0: the feed
};

// The pen command as written: with " F<plunge feed>" when it is a G1 move
// that names no feed, before any comment.
std::string PenCommandLine(const std::string& command, double plungeFeed);
