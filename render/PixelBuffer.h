#pragma once

#include <cstddef>
#include <cstdint>

// A caller's block of 32-bit pixels, as the rasteriser draws into it.
struct CPixelBuffer
{
    uint32_t* pixels; // 0xAARRGGBB (QImage::Format_RGB32/ARGB32 layout), rows top to bottom
    ptrdiff_t stride; // pixels from one row to the next
    int width, height;
    int left, top; // logical coordinates of pixels[0] (for scrolling)
};
