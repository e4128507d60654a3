#include "AppStyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <algorithm>
#include <functional>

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

// An icon made when it is first asked for anything: every question is
// put to the icon make() gives. The answers are that icon's own: the
// pixmaps as QIcon gives them at ratio 1 and above it, the sizes, the
// painting.
class CDeferredIconEngine final : public QIconEngine
{
public:
    explicit CDeferredIconEngine(std::function<QIcon()> make)
        : m_make(std::move(make))
    {
    }

    QIconEngine* clone() const override { return new CDeferredIconEngine(*this); }

    // As an icon of pixmaps paints: its pixmap for the room at the
    // device's ratio, drawn into it.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, 1.0, mode, state);
    }

    // size is in device pixels, as QIcon asks above ratio 1: the icon is
    // asked for the size in units that comes to it at that ratio.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (!(scale > 1.0))
            return pixmap(size, mode, state);
        QSize units((QSizeF(size) / scale).toSize());
        for (const int dw : {0, -1, 1})
            for (const int dh : {0, -1, 1})
                if (const QSize near = units + QSize(dw, dh); near * scale == size)
                {
                    units = near;
                    break;
                }
        return Icon().pixmap(units, scale, mode, state);
    }

    // The size of the pixmap the icon gives for size at ratio 1, which is
    // its actual size there.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }

    QString iconName() override { return Icon().name(); }
    bool isNull() override { return Icon().isNull(); }

private:
    CDeferredIconEngine(const CDeferredIconEngine&) = default;

    const QIcon& Icon()
    {
        if (m_make)
        {
            m_icon = m_make();
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make; // empty once the icon is made
    QIcon m_icon;
};

} // namespace

CAppStyle::CAppStyle(QStyle* base)
    : QProxyStyle(base)
    , m_fusion(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
{
}

bool CAppStyle::IsFusion(const QStyle* style)
{
    if (const auto* app = qobject_cast<const CAppStyle*>(style))
        return app->m_fusion;
    return style && style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void CAppStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    if (element != CE_ToolBar || !option || !m_fusion)
        return QProxyStyle::drawControl(element, option, painter, widget);
    InStrips(option->rect, painter, [&] { QProxyStyle::drawControl(element, option, painter, widget); });
}

QIcon CAppStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    if (!m_fusion || (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton))
        return QProxyStyle::standardIcon(which, option, widget);
    // Fusion chooses these by the direction alone: the option's, or the
    // application's when there is none, taken now as it would be.
    QStyleOption direction;
    direction.direction = option ? option->direction : QGuiApplication::layoutDirection();
    const QPointer<QStyle> base(baseStyle());
    return QIcon(new CDeferredIconEngine([base, which, direction] {
        return base ? base->standardIcon(which, &direction) : QIcon();
    }));
}
