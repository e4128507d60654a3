#include "PainterSurface.h"

#include "render/DrawStringOn.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdlib>
#include <numeric>

namespace {

// Lines shorter than this along their major axis find their shift in a
// table; the picture's lines are all far shorter.
constexpr int kTableMajor = 96;

// Qt's raster engine paints a cosmetic flat-capped line over the half-open
// interval [low, high) of its major axis, whichever way the line runs: a
// line running left or up would lose its start point and keep its end
// point. Such a line is handed over shifted along itself by t pixels of
// its major axis, t in [0.5, 1.5), which moves Qt's interval to
// (end, start]. t is a multiple of 1/64 whose shift across is one too, so
// Qt's 26.6 fixed-point coordinates hold the shifted line exactly and it
// paints the same pixels as the line run the other way, its end point
// swapped for its start point.
double ShiftFor(int major, int minor)
{
    // The shortest step along the line that lies on the 1/64 grid.
    const int unit = major / std::gcd(major, minor);
    // A longer line with no such step short enough (more than 95 pixels)
    // takes a one-pixel shift; it may then start a pixel off across.
    return unit < 96 ? unit * ((32 + unit - 1) / unit) / 64.0 : 1.0;
}

// The shift along the major axis and, for a line of each slope, the shift
// across that goes with it: multiples of 1/64, exact in a float.
struct Shift
{
    float along;
    float across;
};

Shift ShiftOf(int major, int minor)
{
    const double t = ShiftFor(major, minor);
    return {float(t), float(t * minor / major)};
}

struct ShiftTable
{
    std::array<Shift, kTableMajor * kTableMajor> shifts;
    ShiftTable()
    {
        for (int major = 1; major < kTableMajor; ++major)
            for (int minor = 0; minor <= major; ++minor)
                shifts[size_t(major * kTableMajor + minor)] = ShiftOf(major, minor);
    }
};

const ShiftTable g_shifts;

// The segment buffer of the last paint, kept for its capacity so that a
// paint does not grow a new one from nothing.
thread_local std::vector<QLineF> t_spareLines;

} // namespace

QLineF CPainterSurface::RasterLine(int x0, int y0, int x1, int y1)
{
    // Written without branches on the direction: half the picture's
    // segments run backwards, in no order a predictor could learn.
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    const bool xMajor = adx >= ady;
    const int major = xMajor ? adx : ady;
    const int minor = xMajor ? ady : adx;
    const Shift shift = major < kTableMajor ? g_shifts.shifts[size_t(major * kTableMajor + minor)]
                                            : ShiftOf(major, minor);
    // Back along the line, against dx and dy; nothing for a line running
    // right or down. Products with 0 and +-1 are exact.
    const double back = (xMajor ? dx : dy) < 0 ? 1.0 : 0.0;
    const double signX = double((dx > 0) - (dx < 0));
    const double signY = double((dy > 0) - (dy < 0));
    const double sx = -back * signX * double(xMajor ? shift.along : shift.across);
    const double sy = -back * signY * double(xMajor ? shift.across : shift.along);
    return QLineF(x0 + sx, y0 + sy, x1 + sx, y1 + sy);
}

CPainterSurface::Device CPainterSurface::DeviceOf(const QPainter& painter)
{
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster ? Device::Raster
                                                                                         : Device::Vector;
}

CPainterSurface::CPainterSurface(Device device) : m_raster(device == Device::Raster)
{
    m_lines.swap(t_spareLines);
    m_lines.clear();
}

CPainterSurface::~CPainterSurface()
{
    t_spareLines.swap(m_lines);
}

int CPainterSurface::Reach() const
{
    // The raster shift moves both ends alike, so a segment's extent is its
    // integer one.
    double reach = 0;
    for (const QLineF& line : m_lines)
        reach = std::max({reach, std::abs(line.dx()), std::abs(line.dy())});
    return int(std::ceil(reach));
}

void CPainterSurface::KeepOnly(const QRect& shown)
{
    m_culling = true;
    m_keepLeft = shown.left() - 2;
    m_keepTop = shown.top() - 2;
    m_keepRight = shown.right() + 2;
    m_keepBottom = shown.bottom() + 2;
}

void CPainterSurface::Paint(QPainter& painter) const
{
    painter.save();
    QPen pen(Qt::black);
    pen.setWidth(0);               // cosmetic: one device pixel
    pen.setCapStyle(Qt::FlatCap); // the end point is not painted
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLines(m_lines.data(), int(m_lines.size()));
    painter.restore();
}

void GatherSunburst(CPainterSurface& surface, const CStrokeFont& font)
{
    strokedraw::DrawSunburstOn(surface, font);
}

void PaintSunburst(QPainter& painter, const CStrokeFont& font)
{
    CPainterSurface surface(CPainterSurface::DeviceOf(painter));
    GatherSunburst(surface, font);
    surface.Paint(painter);
}
