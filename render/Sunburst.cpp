/*
 * Hands the surface and font on to strokedraw::DrawSunburstOn, which does the drawing.
 */
#include "Sunburst.h"

#include "DrawStringOn.h"
#include "Surface.h"

void DrawSunburst(CSurface& dc, const CStrokeFont& font)
{
    strokedraw::DrawSunburstOn(dc, font);
}
