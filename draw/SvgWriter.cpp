/*
 * Writes a page as SVG text while its strokes arrive, holding none of them. BeginPage fixes the
 * decimals and the origin that later coordinates are taken from, so it comes first. BeginPath
 * leaves an element open inside its d attribute, AddStroke adds to that, and EndPath closes it,
 * called by the next BeginPath or by EndPage; m_inPath tells whether one is open.
 */
#include "SvgWriter.h"

#include "DocumentWriter.h"
#include "NumberText.h"
#include "OutputStream.h"

int CoordinateDecimals(Unit unit)
{
    // An inch needs more decimals: its fifth is 0.254 micrometres, while its third would be 25.4.
    return unit == Unit::In ? 5 : 3;
}

namespace {

class CSvgWriter final : public CDocumentWriter
{
public:
    explicit CSvgWriter(COutputStream& out) : m_out(out) {}

    Status Check(const PageFrame&) const override { return Done(); }

    void BeginPage(const PageFrame& page) override
    {
        m_look = page.look;
        m_decimals = CoordinateDecimals(m_look->unit);
        const DrawingArea& area = page.area;
        // The point that becomes 0 0 in the file. Without a text origin the viewBox starts at 0 0;
        // with one it may start below zero: area.left 10 and origin.x 12 give -2.
        m_origin = page.textOrigin ? page.origin : DrawPoint{area.left, area.top};
        const std::string suffix = UnitSuffix(m_look->unit);
        m_out.Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"");
        Number(area.width);
        m_out.Write(suffix);
        m_out.Write("\" height=\"");
        Number(area.height);
        m_out.Write(suffix);
        m_out.Write("\" viewBox=\"");
        Number(area.left - m_origin.x);
        m_out.Put(' ');
        Number(area.top - m_origin.y);
        m_out.Put(' ');
        Number(area.width);
        m_out.Put(' ');
        Number(area.height);
        m_out.Write("\">\n");
    }

    void BeginPath(size_t path) override
    {
        EndPath();
        m_out.Write("<path fill=\"none\" stroke=\"black\" stroke-width=\"");
        Number(m_look->pathWidths[path]);
        m_out.Write(m_look->roundCaps ? "\" stroke-linejoin=\"round\" stroke-linecap=\"round\" d=\""
                                      : "\" stroke-linejoin=\"round\" d=\"");
        m_inPath = true;
        m_firstStroke = true;
    }

    void AddStroke(const DrawPoint* points, size_t count) override
    {
        // Strokes that come without a BeginPath go into path 0.
        if (!m_inPath)
            BeginPath(0);
        // The decimals known to the compiler: every point goes through here.
        if (m_decimals == 3)
            Stroke<3>(points, count);
        else
            Stroke<5>(points, count);
    }

    void EndPage() override
    {
        EndPath();
        m_out.Write("</svg>\n");
    }

    Status End() override { return Done(); }

private:
    void Number(double value)
    {
        m_out.Advance(WriteNumber(m_out.Room(kNumberLength), value, m_decimals));
    }
    template <int decimals>
    void Stroke(const DrawPoint* points, size_t count)
    {
        const bool drawn = WalkDistinct(
            points, count, [this](DrawPoint p) { return Rounded<decimals>(p); },
            [this](DrawPoint first, const RoundedPoint& rounded) { Move<decimals>(first, rounded); },
            [this](DrawPoint next, const RoundedPoint& rounded) {
                m_out.Write(" L ");
                Point<decimals>(next, rounded);
            });
        // Nothing was drawn, so the stroke is written as a dot, a move closed at once. SVG paints
        // such a path of no length with round caps but not with butt ones, so without roundCaps it
        // is left out.
        if (!drawn && m_look->roundCaps)
        {
            Move<decimals>(points[0], Rounded<decimals>(points[0]));
            m_out.Write(" Z");
        }
    }
    template <int decimals>
    RoundedPoint Rounded(DrawPoint p) const
    {
        // The origin comes off before rounding, and Point subtracts it likewise, so both work on
        // the same value.
        return {RoundNumber(p.x - m_origin.x, decimals), RoundNumber(p.y - m_origin.y, decimals)};
    }
    template <int decimals>
    void Point(DrawPoint p, const RoundedPoint& rounded)
    {
        // Room for both numbers and the space is asked for at once, and Advance comes only at the
        // end, so nothing else may write to the stream in between.
        char* at = WriteRounded(m_out.Room(2 * kNumberLength + 1), rounded.x, p.x - m_origin.x, decimals);
        *at++ = ' ';
        m_out.Advance(WriteRounded(at, rounded.y, p.y - m_origin.y, decimals));
    }
    template <int decimals>
    void Move(DrawPoint start, const RoundedPoint& rounded)
    {
        m_out.Write(m_firstStroke ? "M " : "\nM ");
        Point<decimals>(start, rounded);
        // Cleared only when a move is written, so a dot that is left out puts no line break before
        // the first stroke in the file.
        m_firstStroke = false;
    }
    void EndPath()
    {
        // Ends the d attribute that BeginPath opened. With no path open, nothing is written, so a
        // page without strokes closes properly.
        if (m_inPath)
            m_out.Write("\"/>\n");
        m_inPath = false;
    }

    COutputStream& m_out;
    const DrawingLook* m_look = nullptr;
    int m_decimals = 3;
    DrawPoint m_origin{0, 0};
    bool m_inPath = false;
    bool m_firstStroke = true;
};

} // namespace

std::unique_ptr<CDocumentWriter> MakeSvgWriter(COutputStream& out)
{
    return std::make_unique<CSvgWriter>(out);
}
