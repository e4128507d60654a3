#pragma once

// A drawing surface in 32-bit integer coordinates (y grows downward): all
// the renderer needs of a window, a printer page or an image.
class CSurface
{
public:
    virtual ~CSurface() = default;
    // Sets the current position; draws nothing.
    virtual void MoveTo(int x, int y) = 0;
    // Draws a line from the current position to (x, y) and makes (x, y)
    // the current position.
    virtual void LineTo(int x, int y) = 0;
};
