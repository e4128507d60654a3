#pragma once

#include "Drawing.h"

#include <string>

// An SVG document of the drawing: its area as the viewBox, in the
// drawing's unit, and one path per drawing path, "M x y" at the start of
// every stroke and "L x y" for every line, in drawing order, black on no
// fill. A line break comes before every stroke but the first.
std::string SvgDocument(const Drawing& drawing);

// Decimals the text formats give a coordinate in the unit: a micrometre or
// less.
int CoordinateDecimals(Unit unit);
