#pragma once

#include "render/Surface.h"

#include <QLineF>
#include <vector>

class CStrokeFont;
class QPainter;

// The renderer's surface on a QPainter: a window, a printer page, a PDF or
// an image. Segments are gathered, in the form the painter's device wants
// them, and drawn with one drawLines call.
class CPainterSurface final : public CSurface
{
public:
    explicit CPainterSurface(QPainter& painter);
    ~CPainterSurface() override;
    CPainterSurface(const CPainterSurface&) = delete;
    CPainterSurface& operator=(const CPainterSurface&) = delete;

    void MoveTo(int x, int y) override
    {
        m_x = x;
        m_y = y;
    }
    void LineTo(int x, int y) override
    {
        // A zero-length line paints nothing.
        if (x != m_x || y != m_y)
            m_lines.push_back(m_raster ? RasterLine(m_x, m_y, x, y) : QLineF(m_x, m_y, x, y));
        m_x = x;
        m_y = y;
    }

    const std::vector<QLineF>& Lines() const { return m_lines; }
    // Draws the gathered segments with a black 1-pixel cosmetic pen,
    // without antialiasing, each segment's end point left unpainted.
    void Paint();

    // The segment from (x0, y0) to (x1, y1) as the raster engine must be
    // given it to paint its start point and not its end point.
    static QLineF RasterLine(int x0, int y0, int x1, int y1);

private:
    QPainter& m_painter;
    bool m_raster;
    std::vector<QLineF> m_lines;
    int m_x = 0;
    int m_y = 0;
};

// The whole picture, as every paint, print page and export draws it.
void PaintSunburst(QPainter& painter, const CStrokeFont& font);
