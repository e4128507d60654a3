// convert: Hershey .jhf fonts into the two CSV sources of the import.
#include "Commands.h"
#include "FontSources.h"
#include "GlyphComposer.h"
#include "JhfFont.h"
#include "draw/OutputFiles.h"

#include <filesystem>

// A count of glyphs runs through the whole command. The first loop gives each file's records
// consecutive numbers, and the second carries on from there for the composed glyphs. The stroke
// lines are appended in that same order, which is what ties a column's numbers to its glyphs.
int RunConvert(const CommandArgs& args)
{
    const bool compose = args.Has("--compose");
    std::string strokes;
    std::vector<std::vector<JhfGlyph>> fonts;
    std::vector<fontsources::ChartColumn> columns;
    std::string error;
    size_t glyphs = 0;
    for (const std::string& path : args.operands)
    {
        std::vector<JhfGlyph> records;
        if (!ReadJhfFile(path, records, error))
            return Fail(error);
        for (const JhfGlyph& glyph : records)
            strokes += fontsources::StrokeLine(glyph);
        const FontName name = fontsources::IdentifyFont(path, int(columns.size()));
        // The column takes the count before it grows: after a first file of 96 records, the second
        // starts at 96.
        columns.push_back(fontsources::RecordColumn(ChartHeaderField(name), glyphs, records.size()));
        glyphs += records.size();
        fonts.push_back(std::move(records));
    }

    // The composed glyphs come after every file's records, so that those
    // keep the numbers they have without them.
    if (compose)
        for (size_t f = 0; f < fonts.size(); ++f)
        {
            // The same path and index as in the first loop, so the script belongs to the same font
            // as column f.
            const FontScript script = fontsources::IdentifyFont(args.operands[f], int(f)).script;
            for (const auto& [code, glyph] : ComposeGlyphs(fonts[f], script))
            {
                strokes += fontsources::StrokeLine(glyph);
                columns[f].glyphs[size_t(code)] = long(glyphs++);
            }
        }

    const std::filesystem::path folder = args.Get("--output");
    // Both sources go out in one call, after all reading and composing has succeeded.
    const std::vector<OutputFile> files = {
        {(folder / fontsources::kStrokeFileName).string(), strokes},
        {(folder / fontsources::kChartFileName).string(), fontsources::TranslationChart(columns)},
    };
    if (const Status written = WriteOutputFiles(files, true); !written)
        return Fail(written.Message());
    return EXIT_DONE;
}
