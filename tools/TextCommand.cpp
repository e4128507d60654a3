// text: a text of the user's own in a font of the caches.
#include "Commands.h"
#include "DrawingCommand.h"
#include "OptionValues.h"
#include "draw/GlyphStrokes.h"
#include "draw/TextDrawing.h"
#include "font/CacheLoading.h"
#include "font/FontNames.h"
#include "font/StrokeFont.h"

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ReadStandardInput(std::string& text)
{
    // A file's size is known: read into room made once.
    struct stat info;
    // A pipe or terminal has no size to go by, so only a regular file gets room beforehand. The
    // size is no limit: the loop below reads to the end either way.
    if (fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        text.reserve(size_t(info.st_size));
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        text.append(buffer, n);
    // fread gives 0 both at the end and on an error; only ferror tells them apart.
    return !std::ferror(stdin);
}

} // namespace

// Checks every option before it reads standard input or loads the caches, so a mistyped option
// fails at once instead of after waiting for text. The arguments must hold at least one operand.
int RunText(const CommandArgs& args)
{
    const CachePaths paths = CachePathsFor(args);
    const CFontNames names = FontNamesBeside(paths);
    const Result<int> nFont = ReadFont(args, "--font", names, {}, WhyNoNames(paths));
    // The sizes' smallest is the unit's.
    const Result<int> unit = ReadChoice(args, "--unit");
    // A bad unit is reported further down; px only stands in so that the sizes can still be read.
    const Unit sizeUnit = unit ? Unit(*unit) : Unit::Px;
    const Result<double> size = ReadSize(args, "--size", 16, sizeUnit);
    // The width follows the size unless given: a size of 20 alone makes the width 20 too.
    const Result<double> width = ReadSize(args, "--width", size ? *size : 16, sizeUnit);
    const Result<double> angle = ReadNumber(args, "--angle", 0, NumberRange::Any);
    const Result<int> align = ReadChoice(args, "--align");
    const Result<double> lineHeight = ReadNumber(args, "--line-height", 1.5, NumberRange::Factor);
    const Result<int> spacing = ReadChoice(args, "--spacing");
    const Result<int> missing = ReadChoice(args, "--missing");
    // Past this check each of these results holds a value, which the dereferences below rely on.
    if (const Failure* failure = FirstFailure(nFont, unit, size, width, angle, align, lineHeight, spacing, missing))
        return Fail(*failure, kTextUsage);
    const Unit drawingUnit = Unit(*unit);
    // Read apart from the others because it needs a valid unit.
    const Result<OutputOptions> output = ReadOutputOptions(args, drawingUnit);
    if (!output)
        return Fail(output.Error(), kTextUsage);
    TextStyle style;
    style.font = *nFont;
    style.height = *size;
    style.width = *width;
    style.angleDegrees = *angle;
    style.align = Align(*align);
    style.lineHeight = *lineHeight;
    style.spacing = Spacing(*spacing);
    style.skipMissing = *missing == 1;
    style.script = names.ScriptOf(style.font);
    style.fontLabel = names.Label(style.font);

    std::string text;
    // A lone "-" means standard input; other text is taken as it stands.
    if (args.operands[0] != "-")
        text = args.operands[0];
    else if (!ReadStandardInput(text))
        return Fail("cannot read the text from standard input");

    Result<CStrokeFont> loaded = LoadCaches(paths);
    if (!loaded)
        return Fail(loaded.Message());
    const CStrokeFont& font = *loaded;
    // Can be asked only once the caches are loaded, as the names alone do not tell whether a font
    // has glyphs.
    if (!FontHasGlyphs(font, style.font))
        return Fail(names.Label(style.font) + " has no glyphs in the caches");

    const CTextDrawing drawing(font, style, drawingUnit, text);
    // Only the drawing's address is handed over, so it has to live until the writing is done.
    return WriteDocuments({{output->target, {&drawing}}}, *output, args.Has("--verbose"));
}
