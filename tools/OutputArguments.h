#pragma once

#include "CommandLine.h"
#include "draw/DrawingOutput.h"

#include <string>
#include <vector>

// The rows of the drawing commands' option tables for the output options.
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
