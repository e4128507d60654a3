/*
 * Lists the output options and reads them from the parsed arguments into OutputOptions. The format
 * is settled first, from --format or else from the target's extension, because the G-code options
 * are then checked against it. The first fault found ends the reading with error set, and options
 * may by then be partly filled.
 */
#include "OutputArguments.h"

#include "OptionValues.h"

const std::vector<OptionSpec>& OutputOptionSpecs()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid. An empty third field marks an option read by its presence alone.
    static const std::vector<OptionSpec> specs = {
        {"--output", "-o", "OUT", "the file to write, or - for standard output (with --format)", ""},
        {"--format", "", "FORMAT", "svg, pdf, png, hpgl or gcode", "OUT's extension: .svg, .pdf, .png,\n.hpgl or .plt, .gcode or .nc"},
        {"--optimize", "", "", "order the strokes for less pen-up travel; HP-GL and\nG-code are always ordered", ""},
        {"--verbose", "", "", "print the pen-down length and the pen-up travel, before\nand after ordering, on standard error", ""},
        {"--pen-up", "", "CMD", "G-code: the line that lifts the pen", "G0 Z5"},
        {"--pen-down", "", "CMD", "G-code: the line that lowers the pen", "G1 Z0"},
        {"--feed", "", "F", "G-code: the drawing speed, millimetres a minute", "1000"},
    };
    return specs;
}

OptionsRead ReadOutputOptions(const CommandArgs& args, OutputOptions& options, std::string& error)
{
    options.target = args.Get("--output");
    options.optimize = args.Has("--optimize");
    options.verbose = args.Has("--verbose");
    if (args.Has("--format"))
    {
        if (!FormatNamed(args.Get("--format"), options.format))
        {
            error = "option '--format' takes svg, pdf, png, hpgl or gcode, not '" + args.Get("--format") + "'";
            return OptionsRead::UsageError;
        }
    }
    else if (options.target == "-")
    {
        // Standard output has no extension to go by, so the format must be named.
        error = "writing to standard output ('-o -') needs '--format'";
        return OptionsRead::UsageError;
    }
    else if (!FormatOfExtension(options.target, options.format))
    {
        error = "cannot tell the format of '" + options.target +
                "': its name must end in .svg, .pdf, .png, .hpgl, .plt, .gcode or .nc, or give --format";
        return OptionsRead::Failed;
    }
    // '--feed 500' with 'a.svg' is refused rather than ignored; with 'a.nc' it passes.
    for (const char* gcodeOnly : {"--pen-up", "--pen-down", "--feed"})
        if (args.Has(gcodeOnly) && options.format != Format::Gcode)
        {
            error = std::string("option '") + gcodeOnly + "' is for G-code output only";
            return OptionsRead::UsageError;
        }
    // Set only when given, so that the line already in options stays otherwise.
    if (args.Has("--pen-up"))
        options.gcode.penUp = args.Get("--pen-up");
    if (args.Has("--pen-down"))
        options.gcode.penDown = args.Get("--pen-down");
    if (!ReadNumber(args, "--feed", options.gcode.feed, NumberRange::Positive, options.gcode.feed, error))
        return OptionsRead::UsageError;
    return OptionsRead::Done;
}
