#pragma once

#include "DevicePixelMap.h"

#include "render/LineSurface.h"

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
class CPainterSurface final : public CLineSurface<CPainterSurface>
{
public:
    explicit CPainterSurface(QPainter& painter);
    // Draws what is still gathered and gives the painter its state back.
    ~CPainterSurface() override;
    CPainterSurface(const CPainterSurface&) = delete;
    CPainterSurface& operator=(const CPainterSurface&) = delete;

    // One line, gathered when it paints something new; a zero-length line
    // paints nothing.
    void Line(int x0, int y0, int x1, int y1)
    {
        if (x0 != x1 || y0 != y1)
            Gather(x0, y0, x1, y1);
    }

    void Flush();

private:
    CPainterSurface(QPainter& painter, const QRect& page);

    void Gather(int x0, int y0, int x1, int y1);

    QPainter& m_painter;
    QTransform m_toDevice;
    bool m_unitsArePixels; // the device's pixels are the surface's units
    bool m_bounded;        // the device has a page of pixels to map
    CDevicePixelMap m_painted;
    std::array<QLineF, 512> m_lines;
    int m_count = 0;
};
