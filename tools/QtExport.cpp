#include "QtExport.h"

#include "DrawingBox.h"
#include "app/PainterSurface.h"
#include "font/AtomicFile.h"
#include "render/RecordingSurface.h"
#include "render/Sunburst.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

namespace {

// Qt's writers do not always tell when the disk is full: the bytes are
// made in memory and written by one that does.
bool WriteBytes(const std::string& path, const QByteArray& bytes)
{
    return WriteWholeFile(path, bytes.constData(), size_t(bytes.size()));
}

} // namespace

bool WriteSunburstPng(const CStrokeFont& font, const std::string& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return SunburstImage(font).save(&buffer, "PNG") && WriteBytes(path, bytes);
}

bool WriteSunburstPdf(const CStrokeFont& font, const std::string& path)
{
    CRecordingSurface recording;
    DrawSunburst(recording, font);
    const DrawingBox box = BoxAround(recording.calls);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator("lumarint-fonts");
    writer.setTitle("Sunburst");
    writer.setResolution(72); // one unit a point
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!writer.setPageSize(QPageSize(QSizeF(double(box.width), double(box.height)), QPageSize::Point, QString(),
                                      QPageSize::ExactMatch)))
        return false;
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.translate(-box.left, -box.top);
    PaintSunburst(painter, font);
    return painter.end() && WriteBytes(path, bytes);
}
