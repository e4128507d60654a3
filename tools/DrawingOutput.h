#pragma once

#include "CommandLine.h"
#include "Drawing.h"
#include "OutputFiles.h"
#include "OutputFormat.h"
#include "PlotterWriters.h"

#include <string>
#include <vector>

// What the drawing commands (text, sheet, render) share: where and in
// which format they write, the plotting order, the figures, the G-code.
struct OutputOptions
{
    std::string target; // a path, or "-" for standard output
    Format format = Format::Svg;
    bool optimize = false; // plotting order for SVG, PDF and PNG too
    bool verbose = false;  // the figures on standard error
    GcodeSettings gcode;
};

// The rows of the commands' option tables for the options above.
const std::vector<OptionSpec>& OutputOptionSpecs();

enum class OptionsRead
{
    Done,
    UsageError, // a wrong command line: exit status 2
    Failed,     // a name whose extension tells no format: exit status 1
};

// Reads -o, --format, --optimize, --verbose and the G-code options; error
// says what is wrong.
OptionsRead ReadOutputOptions(const CommandArgs& args, OutputOptions& options, std::string& error);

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
