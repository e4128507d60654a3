#include "PooledScrollBar.h"

#include "AppStyle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QSemaphore>
#include <QStyleOptionSlider>
#include <QThreadPool>

namespace {

// The platforms that make pixmaps on any thread.
bool PixmapsOffTheGuiThread()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen") ||
           platform.startsWith(QLatin1String("wayland"));
}

} // namespace

CPooledScrollBar::CPooledScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

bool CPooledScrollBar::event(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        m_hovered = true;
        break;
    case QEvent::HoverLeave:
        m_hovered = false;
        break;
    default:
        break;
    }
    return QScrollBar::event(event);
}

void CPooledScrollBar::paintEvent(QPaintEvent* event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // As QScrollBar paints itself when nothing is hovered or pressed.
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    QStyle* const style = this->style();
    if (m_hovered || underMouse() || QGuiApplication::mouseButtons() != Qt::NoButton || isSliderDown() ||
        !CAppStyle::IsFusion(style) || style->styleHint(QStyle::SH_ScrollBar_Transient, &option, this) ||
        !PixmapsOffTheGuiThread())
        return QScrollBar::paintEvent(event);
    QPainter painter(this);
    QSemaphore drawn;
    // The GUI thread waits on drawn, so the style and the painter are
    // never used by two threads at once.
    if (!QThreadPool::globalInstance()->tryStart([&] {
            style->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
            drawn.release();
        }))
    {
        style->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        return;
    }
    drawn.acquire();
}
