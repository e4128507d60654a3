#include "AppIcons.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>

#include <memory>

namespace {

// One of the resources' PNG images. Told the format, the reader does not
// load every image plugin to ask whether it knows the file, which made the
// first image of every start cost about a millisecond.
QPixmap ResourcePng(const QString& path)
{
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon IconOfTwoSizes(const QString& large, const QString& small)
{
    QIcon icon;
    icon.addPixmap(ResourcePng(large));
    icon.addPixmap(ResourcePng(small));
    return icon;
}

// An icon of two images that are read only when something asks for its
// pixels or sizes: a window's icon is asked for only where the desktop
// shows one, so a start where none is shown decodes nothing. Every
// answer is the eagerly made icon's, at one device pixel per pixel, as
// the icon asks its engine.
class CTwoSizeIconEngine final : public QIconEngine
{
public:
    CTwoSizeIconEngine(QString large, QString small)
        : m_pLoaded(std::make_shared<Loaded>(Loaded{std::move(large), std::move(small), QIcon()}))
    {
    }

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
        QString large, small;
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
    return QIcon(new CTwoSizeIconEngine(QStringLiteral(":/res/lumarint-32.png"), QStringLiteral(":/res/lumarint-16.png")));
}

QIcon DocumentIcon()
{
    return QIcon(new CTwoSizeIconEngine(QStringLiteral(":/res/document-32.png"), QStringLiteral(":/res/document-16.png")));
}

QPixmap ToolbarImage(int index)
{
    // The strip is read once and kept in the pixmap cache.
    const QString key = QStringLiteral("lumarint-toolbar-strip");
    QPixmap strip;
    if (!QPixmapCache::find(key, &strip))
    {
        strip = ResourcePng(QStringLiteral(":/res/toolbar.png"));
        QPixmapCache::insert(key, strip);
    }
    return strip.copy(index * kToolbarImageWidth, 0, kToolbarImageWidth, kToolbarImageHeight);
}
