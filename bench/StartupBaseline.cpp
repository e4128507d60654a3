// startup_baseline: the least a Qt program with the same window parts
// costs to start: a main window with a menu bar, a toolbar and a status bar,
// at the size the program opens at. With LUMARINT_QUIT_AFTER_FIRST_PAINT=1
// it prints the monotonic clock right after the window's first paint and
// quits, as the program does, so the start-up benchmark can time both from
// process start to the painted window, and to exit.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <cstdio>
#include <ctime>

namespace {

class CBaselineWindow : public QMainWindow
{
public:
    bool m_quitAfterFirstPaint = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QMainWindow::paintEvent(event);
        // Queued, so that the exit comes once the whole window (menu bar,
        // toolbar and status bar included) has been painted and shown.
        if (m_quitAfterFirstPaint)
        {
            m_quitAfterFirstPaint = false;
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    timespec now;
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    std::printf("first paint %lld\n", static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec);
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    CBaselineWindow window;
    window.m_quitAfterFirstPaint = qEnvironmentVariableIntValue("LUMARINT_QUIT_AFTER_FIRST_PAINT") == 1;

    QAction* quit = window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    QObject::connect(quit, &QAction::triggered, &application, &QCoreApplication::quit);
    window.addToolBar(QStringLiteral("Standard"))->addAction(quit);
    window.statusBar()->showMessage(QStringLiteral("Ready"));

    // The program opens at its preferred size, bounded by three quarters
    // of the screen; the same area is painted here.
    window.resize(window.screen()->availableGeometry().size() * 3 / 4);
    window.show();
    return application.exec();
}
