#pragma once

#include "render/Surface.h"

#include <QLineF>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <vector>

class CStrokeFont;
class QPainter;

// The renderer's surface on a QPainter: a window, a printer page, a PDF or
// an image. Segments are gathered, in the form the painter's device wants
// them, and drawn with one drawLines call.
class CPainterSurface final : public CSurface
{
public:
    // Pixel devices (windows, images) want each segment as the one-pixel
    // line convention needs it; vector devices (PDF, printers) exactly.
    enum class Device
    {
        Raster,
        Vector
    };
    static Device DeviceOf(const QPainter& painter);

    explicit CPainterSurface(Device device);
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
        if ((x != m_x || y != m_y) && Kept(x, y))
            m_lines.push_back(m_raster ? RasterLine(m_x, m_y, x, y) : QLineF(m_x, m_y, x, y));
        m_x = x;
        m_y = y;
    }

    // Keeps only the segments that paint pixels within shown (in the
    // device's pixels); set before the segments come.
    void KeepOnly(const QRect& shown);

    const std::vector<QLineF>& Lines() const { return m_lines; }
    // The longest extent of a segment along either axis, in pixels.
    int Reach() const;
    // Draws the gathered segments with a black 1-pixel cosmetic pen,
    // without antialiasing, each segment's end point left unpainted.
    void Paint(QPainter& painter) const;

    // The segment from (x0, y0) to (x1, y1) as the raster engine must be
    // given it to paint its start point and not its end point.
    static QLineF RasterLine(int x0, int y0, int x1, int y1);

private:
    // A segment whose box misses the kept rectangle paints nothing in it;
    // the rectangle is grown by the 2 pixels the raster shift may move it.
    bool Kept(int x, int y) const
    {
        return !m_culling || (std::max(x, m_x) >= m_keepLeft && std::min(x, m_x) <= m_keepRight &&
                              std::max(y, m_y) >= m_keepTop && std::min(y, m_y) <= m_keepBottom);
    }

    bool m_culling = false;
    int m_keepLeft = 0;
    int m_keepTop = 0;
    int m_keepRight = 0;
    int m_keepBottom = 0;
    bool m_raster;
    std::vector<QLineF> m_lines;
    int m_x = 0;
    int m_y = 0;
};

// The whole picture, as every paint, print page and export draws it.
void GatherSunburst(CPainterSurface& surface, const CStrokeFont& font);
void PaintSunburst(QPainter& painter, const CStrokeFont& font);
