// render: the program's sunburst from the caches.
#include "CacheLoading.h"
#include "Commands.h"
#include "DrawingOutput.h"
#include "GlyphStrokes.h"
#include "PngWriter.h"
#include "font/StrokeFont.h"
#include "render/DrawStringOn.h"
#include "render/RasterSurface.h"
#include "render/RecordingSurface.h"
#include "render/Sunburst.h"

#include <algorithm>
#include <vector>

namespace {

// The paint as strokes: each MoveTo starts one, each LineTo adds to it. A
// move followed by another move is a stroke of one point, so that the SVG
// holds every call of the paint.
Drawing SunburstDrawing(const CStrokeFont& font)
{
    CRecordingSurface recording;
    DrawSunburst(recording, font);
    DrawingPath path{1.0, {}};
    for (const SurfaceCall& call : recording.calls)
    {
        if (!call.isLine || path.strokes.empty())
            path.strokes.push_back({});
        path.strokes.back().push_back({double(call.x), double(call.y)});
    }

    // The area round every point with one unit of margin round the pen's
    // half-unit width, so that at one pixel a unit integer coordinates
    // fall on pixel centres; the view's square when there is no point.
    int minX = 0, minY = 0, maxX = sunburst::kExtent, maxY = sunburst::kExtent;
    if (!recording.calls.empty())
    {
        minX = maxX = recording.calls[0].x;
        minY = maxY = recording.calls[0].y;
    }
    for (const SurfaceCall& call : recording.calls)
    {
        minX = std::min(minX, call.x);
        maxX = std::max(maxX, call.x);
        minY = std::min(minY, call.y);
        maxY = std::max(maxY, call.y);
    }
    Drawing drawing;
    drawing.roundCaps = false;
    drawing.pagePointsPerUnit = 1;
    drawing.area = {minX - 1.5, minY - 1.5, double(maxX) - minX + 3, double(maxY) - minY + 3};
    drawing.paths.push_back(std::move(path));
    return drawing;
}

// The view's square, white, the sunburst drawn on it by the program's own
// rasteriser: the picture as the view shows it.
bool SunburstPng(const CStrokeFont& font, std::string& png, std::string& error)
{
    constexpr int kSide = sunburst::kExtent;
    std::vector<uint32_t> pixels(size_t(kSide) * kSide, 0xFFFFFFFF);
    CRasterSurface surface(CPixelBuffer{pixels.data(), kSide, kSide, kSide, 0, 0});
    strokedraw::DrawSunburstOn(surface, font);
    std::vector<uint8_t> grey(pixels.size());
    std::transform(pixels.begin(), pixels.end(), grey.begin(), [](uint32_t pixel) { return uint8_t(pixel); });
    const double perMetre = kPixelsPerInch / kMillimetresPerInch * 1000;
    return PngDocument(grey.data(), kSide, kSide, kSide, perMetre, png, error);
}

} // namespace

int RunRender(const CommandArgs& args)
{
    OutputOptions output;
    std::string error;
    switch (ReadOutputOptions(args, output, error))
    {
    case OptionsRead::UsageError:
        return UsageError(error, kRenderUsage);
    case OptionsRead::Failed:
        return Fail(error);
    case OptionsRead::Done:
        break;
    }
    CStrokeFont font;
    if (!LoadCaches(CachePathsFor(args), font, error))
        return Fail(error);
    if (!FontHasGlyphs(font, sunburst::kFont))
        return Fail("font " + std::to_string(sunburst::kFont) + ", which the sunburst is drawn in, has no glyphs in the caches");

    OutputFile file{output.target, {}};
    const bool made = output.format == Format::Png
                          ? SunburstPng(font, file.bytes, error)
                          : EncodeDrawings({SunburstDrawing(font)}, output, OutputName(file.target), file.bytes, error);
    if (!made)
        return Fail("cannot write " + OutputName(file.target) + ": " + error);
    if (!WriteOutputFiles({file}, error))
        return Fail(error);
    return EXIT_DONE;
}
