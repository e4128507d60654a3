// The toolbar on screens of device pixel ratio 1, 1.5 and 2 (run with
// QT_SCALE_FACTOR set): every button image is its 16-pixel art with each
// pixel a square of whole device pixels, never smoothly scaled.
#include "AppFixture.h"

#include "AppIcons.h"

#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <map>
#include <optional>

namespace {

// Where the art, each pixel a factor x factor square, lies in within
// area with every opaque pixel as the art has it.
std::optional<QPoint> FindArt(const QImage& shot, const QRect& area, const QImage& art, int factor)
{
    const QSize size = art.size() * factor;
    for (int oy = area.top(); oy + size.height() <= area.bottom() + 1; ++oy)
        for (int ox = area.left(); ox + size.width() <= area.right() + 1; ++ox)
        {
            bool all = true;
            for (int y = 0; y < size.height() && all; ++y)
                for (int x = 0; x < size.width() && all; ++x)
                {
                    const QRgb want = art.pixel(x / factor, y / factor);
                    all = qAlpha(want) < 255 || shot.pixel(ox + x, oy + y) == want;
                }
            if (all)
                return QPoint(ox, oy);
        }
    return std::nullopt;
}

// Pixels at origin that break the art's squares: a square of one art pixel
// not all one colour, or one art colour shown as two (a greyed image is
// the art mapped colour by colour, so that holds for it too).
int Smoothed(const QImage& shot, QPoint origin, const QImage& art, int factor)
{
    int broken = 0;
    std::map<QRgb, QRgb> shown;
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x)
        {
            if (qAlpha(art.pixel(x, y)) < 255)
                continue;
            const QRgb first = shot.pixel(origin.x() + x * factor, origin.y() + y * factor);
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    broken += shot.pixel(origin.x() + x * factor + dx, origin.y() + y * factor + dy) != first;
            const auto [at, added] = shown.emplace(art.pixel(x, y), first);
            broken += !added && at->second != first;
        }
    return broken;
}

} // namespace

class ToolbarScaleTest : public QObject
{
    Q_OBJECT

    CAppFixture m_fixture;

private slots:
    void init()
    {
        CAppFixture::ClearSettings();
        QVERIFY(m_fixture.Start());
    }

    void cleanup() { m_fixture.app.reset(); }

    void buttonImagesAreTheArtInWholeDevicePixels()
    {
        QToolBar* bar = m_fixture.Frame()->ToolBar();
        const qreal ratio = bar->devicePixelRatioF();
        const int factor = std::max(1, int(std::floor(ratio)));
        const QImage shot = bar->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shot.size(), (QSizeF(bar->size()) * ratio).toSize());
        shot.save(QStringLiteral(LUMARINT_SHOTS_DIR "/toolbar-%1.png").arg(ratio));

        // The enabled buttons show the art itself, which fixes where in a
        // button the image lies; the disabled ones (Cut, Copy, Paste) show
        // it greyed, in the same place.
        const int images[] = {57600, 57601, 57603, 57635, 57634, 57637, 57607, 57664};
        std::optional<QPoint> inButton;
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < 8; ++i)
            {
                QAction* action = m_fixture.Action(images[i]);
                if (action->isEnabled() != (pass == 0))
                    continue;
                const QImage art = ToolbarImage(i).convertToFormat(QImage::Format_ARGB32);
                const QWidget* button = bar->widgetForAction(action);
                const QRect area(QPoint(std::lround(button->x() * ratio), std::lround(button->y() * ratio)),
                                 (QSizeF(button->size()) * ratio).toSize());
                const QString what = action->toolTip();
                QPoint origin;
                if (action->isEnabled())
                {
                    const std::optional<QPoint> found = FindArt(shot, area, art, factor);
                    QVERIFY2(found, qPrintable(what + ": the art is not there pixel for pixel"));
                    origin = *found;
                    if (!inButton)
                        inButton = origin - area.topLeft();
                    QCOMPARE(origin - area.topLeft(), *inButton);
                }
                else
                {
                    QVERIFY(inButton);
                    origin = area.topLeft() + *inButton;
                }
                QCOMPARE(Smoothed(shot, origin, art, factor), 0);
            }
    }
};

QTEST_MAIN(ToolbarScaleTest)
#include "ToolbarScaleTest.moc"
