#include "AppIcons.h"

#include <QImageReader>
#include <QPixmapCache>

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

} // namespace

QIcon AppIcon()
{
    return IconOfTwoSizes(QStringLiteral(":/res/lumarint-32.png"), QStringLiteral(":/res/lumarint-16.png"));
}

QIcon DocumentIcon()
{
    return IconOfTwoSizes(QStringLiteral(":/res/document-32.png"), QStringLiteral(":/res/document-16.png"));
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
