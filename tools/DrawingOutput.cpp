/*
 * Reads the output options, puts the strokes of a drawing in order and encodes drawings in the
 * chosen format. ReadOutputOptions fills an OutputOptions, which EncodeDrawings later uses to
 * prepare each drawing and to pick the writer. PrepareDrawing works in place, so ordering happens
 * before any bytes are made, and the verbose figures describe the strokes as they are then
 * encoded. Errors come back as text for the caller to print.
 */
#include "DrawingOutput.h"

#include "OptionValues.h"
#include "PathOrder.h"
#include "PdfWriter.h"
#include "PngWriter.h"
#include "SvgWriter.h"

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

OptionsRead ReadOutputOptions(const CommandArgs& args, OutputOptions& options, std::string& error)
{
    // The options are filled in as they are read, so after an error some of them have already
    // changed; only Done means that they are complete.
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
        error = "writing to standard output ('-o -') needs '--format'";
        return OptionsRead::UsageError;
    }
    else if (!FormatOfExtension(options.target, options.format))
    {
        error = "cannot tell the format of '" + options.target +
                "': its name must end in .svg, .pdf, .png, .hpgl, .plt, .gcode or .nc, or give --format";
        return OptionsRead::Failed;
    }
    // Comes after the format is settled, whether by --format or by the extension.
    for (const char* gcodeOnly : {"--pen-up", "--pen-down", "--feed"})
        if (args.Has(gcodeOnly) && options.format != Format::Gcode)
        {
            error = std::string("option '") + gcodeOnly + "' is for G-code output only";
            return OptionsRead::UsageError;
        }
    if (args.Has("--pen-up"))
        options.gcode.penUp = args.Get("--pen-up");
    if (args.Has("--pen-down"))
        options.gcode.penDown = args.Get("--pen-down");
    // The present feed serves as the fallback and is also where the result goes.
    if (!ReadNumber(args, "--feed", options.gcode.feed, NumberRange::Positive, options.gcode.feed, error))
        return OptionsRead::UsageError;
    return OptionsRead::Done;
}

std::string OutputName(const std::string& target)
{
    return target == "-" ? "standard output" : "'" + target + "'";
}

namespace {

std::vector<Stroke> Drawn(const std::vector<Stroke>& strokes)
{
    // A stroke of fewer than two points draws no line, so it adds nothing to the count of strokes
    // or to the travel before ordering.
    std::vector<Stroke> drawn;
    for (const Stroke& stroke : strokes)
        if (stroke.size() > 1)
            drawn.push_back(stroke);
    return drawn;
}

std::string Length(double value, Unit unit)
{
    const char* name = unit == Unit::Px ? "px" : UnitSuffix(unit);
    return FormatNumber(value, CoordinateDecimals(unit)) + " " + name;
}

} // namespace

void PrepareDrawing(Drawing& drawing, const OutputOptions& options, const std::string& name)
{
    const bool plotter = IsPlotterFormat(options.format);
    const bool order = plotter || options.optimize;
    // With nothing to order or report, the drawing stays as it is and no strokes are copied.
    if (!order && !options.verbose)
        return;
    // The bottom left corner is the starting point for the ordering and for both travel figures,
    // so that these can be compared.
    const DrawPoint home{drawing.area.left, drawing.area.Bottom()};
    // Taken now, because ordering overwrites the strokes in the drawing.
    const std::vector<Stroke> before = options.verbose ? Drawn(AllStrokes(drawing)) : std::vector<Stroke>();
    if (order)
    {
        // A plotter format gets one path, so the order can run across all strokes instead of
        // starting from home again for each path. Other formats keep their paths, with their own
        // widths, and are ordered within each.
        if (plotter && drawing.paths.size() > 1)
        {
            // AllStrokes returns a new list, complete before the first path is overwritten; the
            // other paths may go only after that.
            drawing.paths.front().strokes = AllStrokes(drawing);
            drawing.paths.resize(1);
        }
        for (DrawingPath& path : drawing.paths)
            path.strokes = OrderForPlotter(path.strokes, home);
    }
    if (!options.verbose)
        return;
    const std::vector<Stroke> after = AllStrokes(drawing);
    const double travelBefore = PenUpTravel(before, home);
    std::string line = name + ": " + std::to_string(before.size()) + " strokes, pen-down length " +
                       Length(PenDownLength(before), drawing.unit) + ", pen-up travel " +
                       Length(travelBefore, drawing.unit);
    if (order)
    {
        const double travelAfter = PenUpTravel(after, home);
        // A travel of 200 cut to 50 gives 75% less; a longer one gives a negative figure. With no
        // travel before, the result is 0 instead of a division by zero.
        const double less = travelBefore > 0 ? 100 * (1 - travelAfter / travelBefore) : 0;
        line += " before ordering, " + Length(travelAfter, drawing.unit) + " after (" + FormatNumber(less, 1) +
                "% less)";
    }
    else
        line += " in drawing order";
    std::fprintf(stderr, "%s\n", line.c_str());
}

bool EncodeDrawings(std::vector<Drawing> drawings, const OutputOptions& options, const std::string& name,
                    std::string& bytes, std::string& error)
{
    // The drawings were passed by value, so reordering them here leaves the caller's own
    // untouched. The page number is added only when there are several.
    for (size_t i = 0; i < drawings.size(); ++i)
        PrepareDrawing(drawings[i], options, drawings.size() > 1 ? name + ", page " + std::to_string(i + 1) : name);
    // Only PDF takes the whole list; the other formats encode the first drawing, so the list must
    // not be empty. SVG and G-code report no failure, while the other three pass on their writer's
    // result and error text.
    switch (options.format)
    {
    case Format::Svg:
        bytes = SvgDocument(drawings.front());
        return true;
    case Format::Pdf:
        return PdfDocument(drawings, bytes, error);
    case Format::Png:
        return DrawingPng(drawings.front(), bytes, error);
    case Format::Hpgl:
        return HpglDocument(drawings.front(), bytes, error);
    case Format::Gcode:
        bytes = GcodeDocument(drawings.front(), options.gcode);
        return true;
    }
    return false;
}
