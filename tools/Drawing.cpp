/*
 * Measures, scales and copies the strokes of a drawing, and turns numbers into the text of the
 * output. The geometry functions walk paths, strokes and points in their stored order, and only
 * ScaleDrawing changes its argument. The number functions form a chain: FormatNumber calls
 * AppendNumber, which lends WriteNumber a buffer on the stack. The writers return the end of their
 * text, which is its only bound.
 */
#include "Drawing.h"

#include "WholeNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

void ScaleDrawing(Drawing& drawing, double k)
{
    for (DrawingPath& path : drawing.paths)
    {
        path.strokeWidth *= k;
        for (Stroke& stroke : path.strokes)
            for (DrawPoint& p : stroke)
                p = {p.x * k, p.y * k};
    }
    drawing.area = {drawing.area.left * k, drawing.area.top * k, drawing.area.width * k, drawing.area.height * k};
}

std::vector<Stroke> AllStrokes(const Drawing& drawing)
{
    std::vector<Stroke> strokes;
    for (const DrawingPath& path : drawing.paths)
        strokes.insert(strokes.end(), path.strokes.begin(), path.strokes.end());
    return strokes;
}

DrawingArea AreaAround(const std::vector<DrawingPath>& paths, double margin)
{
    // Until a point is met the zeros are placeholders; without this flag they would pull the box
    // to the origin. A single point (5, 7) with margin 1 gives left 4, top 6 and a size of 2 by 2.
    // No point gives a box of twice the margin round the origin.
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const DrawingPath& path : paths)
        for (const Stroke& stroke : path.strokes)
            for (const DrawPoint& p : stroke)
            {
                minX = any ? std::min(minX, p.x) : p.x;
                maxX = any ? std::max(maxX, p.x) : p.x;
                minY = any ? std::min(minY, p.y) : p.y;
                maxY = any ? std::max(maxY, p.y) : p.y;
                any = true;
            }
    return {minX - margin, minY - margin, maxX - minX + 2 * margin, maxY - minY + 2 * margin};
}

namespace {

double Distance(DrawPoint a, DrawPoint b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

} // namespace

double PenDownLength(const std::vector<Stroke>& strokes)
{
    double length = 0;
    for (const Stroke& stroke : strokes)
        for (size_t i = 1; i < stroke.size(); ++i)
            length += Distance(stroke[i - 1], stroke[i]);
    return length;
}

double PenUpTravel(const std::vector<Stroke>& strokes, DrawPoint start)
{
    double travel = 0;
    DrawPoint at = start;
    // An empty stroke has no front or back to read and leaves the pen where it is. From (0, 0),
    // strokes starting at (3, 4) and ending at (3, 10), then starting at (3, 12), travel 5 + 2.
    // The way back to the start is not counted.
    for (const Stroke& stroke : strokes)
        if (!stroke.empty())
        {
            travel += Distance(at, stroke.front());
            at = stroke.back();
        }
    return travel;
}

char* WriteLargeWhole(char* at, long long value)
{
    return std::to_chars(at, at + kWholeLength, value).ptr;
}

char* WriteNumber(char* at, double value, int decimals)
{
    // Whole numbers, as every coordinate of the program's picture is, at
    // once.
    if (value > -1e15 && value < 1e15 && value == static_cast<double>(static_cast<long long>(value)))
        return WriteWhole(at, static_cast<long long>(value));
    // Most others in fixed point, as a whole number of the last decimal;
    // printf's exact conversion only for the largest.
    static const long long kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    // Infinity sends other counts of decimals to printf, so kScale is indexed only from 0 to 9
    // below.
    const double scaled = decimals >= 0 && decimals <= 9 ? value * double(kScale[decimals]) : INFINITY;
    // The negated test also catches NaN, and the limit keeps the cast to long long in range.
    if (!(std::abs(scaled) < 9e18))
    {
        int length = std::snprintf(at, kNumberLength, "%.*f", decimals, value);
        // Zeros are cut only after a point; those of a whole number are part of its value.
        if (std::memchr(at, '.', size_t(length)))
        {
            while (at[length - 1] == '0')
                --length;
            if (at[length - 1] == '.')
                --length;
        }
        if (length == 2 && at[0] == '-' && at[1] == '0')
            return at + (at[0] = '0', 1);
        return at + length;
    }
    // Rounded half away from zero, as llround does, without its call.
    const long long units = static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5));
    // The sign comes from the rounded units, so -0.0001 at three decimals gives 0, not -0. For
    // -2.5625 the units are -2563 and the text is -2.563.
    const long long magnitude = units < 0 ? -units : units;
    if (units < 0)
        *at++ = '-';
    // The whole part, then the point and the decimals but trailing zeros.
    at = WriteWhole(at, magnitude / kScale[decimals]);
    long long fraction = magnitude % kScale[decimals];
    if (fraction == 0)
        return at;
    *at++ = '.';
    // Filling from the right keeps leading zeros: 1.05 at three decimals leaves fraction 50,
    // written 050 and cut to 05.
    char* end = at + decimals;
    for (char* digit = end; digit > at; fraction /= 10)
        *--digit = char('0' + fraction % 10);
    while (end[-1] == '0')
        --end;
    return end;
}

void AppendNumber(std::string& out, double value, int decimals)
{
    char text[kNumberLength];
    out.append(text, WriteNumber(text, value, decimals));
}

std::string FormatNumber(double value, int decimals)
{
    std::string number;
    AppendNumber(number, value, decimals);
    return number;
}
