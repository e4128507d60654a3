#pragma once

#include "JhfFont.h"

#include <limits>
#include <vector>

// A glyph's strokes, and what composing a glyph from others does to them:
// moving, scaling, turning and cutting them, and finding where they are.
// The y axis points down, as in a .jhf file.
namespace shapes {

using Strokes = std::vector<std::vector<JhfPoint>>;

constexpr double kPi = 3.14159265358979323846;

// The smallest box around some strokes' points.
struct Box
{
    static constexpr double kHuge = std::numeric_limits<double>::max();
    double minX = kHuge, maxX = -kHuge, minY = kHuge, maxY = -kHuge;

    bool Empty() const { return minX > maxX; }
    double Width() const { return maxX - minX; }
    double Height() const { return maxY - minY; }
    double MidX() const { return (minX + maxX) / 2; }
    double MidY() const { return (minY + maxY) / 2; }
};

Box InkBox(const Strokes& strokes);

// The strokes with every point p replaced by f(p).
template <typename F>
Strokes Mapped(const Strokes& strokes, F f)
{
    Strokes out = strokes;
    for (auto& stroke : out)
        for (JhfPoint& p : stroke)
            p = f(p);
    return out;
}

Strokes Moved(const Strokes& strokes, double dx, double dy);
// Scaled by kx and ky about the point (cx, cy).
Strokes Scaled(const Strokes& strokes, double kx, double ky, double cx, double cy);
// Turned by the angle (clockwise on the y-down page) about (cx, cy).
Strokes Turned(const Strokes& strokes, double degrees, double cx, double cy);
void Append(Strokes& to, const Strokes& from);
Strokes Joined(Strokes a, const Strokes& b);

// The parts of the strokes where a x + b y <= c.
Strokes Clipped(const Strokes& strokes, double a, double b, double c);
Strokes Above(const Strokes& strokes, double y); // the parts at y and above it
Strokes Below(const Strokes& strokes, double y); // the parts at y and below it

// Where the strokes cross the line at y, from left to right.
std::vector<double> Crossings(const Strokes& strokes, double y);
// The middle of the leftmost stem the strokes have at y: the crossings
// there within width of the leftmost.
double LeftStemAt(const Strokes& strokes, double y, double width);

// Scaled by one factor so that it fits in width by height (a 0 leaves
// that side free), its box's middle at (0, 0).
Strokes Fitted(const Strokes& strokes, double width, double height);
// Stretched or shrunk along x alone to width, its box's middle at (0, 0).
Strokes Stretched(const Strokes& strokes, double width);
// Placed with its box's middle across at x, and its bottom, top or middle
// at y.
Strokes BottomAt(const Strokes& strokes, double x, double y);
Strokes TopAt(const Strokes& strokes, double x, double y);
Strokes CentredAt(const Strokes& strokes, double x, double y);

// Every point on the grid of quarters, so that the same glyph comes out of
// any arithmetic that rounds a little differently; points that fall
// together are one, and a stroke that shrinks to one point stays a dot.
Strokes OnGrid(const Strokes& strokes);

// The first closed loop of the strokes: a stroke up to where it comes
// back to its first point; none when no stroke does.
Strokes FirstLoop(const Strokes& strokes);

} // namespace shapes
