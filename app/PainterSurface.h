#pragma once

#include "render/Surface.h"

#include <QLineF>
#include <QRect>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

class CStrokeFont;
class QImage;
class QPainter;

// The renderer's surface on a QPainter: a window, a printer page, a PDF or
// an image. Segments are gathered, in the form the painter's device wants
// them, and drawn with one drawLines call.
class CPainterSurface final : public CSurface
{
public:
    // Pixel devices (windows, images) want each segment as the one-pixel
    // line convention needs it; vector devices (PDF, printers) exactly.
    enum class Device
    {
        Raster,
        Vector
    };
    static Device DeviceOf(const QPainter& painter);

    explicit CPainterSurface(Device device);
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
        if ((x != m_x || y != m_y) && Kept(x, y))
            m_lines.push_back(m_raster ? RasterLine(m_x, m_y, x, y) : QLineF(m_x, m_y, x, y));
        m_x = x;
        m_y = y;
    }

    // Keeps only the segments that paint pixels within shown (in the
    // device's pixels); set before the segments come.
    void KeepOnly(const QRect& shown);

    const std::vector<QLineF>& Lines() const { return m_lines; }
    // The longest extent of a segment along either axis, in pixels (at
    // most 2^20).
    int Reach() const;
    // Draws the gathered segments with a black 1-pixel cosmetic pen,
    // without antialiasing, each segment's end point left unpainted.
    void Paint(QPainter& painter) const;

    // The segment from (x0, y0) to (x1, y1) as the raster engine must be
    // given it to paint its start point and not its end point.
    static QLineF RasterLine(int x0, int y0, int x1, int y1);

private:
    // A segment whose box misses the kept rectangle paints nothing in it;
    // the rectangle is grown by the 2 pixels the raster shift may move it.
    bool Kept(int x, int y) const
    {
        return !m_culling || (std::max(x, m_x) >= m_keepLeft && std::min(x, m_x) <= m_keepRight &&
                              std::max(y, m_y) >= m_keepTop && std::min(y, m_y) <= m_keepBottom);
    }

    bool m_culling = false;
    int m_keepLeft = 0;
    int m_keepTop = 0;
    int m_keepRight = 0;
    int m_keepBottom = 0;
    bool m_raster;
    std::vector<QLineF> m_lines;
    int m_x = 0;
    int m_y = 0;
};

namespace paintershift {
// Qt's raster engine paints a cosmetic flat-capped line over the half-open
// interval [low, high) of its major axis, whichever way the line runs: a
// line running left or up would lose its start point and keep its end
// point. Such a line is handed over shifted along itself by t pixels of
// its major axis, t in [0.5, 1.5), which moves Qt's interval to
// (end, start]. t is a multiple of 1/64 whose shift across is one too, so
// Qt's 26.6 fixed-point coordinates hold the shifted line exactly and it
// paints the same pixels as the line run the other way, its end point
// swapped for its start point.
//
// Lines shorter than kTableMajor along their major axis find both shifts,
// in 64ths of a pixel, in a table; the picture's lines are all far shorter.
struct Shift64
{
    unsigned char along;
    unsigned char across;
};
constexpr int kTableMajor = 96;
extern const std::array<Shift64, kTableMajor * kTableMajor> kShifts;
QLineF LongRasterLine(int x0, int y0, int x1, int y1);
} // namespace paintershift

inline QLineF CPainterSurface::RasterLine(int x0, int y0, int x1, int y1)
{
    // Written without branches on the direction: half the picture's
    // segments run backwards, in no order a predictor could learn.
    // 64 bits: the ends may lie anywhere in the 32-bit plane.
    const int64_t dx = int64_t(x1) - x0;
    const int64_t dy = int64_t(y1) - y0;
    const int64_t adx = dx < 0 ? -dx : dx;
    const int64_t ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const int64_t major = xMajor ? adx : ady;
    const int64_t minor = xMajor ? ady : adx;
    if (major >= paintershift::kTableMajor)
        return paintershift::LongRasterLine(x0, y0, x1, y1);
    const paintershift::Shift64 shift = paintershift::kShifts[size_t(major * paintershift::kTableMajor + minor)];
    // Back along the line, against dx and dy; nothing for a line running
    // right or down.
    const int back = (xMajor ? dx : dy) < 0 ? -1 : 0;
    // Both products are small: a shift is under 96 64ths.
    const int sx64 = back * ((dx > 0) - (dx < 0)) * (xMajor ? shift.along : shift.across);
    const int sy64 = back * ((dy > 0) - (dy < 0)) * (xMajor ? shift.across : shift.along);
    const double sx = sx64 / 64.0; // exact
    const double sy = sy64 / 64.0;
    return QLineF(x0 + sx, y0 + sy, x1 + sx, y1 + sy);
}

// The whole picture, as every paint, print page and export draws it.
void GatherSunburst(CPainterSurface& surface, const CStrokeFont& font);
void PaintSunburst(QPainter& painter, const CStrokeFont& font);
// The whole 1000 x 1000 area on white, as the view shows it scrolled to
// each part in turn.
QImage SunburstImage(const CStrokeFont& font);
