/*
 * Derives new stroke lists from given ones and measures where strokes lie; only Append changes a
 * list of the caller's. Moves, scalings and turns go through Mapped, point by point, while the
 * fitting and placing functions first take the box from InkBox and then move by its middle or an
 * edge. Above and Below are the two half planes of Clipped, and LeftStemAt works on the sorted
 * output of Crossings. Nothing is kept between calls.
 */
#include "StrokeShapes.h"

#include <algorithm>
#include <cmath>

namespace shapes {

Box InkBox(const Strokes& strokes)
{
    // The box starts inside out, so the first point sets all four sides. Without points it stays
    // that way: Empty() is true, the middles come out as 0 and the width is negative.
    Box box;
    for (const auto& stroke : strokes)
        for (const JhfPoint& p : stroke)
        {
            box.minX = std::min(box.minX, p.x);
            box.maxX = std::max(box.maxX, p.x);
            box.minY = std::min(box.minY, p.y);
            box.maxY = std::max(box.maxY, p.y);
        }
    return box;
}

Strokes Moved(const Strokes& strokes, double dx, double dy)
{
    return Mapped(strokes, [=](JhfPoint p) { return JhfPoint{p.x + dx, p.y + dy}; });
}

Strokes Scaled(const Strokes& strokes, double kx, double ky, double cx, double cy)
{
    // The point (cx, cy) stays where it is: with cx 10 and kx 2, an x of 13 becomes 16.
    return Mapped(strokes, [=](JhfPoint p) { return JhfPoint{cx + (p.x - cx) * kx, cy + (p.y - cy) * ky}; });
}

Strokes Turned(const Strokes& strokes, double degrees, double cx, double cy)
{
    const double c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
    return Mapped(strokes, [=](JhfPoint p) {
        const double x = p.x - cx, y = p.y - cy;
        return JhfPoint{cx + c * x - s * y, cy + s * x + c * y};
    });
}

void Append(Strokes& to, const Strokes& from)
{
    // The two lists must be different objects, as a vector cannot insert a range of itself.
    to.insert(to.end(), from.begin(), from.end());
}

Strokes Joined(Strokes a, const Strokes& b)
{
    Append(a, b);
    return a;
}

Strokes Clipped(const Strokes& strokes, double a, double b, double c)
{
    Strokes out;
    for (const auto& stroke : strokes)
    {
        // The points inside since the stroke last came in. Each way out ends a run, so one stroke
        // can give several.
        std::vector<JhfPoint> run;
        const auto flush = [&] {
            if (run.size() >= 2)
                out.push_back(run);
            run.clear();
        };
        for (size_t i = 0; i < stroke.size(); ++i)
        {
            const JhfPoint p = stroke[i];
            const double value = a * p.x + b * p.y;
            const bool inside = value <= c;
            if (i > 0)
            {
                const JhfPoint q = stroke[i - 1];
                const double before = a * q.x + b * q.y;
                if ((before <= c) != inside)
                {
                    // The ends lie on different sides, so their values differ and the divisor is
                    // not 0. With c 5, going from 2 to 8 gives t = 3 / 6, the middle of the line.
                    const double t = (c - before) / (value - before);
                    // The cut point closes the run on the way out and opens the next on the way
                    // in, so it goes in before p.
                    run.push_back({q.x + t * (p.x - q.x), q.y + t * (p.y - q.y)});
                    if (!inside)
                        flush();
                }
            }
            if (inside)
                run.push_back(p);
        }
        // A stroke of one point would be dropped by flush, which wants two, so it is added here;
        // flush then only clears it.
        if (stroke.size() == 1 && !run.empty())
            out.push_back(run);
        flush();
    }
    return out;
}

Strokes Above(const Strokes& strokes, double y)
{
    return Clipped(strokes, 0, 1, y);
}

Strokes Below(const Strokes& strokes, double y)
{
    // Negating both sides turns <= round: -p.y <= -y means p.y >= y. Points exactly at y belong to
    // both halves.
    return Clipped(strokes, 0, -1, -y);
}

std::vector<double> Crossings(const Strokes& strokes, double y)
{
    std::vector<double> xs;
    for (const auto& stroke : strokes)
        for (size_t i = 1; i < stroke.size(); ++i)
        {
            const JhfPoint p = stroke[i - 1], q = stroke[i];
            // A level line has no single crossing and would divide by 0; lying on y it gives both
            // its ends, otherwise nothing.
            if (p.y == q.y)
            {
                if (p.y == y)
                    xs.insert(xs.end(), {p.x, q.x});
            }
            else if ((p.y - y) * (q.y - y) <= 0)
                xs.push_back(p.x + (y - p.y) / (q.y - p.y) * (q.x - p.x));
        }
    // A corner exactly at y ends one line and starts the next, so its x can be listed twice.
    std::sort(xs.begin(), xs.end());
    return xs;
}

double LeftStemAt(const Strokes& strokes, double y, double width)
{
    const std::vector<double> xs = Crossings(strokes, y);
    if (xs.empty())
        return InkBox(strokes).minX;
    // Distances are taken from the leftmost crossing, not from the one before: 10, 12 and 30 with
    // width 5 give 11. Without a crossing the box's left edge stands in.
    double last = xs[0];
    for (const double x : xs)
        if (x - xs[0] <= width)
            last = x;
    return (xs[0] + last) / 2;
}

Strokes Fitted(const Strokes& strokes, double width, double height)
{
    const Box box = InkBox(strokes);
    // kHuge marks that no side has set a limit yet. A box of 20 by 10 fitted in 10 by 10 gets the
    // smaller of 0.5 and 1; a single dot limits nothing and keeps its size.
    double k = Box::kHuge;
    if (width > 0 && box.Width() > 0)
        k = std::min(k, width / box.Width());
    if (height > 0 && box.Height() > 0)
        k = std::min(k, height / box.Height());
    if (k == Box::kHuge)
        k = 1;
    // Moved first, so that scaling about (0, 0) leaves the box's middle there.
    return Scaled(Moved(strokes, -box.MidX(), -box.MidY()), k, k, 0, 0);
}

Strokes Stretched(const Strokes& strokes, double width)
{
    const Box box = InkBox(strokes);
    const double k = box.Width() > 0 ? width / box.Width() : 1;
    return Scaled(Moved(strokes, -box.MidX(), -box.MidY()), k, 1, 0, 0);
}

Strokes BottomAt(const Strokes& strokes, double x, double y)
{
    const Box box = InkBox(strokes);
    // y points down, so the bottom is the largest y.
    return Moved(strokes, x - box.MidX(), y - box.maxY);
}

Strokes TopAt(const Strokes& strokes, double x, double y)
{
    const Box box = InkBox(strokes);
    return Moved(strokes, x - box.MidX(), y - box.minY);
}

Strokes CentredAt(const Strokes& strokes, double x, double y)
{
    const Box box = InkBox(strokes);
    return Moved(strokes, x - box.MidX(), y - box.MidY());
}

namespace {

double Quarter(double value)
{
    const double q = std::round(value * 4) / 4;
    // A value such as -0.1 rounds to -0, which equals 0 and is replaced by plain 0.
    return q == 0 ? 0 : q; // never -0
}

} // namespace

Strokes OnGrid(const Strokes& strokes)
{
    Strokes out;
    for (const auto& stroke : strokes)
    {
        std::vector<JhfPoint> run;
        for (const JhfPoint& p : stroke)
        {
            const JhfPoint q{Quarter(p.x), Quarter(p.y)};
            // Compared with the last kept point only, so a stroke that returns to its start later
            // still closes.
            if (run.empty() || run.back().x != q.x || run.back().y != q.y)
                run.push_back(q);
        }
        if (run.size() == 1 && stroke.size() > 1)
            run.push_back(run[0]); // a dot
        if (!run.empty())
            out.push_back(run);
    }
    return out;
}

Strokes FirstLoop(const Strokes& strokes)
{
    // Starting at the third point keeps a doubled first point from counting as a loop. The
    // comparison is exact, and the closing point is part of the result.
    for (const auto& stroke : strokes)
        for (size_t i = 2; i < stroke.size(); ++i)
            if (stroke[i].x == stroke[0].x && stroke[i].y == stroke[0].y)
                return {std::vector<JhfPoint>(stroke.begin(), stroke.begin() + long(i) + 1)};
    return {};
}

} // namespace shapes
