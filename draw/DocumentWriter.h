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
    // The output's (0, 0) at the drawing's own, where the text's first line
    // starts, rather than at the area's corner (top left for SVG, bottom
    // left for the formats whose y grows upward).
    bool textOrigin = false;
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

// A stroke's points as a text format writes them, each one the format
// cannot tell from the point before it left out.
class CDistinctPoints
{
public:
    // format(point, text) writes a point's text; start(first) is called
    // before the first line, line(text) for each point after the first
    // that is kept. Whether there was a line: if not, the stroke is a dot
    // at First().
    template <typename Format, typename Start, typename Line>
    bool Walk(const DrawPoint* points, size_t count, Format format, Start start, Line line)
    {
        format(points[0], m_text[0]);
        const PointText* last = &m_text[0];
        bool drawn = false;
        for (size_t i = 1; i < count; ++i)
        {
            PointText& next = m_text[last == &m_text[1] ? 2 : 1];
            format(points[i], next);
            if (next == *last)
                continue;
            if (!drawn)
                start(m_text[0]);
            drawn = true;
            line(next);
            last = &next;
        }
        return drawn;
    }
    const PointText& First() const { return m_text[0]; }

private:
    PointText m_text[3]; // the first point's, and the last two
};

// The writer of the options' format into out, for a document of so many
// pages.
std::unique_ptr<CDocumentWriter> MakeDocumentWriter(const OutputOptions& options, COutputStream& out, size_t pages);

// Each format's own.
std::unique_ptr<CDocumentWriter> MakeSvgWriter(COutputStream& out);
std::unique_ptr<CDocumentWriter> MakePdfWriter(COutputStream& out, size_t pages, const OutputOptions& options);
std::unique_ptr<CDocumentWriter> MakePngWriter(COutputStream& out, const OutputOptions& options);
std::unique_ptr<CDocumentWriter> MakeHpglWriter(COutputStream& out);
std::unique_ptr<CDocumentWriter> MakeGcodeWriter(COutputStream& out, const OutputOptions& options);
