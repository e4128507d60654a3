// The application's style looks exactly as Fusion, the style it is put
// over: the toolbar drawn in strips, docked on each side, as wide as a
// large window or a small one; the bars' extension buttons, whose icons it
// reads only when they are first drawn. At the device pixel ratio of the
// run (QT_SCALE_FACTOR).
#include "AppStyle.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOption>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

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

// Whether an image format plugin has been loaded into this process.
bool ImagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// A window with more menus and buttons than fit at the width the test
// gives it, so that both bars show their extension buttons.
struct CrowdedWindow
{
    QMainWindow window;
    QToolBar* bar = new QToolBar(QStringLiteral("Toolbar"));

    CrowdedWindow()
    {
        for (int i = 0; i < 8; ++i)
        {
            window.menuBar()->addMenu(QStringLiteral("Menu %1").arg(i))->addAction(QStringLiteral("Item"));
            bar->addAction(QStringLiteral("Action %1").arg(i));
        }
        window.addToolBar(bar);
    }

    // Buttons of the bar that stand for none of its actions: the extension.
    bool ExtensionShown(QWidget* owner) const
    {
        for (QToolButton* button : owner->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        {
            bool forAction = false;
            for (QAction* action : bar->actions())
                forAction = forAction || bar->widgetForAction(action) == button;
            if (!forAction && button->isVisible())
                return true;
        }
        return false;
    }
};

} // namespace

class AppStyleTest : public QObject
{
    Q_OBJECT

private slots:
    // First, before anything of this process has read an image.
    void extensionButtonsAreDrawnAsFusionDrawsThem()
    {
        QApplication::setStyle(new CAppStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        QImage deferred;
        {
            CrowdedWindow crowded;
            crowded.window.resize(1400, 300);
            crowded.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&crowded.window));
            Painted(crowded.window);
            QVERIFY2(!ImagePluginLoaded(), "the bars' extension icons were read before they were shown");
            crowded.window.resize(200, 300);
            QTRY_VERIFY(crowded.ExtensionShown(crowded.window.menuBar()) && crowded.ExtensionShown(crowded.bar));
            deferred = Painted(crowded.window);
        }
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        CrowdedWindow crowded;
        crowded.window.resize(200, 300);
        crowded.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&crowded.window));
        QTRY_VERIFY(crowded.ExtensionShown(crowded.window.menuBar()) && crowded.ExtensionShown(crowded.bar));
        QVERIFY(Painted(crowded.window) == deferred);
    }

    // Every answer of the deferred icons, against Fusion's own.
    void extensionIconsAnswerAsFusionsOwn()
    {
        QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        CAppStyle app(QStyleFactory::create(QStringLiteral("Fusion")));
        const qreal ratio = qApp->devicePixelRatio();
        for (const QStyle::StandardPixmap which :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
            for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
            {
                QStyleOption option;
                option.direction = direction;
                const QIcon theirs = fusion->standardIcon(which, &option);
                const QIcon ours = app.standardIcon(which, &option);
                const QString label = QStringLiteral("icon %1, direction %2").arg(which).arg(direction);
                QVERIFY2(!ours.isNull() && ours.availableSizes() == theirs.availableSizes(), qPrintable(label));
                for (const int extent : {8, 12, 16, 24, 32, 48})
                    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                    {
                        const QSize size(extent, extent);
                        const QString where = label + QStringLiteral(", %1 px, mode %2").arg(extent).arg(mode);
                        QVERIFY2(ours.actualSize(size, mode) == theirs.actualSize(size, mode), qPrintable(where));
                        for (const qreal scale : {1.0, ratio})
                        {
                            const QPixmap a = ours.pixmap(size, scale, mode), b = theirs.pixmap(size, scale, mode);
                            QVERIFY2(a.toImage() == b.toImage() && a.devicePixelRatio() == b.devicePixelRatio(),
                                     qPrintable(where));
                        }
                        QImage paintedOurs(size * 2, QImage::Format_ARGB32_Premultiplied);
                        paintedOurs.fill(Qt::transparent);
                        QImage paintedTheirs = paintedOurs;
                        {
                            QPainter painter(&paintedOurs);
                            ours.paint(&painter, QRect(QPoint(3, 2), size), Qt::AlignCenter, mode);
                        }
                        {
                            QPainter painter(&paintedTheirs);
                            theirs.paint(&painter, QRect(QPoint(3, 2), size), Qt::AlignCenter, mode);
                        }
                        QVERIFY2(paintedOurs == paintedTheirs, qPrintable(where));
                    }
            }
        delete fusion;
    }

    void toolbarIsDrawnAsTheStyleDrawsIt()
    {
        CAppStyle striped(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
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

QTEST_MAIN(AppStyleTest)
#include "AppStyleTest.moc"
