// sheet: a catalogue of a font's 256 codes, or of every font's.
#include "Commands.h"
#include "DrawingCommand.h"
#include "OptionValues.h"
#include "draw/CatalogueSheet.h"
#include "draw/GlyphStrokes.h"
#include "font/CacheLoading.h"
#include "font/FontNames.h"
#include "font/StrokeFont.h"
#include "font/Quoted.h"

#include <filesystem>

namespace {

// OUT with the font number before its extension: sheet.svg, font 3, gives
// sheet-3.svg.
std::string NumberedTarget(const std::string& target, int nFont)
{
    // The / adds a separator where += does not, so the number joins the stem. 'out/sheet', without
    // an extension, gives 'out/sheet-3'.
    const std::filesystem::path path(target);
    std::filesystem::path numbered = path.parent_path() / path.stem();
    numbered += "-" + std::to_string(nFont);
    numbered += path.extension();
    return numbered.string();
}

} // namespace

int RunSheet(const CommandArgs& args)
{
    const CachePaths paths = CachePathsFor(args);
    const CFontNames names = FontNamesBeside(paths);
    const bool all = args.Get("--font") == "all";
    // The 0 only fills the place of a font number; all decides below which fonts are drawn.
    const Result<int> nFontRead = all ? Result<int>(0) : ReadFont(args, "--font", names, "all", WhyNoNames(paths));
    if (!nFontRead)
        return Fail(nFontRead.Error(), kSheetUsage);
    const int nFont = *nFontRead;
    const Result<int> unit = ReadChoice(args, "--unit");
    // A bad unit is not reported yet: pixels stand in for it so that the size can still be read,
    // and FirstFailure then ends the command before *unit is used.
    const Result<double> size = ReadSize(args, "--size", 24, unit ? Unit(*unit) : Unit::Px);
    if (const Failure* failure = FirstFailure(unit, size))
        return Fail(*failure, kSheetUsage);
    const Unit drawingUnit = Unit(*unit);
    const Result<OutputOptions> read = ReadOutputOptions(args, drawingUnit);
    if (!read)
        return Fail(read.Error(), kSheetUsage);
    const OutputOptions& output = *read;
    const bool onePerFile = output.format != Format::Pdf;
    if (all && onePerFile && output.target == "-")
        return UsageError("'--font all' writes a file per font, except as PDF: give OUT a name", kSheetUsage);

    // Loaded only after the options have been checked, so a usage error does not wait for it.
    Result<CStrokeFont> loaded = LoadCaches(paths);
    if (!loaded)
        return Fail(loaded.Message());
    const CStrokeFont& font = *loaded;
    std::vector<int> fonts;
    for (int f = all ? 0 : nFont; f <= (all ? CStrokeFont::kFonts - 1 : nFont); ++f)
        if (FontHasGlyphs(font, f))
            fonts.push_back(f);
    if (fonts.empty())
        return Fail(all ? "no font in the caches has glyphs" : names.Label(nFont) + " has no glyphs in the caches");

    std::vector<CHeldDrawing> sheets;
    sheets.reserve(fonts.size());
    for (const int f : fonts)
    {
        const FontName* name = names.Find(f);
        // The sheet is laid out in pixels and scaled back to the unit: at 96 pixels a unit, a size
        // of 0.5 is laid out as 48 and scaled by 1/96.
        Drawing sheet = CatalogueSheet(font, f, *size * PixelsPer(drawingUnit), name ? name->name : "");
        ScaleDrawing(sheet, 1 / PixelsPer(drawingUnit));
        sheet.unit = drawingUnit;
        sheets.emplace_back(std::move(sheet));
    }

    std::vector<Document> documents;
    for (size_t i = 0; i < sheets.size(); ++i)
    {
        // A PDF takes every sheet as a page of one document; other formats start a document per
        // sheet. Fonts 0 and 3 give sheet-0.svg and sheet-3.svg, or one sheet.pdf of two pages.
        if (i == 0 || onePerFile)
            documents.push_back({all && onePerFile ? NumberedTarget(output.target, fonts[i]) : output.target, {}});
        // The documents point into sheets, so it must not grow from here on.
        documents.back().pages.push_back(&sheets[i]);
    }
    return WriteDocuments(documents, output, args.Has("--verbose"));
}
