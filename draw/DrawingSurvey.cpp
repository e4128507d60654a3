/*
 * Draws the drawing once through a filter that drops strokes drawing nothing, and totals the rest
 * as they arrive. SurveyDrawing sets up the chain from the drawing through CDrawnStrokes to
 * CSurveyor, which keeps no points beyond the first start and the latest end.
 */
#include "DrawingSurvey.h"

#include <algorithm>

namespace {

class CSurveyor final : public CStrokeSink
{
public:
    CSurveyor(DrawingSurvey& survey, bool lengths) : m_survey(survey), m_lengths(lengths) {}

    void BeginPath(size_t path) override
    {
        m_path = path;
        // Only ever grows, so a path begun again keeps its counts and both vectors stay equally
        // long.
        m_survey.pathStrokes.resize(std::max(m_survey.pathStrokes.size(), path + 1), 0);
        m_survey.pathPoints.resize(m_survey.pathStrokes.size(), 0);
    }

    void AddStroke(const DrawPoint* points, size_t count) override
    {
        DrawingSurvey& s = m_survey;
        // The first stroke seeds the box, since its initial zeros would stretch it to the origin.
        // A stroke needs at least one point.
        if (!s.any)
        {
            s.minX = s.maxX = points[0].x;
            s.minY = s.maxY = points[0].y;
            s.firstStart = points[0];
        }
        else if (m_lengths)
            s.travelBetween += Distance(m_end, points[0]);
        for (size_t i = 0; i < count; ++i)
        {
            const DrawPoint p = points[i];
            s.minX = std::min(s.minX, p.x);
            s.maxX = std::max(s.maxX, p.x);
            s.minY = std::min(s.minY, p.y);
            s.maxY = std::max(s.maxY, p.y);
        }
        if (m_lengths)
            for (size_t i = 1; i < count; ++i)
                s.penDown += Distance(points[i - 1], points[i]);
        s.any = true;
        m_end = points[count - 1];
        ++s.strokes;
        s.points += count;
        // Without path widths or a BeginPath there are no counters yet, so path 0 is made before
        // indexing.
        if (m_survey.pathStrokes.empty())
            BeginPath(0);
        ++s.pathStrokes[m_path];
        s.pathPoints[m_path] += count;
    }

private:
    DrawingSurvey& m_survey;
    bool m_lengths;
    size_t m_path = 0;
    DrawPoint m_end{0, 0};
};

} // namespace

DrawingArea DrawingSurvey::Area(double margin) const
{
    // Ink from x 2 to 12 with margin 3 gives x -1 and width 16.
    return {minX - margin, minY - margin, maxX - minX + 2 * margin, maxY - minY + 2 * margin};
}

Result<DrawingSurvey> SurveyDrawing(const CDrawing& drawing, bool lengths, CProgress* progress)
{
    DrawingSurvey survey;
    survey.pathStrokes.assign(drawing.Look().pathWidths.size(), 0);
    survey.pathPoints.assign(drawing.Look().pathWidths.size(), 0);
    CSurveyor surveyor(survey, lengths);
    CDrawnStrokes drawn(surveyor, drawing.Look().roundCaps);
    if (Status drew = drawing.Draw(drawn, progress); !drew)
        return drew.Error();
    return survey;
}
