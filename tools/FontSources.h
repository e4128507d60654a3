#pragma once

#include "JhfFont.h"
#include "font/FontNames.h"

#include <array>
#include <string>
#include <vector>

// The two CSV sources the program imports, made from .jhf fonts.
namespace fontsources {

constexpr int kFonts = 12;
constexpr int kCodes = 256;
constexpr int kFirstCode = 32; // a font's first record is the space
constexpr const char* kStrokeFileName = "HersheyStrokes.csv";
constexpr const char* kChartFileName = "TranslationChart.CSV";

// One line of the stroke file: the count of the numbers that follow, the
// bounds as the first point, the strokes with a pen-up marker point
// (-64,-64) between two, and the end point (-64,-64); a line feed ends it.
// A whole number is written as one ("12"), any other as its shortest
// decimal ("-3.25").
std::string StrokeLine(const JhfGlyph& glyph);

// A font's column of the translation chart: its header field, and the
// glyph number of each of the 256 codes, -1 for none.
struct ChartColumn
{
    std::string header;
    std::array<long, kCodes> glyphs;
};

// The column of a font whose n-th record is code 32 + n and glyph
// firstGlyph + n (records past code 255 are in no row).
ChartColumn RecordColumn(const std::string& header, size_t firstGlyph, size_t records);

// The translation chart: a header line "code,character,H0,...,H11", then
// a row for each of the 256 codes, "code,character,f0,...,f11". Column k
// is columns[k]; a column not given is headed "fontk" and holds -1.
std::string TranslationChart(const std::vector<ChartColumn>& columns);

// What a .jhf file of the collection is called and which script it is
// in, by its file name: the default set's names ("Roman Simplex" for
// rowmans.jhf), the symbol fonts and those whose letters follow an order
// of their own as Other; any other file is a Latin font named after
// itself.
FontName IdentifyFont(const std::string& path, int nFont);

} // namespace fontsources
