#include "PainterSurface.h"

#include <QPainter>
#include <QPen>

CPainterSurface::CPainterSurface(QPainter& painter) : m_painter(painter)
{
    m_painter.save();
    QPen pen(Qt::black);
    pen.setWidth(0); // cosmetic: one device pixel
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

CPainterSurface::~CPainterSurface()
{
    Flush();
    m_painter.restore();
}

void CPainterSurface::Flush()
{
    m_painter.drawLines(m_lines.data(), m_count);
    m_count = 0;
}
