#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

// Which pixels of a device's page the lines drawn on it so far paint, as
// Qt's raster engine paints a cosmetic, non-antialiased, flat-capped line
// between whole pixels (the rasteriser's rule for a line run in the
// positive direction of its major axis, whichever way it is given): one
// bit a pixel, in tiles of 64 x 64 made as lines first reach them, so that its
// memory follows the area drawn on, at most a bit a pixel of the page.
class CDevicePixelMap
{
public:
    // The page: its pixels from (left, top), width by height.
    CDevicePixelMap(int left, int top, int width, int height);

    // Marks the pixels of the line from (x0, y0) to (x1, y1) that lie on
    // the page: true when any of them was not marked before.
    bool Mark(int x0, int y0, int x1, int y1);

private:
    static constexpr int kTileBits = 6; // a tile is 64 pixels square

    struct Tile
    {
        uint64_t rows[1 << kTileBits] = {};
    };
    Tile& TileAt(int64_t x, int64_t y);

    int64_t m_left, m_top, m_right, m_bottom;
    int64_t m_tilesAcross;
    std::unordered_map<int64_t, std::unique_ptr<Tile>> m_tiles;
    int64_t m_lastKey = -1; // the tile last reached, looked up once
    Tile* m_last = nullptr;
};
