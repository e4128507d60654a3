/*
 * Turns recorded surface calls into the text of an SVG document, sized by the box that BoxAround
 * finds, with one path command for each call in its order.
 */
#include "SvgExport.h"

#include "DrawingBox.h"

#include <cstdio>

namespace {

std::string Number(double value)
{
    // snprintf cuts off what does not fit in the array instead of writing past it.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

std::string SvgDocument(const std::vector<SurfaceCall>& calls)
{
    const DrawingBox box = BoxAround(calls);
    const std::string width = std::to_string(box.width);
    const std::string height = std::to_string(box.height);
    // The viewBox has the same width and height as the document, so one drawing unit is one pixel.
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
                      "\" viewBox=\"" + Number(box.left) + " " + Number(box.top) + " " + width + " " + height +
                      "\">\n"
                      "<path fill=\"none\" stroke=\"black\" stroke-width=\"1\" stroke-linejoin=\"round\" d=\"";
    // A line break before each move keeps the lines short.
    for (size_t i = 0; i < calls.size(); ++i)
    {
        const SurfaceCall& call = calls[i];
        // Nothing goes before the first command; without calls the path data stays empty.
        if (i > 0)
            svg += call.isLine ? " " : "\n";
        svg += call.isLine ? "L " : "M ";
        svg += std::to_string(call.x);
        svg += ' ';
        svg += std::to_string(call.y);
    }
    svg += "\"/>\n</svg>\n";
    return svg;
}
