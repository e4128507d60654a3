#pragma once

// What the drawing commands (text, sheet, render) share: their output
// options on the command line, and the writing of their drawings.

#include "CommandLine.h"
#include "draw/DrawingOutput.h"

#include <string>
#include <vector>

// The rows of the drawing commands' option tables for the output options.
const std::vector<OptionSpec>& OutputOptionSpecs();

// Reads -o, --format, --optimize, --verbose and the G-code options: a
// usage failure for a wrong command line, a failure for a name whose
// extension tells no format.
Result<OutputOptions> ReadOutputOptions(const CommandArgs& args);

// The bytes of the file target: each drawing prepared, with its line of
// figures on standard error when verbose (a PDF's pages numbered), then
// encoded. Fails with "cannot write TARGET: why".
Result<std::string> EncodeDrawings(std::vector<Drawing> drawings, const OutputOptions& options,
                                   const std::string& target);

// One drawing prepared, its figures printed when verbose, for the file
// named name.
void PrepareAndReport(Drawing& drawing, const OutputOptions& options, const std::string& name);
