#pragma once

#include "JhfFont.h"

#include <string>
#include <vector>

// The two CSV sources the program imports, made from .jhf fonts.
namespace fontsources {

constexpr int kFonts = 12;
constexpr int kFirstCode = 32; // a font's first record is the space
constexpr const char* kStrokeFileName = "HersheyStrokes.csv";
constexpr const char* kChartFileName = "TranslationChart.CSV";

// One line of the stroke file: the count of the numbers that follow, the
// bounds as the first point, the strokes with a pen-up marker point
// (-64,-64) between two, and the end point (-64,-64); a line feed ends it.
std::string StrokeLine(const JhfGlyph& glyph);

// The translation chart: a header line, then a row for each of the 256
// codes, "code,character,f0,...,f11". Font k holds fontSizes[k] glyphs,
// numbered on from those of the fonts before it; its n-th glyph is code
// 32 + n. Entries with no glyph are -1.
std::string TranslationChart(const std::vector<size_t>& fontSizes);

} // namespace fontsources
