#include "SvgWriter.h"

#include <algorithm>

int CoordinateDecimals(Unit unit)
{
    return unit == Unit::In ? 5 : 3;
}

CSvgPathData::CSvgPathData(Unit unit, size_t bytes) : m_decimals(CoordinateDecimals(unit))
{
    m_text.resize(bytes + kMostPerPoint); // the last point too
}

void CSvgPathData::Move(double x, double y)
{
    Point(m_used == 0 ? "M " : "\nM ", x, y);
}

void CSvgPathData::Line(double x, double y)
{
    Point(m_used == 0 ? "L " : " L ", x, y);
}

void CSvgPathData::Grow()
{
    // Written straight into the text, grown ahead by whole blocks: the
    // picture's paths have tens of thousands of points.
    m_text.resize(std::max(2 * m_text.size(), m_used + kMostPerPoint + 65536));
}

void CSvgPathData::Point(const char* command, double x, double y)
{
    char* const start = Room();
    char* at = start;
    while (*command)
        *at++ = *command++;
    at = WriteNumber(at, x, m_decimals);
    *at++ = ' ';
    at = WriteNumber(at, y, m_decimals);
    m_used += size_t(at - start);
}

std::string CSvgPathData::Take()
{
    m_text.resize(m_used);
    m_used = 0;
    return std::move(m_text);
}

std::string SvgDocument(const DrawingArea& area, Unit unit, bool roundCaps, std::vector<SvgPath> paths)
{
    const int decimals = CoordinateDecimals(unit);
    const auto number = [&](double value) { return FormatNumber(value, decimals); };
    const std::string suffix = UnitSuffix(unit);
    std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                       number(area.width) + suffix + "\" height=\"" + number(area.height) + suffix + "\" viewBox=\"" +
                       number(area.left) + " " + number(area.top) + " " + number(area.width) + " " +
                       number(area.height) + "\">\n";
    const auto element = [&](const SvgPath& path) {
        return "<path fill=\"none\" stroke=\"black\" stroke-width=\"" + number(path.strokeWidth) +
               "\" stroke-linejoin=\"round\"" + (roundCaps ? " stroke-linecap=\"round\"" : "") + " d=\"";
    };
    const char* const tail = "\"/>\n";
    // One path, as most drawings have, is made into the document where it
    // lies, its data moved along, never copied to a new block.
    if (paths.size() == 1)
    {
        std::string& svg = paths[0].data;
        svg.insert(0, head + element(paths[0]));
        svg.append(tail).append("</svg>\n");
        return std::move(svg);
    }
    size_t size = head.size() + 16;
    for (const SvgPath& path : paths)
        size += path.data.size() + 200;
    std::string svg = std::move(head);
    svg.reserve(size);
    for (const SvgPath& path : paths)
        svg.append(element(path)).append(path.data).append(tail);
    return svg.append("</svg>\n");
}

std::string SvgDocument(const Drawing& drawing)
{
    std::vector<SvgPath> paths;
    for (const DrawingPath& path : drawing.paths)
    {
        // Room for the usual few digits of each point made at once.
        size_t points = 0;
        for (const Stroke& stroke : path.strokes)
            points += stroke.size();
        CSvgPathData data(drawing.unit, points * 20);
        for (const Stroke& stroke : path.strokes)
            for (size_t i = 0; i < stroke.size(); ++i)
                i == 0 ? data.Move(stroke[i].x, stroke[i].y) : data.Line(stroke[i].x, stroke[i].y);
        paths.push_back({path.strokeWidth, data.Take()});
    }
    return SvgDocument(drawing.area, drawing.unit, drawing.roundCaps, std::move(paths));
}
