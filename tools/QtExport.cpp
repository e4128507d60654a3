/*
 * Writes the sunburst as PNG or PDF by handing each call to the overload that takes a QString
 * path.
 */
#include "QtExport.h"

#include "DrawingBox.h"
#include "qtrender/SunburstFiles.h"
#include "render/RecordingSurface.h"
#include "render/Sunburst.h"

#include <QRectF>
#include <QString>

bool WriteSunburstPng(const CStrokeFont& font, const std::string& path)
{
    return WriteSunburstPng(font, QString::fromStdString(path));
}

bool WriteSunburstPdf(const CStrokeFont& font, const std::string& path)
{
    // This drawing serves only to measure the box round its calls, which becomes the PDF's
    // rectangle.
    CRecordingSurface recording;
    DrawSunburst(recording, font);
    const DrawingBox box = BoxAround(recording.calls);
    return WriteSunburstPdf(font, QString::fromStdString(path),
                            QRectF(box.left, box.top, double(box.width), double(box.height)));
}
