#pragma once

#include <string>
#include <string_view>

enum class Format
{
    Svg,
    Pdf,
    Png,
    Hpgl,
    Gcode,
};

// The formats' names for --format: svg, pdf, png, hpgl, gcode.
bool FormatNamed(const std::string& name, Format& format);

// Every name, and every extension without its dot, separated by spaces:
// "svg pdf png hpgl gcode", "svg pdf png hpgl plt gcode nc".
std::string_view FormatNames();
std::string_view FormatExtensions();

// The format of a file name's extension, in any case: .svg, .pdf, .png,
// .hpgl or .plt, .gcode or .nc.
bool FormatOfExtension(const std::string& path, Format& format);

// Plotter formats: their strokes are always put in plotting order.
inline bool IsPlotterFormat(Format format)
{
    return format == Format::Hpgl || format == Format::Gcode;
}
