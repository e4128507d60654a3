// render: the program's sunburst from the caches.
#include "Commands.h"
#include "DrawingCommand.h"
#include "draw/GlyphStrokes.h"
#include "draw/PngWriter.h"
#include "draw/SvgWriter.h"
#include "font/CacheLoading.h"
#include "font/StrokeFont.h"
#include "render/DrawStringOn.h"
#include "render/RasterSurface.h"
#include "render/Sunburst.h"

#include <algorithm>
#include <vector>

namespace {

// The paint's points and the area round them: every point with one unit
// of margin round the pen's half-unit width, so that at one pixel a unit
// integer coordinates fall on pixel centres; the view's square when there
// is no point.
class CPaintArea
{
public:
    void Add(int x, int y)
    {
        if (!m_any)
        {
            m_minX = m_maxX = x;
            m_minY = m_maxY = y;
            m_any = true;
        }
        m_minX = std::min(m_minX, x);
        m_maxX = std::max(m_maxX, x);
        m_minY = std::min(m_minY, y);
        m_maxY = std::max(m_maxY, y);
    }
    DrawingArea Area() const
    {
        return {m_minX - 1.5, m_minY - 1.5, double(m_maxX) - m_minX + 3, double(m_maxY) - m_minY + 3};
    }

private:
    bool m_any = false;
    int m_minX = 0, m_minY = 0, m_maxX = sunburst::kExtent, m_maxY = sunburst::kExtent;
};

// The paint as strokes: each MoveTo starts one, each LineTo adds to it. A
// move followed by another move is a stroke of one point, so that the SVG
// holds every call of the paint.
class CStrokeSurface final : public CSurface
{
public:
    std::vector<Stroke> strokes;
    CPaintArea area;

    void MoveTo(int x, int y) override
    {
        strokes.emplace_back();
        strokes.back().reserve(8);
        Add(x, y);
    }
    void LineTo(int x, int y) override
    {
        if (strokes.empty())
            strokes.emplace_back();
        Add(x, y);
    }

private:
    void Add(int x, int y)
    {
        area.Add(x, y);
        strokes.back().push_back({double(x), double(y)});
    }
};

// The same, straight into an SVG path's data: the picture as most often
// asked for, never held as strokes.
class CSvgSurface final : public CSurface
{
public:
    CSvgPathData data{Unit::Px, 256 * 1024}; // the picture's path takes about 190 KB
    CPaintArea area;

    void MoveTo(int x, int y) override
    {
        area.Add(x, y);
        data.Move(x, y);
    }
    void LineTo(int x, int y) override
    {
        area.Add(x, y);
        data.Line(x, y);
    }
};

Drawing SunburstDrawing(const CStrokeFont& font)
{
    CStrokeSurface surface;
    strokedraw::DrawSunburstOn(surface, font);
    Drawing drawing;
    drawing.roundCaps = false;
    drawing.pagePointsPerUnit = 1; // the program prints it at one point a unit
    drawing.area = surface.area.Area();
    drawing.paths.push_back({1.0, std::move(surface.strokes)});
    return drawing;
}

std::string SunburstSvg(const CStrokeFont& font)
{
    CSvgSurface surface;
    strokedraw::DrawSunburstOn(surface, font);
    std::vector<SvgPath> paths;
    paths.push_back({1.0, surface.data.Take()});
    return SvgDocument(surface.area.Area(), Unit::Px, false, std::move(paths));
}

// The view's square, white, the sunburst drawn on it by the program's own
// rasteriser: the picture as the view shows it.
Result<std::string> SunburstPng(const CStrokeFont& font)
{
    constexpr int kSide = sunburst::kExtent;
    std::vector<uint32_t> pixels(size_t(kSide) * kSide, 0xFFFFFFFF);
    CRasterSurface surface(CPixelBuffer{pixels.data(), kSide, kSide, kSide, 0, 0});
    strokedraw::DrawSunburstOn(surface, font);
    std::vector<uint8_t> grey(pixels.size());
    std::transform(pixels.begin(), pixels.end(), grey.begin(), [](uint32_t pixel) { return uint8_t(pixel); });
    const double perMetre = kPixelsPerInch / kMillimetresPerInch * 1000;
    return PngDocument(grey.data(), kSide, kSide, kSide, perMetre);
}

} // namespace

int RunRender(const CommandArgs& args)
{
    const Result<OutputOptions> read = ReadOutputOptions(args);
    if (!read)
        return Fail(read.Error(), kRenderUsage);
    const OutputOptions& output = *read;
    Result<CStrokeFont> loaded = LoadCaches(CachePathsFor(args));
    if (!loaded)
        return Fail(loaded.Message());
    const CStrokeFont& font = *loaded;
    if (!FontHasGlyphs(font, sunburst::kFont))
        return Fail("font " + std::to_string(sunburst::kFont) + ", which the sunburst is drawn in, has no glyphs in the caches");

    Result<std::string> bytes = std::string();
    if (output.format == Format::Png)
    {
        // The figures of the lines the picture is made of.
        if (output.verbose)
        {
            Drawing drawing = SunburstDrawing(font);
            PrepareAndReport(drawing, output, OutputName(output.target));
        }
        bytes = SunburstPng(font);
        if (!bytes)
            return Fail("cannot write " + OutputName(output.target) + ": " + bytes.Message());
    }
    else if (output.format == Format::Svg && !output.optimize && !output.verbose)
        bytes = SunburstSvg(font);
    else
    {
        std::vector<Drawing> drawings(1);
        drawings[0] = SunburstDrawing(font);
        bytes = EncodeDrawings(std::move(drawings), output, output.target);
    }
    if (!bytes)
        return Fail(bytes.Message());
    std::vector<OutputFile> files;
    files.push_back({output.target, std::move(bytes).Value()});
    if (const Status written = WriteOutputFiles(files, false); !written)
        return Fail(written.Message());
    return EXIT_DONE;
}
