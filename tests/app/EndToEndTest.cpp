// The real program under Xvfb: started with caches in a folder of its own,
// its window photographed from the X server, and the view in the picture
// compared with the sunburst as the core draws it from the same caches.
#include "AppTestFonts.h"
#include "ScreenShots.h"
#include "XWindows.h"
#include "support/Fifo.h"
#include "support/TempDir.h"

#include "qtrender/SunburstPainting.h"

#include <QDir>
#include <QTest>

namespace {

struct CProgram : CChildProgram
{
    void Start(const QString& home, const QStringList& arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + "/data");
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + "/config");
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(LUMARINT_EXE), arguments);
    }
};

const QString kShots = QStringLiteral(LUMARINT_SHOTS_DIR);

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "runs under Xvfb");
        QDir().mkpath(kShots);
    }

    void windowShowsTheSunburstFromTheCaches()
    {
        CTempDir home;
        const CStrokeFont font = DemoFont();
        QVERIFY(WriteCaches(font, CachePaths::InFolder(home.File("data/HersheyFonts"))));
        const QImage picture = SunburstImage(font);

        CProgram program;
        program.Start(QString::fromStdString(home.Path().string()));
        QVERIFY(program.process.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT(MappedWindowTitles().contains(QStringLiteral("Untitled - Lumarint")), 30000);

        // The part of the picture that the window must show at its first
        // size, centre included; the screenshot is taken until it is there.
        const QSize part(800, 600);
        const QString shotPath = kShots + "/end-to-end.png";
        QImage shot;
        QPoint origin;
        const bool found = FindPictureOnScreen(picture, part, shotPath, &shot, &origin);
        QVERIFY2(found, qPrintable("the sunburst is not in " + shotPath));
        QCOMPARE(Differences(shot, origin, picture, part), 0);
        QCOMPARE(program.process.state(), QProcess::Running);

        // Left of and above the view's corner lie the window's frame and bars.
        QVERIFY(origin.y() > 40);
        QVERIFY(shot.pixel(origin.x() + 300, origin.y() - 3) != qRgb(255, 255, 255));

        // The window's icon reaches the desktop at both its sizes.
        const QList<QImage> icons = WindowIcons(QStringLiteral("Untitled - Lumarint"));
        QList<QSize> sizes;
        for (const QImage& icon : icons)
            sizes << icon.size();
        QCOMPARE(sizes, (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
        QCOMPARE(icons[0], QImage(QStringLiteral(":/res/lumarint-32.png")).convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(icons[1], QImage(QStringLiteral(":/res/lumarint-16.png")).convertToFormat(QImage::Format_ARGB32));
    }

    void firstStartAsksBeforeTheWindowAppears()
    {
        CTempDir home;
        CProgram program;
        program.Start(QString::fromStdString(home.Path().string()));
        QVERIFY(program.process.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT(MappedWindowTitles().contains(QStringLiteral("Load Font Data")), 30000);
        QVERIFY(!Screenshot(kShots + "/first-start.png").isNull());
        const QStringList titles = MappedWindowTitles();
        QVERIFY2(!titles.contains(QStringLiteral("Untitled - Lumarint")), qPrintable(titles.join(", ")));
        QCOMPARE(program.process.state(), QProcess::Running);
    }

    void aFifoOnTheCommandLineIsRefusedBeforeAnyWindow()
    {
        // mkfifo p; lumarint p: the program must say it cannot open p, not
        // wait for someone to write to it.
        CTempDir home;
        QVERIFY(WriteCaches(DemoFont(), CachePaths::InFolder(home.File("data/HersheyFonts"))));
        CFifo fifo(home.File("p"));
        QVERIFY(fifo.Made());
        CProgram program;
        program.Start(QString::fromStdString(home.Path().string()), {QString::fromStdString(fifo.Path())});
        QVERIFY(program.process.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT(MappedWindowTitles().contains(QStringLiteral("Lumarint")), 30000);
        QVERIFY(!Screenshot(kShots + "/fifo-refused.png").isNull());
        const QStringList titles = MappedWindowTitles();
        QVERIFY2(!titles.contains(QStringLiteral("p - Lumarint")), qPrintable(titles.join(", ")));
        QCOMPARE(program.process.state(), QProcess::Running); // until the message is answered
    }
};

QTEST_MAIN(EndToEndTest)
#include "EndToEndTest.moc"
