#pragma once

#include "Drawing.h"

#include <cstdint>
#include <vector>

// Lines with round ends, antialiased: how much of each pixel they cover,
// 0 to 255. Pixel (i, j) is the square from (i, j) to (i + 1, j + 1).
// Where lines meet, a pixel keeps the largest cover, so joins and
// crossings are not darker than the lines.
class CLineCanvas
{
public:
    CLineCanvas(int width, int height);

    // A line from a to b, halfWidth on each side of it, in pixels.
    void Line(DrawPoint a, DrawPoint b, double halfWidth);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<uint8_t>& Cover() const { return m_cover; }
    std::vector<uint8_t>& Pixels() { return m_cover; } // to be made into the picture's own, once drawn

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_cover;
};
