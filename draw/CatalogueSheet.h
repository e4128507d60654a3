#pragma once

#include "Drawing.h"

#include <string_view>

class CStrokeFont;

// The catalogue of a font's 256 codes, its glyphs size drawing units
// high, y downward: a title "FONT N", and the font's name in capitals
// when it has one ("FONT 3  TIMES ROMAN"), above a grid of 16 x 16 square cells,
// code 16 * row + column in each, the grid's top left corner at (0, 0).
// Each cell has its code in two hex digits at its top left and the glyph
// in its middle: centred across between the glyph's left and right bounds,
// its em (glyph y from -16 to 16) centred down the space under the label.
// A cell whose code has no glyph has a small cross in its middle instead.
//
// A cell is 2.5 sizes square, the labels 0.3 high. Three paths: the grid
// (thinnest), the labels and crosses, the glyphs.
Drawing CatalogueSheet(const CStrokeFont& font, int nFont, double size, std::string_view name = {});
