#pragma once

#include "Surface.h"

// The current position of a surface that draws each line on its own:
// Derived has Line(x0, y0, x1, y1), which LineTo calls from the current
// position. Called on the derived type, as the renderer calls the
// program's own surfaces, MoveTo and LineTo are inlined.
template <typename Derived>
class CLineSurface : public CSurface
{
public:
    void MoveTo(int x, int y) final
    {
        m_x = x;
        m_y = y;
    }
    void LineTo(int x, int y) final
    {
        static_cast<Derived*>(this)->Line(m_x, m_y, x, y);
        m_x = x;
        m_y = y;
    }

protected:
    int m_x = 0;
    int m_y = 0;
};
