#pragma once

// Readers of what lumarint-fonts writes, written for the tests from the
// formats themselves: SVG paths, PDF content streams, HP-GL, G-code and
// PNG pixels, each brought back to strokes (or pixels) to compare.
#include "support/TempDir.h"

#include "font/StrokeFont.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace tooloutput {

struct Pt
{
    double x;
    double y;
    bool operator==(const Pt& other) const { return x == other.x && y == other.y; }
};
using Line = std::vector<Pt>; // a stroke: pen down from the first point to the last
using Lines = std::vector<Line>;

// Caches of an in-memory font in folder, as the program writes them.
inline bool WriteCaches(const CStrokeFont& font, const std::string& folder)
{
    std::filesystem::create_directories(folder);
    return font.SaveGlyphCache(folder + "/Hershey.smf") && font.SaveTranslationCache(folder + "/Hershey.xtb");
}

struct SvgPath
{
    double strokeWidth = 0;
    Lines lines;
};

struct Svg
{
    std::string width, height; // as written, with the unit
    double left = 0, top = 0, boxWidth = 0, boxHeight = 0;
    std::vector<SvgPath> paths;
    Lines All() const
    {
        Lines all;
        for (const SvgPath& path : paths)
            all.insert(all.end(), path.lines.begin(), path.lines.end());
        return all;
    }
};

// The value of attribute name in the element at text[from], or "".
inline std::string Attribute(const std::string& text, size_t from, const std::string& name)
{
    const size_t end = text.find('>', from);
    const size_t at = text.find(" " + name + "=\"", from);
    if (at == std::string::npos || at > end)
        return {};
    const size_t start = at + name.size() + 3;
    return text.substr(start, text.find('"', start) - start);
}

inline Svg ParseSvg(const std::string& text)
{
    Svg svg;
    const size_t root = text.find("<svg ");
    if (root == std::string::npos)
        return svg;
    svg.width = Attribute(text, root, "width");
    svg.height = Attribute(text, root, "height");
    std::istringstream box(Attribute(text, root, "viewBox"));
    box >> svg.left >> svg.top >> svg.boxWidth >> svg.boxHeight;
    for (size_t at = text.find("<path "); at != std::string::npos; at = text.find("<path ", at + 1))
    {
        SvgPath p;
        p.strokeWidth = std::stod(Attribute(text, at, "stroke-width"));
        // "M x y" and "L x y", and "Z", which closes a stroke: after a
        // lone "M" it is a dot, a stroke of one point.
        std::istringstream in(Attribute(text, at, "d"));
        std::string command;
        Pt pt;
        while (in >> command)
        {
            if (command == "Z")
                continue;
            if (!(in >> pt.x >> pt.y))
                break;
            if (command == "M" || p.lines.empty())
                p.lines.emplace_back();
            p.lines.back().push_back(pt);
        }
        svg.paths.push_back(p);
    }
    return svg;
}

// HP-GL's PU and PD, in plotter units, y up.
inline Lines ParseHpgl(const std::string& text)
{
    Lines lines;
    std::stringstream in(text);
    std::string instruction;
    while (std::getline(in, instruction, ';'))
    {
        instruction.erase(0, instruction.find_first_not_of("\n"));
        const std::string name = instruction.substr(0, 2);
        std::vector<double> numbers;
        std::stringstream values(instruction.substr(std::min<size_t>(2, instruction.size())));
        std::string value;
        while (std::getline(values, value, ','))
            numbers.push_back(std::stod(value));
        if (name == "PU" && numbers.size() == 2)
            lines.push_back({{numbers[0], numbers[1]}});
        else if (name == "PD")
            for (size_t i = 0; i + 1 < numbers.size(); i += 2)
                lines.back().push_back({numbers[i], numbers[i + 1]});
    }
    return lines;
}

struct PdfPage
{
    double width = 0, height = 0; // the MediaBox
    std::vector<double> lineWidths;
    Lines lines; // in points, y up
};

inline std::string Inflate(const std::string& data)
{
    z_stream stream{};
    inflateInit(&stream);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    std::string out;
    char buffer[65536];
    int status;
    do
    {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    } while (status == Z_OK);
    inflateEnd(&stream);
    return out;
}

// The pages in the order of the page tree, which lists them as written.
inline std::vector<PdfPage> ParsePdf(const std::string& pdf)
{
    std::vector<PdfPage> pages;
    const std::string box = "/MediaBox [0 0 ";
    for (size_t at = pdf.find(box); at != std::string::npos; at = pdf.find(box, at + 1))
    {
        std::istringstream size(pdf.substr(at + box.size(), 64));
        PdfPage page;
        size >> page.width >> page.height;
        pages.push_back(page);
    }
    size_t at = 0;
    for (PdfPage& page : pages)
    {
        at = pdf.find("/FlateDecode >>\nstream\n", at);
        if (at == std::string::npos)
            break;
        // The stream's length may be an object of its own, written after
        // it: the stream runs to its end marker.
        const size_t start = pdf.find("stream\n", at) + 7;
        const size_t length = pdf.find("\nendstream", start) - start;
        std::istringstream in(Inflate(pdf.substr(start, length)));
        at = start + length;
        std::vector<double> operands;
        std::string token;
        while (in >> token)
        {
            if (token == "m" || token == "l")
            {
                if (token == "m")
                    page.lines.emplace_back();
                page.lines.back().push_back({operands.at(0), operands.at(1)});
            }
            else if (token == "w")
                page.lineWidths.push_back(operands.at(0));
            else if (token != "S" && token != "J" && token != "j")
            {
                operands.push_back(std::stod(token));
                continue;
            }
            operands.clear();
        }
    }
    return pages;
}

struct GreyImage
{
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    unsigned char At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

inline GreyImage ReadPng(const std::string& bytes)
{
    GreyImage image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return image;
    png.format = PNG_FORMAT_GRAY;
    image.width = int(png.width);
    image.height = int(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
        image = GreyImage{};
    png_image_free(&png);
    return image;
}

// Every line of the strokes as a segment between two points, in the order
// drawn.
struct Segment
{
    Pt a, b;
};

inline std::vector<Segment> Segments(const Lines& lines)
{
    std::vector<Segment> segments;
    for (const Line& line : lines)
        for (size_t i = 1; i < line.size(); ++i)
            segments.push_back({line[i - 1], line[i]});
    return segments;
}

// Whether the two sets of segments are the same, whichever way each is
// drawn and in whatever order, each end within tolerance.
inline bool SameSegments(std::vector<Segment> a, std::vector<Segment> b, double tolerance, std::string& why)
{
    if (a.size() != b.size())
    {
        why = std::to_string(a.size()) + " segments against " + std::to_string(b.size());
        return false;
    }
    const auto near = [&](Pt p, Pt q) { return std::abs(p.x - q.x) <= tolerance && std::abs(p.y - q.y) <= tolerance; };
    std::vector<bool> used(b.size(), false);
    for (const Segment& s : a)
    {
        bool found = false;
        for (size_t i = 0; i < b.size() && !found; ++i)
            if (!used[i] && ((near(s.a, b[i].a) && near(s.b, b[i].b)) || (near(s.a, b[i].b) && near(s.b, b[i].a))))
                used[i] = found = true;
        if (!found)
        {
            why = "no match for (" + std::to_string(s.a.x) + ", " + std::to_string(s.a.y) + ") - (" +
                  std::to_string(s.b.x) + ", " + std::to_string(s.b.y) + ")";
            return false;
        }
    }
    return true;
}

// The pen-up travel from start, between strokes in the order drawn.
inline double Travel(const Lines& lines, Pt start)
{
    double travel = 0;
    Pt at = start;
    for (const Line& line : lines)
    {
        travel += std::hypot(line.front().x - at.x, line.front().y - at.y);
        at = line.back();
    }
    return travel;
}

} // namespace tooloutput
