#pragma once

#include "render/Surface.h"

#include <QLineF>

#include <array>

class QPainter;

// The renderer's surface on a QPainter for vector devices: PDF, printers,
// the print preview. Each line goes to the painter as it is, between its
// integer ends, in a black cosmetic pen one device pixel wide without
// antialiasing; the device's own resolution decides the rest. Lines are
// handed over in batches of a fixed size, so memory does not grow with
// the picture.
class CPainterSurface final : public CSurface
{
public:
    explicit CPainterSurface(QPainter& painter);
    // Draws what is still gathered and gives the painter its state back.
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
        {
            m_lines[m_count] = QLineF(m_x, m_y, x, y);
            if (++m_count == int(m_lines.size()))
                Flush();
        }
        m_x = x;
        m_y = y;
    }

    void Flush();

private:
    QPainter& m_painter;
    std::array<QLineF, 512> m_lines;
    int m_count = 0;
    int m_x = 0;
    int m_y = 0;
};
