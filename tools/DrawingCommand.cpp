#include "DrawingCommand.h"

#include "OptionValues.h"
#include "font/Quoted.h"

#include <cstdio>

const std::vector<OptionSpec>& OutputOptionSpecs()
{
    static const std::vector<OptionSpec> specs = {
        {"--output", "-o", "OUT", "the file to write, or - for standard output (with --format)", "", {},
         ValueKind::File},
        {"--format", "", "FORMAT", "svg, pdf, png, hpgl or gcode", "OUT's extension: .svg, .pdf, .png,\n.hpgl or .plt, .gcode or .nc",
         FormatNames()},
        {"--optimize", "", "", "order the strokes for less pen-up travel; HP-GL and\nG-code are always ordered", ""},
        {"--verbose", "", "", "print the pen-down length and the pen-up travel, before\nand after ordering, on standard error", ""},
        {"--pen-up", "", "CMD", "G-code: the line that lifts the pen", "G0 Z5"},
        {"--pen-down", "", "CMD", "G-code: the line that lowers the pen", "G1 Z0"},
        {"--feed", "", "F", "G-code: the drawing speed, millimetres a minute", "1000"},
    };
    return specs;
}

Result<OutputOptions> ReadOutputOptions(const CommandArgs& args)
{
    OutputOptions options;
    options.target = args.Get("--output");
    options.optimize = args.Has("--optimize");
    options.verbose = args.Has("--verbose");
    if (args.Has("--format"))
    {
        if (!FormatNamed(args.Get("--format"), options.format))
            return UsageFailure("option '--format' takes svg, pdf, png, hpgl or gcode, not " +
                                Quoted(args.Get("--format")));
    }
    else if (options.target == "-")
        return UsageFailure("writing to standard output ('-o -') needs '--format'");
    else if (!FormatOfExtension(options.target, options.format))
        return Failed("cannot tell the format of " + Quoted(options.target) +
                      ": its name must end in .svg, .pdf, .png, .hpgl, .plt, .gcode or .nc, or give --format");
    for (const char* gcodeOnly : {"--pen-up", "--pen-down", "--feed"})
        if (args.Has(gcodeOnly) && options.format != Format::Gcode)
            return UsageFailure(std::string("option '") + gcodeOnly + "' is for G-code output only");
    if (args.Has("--pen-up"))
        options.gcode.penUp = args.Get("--pen-up");
    if (args.Has("--pen-down"))
        options.gcode.penDown = args.Get("--pen-down");
    const Result<double> feed = ReadNumber(args, "--feed", options.gcode.feed, NumberRange::Feed);
    if (!feed)
        return feed.Error();
    options.gcode.feed = *feed;
    return options;
}

void PrepareAndReport(Drawing& drawing, const OutputOptions& options, const std::string& name)
{
    const DrawingFigures figures = PrepareDrawing(drawing, options);
    if (options.verbose)
        std::fprintf(stderr, "%s\n", FiguresLine(name, figures, drawing.unit).c_str());
}

Result<std::string> EncodeDrawings(std::vector<Drawing> drawings, const OutputOptions& options,
                                   const std::string& target)
{
    const std::string name = OutputName(target);
    for (size_t i = 0; i < drawings.size(); ++i)
        PrepareAndReport(drawings[i], options, drawings.size() > 1 ? name + ", page " + std::to_string(i + 1) : name);
    Result<std::string> bytes = EncodeDocument(drawings, options);
    if (!bytes)
        return Failed("cannot write " + name + ": " + bytes.Message());
    return bytes;
}
