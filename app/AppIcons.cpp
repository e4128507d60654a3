#include "AppIcons.h"

QIcon AppIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/res/lumarint-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/res/lumarint-16.png"), QSize(16, 16));
    return icon;
}

QIcon DocumentIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/res/document-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/res/document-16.png"), QSize(16, 16));
    return icon;
}

QPixmap ToolbarImage(int index)
{
    // QPixmap keeps the loaded file in its cache.
    const QPixmap strip(QStringLiteral(":/res/toolbar.png"));
    return strip.copy(index * kToolbarImageWidth, 0, kToolbarImageWidth, kToolbarImageHeight);
}
