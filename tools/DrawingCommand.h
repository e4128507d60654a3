#pragma once

// What the drawing commands (text, sheet, render) share: their output
// options on the command line, and the writing of their drawings.

#include "CommandLine.h"
#include "draw/DrawingOutput.h"

#include <string>
#include <vector>

// The rows of the drawing commands' option tables for the output options.
const std::vector<OptionSpec>& OutputOptionSpecs();

// Reads -o, --format and the options of the formats, the sizes in unit:
// a usage failure for a wrong command line, a failure for a name whose
// extension tells no format.
Result<OutputOptions> ReadOutputOptions(const CommandArgs& args, Unit unit);

// One document of a command: the file and its pages.
struct Document
{
    std::string target;
    std::vector<const CDrawing*> pages;
};

// Writes the documents, all put in place together or none, with their
// figures on standard error when verbose (a PDF's pages numbered): the
// command's exit status.
int WriteDocuments(const std::vector<Document>& documents, const OutputOptions& options, bool verbose);

// The line of figures of one drawing on standard error.
void PrintFigures(const std::string& name, const DrawingFigures& figures, Unit unit);
