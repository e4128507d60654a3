// The rasteriser against Qt's raster engine, whose pixels the picture had
// before: a cosmetic, non-antialiased, flat-capped 1-pixel line run in the
// positive direction of its major axis paints what the rasteriser paints;
// a line run the other way paints the pixels of the reversed line with its
// end point swapped for its start point. (Qt paints a pixel for a
// zero-length line; the picture never had one.)
#include "render/RasterSurface.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>

namespace {

using Pixel = std::pair<int, int>;

const QRgb kInk = 0xFF000000;

CPixelBuffer BufferOf(QImage& image, QRect window = {})
{
    if (window.isNull())
        window = image.rect();
    auto* bits = reinterpret_cast<uint32_t*>(image.bits());
    const ptrdiff_t stride = image.bytesPerLine() / 4;
    return {bits + window.top() * stride + window.left(), stride, window.width(), window.height(), window.left(),
            window.top()};
}

void Clear(QImage& image, const QRect& box)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)) + box.left(), box.width(), 0xFFFFFFFF);
}

std::set<Pixel> Ink(const QImage& image, const QRect& box)
{
    std::set<Pixel> ink;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixel(x, y) == kInk)
                ink.insert({x, y});
    return ink;
}

QRect Box(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

bool Forward(QPoint a, QPoint b)
{
    const QPoint d = b - a;
    return std::abs(d.x()) >= std::abs(d.y()) ? d.x() > 0 : d.y() > 0;
}

// Qt's pixels for the line from a to b.
std::set<Pixel> QtLine(QImage& image, QPoint a, QPoint b)
{
    if (a == b)
        return {};
    const QRect box = Box(a, b);
    Clear(image, box);
    QPainter painter(&image);
    QPen pen(Qt::black);
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLine(Forward(a, b) ? QLineF(a, b) : QLineF(b, a));
    painter.end();
    std::set<Pixel> ink = Ink(image, box);
    if (!Forward(a, b))
    {
        ink.erase({b.x(), b.y()});
        ink.insert({a.x(), a.y()});
    }
    return ink;
}

std::set<Pixel> OurLine(QImage& image, QPoint a, QPoint b, QRect window = {})
{
    const QRect box = Box(a, b);
    Clear(image, box);
    CRasterSurface surface(BufferOf(image, window));
    surface.MoveTo(a.x(), a.y());
    surface.LineTo(b.x(), b.y());
    return Ink(image, box);
}

std::set<Pixel> Within(const std::set<Pixel>& pixels, const QRect& window)
{
    std::set<Pixel> inside;
    for (const Pixel& p : pixels)
        if (window.contains(p.first, p.second))
            inside.insert(p);
    return inside;
}

} // namespace

TEST(RasterOracle, EveryShortLineInEveryOctantBothWays)
{
    QImage ours(205, 205, QImage::Format_RGB32), theirs(205, 205, QImage::Format_RGB32);
    const QPoint centre(102, 102);
    for (int dy = -100; dy <= 100; ++dy)
        for (int dx = -100; dx <= 100; ++dx)
        {
            const QPoint end = centre + QPoint(dx, dy);
            ASSERT_EQ(OurLine(ours, centre, end), QtLine(theirs, centre, end)) << "by " << dx << "," << dy;
        }
}

TEST(RasterOracle, LongLines)
{
    // Far from the ideal line on the way, where the truncated slope has
    // gathered its error.
    QImage ours(1700, 1700, QImage::Format_RGB32), theirs(1700, 1700, QImage::Format_RGB32);
    std::mt19937 random(4);
    std::uniform_int_distribution<int> coordinate(0, 1699);
    for (int i = 0; i < 200; ++i)
    {
        const QPoint a(coordinate(random), coordinate(random)), b(coordinate(random), coordinate(random));
        ASSERT_EQ(OurLine(ours, a, b), QtLine(theirs, a, b))
            << a.x() << "," << a.y() << " to " << b.x() << "," << b.y();
    }
    for (const QPoint& d : {QPoint(1699, 1), QPoint(1699, 1698), QPoint(1, 1699), QPoint(1698, 1699), QPoint(1200, 1699)})
    {
        ASSERT_EQ(OurLine(ours, {0, 0}, d), QtLine(theirs, {0, 0}, d)) << d.x() << "," << d.y();
        ASSERT_EQ(OurLine(ours, d, {0, 0}), QtLine(theirs, d, {0, 0})) << d.x() << "," << d.y();
        const QPoint m(d.x(), 1699 - d.y()), n(0, 1699);
        ASSERT_EQ(OurLine(ours, n, m), QtLine(theirs, n, m)) << m.x() << "," << m.y();
    }
}

TEST(RasterOracle, AWindowOfTheImageHoldsWhatQtPaintsThere)
{
    // The buffer is a window into a larger image, at an offset and with
    // the image's stride; lines cross it at every edge.
    QImage ours(300, 300, QImage::Format_RGB32), theirs(300, 300, QImage::Format_RGB32);
    const QRect window(97, 113, 61, 47);
    std::mt19937 random(6);
    std::uniform_int_distribution<int> x(60, 200), y(70, 200);
    for (int i = 0; i < 5000; ++i)
    {
        const QPoint a(x(random), y(random)), b(x(random), y(random));
        const std::set<Pixel> inWindow = OurLine(ours, a, b, window);
        ASSERT_EQ(inWindow, Within(QtLine(theirs, a, b), window))
            << a.x() << "," << a.y() << " to " << b.x() << "," << b.y();
    }
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
