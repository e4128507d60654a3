#pragma once

#include "render/RecordingSurface.h"

#include <vector>

// The area an export shows: every point of the paint with a margin, placed
// so that integer coordinates fall on pixel centres when the area is
// rasterised at one pixel a unit. Points x cover columns x - left - 0.5 to
// x - left + 0.5.
struct DrawingBox
{
    double left;
    double top;
    long long width;
    long long height;
};

// With no point at all, the area of the view.
DrawingBox BoxAround(const std::vector<SurfaceCall>& calls);
