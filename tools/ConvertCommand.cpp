// convert: Hershey .jhf fonts into the two CSV sources of the import.
#include "Commands.h"
#include "FontSources.h"
#include "JhfFont.h"
#include "OutputFiles.h"
#include "OutputSet.h"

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
    const std::string strokeTarget = (folder / fontsources::kStrokeFileName).string();
    const std::string chartTarget = (folder / fontsources::kChartFileName).string();
    COutputSet outputs;
    std::string strokeTemp = outputs.Stage(strokeTarget, true, error);
    if (strokeTemp.empty() || !WriteWholeFile(strokeTemp, strokes, strokeTarget, error))
        return Fail(error);
    std::string chartTemp = outputs.Stage(chartTarget, true, error);
    if (chartTemp.empty() || !WriteWholeFile(chartTemp, fontsources::TranslationChart(fontSizes), chartTarget, error))
        return Fail(error);
    if (!outputs.Commit(error))
        return Fail(error);
    return EXIT_DONE;
}
