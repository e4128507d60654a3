#pragma once

#include "Drawing.h"

#include <string_view>
#include <vector>

// The tool's own small stroke font for the labels of a catalogue sheet,
// so that they never depend on the fonts being shown: the digits, the
// capitals, '-', '_', '.' and the space, for the codes and a font's name.
// Glyphs are 4 units wide and 6 high and advance by 6; other characters
// are left out.

// Appends the strokes of text with its top left corner at topLeft, the
// capitals height units high.
void AppendLabel(std::string_view text, DrawPoint topLeft, double height, std::vector<Stroke>& strokes);

// How far the label reaches along x.
double LabelWidth(std::string_view text, double height);
