#include "TextDrawing.h"

namespace {

DrawingLook TextLook(const TextStyle& style, Unit unit)
{
    DrawingLook look;
    look.unit = unit;
    look.pathWidths = {style.height / 16};
    look.margin = 1.5 * look.pathWidths[0];
    return look;
}

// Each point multiplied by scale on its way to another sink.
class CScaled final : public CStrokeSink
{
public:
    CScaled(CStrokeSink& to, double scale) : m_to(to), m_scale(scale) {}
    void BeginPath(size_t path) override { m_to.BeginPath(path); }
    void AddStroke(const DrawPoint* points, size_t count) override
    {
        m_points.resize(count);
        for (size_t i = 0; i < count; ++i)
            m_points[i] = {points[i].x * m_scale, points[i].y * m_scale};
        m_to.AddStroke(m_points.data(), count);
    }

private:
    CStrokeSink& m_to;
    double m_scale;
    Stroke m_points;
};

} // namespace

CTextDrawing::CTextDrawing(const CStrokeFont& font, const TextStyle& style, Unit unit, std::string_view text)
    : CDrawing(TextLook(style, unit)), m_font(font), m_style(style), m_text(text), m_scale(1 / PixelsPer(unit))
{
    m_style.height = style.height * PixelsPer(unit);
    m_style.width = style.width * PixelsPer(unit);
}

Status CTextDrawing::Draw(CStrokeSink& sink, CProgress* progress) const
{
    if (m_scale == 1)
        return LayOutText(m_font, m_style, m_text, sink, progress);
    CScaled scaled(sink, m_scale);
    return LayOutText(m_font, m_style, m_text, scaled, progress);
}
