#include "PlotterWriters.h"

#include "NumberText.h"

#include <cmath>

namespace {

constexpr double kPlotterUnitsPerMillimetre = 40;
// HP-GL/2 coordinates run from -2^30 to 2^30 - 1.
constexpr double kPlotterUnitsMost = 1073741823;

} // namespace

Result<std::string> HpglDocument(const Drawing& drawing)
{
    const double k = kPlotterUnitsPerMillimetre * MillimetresPer(drawing.unit);
    const DrawingArea& area = drawing.area;
    if (!(area.width * k <= kPlotterUnitsMost && area.height * k <= kPlotterUnitsMost))
        return Failed("the drawing is " + FormatNumber(area.width * MillimetresPer(drawing.unit), 3) + " x " +
                      FormatNumber(area.height * MillimetresPer(drawing.unit), 3) +
                      " mm, larger than HP-GL's plotter units reach (26843 m)");
    std::string hpgl = "IN;SP1;\n";
    const auto coordinate = [&](double value) { hpgl += std::to_string(std::llround(value)); };
    for (const DrawingPath& path : drawing.paths)
        for (const Stroke& stroke : path.strokes)
        {
            if (stroke.size() < 2)
                continue;
            for (size_t i = 0; i < stroke.size(); ++i)
            {
                hpgl += i == 0 ? "PU" : i == 1 ? ";PD" : ",";
                coordinate((stroke[i].x - area.left) * k);
                hpgl += ',';
                coordinate((area.Bottom() - stroke[i].y) * k);
            }
            hpgl += ";\n";
        }
    hpgl += "PU;SP0;\n";
    return hpgl;
}

std::string GcodeDocument(const Drawing& drawing, const GcodeSettings& settings)
{
    const double k = MillimetresPer(drawing.unit);
    const DrawingArea& area = drawing.area;
    const auto position = [&](std::string& out, DrawPoint p) {
        out += 'X';
        AppendNumber(out, (p.x - area.left) * k, 3);
        out += " Y";
        AppendNumber(out, (area.Bottom() - p.y) * k, 3);
    };
    const std::string feed = " F" + FormatNumber(settings.feed, 3);
    std::string gcode = "G21 G90\n";
    for (const DrawingPath& path : drawing.paths)
        for (const Stroke& stroke : path.strokes)
        {
            if (stroke.size() < 2)
                continue;
            gcode += settings.penUp + "\nG0 ";
            position(gcode, stroke[0]);
            gcode += "\n" + settings.penDown + "\n";
            for (size_t i = 1; i < stroke.size(); ++i)
            {
                gcode += "G1 ";
                position(gcode, stroke[i]);
                gcode += (i == 1 ? feed : "") + "\n";
            }
        }
    gcode += settings.penUp + "\nG0 X0 Y0\nM2\n";
    return gcode;
}
