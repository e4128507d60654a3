// paint: the sunburst through the view's own path into a 1000 x 1000 image
// (and into one of 2000 x 2000 at a device pixel ratio of 2)
// (the rasteriser, straight into the image's pixels), against the same
// segments drawn with one QPainter::drawLines call into the same image, and,
// for the record, against the sixteen texts drawn with QPainter::drawText,
// and the collection of one 65,536-point glyph for every code: time per
// point and the most memory the paint takes.
#include "BenchSetup.h"

#include "qtrender/PaintedPixels.h"
#include "qtrender/SunburstPainting.h"
#include "render/RasterSurface.h"
#include "render/RecordingSurface.h"
#include "render/Sunburst.h"
#include "support/HugeGlyph.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The process's resident memory and its peak since the peak was last
// reset, in bytes, from the kernel; -1 where it cannot tell.
double StatusBytes(const char* field)
{
    double kib = -1;
    if (FILE* status = std::fopen("/proc/self/status", "r"))
    {
        char line[256];
        const size_t length = std::strlen(field);
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, field, length) == 0)
                kib = std::atof(line + length);
        std::fclose(status);
    }
    return kib * 1024;
}

bool ResetPeakResident()
{
    FILE* clear = std::fopen("/proc/self/clear_refs", "w");
    const bool reset = clear && std::fputs("5", clear) >= 0;
    if (clear)
        std::fclose(clear);
    return reset;
}

QImage BlankImage()
{
    QImage image(sunburst::kExtent, sunburst::kExtent, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The picture's segments, each run in the positive direction of its major
// axis: the direction in which Qt's lines paint what the rasteriser paints.
std::vector<QLineF> ForwardSegments(const CStrokeFont& font)
{
    CRecordingSurface recording;
    DrawSunburst(recording, font);
    std::vector<QLineF> lines;
    QPoint at;
    for (const SurfaceCall& call : recording.calls)
    {
        const QPoint to(call.x, call.y);
        if (call.isLine && to != at)
        {
            const QPoint d = to - at;
            const bool forward = std::abs(d.x()) >= std::abs(d.y()) ? d.x() > 0 : d.y() > 0;
            lines.push_back(forward ? QLineF(at, to) : QLineF(to, at));
        }
        at = to;
    }
    return lines;
}

void DrawSegments(QPainter& painter, const std::vector<QLineF>& lines)
{
    QPen pen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLines(lines.data(), int(lines.size()));
}

// The view's paint of the picture, its background aside.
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

// The same paint on a screen of device pixel ratio 2: four device pixels
// to a unit, the lines one unit wide and antialiased.
void BM_PaintSunburst2x(benchmark::State& state)
{
    const CStrokeFont& font = *TheSetup().font;
    QImage image(2 * sunburst::kExtent, 2 * sunburst::kExtent, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    for (auto _ : state)
    {
        QPainter painter(&image);
        PaintSunburst(painter, font);
    }
    benchmark::DoNotOptimize(image.constBits());
}

// The view's whole paint: the background filled, then the picture.
void BM_PaintSunburstOnBackground(benchmark::State& state)
{
    const CStrokeFont& font = *TheSetup().font;
    QImage image = BlankImage();
    for (auto _ : state)
    {
        QPainter painter(&image);
        CPaintedPixels pixels;
        PaintedPixelsOf(painter, pixels);
        DrawSunburstPixels(pixels, font, qRgb(255, 255, 255));
    }
    benchmark::DoNotOptimize(image.constBits());
}

void BM_PaintDrawLines(benchmark::State& state)
{
    const std::vector<QLineF> lines = ForwardSegments(*TheSetup().font);

    // Only a baseline that paints the very pixels the view's rasteriser
    // paints for the same segments is a fair one.
    QImage ours = BlankImage();
    QImage theirs = BlankImage();
    {
        CRasterSurface surface({reinterpret_cast<uint32_t*>(ours.bits()), ours.bytesPerLine() / 4, ours.width(),
                                ours.height(), 0, 0});
        for (const QLineF& line : lines)
            surface.Line(int(line.x1()), int(line.y1()), int(line.x2()), int(line.y2()));
    }
    {
        QPainter painter(&theirs);
        DrawSegments(painter, lines);
    }
    if (ours != theirs)
    {
        state.SkipWithError("the drawLines baseline paints other pixels than the rasteriser");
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

// One paint of the huge glyph's collection: 60 million points.
void BM_PaintHugeGlyph(benchmark::State& state)
{
    static const CStrokeFont font = HugeGlyphFont();
    QImage image = BlankImage();
    double grown = -1;
    for (auto _ : state)
    {
        state.PauseTiming();
        const double before = StatusBytes("VmRSS:");
        const bool reset = ResetPeakResident();
        state.ResumeTiming();
        QPainter painter(&image);
        PaintSunburst(painter, font);
        painter.end();
        state.PauseTiming();
        if (reset && before >= 0)
            grown = StatusBytes("VmHWM:") - before;
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(image.constBits());
    // Points per paint: every character walks the glyph's points 1 to 65,534.
    state.counters["points"] = double(sunburst::kText.size()) * 16 * 65534;
    state.counters["grown"] = grown;
}

} // namespace

BENCHMARK(BM_PaintSunburst);
BENCHMARK(BM_PaintSunburst2x);
BENCHMARK(BM_PaintSunburstOnBackground);
BENCHMARK(BM_PaintDrawLines);
BENCHMARK(BM_PaintDrawText);
BENCHMARK(BM_PaintHugeGlyph)->Iterations(1)->Repetitions(5);
