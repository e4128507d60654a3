#include "SvgWriter.h"

#include "DocumentWriter.h"
#include "NumberText.h"
#include "OutputStream.h"

int CoordinateDecimals(Unit unit)
{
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
        m_origin = page.textOrigin ? DrawPoint{0, 0} : DrawPoint{area.left, area.top};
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
        if (!m_inPath)
            BeginPath(0);
        const auto format = [this](DrawPoint p, PointText& text) { Format(p, text); };
        const bool drawn = m_points.Walk(
            points, count, format, [this](const PointText& first) { Move(first); },
            [this](const PointText& next) {
                m_out.Write(" L ");
                m_out.Write({next.text, next.length});
            });
        if (!drawn && m_look->roundCaps)
        {
            Move(m_points.First());
            m_out.Write(" Z");
        }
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
    void Format(DrawPoint p, PointText& text) const
    {
        char* at = WriteNumber(text.text, p.x - m_origin.x, m_decimals);
        *at++ = ' ';
        text.length = size_t(WriteNumber(at, p.y - m_origin.y, m_decimals) - text.text);
    }
    void Move(const PointText& start)
    {
        m_out.Write(m_firstStroke ? "M " : "\nM ");
        m_out.Write({start.text, start.length});
        m_firstStroke = false;
    }
    void EndPath()
    {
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
    CDistinctPoints m_points;
};

} // namespace

std::unique_ptr<CDocumentWriter> MakeSvgWriter(COutputStream& out)
{
    return std::make_unique<CSvgWriter>(out);
}
