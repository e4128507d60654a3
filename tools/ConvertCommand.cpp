// convert: Hershey .jhf fonts into the two CSV sources of the import.
#include "Commands.h"
#include "FontSources.h"
#include "JhfFont.h"
#include "draw/OutputFiles.h"

#include <filesystem>

int RunConvert(const CommandArgs& args)
{
    std::string strokes;
    std::vector<size_t> fontSizes;
    std::string error;
    for (const std::string& path : args.operands)
    {
        std::vector<JhfGlyph> glyphs;
        if (!ReadJhfFile(path, glyphs, error))
            return Fail(error);
        for (const JhfGlyph& glyph : glyphs)
            strokes += fontsources::StrokeLine(glyph);
        fontSizes.push_back(glyphs.size());
    }

    const std::filesystem::path folder = args.Get("--output");
    const std::vector<OutputFile> files = {
        {(folder / fontsources::kStrokeFileName).string(), strokes},
        {(folder / fontsources::kChartFileName).string(), fontsources::TranslationChart(fontSizes)},
    };
    if (const Status written = WriteOutputFiles(files, true); !written)
        return Fail(written.Message());
    return EXIT_DONE;
}
