// sheet: a catalogue of a font's 256 codes, or of every font's.
#include "CacheLoading.h"
#include "CatalogueSheet.h"
#include "Commands.h"
#include "DrawingOutput.h"
#include "GlyphStrokes.h"
#include "OptionValues.h"
#include "font/StrokeFont.h"

#include <filesystem>

namespace {

// OUT with the font number before its extension: sheet.svg, font 3, gives
// sheet-3.svg.
std::string NumberedTarget(const std::string& target, int nFont)
{
    const std::filesystem::path path(target);
    std::filesystem::path numbered = path.parent_path() / path.stem();
    numbered += "-" + std::to_string(nFont);
    numbered += path.extension();
    return numbered.string();
}

} // namespace

int RunSheet(const CommandArgs& args)
{
    const bool all = args.Get("--font") == "all";
    int nFont = 0;
    double size;
    int unit;
    std::string error;
    if (!all && !ReadFontNumber(args, "--font", nFont, error))
        return UsageError("option '--font' takes a font number from 0 to 11 or all, not '" + args.Get("--font") + "'",
                          kSheetUsage);
    if (!ReadNumber(args, "--size", 24, NumberRange::Size, size, error) ||
        !ReadChoice(args, "--unit", unit, error))
        return UsageError(error, kSheetUsage);
    OutputOptions output;
    int status;
    if (!ReadOutput(args, kSheetUsage, output, status))
        return status;
    const bool onePerFile = output.format != Format::Pdf;
    if (all && onePerFile && output.target == "-")
        return UsageError("'--font all' writes a file per font, except as PDF: give OUT a name", kSheetUsage);

    CStrokeFont font;
    if (!LoadCaches(CachePathsFor(args), font, error))
        return Fail(error);
    std::vector<int> fonts;
    for (int f = all ? 0 : nFont; f <= (all ? CStrokeFont::kFonts - 1 : nFont); ++f)
        if (FontHasGlyphs(font, f))
            fonts.push_back(f);
    if (fonts.empty())
        return Fail(all ? "no font in the caches has glyphs" : "font " + std::to_string(nFont) + " has no glyphs in the caches");

    const Unit drawingUnit = Unit(unit);
    std::vector<Drawing> sheets;
    for (const int f : fonts)
    {
        sheets.push_back(CatalogueSheet(font, f, size * PixelsPer(drawingUnit)));
        ScaleDrawing(sheets.back(), 1 / PixelsPer(drawingUnit));
        sheets.back().unit = drawingUnit;
    }

    std::vector<OutputFile> files;
    const auto encode = [&](std::vector<Drawing> drawings, const std::string& target) {
        files.push_back({target, {}});
        if (EncodeDrawings(std::move(drawings), output, OutputName(target), files.back().bytes, error))
            return true;
        error = "cannot write " + OutputName(target) + ": " + error;
        return false;
    };
    if (!onePerFile)
    {
        if (!encode(sheets, output.target))
            return Fail(error);
    }
    else
        for (size_t i = 0; i < sheets.size(); ++i)
            if (!encode({sheets[i]}, all ? NumberedTarget(output.target, fonts[i]) : output.target))
                return Fail(error);
    if (!WriteOutputFiles(files, false, error))
        return Fail(error);
    return EXIT_DONE;
}
