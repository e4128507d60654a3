#include "QtExport.h"

#include "DrawingBox.h"
#include "app/PainterSurface.h"
#include "render/RecordingSurface.h"
#include "render/Sunburst.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

bool WriteSunburstPng(const CStrokeFont& font, const std::string& path)
{
    return SunburstImage(font).save(QString::fromStdString(path), "PNG");
}

bool WriteSunburstPdf(const CStrokeFont& font, const std::string& path)
{
    CRecordingSurface recording;
    DrawSunburst(recording, font);
    const DrawingBox box = BoxAround(recording.calls);

    QPdfWriter writer(QString::fromStdString(path));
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
    return painter.end();
}
