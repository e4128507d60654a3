/*
 * Exports the sunburst either as a raster image saved to disk or as one PDF page painted through
 * QPainter.
 */
#include "SunburstFiles.h"

#include "SunburstPainting.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

bool WriteSunburstPng(const CStrokeFont& font, const QString& path)
{
    return SunburstImage(font).save(path, "PNG");
}

bool WriteSunburstPdf(const CStrokeFont& font, const QString& path, const QRectF& box)
{
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("lumarint-fonts"));
    writer.setTitle(QStringLiteral("Sunburst"));
    writer.setResolution(72); // one unit a point
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // ExactMatch keeps the box's own size instead of snapping to a standard page close to it.
    if (!writer.setPageSize(QPageSize(box.size(), QPageSize::Point, QString(), QPageSize::ExactMatch)))
        return false;
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.translate(-box.topLeft());
    PaintSunburst(painter, font);
    // Ending the painter finishes the document, so its result decides success.
    return painter.end();
}
