#include "AppIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

// The images, drawn by res/draw-images.py beside their PNG copies, are
// compiled in as XPM: QImage makes an XPM straight from its text, where
// the first PNG read of a start cost some 0.3 ms of reader and decoder
// set-up.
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

// Pixel art scaled by whole factors only, the pixels copied, never
// blended: smooth scaling of a 16-pixel image blurs every edge.
class CPixelArtIconEngine final : public QIconEngine
{
public:
    explicit CPixelArtIconEngine(QImage art) : m_art(std::move(art)) {}

    QIconEngine* clone() const override { return new CPixelArtIconEngine(m_art); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_art.size()}; }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // size is in device pixels: the room the icon is given, times scale.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        if (size.isEmpty())
            return QPixmap();
        // The largest whole factor within the room and the ratio.
        int factor = std::max(1, int(std::floor(scale + 1e-9)));
        factor = std::max(1, std::min({factor, size.width() / m_art.width(), size.height() / m_art.height()}));
        const QImage scaled = m_art.scaled(m_art.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Exactly the room asked for, so that Qt draws it one pixel to a
        // device pixel; the art centred in it at a whole pixel.
        QImage canvas(size.expandedTo(scaled.size()), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            painter.drawImage(QPoint((canvas.width() - scaled.width()) / 2, (canvas.height() - scaled.height()) / 2),
                              scaled);
        }
        QPixmap pixmap = QPixmap::fromImage(canvas);
        if (mode != QIcon::Normal)
        {
            // Greyed (or highlighted) as the style does every icon, pixel by pixel.
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pixmap = scaledPixmap(rect.size() * scale, mode, state, scale);
        pixmap.setDevicePixelRatio(scale);
        painter->drawPixmap(rect.topLeft(), pixmap);
    }

private:
    QImage m_art;
};

} // namespace

QIcon AppIcon()
{
    return IconOfTwoSizes(lumarint_32_xpm, lumarint_16_xpm);
}

QIcon DocumentIcon()
{
    return IconOfTwoSizes(document_32_xpm, document_16_xpm);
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

QIcon ToolbarIcon(int index)
{
    return QIcon(new CPixelArtIconEngine(ToolbarImage(index).toImage()));
}
