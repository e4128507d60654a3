/*
 * Runs the shared string walk on a CSurface, with this font and the arguments unchanged.
 */
#include "DrawStringOn.h"
#include "Surface.h"

void CStrokeFont::DrawString(CSurface* pDC, int x, int y, double angle, double width, double height, int nFont,
                             std::string_view text) const
{
    strokedraw::DrawStringOn(*this, *pDC, x, y, angle, width, height, nFont, text);
}
