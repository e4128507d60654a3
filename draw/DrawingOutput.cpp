#include "DrawingOutput.h"

#include "NumberText.h"
#include "PathOrder.h"
#include "PdfWriter.h"
#include "PngWriter.h"
#include "SvgWriter.h"
#include "font/Quoted.h"

#include <algorithm>
#include <iterator>

std::string OutputName(const std::string& target)
{
    return target == "-" ? "standard output" : Quoted(target);
}

namespace {

std::vector<Stroke> Drawn(const std::vector<Stroke>& strokes)
{
    std::vector<Stroke> drawn;
    for (const Stroke& stroke : strokes)
        if (stroke.size() > 1)
            drawn.push_back(stroke);
    return drawn;
}

} // namespace

std::string LengthText(double value, Unit unit)
{
    const char* name = unit == Unit::Px ? "px" : UnitSuffix(unit);
    return FormatNumber(value, CoordinateDecimals(unit)) + " " + name;
}

DrawingFigures PrepareDrawing(Drawing& drawing, const OutputOptions& options)
{
    DrawingFigures figures;
    const bool plotter = IsPlotterFormat(options.format);
    figures.ordered = plotter || options.optimize;
    if (!figures.ordered && !options.verbose)
        return figures;
    const DrawPoint home{drawing.area.left, drawing.area.Bottom()};
    if (options.verbose)
    {
        const std::vector<Stroke> before = Drawn(AllStrokes(drawing));
        figures.strokes = before.size();
        figures.penDown = PenDownLength(before);
        figures.travel = PenUpTravel(before, home);
    }
    if (figures.ordered)
    {
        if (plotter && drawing.paths.size() > 1)
        {
            std::vector<Stroke>& all = drawing.paths.front().strokes;
            for (size_t i = 1; i < drawing.paths.size(); ++i)
                std::move(drawing.paths[i].strokes.begin(), drawing.paths[i].strokes.end(), std::back_inserter(all));
            drawing.paths.resize(1);
        }
        for (DrawingPath& path : drawing.paths)
            path.strokes = OrderForPlotter(std::move(path.strokes), home);
        if (options.verbose)
            figures.orderedTravel = PenUpTravel(AllStrokes(drawing), home);
    }
    return figures;
}

std::string FiguresLine(const std::string& name, const DrawingFigures& figures, Unit unit)
{
    std::string line = name + ": " + std::to_string(figures.strokes) + " strokes, pen-down length " +
                       LengthText(figures.penDown, unit) + ", pen-up travel " + LengthText(figures.travel, unit);
    if (!figures.ordered)
        return line + " in drawing order";
    const double less = figures.travel > 0 ? 100 * (1 - figures.orderedTravel / figures.travel) : 0;
    return line + " before ordering, " + LengthText(figures.orderedTravel, unit) + " after (" + FormatNumber(less, 1) +
           "% less)";
}

Result<std::string> EncodeDocument(const std::vector<Drawing>& drawings, const OutputOptions& options)
{
    switch (options.format)
    {
    case Format::Svg:
        return SvgDocument(drawings.front());
    case Format::Pdf:
        return PdfDocument(drawings);
    case Format::Png:
        return DrawingPng(drawings.front());
    case Format::Hpgl:
        return HpglDocument(drawings.front());
    case Format::Gcode:
        return GcodeDocument(drawings.front(), options.gcode);
    }
    return Failed("no such format");
}
