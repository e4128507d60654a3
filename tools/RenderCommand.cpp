// render: the program's sunburst from the caches.
#include "Commands.h"
#include "DrawingCommand.h"
#include "draw/GlyphStrokes.h"
#include "draw/PngWriter.h"
#include "draw/Progress.h"
#include "draw/StrokeStore.h"
#include "draw/NumberText.h"
#include "draw/OutputFiles.h"
#include "draw/OutputStream.h"
#include "font/CacheLoading.h"
#include "font/StrokeFont.h"
#include "render/DrawStringOn.h"
#include "render/RasterSurface.h"
#include "render/ScaledRasterSurface.h"
#include "render/Sunburst.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The paint as strokes: each MoveTo starts one, each LineTo adds to it.
class CStrokeSurface final : public CSurface
{
public:
    CStrokeStore strokes;

    void MoveTo(int x, int y) override
    {
        strokes.StartStroke();
        strokes.AddPoint({double(x), double(y)});
    }
    void LineTo(int x, int y) override
    {
        if (strokes.Size() == 0)
            strokes.StartStroke();
        strokes.AddPoint({double(x), double(y)});
    }
};

// The sunburst's lines, as the view paints them: one pixel wide, their
// ends cut square, with one unit of margin round the pen's half-unit
// width, so that at one pixel a unit integer coordinates fall on pixel
// centres; printed at one point a unit.
CStoredDrawing SunburstDrawing(const CStrokeFont& font)
{
    CStrokeSurface surface;
    surface.strokes.Reserve(8192, 65536); // the picture's own take some 4600 and 30,000
    strokedraw::DrawSunburstOn(surface, font);
    DrawingLook look;
    look.roundCaps = false;
    look.margin = 1.5;
    look.pagePointsPerUnit = 1;
    return CStoredDrawing(look, std::move(surface.strokes));
}

// The view's square, white, the sunburst drawn on it by the program's own
// rasteriser: the picture as the view shows it, at dpi as on a screen of
// that many pixels to the inch (the program's view at a device pixel
// ratio of dpi / 96).
Status WriteSunburstPng(const CStrokeFont& font, double dpi, COutputStream& out, CProgress* progress)
{
    constexpr int kSide = sunburst::kExtent;
    const double ratio = dpi / kPixelsPerInch;
    const double side = std::ceil(kSide * ratio);
    if (!(side <= kPngMostPerSide && side * side <= kPngMostPixels))
        return Failed("cannot write " + out.Name() + ": the picture would be " + FormatNumber(side, 0) + " x " +
                      FormatNumber(side, 0) + " pixels; a PNG of this tool has at most 100 million pixels, 1 million a "
                      "side");
    const int n = std::max(1, int(side));
    ProgressStep(progress, "drawing the picture", 0);
    std::vector<uint32_t> pixels(size_t(n) * size_t(n), 0xFFFFFFFF);
    const CPixelBuffer buffer{pixels.data(), n, n, n, 0, 0};
    if (ratio == 1)
    {
        CRasterSurface surface(buffer);
        strokedraw::DrawSunburstOn(surface, font);
    }
    else
    {
        CScaledRasterSurface surface(buffer, ratio, 0, 0);
        strokedraw::DrawSunburstOn(surface, font);
    }
    std::vector<uint8_t> grey(pixels.size());
    std::transform(pixels.begin(), pixels.end(), grey.begin(), [](uint32_t pixel) { return uint8_t(pixel); });
    pixels = {};
    ProgressStep(progress, "compressing the picture", 0);
    if (Status written = WritePng(out, grey.data(), n, n, size_t(n), dpi); !written)
        return Failed("cannot write " + out.Name() + ": " + written.Message());
    return Done();
}

} // namespace

int RunRender(const CommandArgs& args)
{
    const Result<OutputOptions> read = ReadOutputOptions(args, Unit::Px);
    if (!read)
        return Fail(read.Error(), kRenderUsage);
    const OutputOptions& output = *read;
    const bool verbose = args.Has("--verbose");
    Result<CStrokeFont> loaded = LoadCaches(CachePathsFor(args));
    if (!loaded)
        return Fail(loaded.Message());
    const CStrokeFont& font = *loaded;
    if (!FontHasGlyphs(font, sunburst::kFont))
        return Fail("font " + std::to_string(sunburst::kFont) + ", which the sunburst is drawn in, has no glyphs in the caches");

    const CStoredDrawing drawing = SunburstDrawing(font);
    if (output.format != Format::Png)
        return WriteDocuments({{output.target, {&drawing}}}, output, verbose);

    // The PNG is the rasteriser's; the figures are those of the lines it
    // draws.
    COutputFiles files;
    Result<COutputStream*> out = files.Open(output.target);
    if (!out)
        return Fail(out.Message());
    if (verbose)
    {
        OutputOptions measured = output;
        measured.figures = true;
        const Result<std::vector<DrawingFigures>> figures = DrawingsFigures({&drawing}, measured);
        if (!figures)
            return Fail(figures.Message());
        PrintFigures(OutputName(output.target), figures->front(), Unit::Px);
    }
    if (Status written = WriteSunburstPng(font, output.dpi, **out, output.progress); !written)
        return Fail(written.Message());
    if (Status committed = files.Commit(); !committed)
        return Fail(committed.Message());
    return EXIT_DONE;
}
