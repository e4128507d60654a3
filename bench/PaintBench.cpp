// paint: the sunburst through the view's own QPainter surface into a
// 1000 x 1000 image, against the same segments drawn with one drawLines
// call (the least any painting of this picture costs), and, for the record,
// against the sixteen texts drawn with QPainter::drawText.
#include "BenchSetup.h"

#include "app/PainterSurface.h"
#include "render/Sunburst.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <vector>

namespace {

QImage BlankImage()
{
    QImage image(sunburst::kExtent, sunburst::kExtent, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The segments that the view's surface hands to drawLines on a raster
// device, so that the baseline draws exactly those and nothing else.
std::vector<QLineF> SunburstSegments(const CStrokeFont& font)
{
    CPainterSurface surface(CPainterSurface::Device::Raster);
    GatherSunburst(surface, font);
    return surface.Lines();
}

// The baseline: what the view's surface does once the segments are known.
void DrawSegments(QPainter& painter, const std::vector<QLineF>& lines)
{
    QPen pen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLines(lines.data(), int(lines.size()));
}

void BM_PaintSunburst(benchmark::State& state)
{
    const CStrokeFont& font = *TheSetup().font;
    QImage image = BlankImage();
    for (auto _ : state)
    {
        QPainter painter(&image);
        PaintSunburst(painter, font);
    }
    benchmark::DoNotOptimize(image.constBits());
}

void BM_PaintDrawLines(benchmark::State& state)
{
    const std::vector<QLineF> lines = SunburstSegments(*TheSetup().font);

    // Only a baseline that paints the very same pixels is a fair one.
    QImage ours = BlankImage();
    QImage theirs = BlankImage();
    {
        QPainter painter(&ours);
        PaintSunburst(painter, *TheSetup().font);
    }
    {
        QPainter painter(&theirs);
        DrawSegments(painter, lines);
    }
    if (ours != theirs)
    {
        state.SkipWithError("the drawLines baseline paints other pixels than the view's surface");
        return;
    }

    QImage image = BlankImage();
    for (auto _ : state)
    {
        QPainter painter(&image);
        DrawSegments(painter, lines);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.counters["segments"] = double(lines.size());
}

void BM_PaintDrawText(benchmark::State& state)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(sunburst::kSize));
    if (QFontInfo(font).family() != QLatin1String("DejaVu Sans"))
    {
        state.SkipWithError("DejaVu Sans is not installed (fonts-dejavu-core)");
        return;
    }
    const QString text = QString::fromLatin1(sunburst::kText.data(), qsizetype(sunburst::kText.size()));

    QImage image = BlankImage();
    for (auto _ : state)
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The same sixteen angles, reached the same way. An angle a runs the
        // stroke text along (sin a, cos a); Qt's rotation turns from +x
        // toward +y, so that direction is a rotation of 90 - a degrees.
        double angle = 0.0;
        do
        {
            painter.save();
            painter.translate(sunburst::kOriginX, sunburst::kOriginY);
            painter.rotate(90.0 - qRadiansToDegrees(angle));
            painter.drawText(QPointF(0, 0), text);
            painter.restore();
            angle = angle - (-sunburst::kAngleStep);
        } while (angle < sunburst::kStopAngle);
    }
    benchmark::DoNotOptimize(image.constBits());
}

} // namespace

BENCHMARK(BM_PaintSunburst);
BENCHMARK(BM_PaintDrawLines);
BENCHMARK(BM_PaintDrawText);
