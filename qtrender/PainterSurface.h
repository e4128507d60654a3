#pragma once

#include "render/LineSurface.h"

#include <QLineF>

#include <array>

class QPainter;

// The renderer's surface on a QPainter for vector devices: PDF, printers,
// the print preview. Each line goes to the painter as it is, between its
// integer ends, in a black cosmetic pen one device pixel wide without
// antialiasing; the device's own resolution decides the rest. Lines are
// handed over in batches of a fixed size, so memory does not grow with
// the picture.
class CPainterSurface final : public CLineSurface<CPainterSurface>
{
public:
    explicit CPainterSurface(QPainter& painter);
    // Draws what is still gathered and gives the painter its state back.
    ~CPainterSurface() override;
    CPainterSurface(const CPainterSurface&) = delete;
    CPainterSurface& operator=(const CPainterSurface&) = delete;

    // One line, gathered; a zero-length line paints nothing.
    void Line(int x0, int y0, int x1, int y1)
    {
        if (x0 != x1 || y0 != y1)
        {
            m_lines[m_count] = QLineF(x0, y0, x1, y1);
            if (++m_count == int(m_lines.size()))
                Flush();
        }
    }

    void Flush();

private:
    QPainter& m_painter;
    std::array<QLineF, 512> m_lines;
    int m_count = 0;
};
