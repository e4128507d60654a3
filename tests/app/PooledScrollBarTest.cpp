// The view's scroll bars, drawn on a thread of Qt's pool, look exactly as
// Fusion draws a scroll bar on the GUI thread: either way, at the start,
// the middle and the end, enabled or not, left to right and right to left,
// at the device pixel ratio of the run (QT_SCALE_FACTOR).
#include "AppStyle.h"
#include "PooledScrollBar.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace {

// Fusion, as the program has it, telling whether it drew a scroll bar off
// the GUI thread.
class CWatchingStyle final : public CAppStyle
{
public:
    CWatchingStyle() : CAppStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override
    {
        if (control == CC_ScrollBar && QThread::currentThread() != qApp->thread())
            offThread = true;
        CAppStyle::drawComplexControl(control, option, painter, widget);
    }

    mutable std::atomic<bool> offThread{false};
};

// The bar as it is painted in a window, on a background of the window's.
QImage Painted(QScrollBar& bar)
{
    const qreal ratio = bar.devicePixelRatioF();
    QImage image(bar.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(bar.palette().color(QPalette::Window));
    bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class PooledScrollBarTest : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsFusionDraws()
    {
        auto* style = new CWatchingStyle;
        QApplication::setStyle(style);
        for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
            for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
                for (const bool enabled : {true, false})
                    for (const int value : {0, 150, 300})
                    {
                        QScrollBar plain(orientation);
                        CPooledScrollBar pooled(orientation);
                        for (QScrollBar* bar : {&plain, static_cast<QScrollBar*>(&pooled)})
                        {
                            bar->setLayoutDirection(direction);
                            bar->setEnabled(enabled);
                            bar->setRange(0, 300);
                            bar->setPageStep(700);
                            bar->setValue(value);
                            bar->resize(orientation == Qt::Horizontal ? QSize(640, 16) : QSize(16, 640));
                        }
                        // The bar falls back to the GUI thread while the pool
                        // has no thread free, as it may for a moment after the
                        // fills of the last paint.
                        QThreadPool::globalInstance()->waitForDone();
                        style->offThread = false;
                        const QImage drawn = Painted(pooled);
                        QVERIFY(style->offThread);
                        QVERIFY2(drawn == Painted(plain), qPrintable(QStringLiteral("orientation %1, direction %2, "
                                                                                    "enabled %3, value %4")
                                                                          .arg(orientation)
                                                                          .arg(direction)
                                                                          .arg(enabled)
                                                                          .arg(value)));
                    }
    }
};

QTEST_MAIN(PooledScrollBarTest)
#include "PooledScrollBarTest.moc"
