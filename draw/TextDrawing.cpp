/*
 * Lays text out in pixels and scales the result back to the caller's unit. TextDrawing does so
 * once and holds the strokes; CTextDrawing does it anew at each Draw, scaling points on their way
 * to the sink. Pen width and margin come from the same formulas in both, and have to be changed
 * together.
 */
#include "TextDrawing.h"

Result<Drawing> TextDrawing(const CStrokeFont& font, TextStyle style, Unit unit, std::string_view text,
                            std::vector<MissingCharacter>* missing)
{
    // Kept in the unit for the pen width, as the next lines turn style into pixels.
    const double size = style.height;
    style.height *= PixelsPer(unit);
    style.width *= PixelsPer(unit);
    Result<std::vector<Stroke>> strokes = LayOutText(font, style, text, missing);
    if (!strokes)
        return strokes.Error();
    Drawing drawing;
    drawing.unit = unit;
    drawing.paths.push_back({1.0, std::move(strokes).Value()});
    drawing.origin = FirstBaseline(style);
    ScaleDrawing(drawing, 1 / PixelsPer(unit));
    // Replaces the 1.0 put in above, after the scaling so that it is not scaled itself. A height
    // of 16 gives a pen of 1 and a margin of 1.5.
    drawing.paths[0].strokeWidth = size / 16;
    drawing.area = AreaAround(drawing.paths, 1.5 * drawing.paths[0].strokeWidth);
    if (missing)
        for (MissingCharacter& character : *missing)
            ScaleStrokes(character.mark, 1 / PixelsPer(unit));
    return drawing;
}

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
        // One buffer serves every stroke, so the points passed on hold only until the next
        // AddStroke.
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

DrawPoint CTextDrawing::Origin() const
{
    const DrawPoint baseline = FirstBaseline(m_style);
    return {baseline.x * m_scale, baseline.y * m_scale};
}

Status CTextDrawing::Draw(CStrokeSink& sink, CProgress* progress) const
{
    // The layout is already in the unit, so the points need no copy through CScaled.
    if (m_scale == 1)
        return LayOutText(m_font, m_style, m_text, sink, progress);
    CScaled scaled(sink, m_scale);
    return LayOutText(m_font, m_style, m_text, scaled, progress);
}
