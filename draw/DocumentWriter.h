#pragma once

#include "Drawing.h"
#include "NumberText.h"
#include "font/Result.h"

#include <cstddef>
#include <memory>

class COutputStream;
struct OutputOptions;

// The page a drawing is written on: its look, the area of it the page
// shows (the ink with its margin), and where the output's origin is.
struct PageFrame
{
    const DrawingLook* look = nullptr;
    DrawingArea area;
    // The output's (0, 0) at the drawing's own origin (a text's first
    // baseline, where it starts), rather than at the area's corner (top left
    // for SVG, bottom left for the formats whose y grows upward).
    bool textOrigin = false;
    DrawPoint origin{0, 0}; // the drawing's own origin, in its coordinates
};

// A document written as its strokes come, in the order they are to be
// drawn: pages (only PDF has more than one), each of the drawing's paths,
// each of strokes that draw something. A writer leaves out every move
// that goes nowhere at its own resolution; a stroke with nothing left but
// one point is a dot, drawn as the format can draw one where the pen's
// ends are round, and left out where they are square-cut.
class CDocumentWriter : public CStrokeSink
{
public:
    // Whether the format holds the page: called for every page before the
    // first is begun, so that nothing is written of a document that fails.
    virtual Status Check(const PageFrame& page) const = 0;
    virtual void BeginPage(const PageFrame& page) = 0;
    virtual void EndPage() = 0;
    // The end of the document; a failure of its encoding.
    virtual Status End() = 0;
};

// A point as a format writes it, its two numbers rounded.
struct RoundedPoint
{
    RoundedNumber x, y;
    bool operator==(const RoundedPoint& other) const { return x == other.x && y == other.y; }
};

// Walks a stroke's points as a format writes them, each one the format
// cannot tell from the point before it left out: round(point) gives a
// point's RoundedPoint; start(first point, its rounding) is called before
// the first line, line(point, its rounding) for each point after the
// first that is kept. Whether there was a line: if not, the stroke is a
// dot at its first point.
template <typename Round, typename Start, typename Line>
bool WalkDistinct(const DrawPoint* points, size_t count, Round round, Start start, Line line)
{
    const RoundedPoint first = round(points[0]);
    RoundedPoint last = first;
    bool drawn = false;
    for (size_t i = 1; i < count; ++i)
    {
        const RoundedPoint next = round(points[i]);
        if (next == last)
            continue;
        if (!drawn)
            start(points[0], first);
        drawn = true;
        line(points[i], next);
        last = next;
    }
    return drawn;
}

// The writer of the options' format into out, for a document of so many
// pages.
std::unique_ptr<CDocumentWriter> MakeDocumentWriter(const OutputOptions& options, COutputStream& out, size_t pages);

// Each format's own.
std::unique_ptr<CDocumentWriter> MakeSvgWriter(COutputStream& out);
std::unique_ptr<CDocumentWriter> MakePdfWriter(COutputStream& out, size_t pages, const OutputOptions& options);
std::unique_ptr<CDocumentWriter> MakePngWriter(COutputStream& out, const OutputOptions& options);
std::unique_ptr<CDocumentWriter> MakeHpglWriter(COutputStream& out);
std::unique_ptr<CDocumentWriter> MakeGcodeWriter(COutputStream& out, const OutputOptions& options);
