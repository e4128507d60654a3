#pragma once

#include "Drawing.h"
#include "OutputFiles.h"
#include "OutputFormat.h"
#include "PlotterWriters.h"

#include <string>
#include <vector>

// How a drawing is written out: where and in which format, the plotting
// order, the figures, the G-code.
struct OutputOptions
{
    std::string target; // a path, or "-" for standard output
    Format format = Format::Svg;
    bool optimize = false; // plotting order for SVG, PDF and PNG too
    bool verbose = false;  // the figures on standard error
    GcodeSettings gcode;
};

// Puts the drawing in plotting order when the format or --optimize asks
// for it, from the plotter's origin, the area's lower left corner: for a
// plotter one path of every stroke, otherwise each path on its own. Prints
// the line of figures when verbose, name being the file's.
void PrepareDrawing(Drawing& drawing, const OutputOptions& options, const std::string& name);

// The bytes of the drawings in the options' format, each put in plotting
// order first when the format or --optimize asks for it, with a line of
// figures for each on standard error when verbose: name is the file's, for
// that line. A PDF holds every drawing as a page; the other formats one.
// Returns false, error saying why, when the drawing cannot be written in
// the format.
bool EncodeDrawings(std::vector<Drawing> drawings, const OutputOptions& options, const std::string& name,
                    std::string& bytes, std::string& error);

// How standard output or a file is named in messages.
std::string OutputName(const std::string& target);
