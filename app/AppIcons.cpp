#include "AppIcons.h"

#include <QPixmapCache>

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
