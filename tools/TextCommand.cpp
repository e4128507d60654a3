// text: a text of the user's own in a font of the caches.
#include "CacheLoading.h"
#include "Commands.h"
#include "DrawingOutput.h"
#include "GlyphStrokes.h"
#include "OptionValues.h"
#include "TextLayout.h"
#include "font/StrokeFont.h"

#include <cstdio>

namespace {

bool ReadStandardInput(std::string& text)
{
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        text.append(buffer, n);
    return !std::ferror(stdin);
}

} // namespace

int RunText(const CommandArgs& args)
{
    TextStyle style;
    double size, width;
    int align, spacing, unit, missing;
    std::string error;
    if (!ReadFontNumber(args, "--font", style.font, error) ||
        !ReadNumber(args, "--size", 16, NumberRange::Size, size, error) ||
        !ReadNumber(args, "--width", size, NumberRange::Size, width, error) ||
        !ReadNumber(args, "--angle", 0, NumberRange::Any, style.angleDegrees, error) ||
        !ReadChoice(args, "--align", align, error) ||
        !ReadNumber(args, "--line-height", 1.5, NumberRange::Factor, style.lineHeight, error) ||
        !ReadChoice(args, "--spacing", spacing, error) ||
        !ReadChoice(args, "--unit", unit, error) ||
        !ReadChoice(args, "--missing", missing, error))
        return UsageError(error, kTextUsage);
    style.align = Align(align);
    style.spacing = Spacing(spacing);
    style.skipMissing = missing == 1;
    OutputOptions output;
    int status;
    if (!ReadOutput(args, kTextUsage, output, status))
        return status;

    std::string text;
    if (args.operands[0] != "-")
        text = args.operands[0];
    else if (!ReadStandardInput(text))
        return Fail("cannot read the text from standard input");

    CStrokeFont font;
    if (!LoadCaches(CachePathsFor(args), font, error))
        return Fail(error);
    if (!FontHasGlyphs(font, style.font))
        return Fail("font " + std::to_string(style.font) + " has no glyphs in the caches");

    // Laid out in pixels, the unit of the program's renderer, whose mono
    // advance is in whole pixels; then brought to the unit.
    const Unit drawingUnit = Unit(unit);
    style.height = size * PixelsPer(drawingUnit);
    style.width = width * PixelsPer(drawingUnit);
    std::vector<Drawing> drawings(1);
    Drawing& drawing = drawings[0];
    drawing.unit = drawingUnit;
    drawing.paths.resize(1);
    if (!LayOutText(font, style, text, drawing.paths[0].strokes, error))
        return Fail(error);
    ScaleDrawing(drawing, 1 / PixelsPer(drawingUnit));
    drawing.paths[0].strokeWidth = size / 16;
    drawing.area = AreaAround(drawing.paths, 1.5 * drawing.paths[0].strokeWidth);

    std::vector<OutputFile> files(1, {output.target, {}});
    if (!EncodeDrawings(std::move(drawings), output, OutputName(output.target), files[0].bytes, error))
        return Fail("cannot write " + OutputName(output.target) + ": " + error);
    if (!WriteOutputFiles(files, false, error))
        return Fail(error);
    return EXIT_DONE;
}
