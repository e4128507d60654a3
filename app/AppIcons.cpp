#include "AppIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The images, drawn by res/draw-images.py beside their PNG copies, are
// compiled in as XPM and read here (the first PNG read of a start cost
// some 0.3 ms of reader and decoder set-up, Qt's reader of any XPM some
// 0.1 ms for these few).
#include "res/document-16.xpm"
#include "res/document-32.xpm"
#include "res/lumarint-16.xpm"
#include "res/lumarint-32.xpm"
#include "res/toolbar.xpm"

namespace {

using Xpm = const char* const*;

// The one form the script writes: a character a pixel, each colour
// "#rrggbb" or "None" (transparent). A null image for any other.
QImage ImageOf(Xpm xpm)
{
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 || perPixel != 1 ||
        width <= 0 || height <= 0 || colours <= 0 || colours > 256)
        return QImage();
    QRgb table[256] = {};
    for (int i = 0; i < colours; ++i)
    {
        const char* line = xpm[1 + i];
        const char* value = line[0] ? std::strstr(line + 1, " c ") : nullptr;
        if (!value)
            return QImage();
        value += 3;
        if (value[0] == '#' && std::strlen(value) == 7)
            table[static_cast<unsigned char>(line[0])] = 0xFF000000u | uint32_t(std::strtoul(value + 1, nullptr, 16));
        else if (std::strcmp(value, "None") != 0)
            return QImage();
    }
    // Every pixel is opaque or wholly transparent: premultiplied as it is.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
    {
        const char* row = xpm[1 + colours + y];
        if (std::strlen(row) != size_t(width))
            return QImage();
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = table[static_cast<unsigned char>(row[x])];
    }
    return image;
}

QIcon IconOfTwoSizes(Xpm large, Xpm small)
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(ImageOf(large)));
    icon.addPixmap(QPixmap::fromImage(ImageOf(small)));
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
        // Exactly the room asked for, so that Qt draws it one pixel to a
        // device pixel; the art centred in it at a whole pixel (the art
        // itself where it fills the room).
        QPixmap pixmap;
        if (factor == 1 && size == m_art.size())
            pixmap = QPixmap::fromImage(m_art);
        else
        {
            const QImage scaled = m_art.scaled(m_art.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            QImage canvas(size.expandedTo(scaled.size()), QImage::Format_ARGB32_Premultiplied);
            canvas.fill(Qt::transparent);
            {
                QPainter painter(&canvas);
                painter.drawImage(
                    QPoint((canvas.width() - scaled.width()) / 2, (canvas.height() - scaled.height()) / 2), scaled);
            }
            pixmap = QPixmap::fromImage(canvas);
        }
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

QImage ToolbarImage(int index)
{
    static const QImage strip = ImageOf(toolbar_xpm);
    return strip.copy(index * kToolbarImageWidth, 0, kToolbarImageWidth, kToolbarImageHeight);
}

QIcon ToolbarIcon(int index)
{
    return QIcon(new CPixelArtIconEngine(ToolbarImage(index)));
}
