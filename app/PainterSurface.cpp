#include "PainterSurface.h"

#include "render/DrawStringOn.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdlib>
#include <numeric>

namespace {

// The shift along, in pixels: the shortest step along the line that lies on
// the 1/64 grid, taken often enough to reach half a pixel.
double ShiftFor(int64_t major, int64_t minor)
{
    const int64_t unit = major / std::gcd(major, minor);
    // A longer line with no such step short enough (more than 95 pixels)
    // takes a one-pixel shift; it may then start a pixel off across.
    return unit < 96 ? double(unit * ((32 + unit - 1) / unit)) / 64.0 : 1.0;
}

// The segment buffer of the last paint, kept for its capacity so that a
// paint does not grow a new one from nothing.
thread_local std::vector<QLineF> t_spareLines;

} // namespace

namespace paintershift {

namespace {
// Every line shorter than kTableMajor has a step on the grid no longer than
// itself, so both shifts are whole 64ths.
constexpr std::array<Shift64, kTableMajor * kTableMajor> MakeShifts()
{
    std::array<Shift64, kTableMajor * kTableMajor> table{};
    for (int major = 1; major < kTableMajor; ++major)
        for (int minor = 0; minor <= major; ++minor)
        {
            const int unit = major / std::gcd(major, minor);
            const int along = unit * ((32 + unit - 1) / unit);
            table[size_t(major * kTableMajor + minor)] = {static_cast<unsigned char>(along),
                                                          static_cast<unsigned char>(along * minor / major)};
        }
    return table;
}
} // namespace

const std::array<Shift64, kTableMajor * kTableMajor> kShifts = MakeShifts();

QLineF LongRasterLine(int x0, int y0, int x1, int y1)
{
    const int64_t dx = int64_t(x1) - x0;
    const int64_t dy = int64_t(y1) - y0;
    const int64_t adx = dx < 0 ? -dx : dx;
    const int64_t ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    if (!(xMajor ? dx < 0 : dy < 0))
        return QLineF(x0, y0, x1, y1);
    const int64_t major = std::max(adx, ady);
    const double t = ShiftFor(major, std::min(adx, ady));
    const double sx = -t * double(dx) / double(major);
    const double sy = -t * double(dy) / double(major);
    return QLineF(x0 + sx, y0 + sy, x1 + sx, y1 + sy);
}

} // namespace paintershift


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
    // Beyond any drawing area a longer reach means the same.
    return int(std::ceil(std::min(reach, double(1 << 20))));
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

QImage SunburstImage(const CStrokeFont& font)
{
    QImage image(sunburst::kExtent, sunburst::kExtent, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintSunburst(painter, font);
    painter.end();
    return image;
}
