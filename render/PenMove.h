#pragma once

// One pen move of the renderer, as the surfaces that take them in runs are
// given them: a line to (x, y) when draw is set, otherwise a move there.
struct PenMove
{
    int x;
    int y;
    bool draw;
};
