#include "AppIcons.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>

#include <memory>

// The images, drawn by res/draw-images.py beside their PNG copies, are
// compiled in as XPM: an XPM image is made straight from its text, where
// the first PNG of a start cost some 0.3 ms of decoder set-up.
#include "res/document-16.xpm"
#include "res/document-32.xpm"
#include "res/lumarint-16.xpm"
#include "res/lumarint-32.xpm"
#include "res/toolbar.xpm"

namespace {

using Xpm = const char* const*;

QIcon IconOfTwoSizes(Xpm large, Xpm small)
{
    QIcon icon;
    icon.addPixmap(QPixmap(large));
    icon.addPixmap(QPixmap(small));
    return icon;
}

// An icon of two images that are made only when something asks for its
// pixels or sizes: a window's icon is asked for only where the desktop
// shows one, so a start where none is shown makes nothing. Every answer
// is the eagerly made icon's, at one device pixel per pixel, as the icon
// asks its engine.
class CTwoSizeIconEngine final : public QIconEngine
{
public:
    CTwoSizeIconEngine(Xpm large, Xpm small) : m_pLoaded(std::make_shared<Loaded>(Loaded{large, small, QIcon()})) {}

    QIconEngine* clone() const override { return new CTwoSizeIconEngine(*this); }
    bool isNull() override { return false; } // the images are built in
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    CTwoSizeIconEngine(const CTwoSizeIconEngine&) = default;

    struct Loaded
    {
        Xpm large, small;
        QIcon icon; // null until first asked for
    };

    const QIcon& Icon()
    {
        if (m_pLoaded->icon.isNull())
            m_pLoaded->icon = IconOfTwoSizes(m_pLoaded->large, m_pLoaded->small);
        return m_pLoaded->icon;
    }

    std::shared_ptr<Loaded> m_pLoaded; // shared by the copies the icon makes
};

} // namespace

QIcon AppIcon()
{
    return QIcon(new CTwoSizeIconEngine(lumarint_32_xpm, lumarint_16_xpm));
}

QIcon DocumentIcon()
{
    return QIcon(new CTwoSizeIconEngine(document_32_xpm, document_16_xpm));
}

QPixmap ToolbarImage(int index)
{
    // The strip is made once and kept in the pixmap cache.
    const QString key = QStringLiteral("lumarint-toolbar-strip");
    QPixmap strip;
    if (!QPixmapCache::find(key, &strip))
    {
        strip = QPixmap(toolbar_xpm);
        QPixmapCache::insert(key, strip);
    }
    return strip.copy(index * kToolbarImageWidth, 0, kToolbarImageWidth, kToolbarImageHeight);
}
