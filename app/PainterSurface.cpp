#include "PainterSurface.h"

#include "render/Sunburst.h"

#include <QPainter>
#include <QPen>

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
    painter.drawLines(m_lines);
    painter.restore();
}

void PaintSunburst(QPainter& painter, const CStrokeFont& font)
{
    CPainterSurface surface;
    DrawSunburst(surface, font);
    surface.Paint(painter);
}
