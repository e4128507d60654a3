#pragma once

#include "Drawing.h"

#include <vector>

class CStrokeFont;
class CStrokeGlyph;
struct StrokePoint;

// The program renderer's glyph transform, kept in doubles: a glyph point
// p maps to X = p.x * sx, Y = (p.y + 2) * sy, turned by the renderer's
// angle about the glyph's pen origin. Nothing is truncated.
struct GlyphFrame
{
    double s;  // sine of the renderer's angle
    double c;  // its cosine
    double sx; // glyph x units to drawing units
    double sy; // glyph y units to drawing units
    double width;

    // Characters of width by height drawing units, the text running at
    // angleDegrees counter-clockwise from left-to-right on a y-down page:
    // the renderer's angle is a quarter turn more.
    static GlyphFrame For(double angleDegrees, double width, double height);

    DrawPoint Map(DrawPoint origin, const StrokePoint& pt) const;
    // distance along the text's direction, and along the glyph's y (down
    // the page for upright text).
    DrawPoint Along(double distance) const { return {s * distance, c * distance}; }
    DrawPoint Down(double distance) const { return {-c * distance, s * distance}; }
    // The renderer's fixed advance of width * 2/3 + 2 units, each part
    // truncated toward zero on its own as the renderer truncates it.
    DrawPoint MonoAdvance() const;
};

inline DrawPoint operator+(DrawPoint a, DrawPoint b)
{
    return {a.x + b.x, a.y + b.y};
}
inline DrawPoint operator*(double k, DrawPoint a)
{
    return {k * a.x, k * a.y};
}

// Draws the strokes of glyphs' point walks into a sink, each stroke
// made in one buffer used again for the next. A point that maps to no
// finite position is left out and lifts the pen; a stroke of one point is
// a dot, and is kept, but for a lone pen-up marker.
class CGlyphPen
{
public:
    explicit CGlyphPen(CStrokeSink& sink) : m_sink(sink) {}
    // The glyph with its pen origin at origin.
    void Draw(const CStrokeGlyph& glyph, const GlyphFrame& frame, DrawPoint origin);

private:
    void Finish();
    CStrokeSink& m_sink;
    Stroke m_stroke;
    bool m_startsOnMarker = false;
};

// The same, appended to strokes.
void AppendGlyphStrokes(const CStrokeGlyph& glyph, const GlyphFrame& frame, DrawPoint origin,
                        std::vector<Stroke>& strokes);

// A sink that keeps every stroke, whatever its path.
class CStrokeList final : public CStrokeSink
{
public:
    explicit CStrokeList(std::vector<Stroke>& strokes) : m_strokes(strokes) {}
    void BeginPath(size_t) override {}
    void AddStroke(const DrawPoint* points, size_t count) override { m_strokes.emplace_back(points, points + count); }

private:
    std::vector<Stroke>& m_strokes;
};

// The glyph's left and right bounds, its point 0; both 0 when it has none
// or they are not finite numbers.
void GlyphBounds(const CStrokeGlyph& glyph, double& left, double& right);

// Whether the font has a glyph for any of its 256 codes.
bool FontHasGlyphs(const CStrokeFont& font, int nFont);
