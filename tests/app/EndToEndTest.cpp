// The real program under Xvfb: started with caches in a folder of its own,
// its window photographed from the X server, and the view in the picture
// compared with the sunburst as the core draws it from the same caches.
#include "AppTestFonts.h"
#include "XWindows.h"
#include "support/TempDir.h"

#include "qtrender/SunburstPainting.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTest>

#include <vector>

namespace {

QImage Screenshot(const QString& path)
{
    QProcess import;
    import.start(QStringLiteral("import"), {"-window", "root", path});
    if (!import.waitForFinished(60000) || import.exitCode() != 0)
        return {};
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Where the picture's top left is in the screenshot: the offset at which
// every sampled line pixel of the picture's top left part is on the screen.
bool FindPicture(const QImage& shot, const QImage& picture, QSize part, QPoint* origin)
{
    std::vector<QPoint> samples;
    for (int y = 0; y < part.height(); y += 3)
        for (int x = 0; x < part.width(); x += 3)
            if (picture.pixel(x, y) == qRgb(0, 0, 0))
                samples.push_back({x, y});
    if (samples.size() < 50)
        return false;
    for (int oy = 0; oy + part.height() <= shot.height(); ++oy)
        for (int ox = 0; ox + part.width() <= shot.width(); ++ox)
        {
            bool all = true;
            for (const QPoint& s : samples)
                if (shot.pixel(ox + s.x(), oy + s.y()) != qRgb(0, 0, 0))
                {
                    all = false;
                    break;
                }
            if (all)
            {
                *origin = {ox, oy};
                return true;
            }
        }
    return false;
}

int Differences(const QImage& shot, QPoint origin, const QImage& picture, QSize part)
{
    int differences = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            differences += shot.pixel(origin.x() + x, origin.y() + y) != picture.pixel(x, y);
    return differences;
}

struct CProgram
{
    QProcess process;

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

    ~CProgram()
    {
        if (process.state() != QProcess::NotRunning)
        {
            process.terminate();
            if (!process.waitForFinished(10000))
                process.kill();
            process.waitForFinished(10000);
        }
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
        bool found = false;
        for (int attempt = 0; attempt < 50 && !found; ++attempt)
        {
            QTest::qWait(200);
            shot = Screenshot(shotPath);
            QVERIFY(!shot.isNull());
            found = FindPicture(shot, picture, part, &origin);
        }
        QVERIFY2(found, qPrintable("the sunburst is not in " + shotPath));
        QCOMPARE(Differences(shot, origin, picture, part), 0);
        QCOMPARE(program.process.state(), QProcess::Running);

        // Left of and above the view's corner lie the window's frame and bars.
        QVERIFY(origin.y() > 40);
        QVERIFY(shot.pixel(origin.x() + 300, origin.y() - 3) != qRgb(255, 255, 255));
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
};

QTEST_MAIN(EndToEndTest)
#include "EndToEndTest.moc"
