#include "LineCanvas.h"

#include "Clamped.h"

#include <algorithm>
#include <cmath>

CLineCanvas::CLineCanvas(int width, int height)
    : m_width(width), m_height(height), m_cover(size_t(width) * size_t(height), 0)
{
}

namespace {

// The x interval where a <= k * x + b <= c; false when it is empty.
bool Solve(double k, double b, double low, double high, double& from, double& to)
{
    if (k == 0)
    {
        from = -INFINITY;
        to = INFINITY;
        return low <= b && b <= high;
    }
    from = (low - b) / k;
    to = (high - b) / k;
    if (from > to)
        std::swap(from, to);
    return true;
}

} // namespace

void CLineCanvas::Line(DrawPoint a, DrawPoint b, double halfWidth)
{
    // A pixel's cover falls from full to none as its centre goes from
    // half a pixel inside the line's edge to half a pixel outside; a line
    // thinner than a pixel covers at most its width.
    const double reach = halfWidth + 0.5;
    const double most = std::min(1.0, 2 * halfWidth);
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = Distance(a, b);
    const double ux = length > 0 ? dx / length : 0, uy = length > 0 ? dy / length : 0;

    // Rows and columns clamped in double, whatever the coordinates: none
    // when the line passes outside.
    const int firstRow = ClampedTo(std::floor(std::min(a.y, b.y) - reach - 0.5), 0, m_height);
    const int lastRow = ClampedTo(std::ceil(std::max(a.y, b.y) + reach - 0.5), -1, m_height - 1);
    for (int row = firstRow; row <= lastRow; ++row)
    {
        // Where the row's centre line meets the line's outline, a convex
        // shape: the union of the discs round its ends and, for a line of
        // some length, the band between them.
        const double y = row + 0.5;
        double from = INFINITY, to = -INFINITY;
        for (const DrawPoint& end : {a, b})
        {
            const double h2 = reach * reach - (y - end.y) * (y - end.y);
            if (h2 >= 0)
            {
                from = std::min(from, end.x - std::sqrt(h2));
                to = std::max(to, end.x + std::sqrt(h2));
            }
        }
        double acrossFrom, acrossTo, alongFrom, alongTo;
        if (length > 0 &&
            Solve(-uy, ux * (y - a.y) + uy * a.x, -reach, reach, acrossFrom, acrossTo) &&
            Solve(ux, uy * (y - a.y) - ux * a.x, 0, length, alongFrom, alongTo) &&
            std::max(acrossFrom, alongFrom) <= std::min(acrossTo, alongTo))
        {
            from = std::min(from, std::max(acrossFrom, alongFrom));
            to = std::max(to, std::min(acrossTo, alongTo));
        }
        if (!(from <= to))
            continue;
        const int firstColumn = ClampedTo(std::floor(from - 0.5), 0, m_width);
        const int lastColumn = ClampedTo(std::ceil(to - 0.5), -1, m_width - 1);
        uint8_t* pixels = &m_cover[size_t(row) * size_t(m_width)];
        for (int column = firstColumn; column <= lastColumn; ++column)
        {
            const double px = column + 0.5 - a.x, py = y - a.y;
            const double t = std::clamp(px * ux + py * uy, 0.0, length);
            const double ex = px - t * ux, ey = py - t * uy;
            const double cover = std::clamp(reach - std::sqrt(ex * ex + ey * ey), 0.0, most);
            pixels[column] = std::max(pixels[column], ClampedTo<uint8_t>(std::round(cover * 255), 0, 255));
        }
    }
}
