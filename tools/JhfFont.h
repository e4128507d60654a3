#pragma once

#include <string>
#include <string_view>
#include <vector>

// One glyph of a Hershey .jhf font file. Its points are whole numbers;
// those of a glyph composed from others are multiples of a quarter.
struct JhfPoint
{
    double x;
    double y;
};

struct JhfGlyph
{
    int left = 0; // the bounds pair
    int right = 0;
    std::vector<std::vector<JhfPoint>> strokes; // the pen goes up between strokes
};

// Reads the records of a .jhf file. Each starts with a head of 8 columns:
// 0-4 the glyph number, 5-7 the vertex count, the bounds pair included;
// then that many pairs of characters, each the code minus 'R', with " R"
// lifting the pen. A record goes on over following lines until all its
// characters have arrived. Returns false with error set ("NAME:LINE: ...")
// when the text does not follow that layout.
bool ParseJhf(std::string_view text, const std::string& name, std::vector<JhfGlyph>& glyphs, std::string& error);

// Reads the file at path as above.
bool ReadJhfFile(const std::string& path, std::vector<JhfGlyph>& glyphs, std::string& error);
