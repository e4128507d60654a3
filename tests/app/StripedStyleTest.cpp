// The toolbar drawn in strips looks exactly as the application's style
// draws it whole: docked on each side, as wide as a large window or a small
// one, at the device pixel ratio of the run (QT_SCALE_FACTOR).
#include "StripedStyle.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>

namespace {

// The window painted as on the screen: every widget clipped to its own
// area of one image.
QImage Painted(QWidget& window)
{
    const qreal ratio = window.devicePixelRatioF();
    QImage image(window.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::red);
    window.render(&image);
    return image;
}

} // namespace

class StripedStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void toolbarIsDrawnAsTheStyleDrawsIt()
    {
        CStripedStyle striped(QStyleFactory::create(QApplication::style()->name()));
        for (const int width : {960, 333})
            for (const Qt::ToolBarArea area : {Qt::TopToolBarArea, Qt::LeftToolBarArea, Qt::BottomToolBarArea})
            {
                QMainWindow window;
                auto* bar = new QToolBar(QStringLiteral("Toolbar"));
                window.addToolBar(area, bar);
                for (int i = 0; i < 8; ++i)
                    bar->addAction(QStringLiteral("Action %1").arg(i));
                window.resize(width, 700);
                window.show();
                QVERIFY(QTest::qWaitForWindowExposed(&window));
                QVERIFY(std::max(bar->width(), bar->height()) >= 300);
                const QImage plain = Painted(window);
                bar->setStyle(&striped);
                const QImage drawn = Painted(window);
                bar->setStyle(nullptr);
                QVERIFY2(drawn == plain, qPrintable(QStringLiteral("%1 wide, area %2").arg(width).arg(int(area))));
            }
    }
};

QTEST_MAIN(StripedStyleTest)
#include "StripedStyleTest.moc"
