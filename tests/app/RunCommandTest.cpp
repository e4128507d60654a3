// The README's run command as a newcomer meets it: scripts/run on a fresh
// clone of the committed tree, with a home of its own that holds nothing
// yet, under Xvfb. It must build everything, write the font caches from the
// bundled fonts and open on the sunburst; with --ask it must leave the
// caches to the program's first-start questions.
#include "ScreenShots.h"
#include "XWindows.h"
#include "support/TempDir.h"

#include "qtrender/SunburstPainting.h"
#include "font/CachePaths.h"
#include "font/StrokeFont.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

const QString kShots = QStringLiteral(LUMARINT_SHOTS_DIR);
constexpr int kBuildTimeoutMs = 25 * 60 * 1000;

QString Text(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The collection as the program reads it at start from the caches in folder.
bool ReadCaches(const std::string& folder, CStrokeFont& font)
{
    const CachePaths paths = CachePaths::InFolder(folder);
    FILE* glyphs = std::fopen(paths.glyphCache.c_str(), "rb");
    FILE* table = std::fopen(paths.translationCache.c_str(), "rb");
    const bool read = glyphs && table && font.ReadGlyphCache(glyphs) == 1;
    if (read)
        font.ReadTranslationCache(table);
    for (FILE* f : {glyphs, table})
        if (f)
            std::fclose(f);
    return read && font.m_nGlyphs > 0;
}

} // namespace

class RunCommandTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CTempDir> m_dir;
    QString m_clone;
    QString m_home;
    QString m_caches;

    // Starts the clone's scripts/run as from a terminal of the new user:
    // only DISPLAY for the screen, no folders or platform of the tests'.
    void Run(CChildProgram& run, const QStringList& arguments, const QString& log)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "QT_QPA_PLATFORM",
                                 "WAYLAND_DISPLAY", "LUMARINT_QUIT_AFTER_FIRST_PAINT"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), m_home);
        run.process.setProcessEnvironment(env);
        run.process.setWorkingDirectory(m_clone);
        run.process.setProcessChannelMode(QProcess::MergedChannels);
        run.process.setStandardOutputFile(log);
        run.process.start(m_clone + "/scripts/run", arguments);
    }

    // Waits until a window with title is shown, or the command ends.
    static bool WaitForWindow(CChildProgram& run, const QString& title, int timeoutMs)
    {
        return QTest::qWaitFor(
            [&] { return run.process.state() != QProcess::Running || MappedWindowTitles().contains(title); },
            timeoutMs)
            && run.process.state() == QProcess::Running;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "runs under Xvfb");
        QDir().mkpath(kShots);
        const QString source = QStringLiteral(LUMARINT_SOURCE_DIR);
        QProcess git;
        git.start(QStringLiteral("git"), {"-C", source, "rev-parse", "--is-inside-work-tree"});
        if (!git.waitForFinished(60000) || git.exitCode() != 0)
            QSKIP("the sources are not a git checkout, so there is no committed tree to clone");

        m_dir = std::make_unique<CTempDir>();
        const QString dir = QString::fromStdString(m_dir->Path().string());
        m_clone = dir + "/clone";
        m_home = dir + "/home";
        m_caches = m_home + "/.local/share/HersheyFonts";
        QVERIFY(QDir().mkpath(m_home));
        git.start(QStringLiteral("git"), {"clone", "--quiet", source, m_clone});
        QVERIFY(git.waitForFinished(120000));
        QVERIFY2(git.exitCode() == 0, git.readAllStandardError().constData());
    }

    void firstRunWritesTheCachesAndOpensOnTheSunburst()
    {
        const QString log = QString::fromStdString(m_dir->File("run.log"));
        CChildProgram run;
        Run(run, {}, log);
        QVERIFY(run.process.waitForStarted(30000));
        QVERIFY2(WaitForWindow(run, QStringLiteral("Untitled - Lumarint"), kBuildTimeoutMs), qPrintable(Text(log)));
        QVERIFY2(!MappedWindowTitles().contains(QStringLiteral("Load Font Data")), "nothing is asked");

        // One line says what was done and how to be asked instead.
        const QString output = Text(log);
        const QString said = "No font caches yet: writing them from the bundled fonts into " + m_caches
                             + " (scripts/run --ask shows the first-start questions instead)\n";
        QCOMPARE(output.count(said), 1);
        QVERIFY2(!output.contains("Hershey.smf"), "the import's own report is not shown");

        // The window shows the sunburst as the core draws it from the caches
        // that were written, the bundled fonts' Times Roman.
        CStrokeFont font;
        QVERIFY2(ReadCaches(m_caches.toStdString(), font), qPrintable(m_caches));
        const QImage picture = SunburstImage(font);
        const QSize part(800, 600);
        const QString shotPath = kShots + "/run-command.png";
        QImage shot;
        QPoint origin;
        QVERIFY2(FindPictureOnScreen(picture, part, shotPath, &shot, &origin),
                 qPrintable("the sunburst is not in " + shotPath));
        QCOMPARE(Differences(shot, origin, picture, part), 0);
        QCOMPARE(run.process.state(), QProcess::Running);
    }

    void askLeavesTheCachesToTheFirstStartQuestions()
    {
        std::filesystem::remove_all(m_caches.toStdString());
        const QString log = QString::fromStdString(m_dir->File("ask.log"));
        CChildProgram run;
        Run(run, {QStringLiteral("--ask")}, log);
        QVERIFY(run.process.waitForStarted(30000));
        QVERIFY2(WaitForWindow(run, QStringLiteral("Load Font Data"), kBuildTimeoutMs), qPrintable(Text(log)));
        QVERIFY(!Screenshot(kShots + "/run-command-ask.png").isNull());

        // Which files to choose, and they are there to be chosen.
        const QString output = Text(log);
        const QString fonts = m_clone + "/build/fonts/";
        QVERIFY2(output.contains("when asked for the font stroke file, choose " + fonts + "HersheyStrokes.csv\n"),
                 qPrintable(output));
        QVERIFY2(output.contains("when asked for the translation file, choose " + fonts + "TranslationChart.CSV\n"),
                 qPrintable(output));
        QVERIFY(QFile::exists(fonts + "HersheyStrokes.csv"));
        QVERIFY(QFile::exists(fonts + "TranslationChart.CSV"));
        QVERIFY2(!QFile::exists(m_caches), "no cache is written before the questions");
        QVERIFY(!MappedWindowTitles().contains(QStringLiteral("Untitled - Lumarint")));
    }
};

QTEST_MAIN(RunCommandTest)
#include "RunCommandTest.moc"
