#include "GlyphStrokes.h"

#include "font/StrokeFont.h"
#include "render/DrawStringOn.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793; // the double nearest pi

} // namespace

GlyphFrame GlyphFrame::For(double angleDegrees, double width, double height)
{
    // Degrees to radians first, then the quarter turn: at 0 degrees the
    // renderer's angle is exactly the double nearest pi/2.
    const double angle = kPi / 2 + angleDegrees * (kPi / 180);
    const double w = width * strokedraw::kCellWidthFactor;
    return {std::sin(angle), std::cos(angle), w * strokedraw::kXScaleFactor, height * strokedraw::kYScaleFactor,
            width};
}

DrawPoint GlyphFrame::Map(DrawPoint origin, const StrokePoint& pt) const
{
    const double X = pt.x * sx;
    const double Y = (pt.y + strokedraw::kYOffset) * sy;
    return {origin.x + (X * s - Y * c), origin.y + (X * c + Y * s)};
}

DrawPoint GlyphFrame::MonoAdvance() const
{
    const double advance = width * strokedraw::kCellWidthFactor + strokedraw::kAdvanceGap;
    return {std::trunc(s * advance), std::trunc(c * advance)};
}

void CGlyphPen::Finish()
{
    // The walk starts on point 1 even when that is the end marker, as in a
    // glyph of bounds alone: no dot is made of a marker.
    if (!m_stroke.empty() && !(m_stroke.size() == 1 && m_startsOnMarker))
        m_sink.AddStroke(m_stroke.data(), m_stroke.size());
    m_stroke.clear();
}

void CGlyphPen::Draw(const CStrokeGlyph& glyph, const GlyphFrame& frame, DrawPoint origin)
{
    StrokePoint pt;
    int index = 0;
    for (int code = glyph.FirstPoint(pt, index); code != PEN_END; code = glyph.NextPoint(pt, index))
    {
        const DrawPoint p = frame.Map(origin, pt);
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
        {
            Finish();
            continue;
        }
        if (code == PEN_MOVE)
            Finish();
        if (m_stroke.empty())
            m_startsOnMarker = !(pt.x >= -63.5);
        m_stroke.push_back(p);
    }
    Finish();
}

void AppendGlyphStrokes(const CStrokeGlyph& glyph, const GlyphFrame& frame, DrawPoint origin,
                        std::vector<Stroke>& strokes)
{
    CStrokeList list(strokes);
    CGlyphPen(list).Draw(glyph, frame, origin);
}

void GlyphBounds(const CStrokeGlyph& glyph, double& left, double& right)
{
    left = right = 0;
    if (glyph.m_pPoints && glyph.m_nPoints > 0 && std::isfinite(glyph.m_pPoints[0].x) &&
        std::isfinite(glyph.m_pPoints[0].y))
    {
        left = glyph.m_pPoints[0].x;
        right = glyph.m_pPoints[0].y;
    }
}

bool FontHasGlyphs(const CStrokeFont& font, int nFont)
{
    for (int code = 0; code < CStrokeFont::kCodes; ++code)
        if (font.GetGlyph(font.GetGlyphIndex(static_cast<unsigned char>(code), nFont)))
            return true;
    return false;
}
