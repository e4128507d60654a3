#pragma once

#include "Units.h"

// SVG: the area as the viewBox, in the drawing's unit, and one <path>
// element per drawing path, black on no fill: "M x y" at the start of
// every stroke and "L x y" for every line, a line break before every
// stroke but the first; a dot is "M x y Z", which round ends draw as a
// dot. The writer is MakeSvgWriter (DocumentWriter.h).

// Decimals the text formats give a coordinate in the unit: a micrometre or
// less.
int CoordinateDecimals(Unit unit);
