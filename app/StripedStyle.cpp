#include "StripedStyle.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace {

// Device pixels a strip: fewer than the 96 spans at which the raster
// engine hands a fill to its threads.
constexpr int kStripPixels = 88;

// draw(), once for every strip of rect across its longer side, with the
// painter clipped to it.
template <typename Draw>
void InStrips(const QRect& rect, QPainter* painter, Draw draw)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const int strip = std::max(1, int(kStripPixels / ratio));
    const bool wide = rect.width() >= rect.height();
    const int length = wide ? rect.width() : rect.height();
    if (length <= strip)
        return draw();
    for (int at = 0; at < length; at += strip)
    {
        const int part = std::min(strip, length - at);
        painter->save();
        painter->setClipRect(wide ? QRect(rect.left() + at, rect.top(), part, rect.height())
                                  : QRect(rect.left(), rect.top() + at, rect.width(), part),
                             Qt::IntersectClip);
        draw();
        painter->restore();
    }
}

} // namespace

CStripedStyle::CStripedStyle(QStyle* base)
    : QProxyStyle(base)
    , m_striped(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
{
}

void CStripedStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (element != CE_ToolBar || !option || !m_striped)
        return QProxyStyle::drawControl(element, option, painter, widget);
    InStrips(option->rect, painter, [&] { QProxyStyle::drawControl(element, option, painter, widget); });
}
