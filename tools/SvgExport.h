#pragma once

#include "render/RecordingSurface.h"

#include <string>
#include <vector>

// An SVG document of one path: "M x y" for every MoveTo and "L x y" for
// every LineTo, in the order made, black stroke, no fill, in a viewBox
// round the whole drawing.
std::string SvgDocument(const std::vector<SurfaceCall>& calls);
