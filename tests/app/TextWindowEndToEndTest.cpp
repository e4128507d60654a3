// The real program under Xvfb at the scale of QT_SCALE_FACTOR, driven from
// the keyboard as a person drives it: the text window opened from the
// View menu, a text typed, the drawing exported as SVG through the export
// dialog. The file is the tool's for the same text, and an SVG renderer
// no one here wrote reads it. The screen is photographed on the way.
#include "ScreenShots.h"
#include "XKeyboard.h"
#include "XWindows.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString kShots = QStringLiteral(LUMARINT_SHOTS_DIR);

bool Run(const QString& program, const QStringList& args, QString* err = nullptr)
{
    QProcess process;
    process.start(program, args);
    const bool ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
                     process.exitCode() == 0;
    if (err)
        *err = QString::fromLocal8Bit(process.readAllStandardError());
    return ran;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TextWindowEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "runs under Xvfb");
        QDir().mkpath(kShots);
    }

    void typedTextIsExportedAsTheToolsSvg()
    {
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        CTempDir home;
        const QString root = QString::fromStdString(home.Path().string());
        const QString caches = root + "/data/HersheyFonts";
        const QString bundled = QStringLiteral(LUMARINT_BUNDLED_FONTS);
        QString err;
        QVERIFY2(Run(QStringLiteral(LUMARINT_FONTS_TOOL), {"import", bundled + "/HersheyStrokes.csv",
                                                           bundled + "/TranslationChart.CSV", "--cache-dir", caches},
                     &err),
                 qPrintable(err));

        CChildProgram program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), root + "/data");
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + "/config");
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.process.setProcessEnvironment(env);
        program.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.process.start(QStringLiteral(LUMARINT_EXE));
        QVERIFY(program.process.waitForStarted(30000));
        const QString mainTitle = QStringLiteral("Untitled - Lumarint");
        const QString textTitle = QStringLiteral("Text Window - Lumarint");
        QTRY_VERIFY_WITH_TIMEOUT(MappedWindowTitles().contains(mainTitle), 30000);

        // View, Text Window, by their mnemonics.
        QTRY_VERIFY_WITH_TIMEOUT(FocusWindow(mainTitle), 10000);
        QTest::qWait(300);
        QVERIFY(PressKey("v", {"Alt_L"}));
        QTest::qWait(300);
        QVERIFY(PressKey("x"));
        QTRY_VERIFY_WITH_TIMEOUT(MappedWindowTitles().contains(textTitle), 30000);
        QTest::qWait(500);
        QVERIFY(FocusWindow(textTitle));
        QTest::qWait(300);

        // A text of one's own in place of the first one.
        const QString text = QStringLiteral("Plotted from the window, 42!");
        QVERIFY(PressKey("a", {"Control_L"}));
        QVERIFY(TypeKeys(text));
        QTest::qWait(800);
        QVERIFY(!Screenshot(kShots + "/text-window-" + scale + ".png").isNull());

        // Export..., a name typed, Return: the first format, SVG.
        const QString exported = root + "/typed";
        QVERIFY(PressKey("e", {"Control_L"}));
        QTRY_VERIFY_WITH_TIMEOUT(MappedWindowTitles().contains(QStringLiteral("Export")), 30000);
        QTest::qWait(500);
        QVERIFY(!Screenshot(kShots + "/text-window-export-" + scale + ".png").isNull());
        QVERIFY(TypeKeys(exported));
        QVERIFY(PressKey("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(exported + ".svg"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!MappedWindowTitles().contains(QStringLiteral("Export")), 30000);
        QCOMPARE(program.process.state(), QProcess::Running);

        // What the tool writes for the same text, and a valid SVG.
        QVERIFY2(Run(QStringLiteral(LUMARINT_FONTS_TOOL),
                     {"text", "--cache-dir", caches, "--missing", "skip", "-o", root + "/tool.svg", "--", text}, &err),
                 qPrintable(err));
        const QByteArray svg = ReadFile(exported + ".svg");
        QVERIFY(svg.contains("<svg "));
        QVERIFY(svg == ReadFile(root + "/tool.svg"));
        QVERIFY2(Run(QStringLiteral("rsvg-convert"), {"-o", root + "/typed.png", exported + ".svg"}, &err),
                 qPrintable(err));
        const QImage rendered(root + "/typed.png");
        QVERIFY(!rendered.isNull());
        int ink = 0;
        for (int y = 0; y < rendered.height(); ++y)
            for (int x = 0; x < rendered.width(); ++x)
                ink += qAlpha(rendered.pixel(x, y)) > 128;
        QVERIFY2(ink > 500, qPrintable(QString::number(ink)));
    }
};

QTEST_MAIN(TextWindowEndToEndTest)
#include "TextWindowEndToEndTest.moc"
