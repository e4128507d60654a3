/*
 * Records the line segments that painting a sunburst hands to a paint engine.
 * CapturedSunburstLines opens a QPainter on a CCaptureDevice, and PaintSunburst then draws into
 * its CCaptureEngine, which appends each batch to lines in drawing order. Nothing is rasterized,
 * and pixmaps are ignored.
 */
#include "CapturedLines.h"

#include "app/PainterSurface.h"
#include "render/Sunburst.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace {

// Says it is the raster engine, as an image's is, so that the surface
// prepares the segments as it does for the window.
class CCaptureEngine : public QPaintEngine
{
public:
    QVector<QLineF> lines;

    CCaptureEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::Raster; }

    void drawLines(const QLineF* segments, int count) override
    {
        // Copied, because the array belongs to the caller and is only good for the length of this
        // call.
        lines.append(QVector<QLineF>(segments, segments + count));
    }
    void drawLines(const QLine* segments, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines.append(QLineF(segments[i]));
    }
};

class CCaptureDevice : public QPaintDevice
{
public:
    CCaptureEngine engine;

    QPaintEngine* paintEngine() const override { return const_cast<CCaptureEngine*>(&engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric)
        {
        case PdmWidth:
        case PdmHeight:
            return sunburst::kExtent;
        case PdmWidthMM:
        case PdmHeightMM:
            // Millimetres at 96 dots per inch, 25.4 / 96 kept in integers: 960 pixels give 254 mm.
            // It has to agree with the dpi below.
            return sunburst::kExtent * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }
};

} // namespace

QVector<QLineF> CapturedSunburstLines(const CStrokeFont& font)
{
    CCaptureDevice device;
    {
        // The inner scope ends the painter before the lines are read and before its device is
        // destroyed.
        QPainter painter(&device);
        PaintSunburst(painter, font);
    }
    return device.engine.lines;
}
