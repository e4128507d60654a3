// The view on a screen with a device pixel ratio other than 1 (run with
// QT_SCALE_FACTOR set): the picture drawn at the screen's own resolution,
// its strokes where the picture at ratio 1 has them, never that picture
// enlarged.
#include "AppFixture.h"

#include "LumarintView.h"
#include "qtrender/SunburstPainting.h"

#include <cmath>

namespace {

int Darkness(QRgb pixel)
{
    return 255 - qGray(pixel);
}

} // namespace

class ViewScaleTest : public QObject
{
    Q_OBJECT

    CAppFixture m_fixture;
    CLumarintView* View() const { return m_fixture.Frame()->View(); }

private slots:
    void init()
    {
        CAppFixture::ClearSettings();
        QVERIFY(m_fixture.Start());
    }

    void cleanup() { m_fixture.app.reset(); }

    void pictureIsDrawnAtTheScreensResolution()
    {
        const qreal ratio = View()->devicePixelRatioF();
        QVERIFY2(ratio != 1, "runs with QT_SCALE_FACTOR set");
        m_fixture.Frame()->resize(900, 800);
        QTRY_VERIFY(View()->viewport()->width() > 800);
        const QSize size = View()->viewport()->size();
        const QImage shot = View()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), QSize(std::lround(size.width() * ratio), std::lround(size.height() * ratio)));
        // The picture at ratio 1, with a margin of two pixels all round.
        const QImage picture = SunburstImage(View()->Font(), QRect(QPoint(-2, -2), size + QSize(4, 4)));

        // Every dark device pixel lies on or next to a line of the picture
        // at ratio 1, and every pixel of that picture has ink within its
        // own area (antialiased, a pixel of the picture at ratio 1 a little
        // off the ideal line may be no more than grazed).
        auto inkNear = [&](double x, double y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const QPoint p(int(std::floor(x)) + 2 + dx, int(std::floor(y)) + 2 + dy);
                    if (picture.rect().contains(p) && Darkness(picture.pixel(p)) > 128)
                        return true;
                }
            return false;
        };
        int stray = 0, dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (Darkness(shot.pixel(x, y)) >= 128)
                {
                    ++dark;
                    stray += !inkNear((x + 0.5) / ratio, (y + 0.5) / ratio);
                }
        int ink = 0, missing = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (Darkness(picture.pixel(x + 2, y + 2)) > 128)
                {
                    ++ink;
                    int darkest = 0;
                    for (int v = int(y * ratio); v < std::min(int(std::ceil((y + 1) * ratio)), shot.height()); ++v)
                        for (int u = int(x * ratio); u < std::min(int(std::ceil((x + 1) * ratio)), shot.width()); ++u)
                            darkest = std::max(darkest, Darkness(shot.pixel(u, v)));
                    missing += darkest < 32;
                }
        qInfo("ratio %g: %d dark device pixels (%d stray); %d picture pixels (%d without ink)", ratio, dark, stray, ink,
              missing);
        QVERIFY(ink > 5000);
        QVERIFY(dark > ink * ratio);
        QCOMPARE(stray, 0);
        QCOMPARE(missing, 0);

        // Not the picture at ratio 1 enlarged: at ratio 2 its 2 x 2 blocks
        // would all be of one colour.
        if (ratio == 2)
        {
            int blocks = 0, uniform = 0;
            for (int y = 0; y + 1 < shot.height(); y += 2)
                for (int x = 0; x + 1 < shot.width(); x += 2)
                {
                    const QRgb a = shot.pixel(x, y);
                    if (a == qRgb(255, 255, 255) && shot.pixel(x + 1, y) == a && shot.pixel(x, y + 1) == a &&
                        shot.pixel(x + 1, y + 1) == a)
                        continue; // paper
                    ++blocks;
                    uniform += shot.pixel(x + 1, y) == a && shot.pixel(x, y + 1) == a && shot.pixel(x + 1, y + 1) == a;
                }
            qInfo("%d of %d inked 2 x 2 blocks of one colour", uniform, blocks);
            QVERIFY(uniform < blocks / 2);
        }
    }
};

QTEST_MAIN(ViewScaleTest)
#include "ViewScaleTest.moc"
