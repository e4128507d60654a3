#include "QtExport.h"

#include "app/PainterSurface.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

bool SunburstPng(const CStrokeFont& font, std::string& png)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !SunburstImage(font).save(&buffer, "PNG"))
        return false;
    png.assign(bytes.constData(), size_t(bytes.size()));
    return true;
}
