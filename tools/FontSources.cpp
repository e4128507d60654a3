/*
 * Builds the text of the stroke table and the translation chart in memory and leaves the writing
 * of files to the caller. A glyph becomes one stroke line on its own; a font's run of glyph
 * numbers becomes a column, and the columns are then read across to make the chart's rows. The two
 * tables meet only in those numbers, which the caller supplies as firstGlyph and a record count;
 * nothing here checks that they have stroke lines. The functions keep no state between calls.
 */
#include "FontSources.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fontsources {

namespace {

constexpr int kMarker = -64; // below -63.5: the pen goes up

// A coordinate as its shortest text; composed glyphs' are quarters.
void AppendNumber(std::string& out, double value)
{
    // The comma comes first, so that the count StrokeLine puts before the points needs no
    // separator of its own.
    out += ',';
    // The bound keeps the cast within a long of 32 bits.
    if (value == std::floor(value) && std::abs(value) < 1e9)
        out += std::to_string(static_cast<long>(value));
    else
    {
        char text[32];
        // Tries more digits until the text reads back as the same value: -3.25 gives -3, then
        // -3.2, then -3.25. Seventeen digits are enough for any finite double.
        for (int digits = 1; digits <= 17; ++digits)
        {
            std::snprintf(text, sizeof text, "%.*g", digits, value);
            if (std::strtod(text, nullptr) == value)
                break;
        }
        out += text;
    }
}

void AppendPoint(std::string& out, double x, double y)
{
    AppendNumber(out, x);
    AppendNumber(out, y);
}

// The character itself where it is printable; the field must never hold
// the comma that separates fields.
std::string CharacterField(int code)
{
    if (code < ' ' || code > '~' || code == ',')
        return {};
    return std::string(1, static_cast<char>(code));
}

struct KnownFont
{
    const char* stem;
    const char* name; // null: named after the file
    FontScript script;
};

const KnownFont kKnownFonts[] = {
    {"rowmans", "Roman Simplex", FontScript::Latin},    {"rowmand", "Roman Duplex", FontScript::Latin},
    {"rowmant", "Roman Triplex", FontScript::Latin},    {"timesr", "Times Roman", FontScript::Latin},
    {"timesi", "Times Italic", FontScript::Latin},      {"timesrb", "Times Bold", FontScript::Latin},
    {"scripts", "Script Simplex", FontScript::Latin},   {"scriptc", "Script Complex", FontScript::Latin},
    {"gothiceng", "Gothic English", FontScript::Latin}, {"gothicger", "Gothic German", FontScript::Latin},
    {"greek", "Greek", FontScript::Greek},              {"cyrillic", "Cyrillic", FontScript::Cyrillic},
    {"timesg", nullptr, FontScript::Greek},
    // Symbols, and Greek and Cyrillic in alphabetical order, which their
    // Latin codes draw.
    {"astrology", nullptr, FontScript::Other},          {"cyrilc_1", nullptr, FontScript::Other},
    {"greekc", nullptr, FontScript::Other},             {"greeks", nullptr, FontScript::Other},
    {"japanese", nullptr, FontScript::Other},           {"markers", nullptr, FontScript::Other},
    {"mathlow", nullptr, FontScript::Other},            {"mathupp", nullptr, FontScript::Other},
    {"meteorology", nullptr, FontScript::Other},        {"music", nullptr, FontScript::Other},
    {"symbolic", nullptr, FontScript::Other},
};

} // namespace

// The points are gathered first because the count that leads the line is known only at the end.
// Bounds -8 and 8 with one stroke (0,-12) (0,9) make four points, so the line is
// 8,-8,8,0,-12,0,9,-64,-64.
std::string StrokeLine(const JhfGlyph& glyph)
{
    std::string points;
    size_t count = 0;
    AppendPoint(points, glyph.left, glyph.right);
    ++count;
    for (size_t s = 0; s < glyph.strokes.size(); ++s)
    {
        if (s > 0)
        {
            AppendPoint(points, kMarker, kMarker);
            ++count;
        }
        for (const JhfPoint& pt : glyph.strokes[s])
        {
            AppendPoint(points, pt.x, pt.y);
            ++count;
        }
    }
    AppendPoint(points, kMarker, kMarker); // the end point, never drawn
    ++count;
    return std::to_string(count * 2) + points + "\n";
}

ChartColumn RecordColumn(const std::string& header, size_t firstGlyph, size_t records)
{
    ChartColumn column{header, {}};
    // Zero is a valid glyph number, so the zeroed array must be overwritten before the codes are
    // filled in.
    column.glyphs.fill(-1);
    for (size_t n = 0; n < records && kFirstCode + n < size_t(kCodes); ++n)
        column.glyphs[kFirstCode + n] = long(firstGlyph + n);
    return column;
}

std::string TranslationChart(const std::vector<ChartColumn>& columns)
{
    std::string chart = "code,character";
    for (size_t f = 0; f < size_t(kFonts); ++f)
        chart += "," + (f < columns.size() ? columns[f].header : "font" + std::to_string(f));
    chart += "\n";
    for (int code = 0; code < kCodes; ++code)
    {
        // Code 44, the comma, leaves its field empty, and the row starts 44,, so that the columns
        // still line up.
        chart += std::to_string(code) + "," + CharacterField(code);
        for (size_t f = 0; f < size_t(kFonts); ++f)
            chart += "," + std::to_string(f < columns.size() ? columns[f].glyphs[size_t(code)] : -1L);
        chart += "\n";
    }
    return chart;
}

FontName IdentifyFont(const std::string& path, int nFont)
{
    const std::filesystem::path file(path);
    const std::string stem = file.stem().string();
    FontName name{nFont, FieldSafe(stem), FieldSafe(file.filename().string()), FontScript::Latin};
    // The raw stem is compared, exactly and with case, not the text FieldSafe returned.
    for (const KnownFont& known : kKnownFonts)
        if (stem == known.stem)
        {
            if (known.name)
                name.name = known.name;
            name.script = known.script;
        }
    // An empty field is replaced, so both texts hold something.
    if (name.name.empty())
        name.name = "font " + std::to_string(nFont);
    if (name.source.empty())
        name.source = "_";
    return name;
}

} // namespace fontsources
