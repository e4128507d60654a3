// The picture's lines on Qt's devices. On images, the rasteriser against
// the 1-pixel line convention: a line paints its start point and every
// pixel up to, not including, its end point. On vector devices, the
// QPainter surface: every line handed over exactly, in a cosmetic pen.
#include "qtrender/PainterSurface.h"
#include "qtrender/SunburstPainting.h"
#include "render/DrawStringOn.h"
#include "render/RasterSurface.h"
#include "render/RecordingSurface.h"
#include "AppTestFonts.h"
#include "support/HugeGlyph.h"
#include "font/InputFile.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <utility>
#include <vector>

// The memory the program holds through new, and the most it has held
// since the peak was last reset, so that a test can tell how much a paint
// needs at once.
namespace {
std::atomic<size_t> g_heldBytes{0};
std::atomic<size_t> g_peakBytes{0};

void ResetPeak()
{
    g_peakBytes = size_t(g_heldBytes);
}
} // namespace

void* operator new(size_t size)
{
    void* memory = std::malloc(size ? size : 1);
    if (!memory)
        throw std::bad_alloc();
    const size_t held = g_heldBytes += malloc_usable_size(memory);
    size_t peak = g_peakBytes;
    while (held > peak && !g_peakBytes.compare_exchange_weak(peak, held))
    {
    }
    return memory;
}

void operator delete(void* memory) noexcept
{
    if (memory)
        g_heldBytes -= malloc_usable_size(memory);
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    operator delete(memory);
}

namespace {

struct Segment
{
    QPoint from;
    QPoint to;
};

CPixelBuffer BufferOf(QImage& image)
{
    return {reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4, image.width(), image.height(), 0, 0};
}

QImage Paint(const std::vector<Segment>& segments, int size = 40)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    CRasterSurface surface(BufferOf(image));
    for (const Segment& s : segments)
    {
        surface.MoveTo(s.from.x(), s.from.y());
        surface.LineTo(s.to.x(), s.to.y());
    }
    return image;
}

bool Black(const QImage& image, QPoint p)
{
    return image.pixel(p) == qRgb(0, 0, 0);
}

std::vector<QPoint> BlackPixels(const QImage& image)
{
    std::vector<QPoint> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Black(image, {x, y}))
                pixels.push_back({x, y});
    return pixels;
}

bool Before(QPoint p, QPoint q)
{
    return std::make_pair(p.y(), p.x()) < std::make_pair(q.y(), q.x());
}

// The pixels one line paints on a larger image, in row order.
std::vector<QPoint> Pixels(QPoint from, QPoint to)
{
    return BlackPixels(Paint({{from, to}}, 201));
}

// A vector device that keeps what is drawn on it, or only counts it.
class CLineEngine : public QPaintEngine
{
public:
    struct Drawn
    {
        QLineF line;
        QPen pen;
        bool antialiased;
        QTransform transform;
    };
    std::vector<Drawn> drawn;
    bool keep = true;
    size_t lines = 0;
    QPen pen;
    bool antialiased = false;
    QTransform transform;

    CLineEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            pen = state.pen();
        if (state.state() & DirtyHints)
            antialiased = state.renderHints() & QPainter::Antialiasing;
        if (state.state() & DirtyTransform)
            transform = state.transform();
    }
    void drawLines(const QLineF* given, int count) override
    {
        lines += size_t(count);
        for (int i = 0; keep && i < count; ++i)
            drawn.push_back({given[i], pen, antialiased, transform});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return User; }
};

class CLineDevice : public QPaintDevice
{
public:
    explicit CLineDevice(QSize page = QSize(1000, 1000)) : m_page(page) {}
    mutable CLineEngine engine;
    QPaintEngine* paintEngine() const override { return &engine; }

    // The lines drawn, in order, as the device's pixels show them.
    std::vector<QLineF> DevicePixelLines() const
    {
        std::vector<QLineF> lines;
        for (const CLineEngine::Drawn& d : engine.drawn)
            lines.push_back(d.transform.map(d.line));
        return lines;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric)
        {
        case PdmWidth:
            return m_page.width();
        case PdmHeight:
            return m_page.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return 1 * QPaintDevice::devicePixelRatioFScale();
        default:
            return 32;
        }
    }

private:
    QSize m_page;
};

// What lines paint on Qt's raster engine, in the pen the surface gives
// them, on a white page of size: each line drawn on its own, as within one
// drawLines call the engine's pixels for a line depend on the lines before
// it.
QImage RasterOf(const std::vector<QLineF>& lines, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPen pen(Qt::black);
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (const QLineF& line : lines)
        painter.drawLine(line);
    return image;
}

// Every line of the picture as the renderer walks it, but the zero-length
// ones, in device pixels of a painter scaled by scale.
std::vector<QLineF> RendererLines(const CStrokeFont& font, double scale = 1)
{
    CRecordingSurface recorded;
    strokedraw::DrawSunburstOn(recorded, font);
    std::vector<QLineF> lines;
    QPoint at;
    for (const SurfaceCall& call : recorded.calls)
    {
        const QPoint to(call.x, call.y);
        if (call.isLine && to != at)
            lines.push_back(QLineF(QPointF(at) * scale, QPointF(to) * scale));
        at = to;
    }
    return lines;
}

} // namespace

class PainterSurfaceTest : public QObject
{
    Q_OBJECT

private slots:
    void linesLeaveTheirEndPointUnpainted_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("pixels"); // how many pixels the line paints
        QTest::newRow("right") << QPoint(5, 5) << QPoint(15, 5) << 10;
        QTest::newRow("left") << QPoint(15, 5) << QPoint(5, 5) << 10;
        QTest::newRow("down") << QPoint(5, 5) << QPoint(5, 15) << 10;
        QTest::newRow("up") << QPoint(5, 15) << QPoint(5, 5) << 10;
        QTest::newRow("diagonal") << QPoint(5, 5) << QPoint(15, 15) << 10;
        QTest::newRow("steep") << QPoint(20, 30) << QPoint(17, 10) << 20;
        QTest::newRow("shallow") << QPoint(30, 20) << QPoint(10, 23) << 20;
        QTest::newRow("one pixel") << QPoint(5, 5) << QPoint(6, 5) << 1;
    }

    void linesLeaveTheirEndPointUnpainted()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, pixels);
        const QImage image = Paint({{from, to}});
        QVERIFY2(Black(image, from), "the start point is painted");
        QVERIFY2(!Black(image, to), "the end point is left unpainted");
        QCOMPARE(int(BlackPixels(image).size()), pixels);
    }

    void everyDirectionPaintsFromStartToJustBeforeEnd()
    {
        // Every line from the centre out to the border of a square, each
        // way: the start is painted, the end is not, one pixel per step of
        // the major axis, and running a line backwards paints the same
        // pixels with its end point swapped for its start point.
        const QPoint centre(100, 100);
        for (int reach : {9, 50, 95})
            for (int i = -reach; i <= reach; ++i)
                for (const QPoint d : {QPoint(i, -reach), QPoint(i, reach), QPoint(-reach, i), QPoint(reach, i)})
                {
                    const QPoint a = centre, b = centre + d;
                    const std::vector<QPoint> forward = Pixels(a, b);
                    std::vector<QPoint> backward = Pixels(b, a);
                    const QByteArray where = QStringLiteral("from (%1,%2) to (%3,%4)")
                                                 .arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()).toLatin1();
                    QVERIFY2(std::count(forward.begin(), forward.end(), a) == 1, where);
                    QVERIFY2(std::count(forward.begin(), forward.end(), b) == 0, where);
                    QVERIFY2(int(forward.size()) == reach, where);
                    std::replace(backward.begin(), backward.end(), b, a);
                    std::sort(backward.begin(), backward.end(), Before);
                    QVERIFY2(backward == forward, where);
                }
    }

    void zeroLengthLinePaintsNothing()
    {
        QVERIFY(BlackPixels(Paint({{{7, 7}, {7, 7}}})).empty());
    }

    void joinedLinesPaintEachJoinOnce()
    {
        // The end point left out by one line is the start point of the next.
        const QImage image = Paint({{{5, 5}, {15, 5}}, {{15, 5}, {15, 15}}});
        QVERIFY(Black(image, {15, 5}));
        QVERIFY(!Black(image, {15, 15}));
        QCOMPARE(int(BlackPixels(image).size()), 20);
    }

    void penIsOpaqueBlackWithoutAntialiasing()
    {
        QImage image = Paint({{{2, 3}, {37, 29}}});
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                const QRgb pixel = image.pixel(x, y);
                QVERIFY2(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255), "only black and white");
            }
    }

    void endsFarApartInThePlaneDrawTheirRows()
    {
        // A damaged font can put points anywhere in the 32-bit plane.
        const QImage image = Paint({{{-2000000000, 5}, {2000000000, 5}}, {{2147483647, 7}, {-2147483647 - 1, 7}}});
        for (int x = 0; x < 40; ++x)
        {
            QVERIFY(Black(image, {x, 5}));
            QVERIFY(Black(image, {x, 7}));
        }
        QCOMPARE(int(BlackPixels(image).size()), 80);
    }

    void vectorDevicesGetEveryLineExactlyInACosmeticPen()
    {
        // More lines than one batch holds, each reaching pixels of the page
        // that none before it did (the first from far off it); the
        // zero-length one is left out.
        CLineDevice device;
        QPainter painter(&device);
        painter.scale(4, 4); // a printer's painter may be scaled
        painter.setPen(QPen(Qt::red, 3));
        std::vector<QLineF> expected;
        {
            CPainterSurface surface(painter);
            surface.MoveTo(-2147483647 - 1, 2147483647);
            for (int i = 0; i < 1300; ++i)
            {
                const QPoint to(i % 37 + 2, i / 37);
                surface.LineTo(to.x(), to.y());
                if (i == 0)
                    expected.push_back(QLineF(-2147483647.0 - 1, 2147483647.0, to.x(), to.y()));
                else
                    expected.push_back(QLineF(expected.back().p2(), to));
                if (i == 700)
                    surface.LineTo(to.x(), to.y());
            }
        }
        const std::vector<CLineEngine::Drawn>& drawn = device.engine.drawn;
        QCOMPARE(drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i)
        {
            QCOMPARE(drawn[i].line, expected[i]);
            QCOMPARE(drawn[i].pen.color(), QColor(Qt::black));
            QVERIFY(drawn[i].pen.isCosmetic());
            QCOMPARE(drawn[i].pen.capStyle(), Qt::FlatCap);
            QVERIFY(!drawn[i].antialiased);
            QCOMPARE(drawn[i].transform, QTransform::fromScale(4, 4));
        }
        // The painter is given its own pen back.
        QCOMPARE(painter.pen(), QPen(Qt::red, 3));
        painter.end();
    }

    void vectorDevicesGetOnlyLinesThatPaintSomethingNew_data()
    {
        // Polylines, each a run of points from a move, on a 1000 x 1000
        // page; how many lines reach the device.
        QTest::addColumn<double>("scale");
        QTest::addColumn<QList<QPolygon>>("strokes");
        QTest::addColumn<int>("lines");
        using Stroke = QPolygon;
        QTest::newRow("a line drawn twice") << 1.0 << QList<Stroke>{{{10, 10}, {50, 30}}, {{10, 10}, {50, 30}}} << 1;
        QTest::newRow("a stroke retraced") << 1.0 << QList<Stroke>{{{10, 10}, {50, 30}, {10, 10}, {50, 30}, {10, 10}}}
                                          << 1; // either way a line paints the same pixels
        QTest::newRow("within a painted line") << 1.0 << QList<Stroke>{{{10, 10}, {30, 10}}, {{15, 10}, {25, 10}}} << 1;
        QTest::newRow("crossing a painted line")
            << 1.0 << QList<Stroke>{{{10, 10}, {30, 10}}, {{20, 5}, {20, 15}}} << 2;
        QTest::newRow("ends in one device pixel")
            << 0.25 << QList<Stroke>{{{0, 0}, {1, 0}, {2, 1}, {3, 3}, {8, 0}}} << 1;
        QTest::newRow("off the page")
            << 1.0 << QList<Stroke>{{{-50, -50}, {-10, -80}}, {{1001, 5}, {2000, 900}}, {{-10, 500}, {10, 500}}} << 1;
        QTest::newRow("off the page, scaled up")
            << 1e6 << QList<Stroke>{{{-2147483647 - 1, 0}, {2147483647, 0}}, {{1, 1}, {2, 2}}} << 1;
    }

    void vectorDevicesGetOnlyLinesThatPaintSomethingNew()
    {
        QFETCH(double, scale);
        QFETCH(QList<QPolygon>, strokes);
        QFETCH(int, lines);
        CLineDevice device;
        std::vector<QLineF> all;
        {
            QPainter painter(&device);
            painter.scale(scale, scale);
            CPainterSurface surface(painter);
            for (const QPolygon& stroke : strokes)
            {
                surface.MoveTo(stroke[0].x(), stroke[0].y());
                for (int i = 1; i < stroke.size(); ++i)
                {
                    surface.LineTo(stroke[i].x(), stroke[i].y());
                    all.push_back(QLineF(QPointF(stroke[i - 1]) * scale, QPointF(stroke[i]) * scale));
                }
            }
        }
        QCOMPARE(int(device.engine.drawn.size()), lines);
        if (scale == 1)
            QCOMPARE(RasterOf(device.DevicePixelLines(), {1000, 1000}), RasterOf(all, {1000, 1000}));
    }

    void aScribbleOfAMillionLinesGivesThePageNoMoreThanItsPixels()
    {
        // Short random lines over a 100 x 100 square of the page: the page
        // gets at most a line a pixel, and looks as with every line.
        CLineDevice device;
        std::vector<QLineF> all;
        QRandomGenerator random(19);
        {
            QPainter painter(&device);
            CPainterSurface surface(painter);
            QPoint at(450, 450);
            surface.MoveTo(at.x(), at.y());
            for (int i = 0; i < 1000000; ++i)
            {
                const QPoint to(450 + random.bounded(100), 450 + random.bounded(100));
                surface.LineTo(to.x(), to.y());
                if (to != at)
                    all.push_back(QLineF(at, to));
                at = to;
            }
        }
        qInfo("%zu of %zu lines reach the device", device.engine.drawn.size(), all.size());
        QVERIFY(device.engine.drawn.size() <= 100 * 100);
        QCOMPARE(RasterOf(device.DevicePixelLines(), {1000, 1000}), RasterOf(all, {1000, 1000}));
    }

    void theSunburstPrintsAsItsEveryLineWould_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<double>("scale");
        QTest::newRow("demo font") << "demo" << 1.0;
        QTest::newRow("demo font, scaled") << "demo" << 3.0;
#ifdef LUMARINT_BUNDLED_FONTS
        QTest::newRow("Hershey's Times Roman") << "bundled" << 1.0;
        QTest::newRow("Hershey's Times Roman, scaled") << "bundled" << 3.0;
#endif
    }

    void theSunburstPrintsAsItsEveryLineWould()
    {
        // A printer's page: the picture from its top left, at one unit a
        // printer pixel (or three); the lines left out change no pixel.
        QFETCH(QString, font);
        QFETCH(double, scale);
        CStrokeFont fonts;
        if (font == "demo")
            fonts = DemoFont();
#ifdef LUMARINT_BUNDLED_FONTS
        else
        {
            CInputFile strokes(LUMARINT_BUNDLED_FONTS "/HersheyStrokes.csv");
            CInputFile chart(LUMARINT_BUNDLED_FONTS "/TranslationChart.CSV");
            QVERIFY(strokes && chart);
            fonts.ReadStrokeCsv(strokes.Get());
            fonts.ReadTranslationCsv(chart.Get());
        }
#endif
        const QSize page = QSize(1300, 1300) * scale;
        CLineDevice device(page);
        {
            QPainter painter(&device);
            painter.scale(scale, scale);
            PaintSunburst(painter, fonts);
        }
        const std::vector<QLineF> all = RendererLines(fonts, scale);
        qInfo("%zu of %zu lines reach the device", device.engine.drawn.size(), all.size());
        QVERIFY(device.engine.drawn.size() > all.size() / 2);
        QCOMPARE(RasterOf(device.DevicePixelLines(), page), RasterOf(all, page));
    }

    void aHugeGlyphPaintsInBoundedMemory()
    {
        // Its 1 MB cache read as the program reads it; then 60 million
        // points a paint, which once took 2 GB gathered as segments.
        CTempDir dir;
        QVERIFY(HugeGlyphFont().SaveGlyphCache(dir.File("Hershey.smf")));
        CStrokeFont font;
        FILE* file = std::fopen(dir.File("Hershey.smf").c_str(), "rb");
        QVERIFY(file);
        QCOMPARE(font.ReadGlyphCache(file), 1);
        std::fclose(file);
        for (auto& row : font.m_glyphIndex)
            for (int32_t& entry : row)
                entry = 0;

        QImage image(1000, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        CLineDevice device;
        device.engine.keep = false;
        for (QPaintDevice* target : {static_cast<QPaintDevice*>(&image), static_cast<QPaintDevice*>(&device)})
        {
            QPainter painter(target);
            const size_t before = g_heldBytes;
            ResetPeak();
            QElapsedTimer timer;
            timer.start();
            PaintSunburst(painter, font);
            const size_t most = g_peakBytes - before;
            qInfo("%s: at most %zu bytes more held during the paint, %lld ms", target == &image ? "image" : "vector device", most, timer.elapsed());
            QVERIFY(most < 256 * 1024);
        }
        QVERIFY(BlackPixels(image).size() > 10000);
        // Of the 60 million points' lines, the device gets no more than
        // its page has pixels.
        qInfo("%zu lines to the vector device", device.engine.lines);
        QVERIFY(device.engine.lines > 10000);
        QVERIFY(device.engine.lines <= 1000 * 1000);
    }
};

QTEST_MAIN(PainterSurfaceTest)
#include "PainterSurfaceTest.moc"
