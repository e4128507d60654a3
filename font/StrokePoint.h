#pragma once

// One glyph point. An x below -63.5 (or not a number) marks a pen-up.
struct StrokePoint
{
    double x;
    double y;
};
