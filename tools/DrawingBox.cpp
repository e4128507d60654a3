/*
 * Finds the smallest box that holds the recorded points and widens it by 1.5 on each side.
 */
#include "DrawingBox.h"

#include "render/Sunburst.h"

#include <algorithm>

DrawingBox BoxAround(const std::vector<SurfaceCall>& calls)
{
    int minX = 0, minY = 0, maxX = sunburst::kExtent, maxY = sunburst::kExtent;
    if (!calls.empty())
    {
        // Points from x 2 to 10 give left 0.5 and width 11.
        minX = maxX = calls[0].x;
        minY = maxY = calls[0].y;
    }
    for (const SurfaceCall& call : calls)
    {
        minX = std::min(minX, call.x);
        maxX = std::max(maxX, call.x);
        minY = std::min(minY, call.y);
        maxY = std::max(maxY, call.y);
    }
    // One unit of margin round the pen's half-unit width.
    return {minX - 1.5, minY - 1.5, (long long)maxX - minX + 3, (long long)maxY - minY + 3};
}
