#include "PainterSurface.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The device pixels that can show: a printer's or a PDF's whole page, its
// margins too (the painter's origin is the top left of the printable
// area), or else the device's own size.
QRect PageOf(const QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (!device)
        return {};
    if (const auto* paged = dynamic_cast<const QPagedPaintDevice*>(device))
    {
        const QPageLayout layout = paged->pageLayout();
        const int resolution = device->logicalDpiX();
        return layout.fullRectPixels(resolution).translated(-layout.paintRectPixels(resolution).topLeft());
    }
    return QRect(0, 0, device->width(), device->height());
}

// The device pixel of a point the transform took to the device, for a
// point within reach of the page (far ends are cut short first).
QPoint PixelOf(QPointF device)
{
    return {int(std::floor(device.x())), int(std::floor(device.y()))};
}

// The part of the line from a to b within [-reach, reach] on both axes,
// where its pixels can still be told in 32-bit coordinates; none when it
// misses that square, which lies far beyond any page.
std::optional<std::pair<QPointF, QPointF>> WithinReach(QPointF a, QPointF b)
{
    constexpr double kReach = 1 << 30;
    double from = 0, to = 1;
    const QPointF d = b - a;
    for (const auto& [start, step] : {std::pair(a.x(), d.x()), std::pair(a.y(), d.y())})
    {
        for (const double edge : {-kReach, kReach})
        {
            // The side of the edge the square is on: start + t step within.
            const bool low = edge < 0;
            if (step == 0)
            {
                if (low ? start < edge : start > edge)
                    return std::nullopt;
                continue;
            }
            // Moving up, the low edge is where the line comes in.
            const double t = (edge - start) / step;
            if ((step > 0) == low)
                from = std::max(from, t);
            else
                to = std::min(to, t);
        }
    }
    if (!(from <= to))
        return std::nullopt;
    return std::pair(a + from * d, a + to * d);
}

} // namespace

CPainterSurface::CPainterSurface(QPainter& painter) : CPainterSurface(painter, PageOf(painter)) {}

CPainterSurface::CPainterSurface(QPainter& painter, const QRect& page)
    : m_painter(painter)
    , m_toDevice(painter.deviceTransform())
    , m_unitsArePixels(m_toDevice.type() == QTransform::TxNone)
    , m_bounded(!page.isEmpty())
    , m_painted(page.left(), page.top(), page.width(), page.height())
{
    m_painter.save();
    QPen pen(Qt::black);
    pen.setWidth(0); // cosmetic: one device pixel
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

CPainterSurface::~CPainterSurface()
{
    Flush();
    m_painter.restore();
}

void CPainterSurface::Gather(int x0, int y0, int x1, int y1)
{
    if (m_bounded)
    {
        QPoint a(x0, y0), b(x1, y1);
        if (!m_unitsArePixels)
        {
            const auto reach = WithinReach(m_toDevice.map(QPointF(a)), m_toDevice.map(QPointF(b)));
            if (!reach)
                return;
            a = PixelOf(reach->first);
            b = PixelOf(reach->second);
        }
        // Ends in one device pixel are joined; a line that paints nothing
        // new is left out.
        if (a == b || !m_painted.Mark(a.x(), a.y(), b.x(), b.y()))
            return;
    }
    m_lines[m_count] = QLineF(x0, y0, x1, y1);
    if (++m_count == int(m_lines.size()))
        Flush();
}

void CPainterSurface::Flush()
{
    m_painter.drawLines(m_lines.data(), m_count);
    m_count = 0;
}
