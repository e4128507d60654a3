#pragma once

#include "DevicePixelMap.h"

#include "render/Surface.h"

#include <QLineF>
#include <QRect>
#include <QTransform>

#include <array>

class QPainter;

// The renderer's surface on a QPainter for vector devices: PDF, printers,
// the print preview. Each line goes to the painter as it is, between its
// integer ends, in a black cosmetic pen one device pixel wide without
// antialiasing, unless it would change no pixel of the device's page: a
// line whose ends fall in one device pixel, one wholly off the page, and
// one whose every pixel an earlier line has painted are left out. So the
// page holds at most as many lines as it has pixels however many the
// picture walks, and nothing changes at the device's own resolution. Lines
// are handed over in batches of a fixed size.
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
            Line(x, y);
        m_x = x;
        m_y = y;
    }

    void Flush();

private:
    CPainterSurface(QPainter& painter, const QRect& page);

    // The line from the current position to (x, y), when it paints a pixel
    // of the page that no line has yet.
    void Line(int x, int y);

    QPainter& m_painter;
    QTransform m_toDevice;
    bool m_unitsArePixels; // the device's pixels are the surface's units
    bool m_bounded;        // the device has a page of pixels to map
    CDevicePixelMap m_painted;
    std::array<QLineF, 512> m_lines;
    int m_count = 0;
    int m_x = 0;
    int m_y = 0;
};
