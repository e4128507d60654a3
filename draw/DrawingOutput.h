#pragma once

#include "Drawing.h"
#include "OutputFiles.h"
#include "OutputFormat.h"
#include "PlotterWriters.h"
#include "font/Result.h"

#include <string>
#include <vector>

// How a drawing is written out: where and in which format, the plotting
// order, the figures, the G-code.
struct OutputOptions
{
    std::string target; // a path, or "-" for standard output
    Format format = Format::Svg;
    bool optimize = false; // plotting order for SVG, PDF and PNG too
    bool verbose = false;  // the figures measured
    GcodeSettings gcode;
};

// What drawing a drawing takes: its strokes that draw something, the
// length of their lines and the pen-up travel from the plotter's origin
// (the area's lower left corner) before and after the plotting order.
struct DrawingFigures
{
    size_t strokes = 0;
    double penDown = 0;
    double travel = 0;
    bool ordered = false;
    double orderedTravel = 0; // when ordered
};

// Puts the drawing in plotting order when the format or optimize asks for
// it, from the plotter's origin: for a plotter one path of every stroke,
// otherwise each path on its own. The figures are measured when verbose
// (else all 0).
DrawingFigures PrepareDrawing(Drawing& drawing, const OutputOptions& options);

// A length in the unit as the figures give it: "101.043 mm", "12.5 px".
std::string LengthText(double value, Unit unit);

// The line of figures verbose prints, for the file named name: "NAME: 19
// strokes, pen-down length 101.043 mm, pen-up travel ...".
std::string FiguresLine(const std::string& name, const DrawingFigures& figures, Unit unit);

// The bytes of the drawings, prepared, in the options' format: a PDF
// holds every drawing as a page, the other formats the first. Fails when
// a drawing cannot be written in the format.
Result<std::string> EncodeDocument(const std::vector<Drawing>& drawings, const OutputOptions& options);

// How standard output or a file is named in messages.
std::string OutputName(const std::string& target);
