/*
 * Remembers, one bit a pixel, what earlier lines painted, so that Mark can tell whether a new line
 * changes anything. Mark walks the line's pixels on the page, and TileAt finds or makes the tile
 * that holds each one.
 */
#include "DevicePixelMap.h"

#include "render/LineWalk.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

CDevicePixelMap::CDevicePixelMap(int left, int top, int width, int height)
    : m_left(left)
    , m_top(top)
    , m_right(m_left + std::max(width, 0))
    , m_bottom(m_top + std::max(height, 0))
    , m_tilesAcross(((m_right - m_left) >> kTileBits) + 1)
{
}

CDevicePixelMap::Tile& CDevicePixelMap::TileAt(int64_t x, int64_t y)
{
    // Tiles are numbered row by row. On a page 200 pixels wide m_tilesAcross is 4, so the pixel 70
    // across and 130 down is in tile 2 * 4 + 1 = 9.
    const int64_t key = ((y - m_top) >> kTileBits) * m_tilesAcross + ((x - m_left) >> kTileBits);
    if (key != m_lastKey)
    {
        std::unique_ptr<Tile>& tile = m_tiles[key];
        if (!tile)
            tile = std::make_unique<Tile>();
        m_last = tile.get();
        m_lastKey = key;
    }
    return *m_last;
}

bool CDevicePixelMap::Mark(int x0, int y0, int x1, int y1)
{
    // Qt's raster engine paints a line the same either way: as the line
    // run in the positive direction of its major axis, without its end.
    const int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
    // Equal lengths count as x-major. From (5, 0) to (0, 2) dx is -5, so the ends are swapped.
    if ((std::abs(dx) >= std::abs(dy) ? dx : dy) < 0)
    {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    bool fresh = false;
    rasterstep::ForEachPixel(x0, y0, x1, y1, {m_left, m_top, m_right, m_bottom}, [&](int64_t x, int64_t y) {
        uint64_t& row = TileAt(x, y).rows[(y - m_top) & ((1 << kTileBits) - 1)];
        const uint64_t bit = uint64_t(1) << ((x - m_left) & ((1 << kTileBits) - 1));
        fresh |= !(row & bit);
        row |= bit;
    });
    return fresh;
}
