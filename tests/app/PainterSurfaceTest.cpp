// The QPainter surface against the 1-pixel line convention: a line paints
// its start point and every pixel up to, not including, its end point.
#include "PainterSurface.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Segment
{
    QPoint from;
    QPoint to;
};

QImage Paint(const std::vector<Segment>& segments)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    CPainterSurface surface(CPainterSurface::Device::Raster);
    for (const Segment& s : segments)
    {
        surface.MoveTo(s.from.x(), s.from.y());
        surface.LineTo(s.to.x(), s.to.y());
    }
    QPainter painter(&image);
    surface.Paint(painter);
    painter.end();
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
    QImage image(201, 201, QImage::Format_RGB32);
    image.fill(Qt::white);
    CPainterSurface surface(CPainterSurface::Device::Raster);
    surface.MoveTo(from.x(), from.y());
    surface.LineTo(to.x(), to.y());
    QPainter painter(&image);
    surface.Paint(painter);
    painter.end();
    return BlackPixels(image);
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
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        CPainterSurface surface(CPainterSurface::Device::Raster);
        surface.MoveTo(-2000000000, 5);
        surface.LineTo(2000000000, 5);
        surface.MoveTo(2147483647, 7);
        surface.LineTo(-2147483647 - 1, 7);
        QCOMPARE(surface.Reach(), 1 << 20);
        QPainter painter(&image);
        surface.Paint(painter);
        painter.end();
        for (int x = 0; x < 40; ++x)
        {
            QVERIFY(Black(image, {x, 5}));
            QVERIFY(Black(image, {x, 7}));
        }
    }

    void transformedPainterKeepsOnePixelWidth()
    {
        // A printer's painter may be scaled; the pen stays one device pixel.
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        CPainterSurface surface(CPainterSurface::Device::Raster);
        surface.MoveTo(1, 1);
        surface.LineTo(11, 1);
        QPainter painter(&image);
        painter.scale(4, 4);
        surface.Paint(painter);
        painter.end();
        int rows = 0;
        for (int y = 0; y < 60; ++y)
            rows += Black(image, {20, y}) ? 1 : 0;
        QCOMPARE(rows, 1);
    }
};

QTEST_MAIN(PainterSurfaceTest)
#include "PainterSurfaceTest.moc"
