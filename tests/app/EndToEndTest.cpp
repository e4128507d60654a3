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

#include <filesystem>
#include <QTest>

namespace {

struct CProgram : CChildProgram
{
    void Start(const QString& home, const QStringList& arguments = {}, const QString& scale = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!scale.isEmpty())
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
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

    void aFreshHomeStartsWithEnterAlone()
    {
        // A new user's first start of the program as built: the dialogs
        // open on the fonts built beside it, each file chosen already, so
        // Enter on each of the four prompts brings up the window with the
        // bundled fonts' sunburst; the next start asks nothing.
        for (const QString scale : {"1", "1.5", "2"})
        {
            CTempDir home;
            CProgram program;
            program.Start(QString::fromStdString(home.Path().string()), {}, scale);
            QVERIFY(program.process.waitForStarted(30000));
            const QStringList prompts{"Load Font Data", "Select Font Stroke File", "Load Xlation Data",
                                      "Select Font Translation File"};
            for (const QString& prompt : prompts)
            {
                QTRY_VERIFY_WITH_TIMEOUT(MappedWindowTitles().contains(prompt), 30000);
                QTest::qWait(500); // the dialog's folder is read in the background
                if (prompt.startsWith(QLatin1String("Select")))
                    QVERIFY(!Screenshot(kShots + "/first-start-" + prompt.section(' ', 2, 2).toLower() + "-" +
                                        scale + ".png")
                                 .isNull());
                QVERIFY2(PressKeyOn(prompt, "Return"), qPrintable(prompt));
                QTRY_VERIFY_WITH_TIMEOUT(!MappedWindowTitles().contains(prompt), 30000);
            }
            QTRY_VERIFY_WITH_TIMEOUT(MappedWindowTitles().contains(QStringLiteral("Untitled - Lumarint")), 30000);
            QTest::qWait(500);
            QVERIFY(!Screenshot(kShots + "/first-start-window-" + scale + ".png").isNull());
            QVERIFY(std::filesystem::file_size(home.File("data/HersheyFonts/Hershey.smf")) > 100000);
            QVERIFY(std::filesystem::file_size(home.File("data/HersheyFonts/Hershey.xtb")) == 12288);
        }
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
