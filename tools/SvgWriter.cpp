/*
 * Writes a Drawing as SVG text, giving every number the decimals that suit the drawing's unit, and
 * starts a new path element for each drawing path so that each keeps its own stroke width.
 */
#include "SvgWriter.h"

int CoordinateDecimals(Unit unit)
{
    // An inch is 25.4 mm, so five decimals are steps of about 0.25 micrometres, where four would
    // be 2.5.
    return unit == Unit::In ? 5 : 3;
}

std::string SvgDocument(const Drawing& drawing)
{
    const int decimals = CoordinateDecimals(drawing.unit);
    const auto number = [&](double value) { return FormatNumber(value, decimals); };
    const DrawingArea& area = drawing.area;
    const std::string suffix = UnitSuffix(drawing.unit);
    // Only width and height carry the unit's suffix. The viewBox repeats the same numbers bare,
    // which makes one coordinate step one unit.
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      number(area.width) + suffix + "\" height=\"" + number(area.height) + suffix + "\" viewBox=\"" +
                      number(area.left) + " " + number(area.top) + " " + number(area.width) + " " +
                      number(area.height) + "\">\n";
    for (const DrawingPath& path : drawing.paths)
    {
        svg += "<path fill=\"none\" stroke=\"black\" stroke-width=\"" + number(path.strokeWidth) +
               "\" stroke-linejoin=\"round\"" + (drawing.roundCaps ? " stroke-linecap=\"round\"" : "") + " d=\"";
        // Starts afresh for each path, as its data begins without a separator.
        bool first = true;
        for (const Stroke& stroke : path.strokes)
            for (size_t i = 0; i < stroke.size(); ++i)
            {
                if (!first)
                    svg += i > 0 ? " " : "\n";
                first = false;
                svg += i > 0 ? "L " : "M ";
                svg += number(stroke[i].x);
                svg += ' ';
                svg += number(stroke[i].y);
            }
        svg += "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}
