#include "PainterSurface.h"

#include "render/Sunburst.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

// Qt's raster engine paints a cosmetic flat-capped line over the half-open
// interval [low, high) of its major axis, whichever way the line runs: a
// line running left or up would lose its start point and keep its end
// point. Such a line is handed over shifted along itself by t pixels of
// its major axis, t in [0.5, 1.5), which moves Qt's interval to
// (end, start]. t is a multiple of 1/64 whose shift across is one too, so
// Qt's 26.6 fixed-point coordinates hold the shifted line exactly and it
// paints the same pixels as the line run the other way, its end point
// swapped for its start point.
QLineF RasterLine(const QLine& line)
{
    const int dx = line.dx();
    const int dy = line.dy();
    const int major = std::max(std::abs(dx), std::abs(dy));
    const int minor = std::min(std::abs(dx), std::abs(dy));
    const bool backwards = std::abs(dx) >= std::abs(dy) ? dx < 0 : dy < 0;
    if (!backwards)
        return QLineF(line);
    // The shortest step along the line that lies on the 1/64 grid.
    const int unit = major / std::gcd(major, minor);
    // A longer line with no such step short enough (more than 95 pixels)
    // takes a one-pixel shift; it may then start a pixel off across.
    const double t = unit < 96 ? unit * ((32 + unit - 1) / unit) / 64.0 : 1.0;
    const QPointF shift(-t * dx / major, -t * dy / major);
    return QLineF(QPointF(line.p1()) + shift, QPointF(line.p2()) + shift);
}

} // namespace

void CPainterSurface::MoveTo(int x, int y)
{
    m_x = x;
    m_y = y;
}

void CPainterSurface::LineTo(int x, int y)
{
    m_lines.append(QLine(m_x, m_y, x, y));
    m_x = x;
    m_y = y;
}

void CPainterSurface::Paint(QPainter& painter) const
{
    painter.save();
    QPen pen(Qt::black);
    pen.setWidth(0);               // cosmetic: one device pixel
    pen.setCapStyle(Qt::FlatCap); // the end point is not painted
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A zero-length line paints nothing. Pixel devices get the lines as the
    // screen convention wants them; vector devices (PDF, printers) get the
    // segments exactly.
    const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    QVector<QLineF> lines;
    lines.reserve(m_lines.size());
    for (const QLine& line : m_lines)
        if (line.p1() != line.p2())
            lines.append(raster ? RasterLine(line) : QLineF(line));
    painter.drawLines(lines);
    painter.restore();
}

void PaintSunburst(QPainter& painter, const CStrokeFont& font)
{
    CPainterSurface surface;
    DrawSunburst(surface, font);
    surface.Paint(painter);
}
