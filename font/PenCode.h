#pragma once

// What the point walk tells the renderer to do with the point it returns.
enum PenCode : int
{
    PEN_MOVE = 0, // move the pen to the point without drawing
    PEN_DRAW = 1, // draw a line from the current pen position to the point
    PEN_END = 2,  // the glyph has no more points; the point is not valid
};
