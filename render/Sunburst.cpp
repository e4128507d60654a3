#include "Sunburst.h"

#include "../font/StrokeFont.h"

void DrawSunburst(CSurface& dc, const CStrokeFont& font)
{
    using namespace sunburst;
    // The angle is reached by repeated addition, not by multiplication,
    // and tested after drawing: 16 spokes.
    double angle = 0.0;
    do
    {
        font.DrawString(&dc, kOriginX, kOriginY, angle, kSize, kSize, kFont, kText);
        angle = angle - (-kAngleStep);
    } while (angle < kStopAngle);
}
