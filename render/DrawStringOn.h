#pragma once

// The string renderer's arithmetic, for any surface type: the program's
// own surfaces call it without a virtual call per point. Compile users
// with -ffp-contract=off so that the coordinates come out exactly.
#include "PenMove.h"
#include "Sunburst.h"
#include "font/StrokeFont.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

namespace strokedraw {

constexpr double kCellWidthFactor = 0.6666666666666666; // the double nearest 2/3
constexpr double kXScaleFactor = 0.0625;                // 1/16
constexpr double kYScaleFactor = 0.045454545454545456;  // the double nearest 1/22
constexpr double kYOffset = 2.0;                        // glyph units
constexpr double kAdvanceGap = 2.0;                     // surface units

// Truncation toward zero, as the C conversion does, for values that fit a
// 32-bit coordinate. A corrupt font can hold a point that maps outside that
// range or to NaN; converting it would be undefined, so such a point is
// reported as not representable and the caller leaves it out.
inline bool TruncateToCoordinate(double value, int& out)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return false;
    out = static_cast<int>(value);
    return true;
}

inline int TruncatedStep(double step)
{
    int out;
    return TruncateToCoordinate(step, out) ? out : 0;
}

// A surface with a member Draw(const PenMove*, int) is handed the moves in
// runs, one call for many points: the walk then keeps its registers to
// itself, rather than saving them around a call for every point.
template <typename Surface, typename = void>
struct TakesRuns : std::false_type
{
};
template <typename Surface>
struct TakesRuns<Surface, std::void_t<decltype(std::declval<Surface&>().Draw(std::declval<const PenMove*>(), 0))>>
    : std::true_type
{
};

// A surface with a member Hides(left, top, right, bottom) says of a box of
// its coordinates (right and bottom included) whether no line between two
// points in it can change a pixel it shows: a glyph that lies wholly in
// such a box is not walked point by point.
template <typename Surface, typename = void>
struct HidesBoxes : std::false_type
{
};
template <typename Surface>
struct HidesBoxes<Surface, std::void_t<decltype(std::declval<const Surface&>().Hides(int64_t(), int64_t(),
                                                                                        int64_t(), int64_t()))>>
    : std::true_type
{
};

// What the walk of a glyph visits, in glyph units: the box of the points
// and the last of them. Unbounded for a glyph with no point, or with one
// that is not a finite number.
struct GlyphExtent
{
    bool bounded = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    StrokePoint last{};
};

inline GlyphExtent ExtentOf(const CStrokeGlyph* glyph)
{
    GlyphExtent extent;
    if (!glyph)
        return extent;
    StrokePoint pt;
    int index = 0;
    bool finite = true, any = false;
    for (int code = glyph->FirstPoint(pt, index); code != PEN_END; code = glyph->NextPoint(pt, index))
    {
        finite = finite && std::isfinite(pt.x) && std::isfinite(pt.y);
        if (!any)
        {
            extent.minX = extent.maxX = pt.x;
            extent.minY = extent.maxY = pt.y;
            any = true;
        }
        extent.minX = std::min(extent.minX, pt.x);
        extent.maxX = std::max(extent.maxX, pt.x);
        extent.minY = std::min(extent.minY, pt.y);
        extent.maxY = std::max(extent.maxY, pt.y);
        extent.last = pt;
    }
    extent.bounded = any && finite;
    return extent;
}

// The surface coordinates a glyph's points take at an origin: each one is
// computed as the walk computes it, and every step of that (a product, a
// sum, the truncation) is monotonic in each operand, so the corners of the
// glyph's box bound them all exactly. False where a corner falls outside
// the coordinate range (some point may then be left out, which changes the
// strokes): such a glyph is walked.
inline bool SurfaceBox(const GlyphExtent& extent, double originX, double originY, double sx, double sy, double s,
                       double c, int64_t box[4])
{
    const double xs[2] = {extent.minX * sx, extent.maxX * sx};
    const double ys[2] = {(extent.minY + kYOffset) * sy, (extent.maxY + kYOffset) * sy};
    int left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < 4; ++i)
    {
        const double X = xs[i & 1], Y = ys[i >> 1];
        int devY, devX;
        if (!TruncateToCoordinate(originY + (X * c + Y * s), devY) ||
            !TruncateToCoordinate(originX + (X * s - Y * c), devX))
            return false;
        left = i == 0 ? devX : std::min(left, devX);
        right = i == 0 ? devX : std::max(right, devX);
        top = i == 0 ? devY : std::min(top, devY);
        bottom = i == 0 ? devY : std::max(bottom, devY);
    }
    box[0] = left;
    box[1] = top;
    box[2] = right;
    box[3] = bottom;
    return true;
}

// extents, where given, holds ExtentOf each character's glyph of text: a
// surface that hides boxes is then spared the glyphs it would not show,
// and is moved to each one's last point as the walk would have left it.
template <typename Surface>
void DrawStringOn(const CStrokeFont& font, Surface& dc, int x, int y, double angle, double width, double height,
                  int nFont, std::string_view text, const GlyphExtent* extents = nullptr)
{
    constexpr bool kRuns = TakesRuns<Surface>::value;
    constexpr bool kHides = kRuns && HidesBoxes<Surface>::value;
    constexpr int kRunLength = kRuns ? 256 : 1;
    PenMove run[kRunLength];
    int runLength = 0;

    const double s = std::sin(angle);
    const double c = std::cos(angle);
    const double w = width * kCellWidthFactor;
    const double adv = w + kAdvanceGap;
    const double sx = w * kXScaleFactor;
    const double sy = height * kYScaleFactor;
    const int64_t stepX = TruncatedStep(s * adv);
    const int64_t stepY = TruncatedStep(c * adv);

    // 64 bits so that a long text cannot overflow the pen; within the
    // 32-bit range the arithmetic is the same.
    int64_t penX = x;
    int64_t penY = y;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const CStrokeGlyph* glyph = font.GetGlyph(font.GetGlyphIndex(static_cast<unsigned char>(text[i]), nFont));
        if (glyph)
        {
            const double originX = static_cast<double>(penX);
            const double originY = static_cast<double>(penY);
            int64_t box[4];
            if constexpr (kHides)
                if (extents && extents[i].bounded &&
                    SurfaceBox(extents[i], originX, originY, sx, sy, s, c, box) &&
                    dc.Hides(box[0], box[1], box[2], box[3]))
                {
                    // Every point lies in the box, so each is shown: the
                    // last one as the walk computes it.
                    const double X = extents[i].last.x * sx;
                    const double Y = (extents[i].last.y + kYOffset) * sy;
                    run[runLength++] = {static_cast<int>(originX + (X * s - Y * c)),
                                        static_cast<int>(originY + (X * c + Y * s)), false};
                    if (runLength == kRunLength)
                    {
                        dc.Draw(run, runLength);
                        runLength = 0;
                    }
                    penX += stepX;
                    penY += stepY;
                    continue;
                }
            // After a point that cannot be shown, the next one starts a
            // new stroke rather than joining across the gap.
            bool penLifted = false;
            StrokePoint pt;
            int index = 0;
            for (int code = glyph->FirstPoint(pt, index); code != PEN_END; code = glyph->NextPoint(pt, index))
            {
                const double X = pt.x * sx;
                const double Y = (pt.y + kYOffset) * sy;
                int devY, devX;
                if (!TruncateToCoordinate(originY + (X * c + Y * s), devY) ||
                    !TruncateToCoordinate(originX + (X * s - Y * c), devX))
                {
                    penLifted = true;
                    continue;
                }
                const bool draw = code == PEN_DRAW && !penLifted;
                if constexpr (kRuns)
                {
                    run[runLength++] = {devX, devY, draw};
                    if (runLength == kRunLength)
                    {
                        dc.Draw(run, runLength);
                        runLength = 0;
                    }
                }
                else if (draw)
                    dc.LineTo(devX, devY);
                else
                    dc.MoveTo(devX, devY);
                penLifted = false;
            }
        }
        // Each step is truncated on its own, so the error accumulates.
        penX += stepX;
        penY += stepY;
    }
    if constexpr (kRuns)
        if (runLength > 0)
            dc.Draw(run, runLength);
}

// The sunburst: the angle is reached by repeated addition, not by
// multiplication, and tested after drawing: 16 spokes.
template <typename Surface>
void DrawSunburstOn(Surface& dc, const CStrokeFont& font)
{
    using namespace sunburst;
    // One text sixteen times: its glyphs' extents are found once, for a
    // surface that shows only part of the picture.
    GlyphExtent extents[kText.size()];
    if constexpr (TakesRuns<Surface>::value && HidesBoxes<Surface>::value)
        for (size_t i = 0; i < kText.size(); ++i)
            extents[i] = ExtentOf(font.GetGlyph(font.GetGlyphIndex(static_cast<unsigned char>(kText[i]), kFont)));
    double angle = 0.0;
    do
    {
        DrawStringOn(font, dc, kOriginX, kOriginY, angle, kSize, kSize, kFont, kText, extents);
        angle = angle - (-kAngleStep);
    } while (angle < kStopAngle);
}

} // namespace strokedraw
