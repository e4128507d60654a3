#pragma once

// The string renderer's arithmetic, for any surface type: the program's
// own surfaces call it without a virtual call per point. Compile users
// with -ffp-contract=off so that the coordinates come out exactly.
#include "PenMove.h"
#include "Sunburst.h"
#include "font/StrokeFont.h"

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

template <typename Surface>
void DrawStringOn(const CStrokeFont& font, Surface& dc, int x, int y, double angle, double width, double height,
                  int nFont, std::string_view text)
{
    constexpr bool kRuns = TakesRuns<Surface>::value;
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
    for (const char byte : text)
    {
        const CStrokeGlyph* glyph = font.GetGlyph(font.GetGlyphIndex(static_cast<unsigned char>(byte), nFont));
        if (glyph)
        {
            const double originX = static_cast<double>(penX);
            const double originY = static_cast<double>(penY);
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
    double angle = 0.0;
    do
    {
        DrawStringOn(font, dc, kOriginX, kOriginY, angle, kSize, kSize, kFont, kText);
        angle = angle - (-kAngleStep);
    } while (angle < kStopAngle);
}

} // namespace strokedraw
