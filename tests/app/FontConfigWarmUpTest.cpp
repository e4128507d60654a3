// The warm-up reads fontconfig's configuration on a thread of its own
// before Qt starts: what Qt then finds is what a configuration loaded the
// usual way holds, and the warm-up ends cleanly however it is left.
#include "FontConfigWarmUp.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>
#include <QTest>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

QSet<QString> Families(FcConfig* config)
{
    QSet<QString> families;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                            FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(config, pattern.get(), objects.get()), FcFontSetDestroy);
    for (int i = 0; fonts && i < fonts->nfont; ++i)
    {
        // A font's first family name, as Qt lists it.
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
            families.insert(QString::fromUtf8(reinterpret_cast<const char*>(family)));
    }
    return families;
}

} // namespace

class FontConfigWarmUpTest : public QObject
{
    Q_OBJECT

private slots:
    // The configuration the warm-up left current, which Qt took, holds
    // the fonts a fresh load of the system's configuration holds, and Qt
    // lists them all.
    void qtFindsTheSystemsFonts()
    {
        FcConfig* fresh = FcInitLoadConfigAndFonts();
        QVERIFY(fresh);
        const QSet<QString> expected = Families(fresh);
        FcConfigDestroy(fresh);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(Families(FcConfigGetCurrent()), expected);

        // Qt lists each family (by name, or with its foundry where two
        // foundries make one), and the generic names besides.
        QSet<QString> listed;
        for (const QString& family : QFontDatabase::families())
            listed.insert(family.section(QLatin1String(" ["), 0, 0));
        for (const QString& family : expected)
            QVERIFY2(listed.contains(family), qPrintable(family));
    }
};

int main(int argc, char* argv[])
{
    // Left while it may still run: the end joins the thread, the process
    // goes on (a thread left joinable would end it).
    {
        const CFontConfigWarmUp left;
    }
    // Waiting when none runs, and twice, returns.
    CFontConfigWarmUp::Finish();
    const CFontConfigWarmUp warmUp;
    CFontConfigWarmUp::Finish();
    CFontConfigWarmUp::Finish();

    QGuiApplication application(argc, argv);
    FontConfigWarmUpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FontConfigWarmUpTest.moc"
