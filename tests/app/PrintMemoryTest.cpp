// Printing a hostile collection, one glyph of 65,536 points on every code
// (a 1 MB glyph cache, 60 million points a page), in bounded memory: the
// print preview and Print to PDF get no more lines than the page has
// pixels, as the view paints no more than its own.
#include "AppTestFonts.h"
#include "ModalDriver.h"
#include "support/HugeGlyph.h"
#include "support/PdfPage.h"
#include "support/TempDir.h"

#include "LumarintView.h"
#include "QtFontPrompts.h"
#include "SharedPrinter.h"

#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTest>

#include <fstream>
#include <string>

#include <sys/resource.h>

namespace {

// A figure of /proc/self/status, in kB.
long StatusKb(const char* name)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name, 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

// The most memory the process has held since the last reset, in MB.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
double PeakMb()
{
    return StatusKb("VmHWM:") / 1024.0;
}

// Pixels darker than the paper: the picture is an inch across at the
// printer's 1200 dots to the inch, so shown smaller its lines are grey.
int MarkedCount(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
    return n;
}

// What the preview or the PDF may add to the process at most; before they
// were bounded, 2.4 GB and 860 MB.
constexpr double kBoundMb = 300;

} // namespace

class PrintMemoryTest : public QObject
{
    Q_OBJECT

    CQtFontPrompts m_prompts;
    CSharedPrinter m_printer;
    std::unique_ptr<CLumarintView> m_view;

private slots:
    void initTestCase()
    {
        QVERIFY2(FoldersAreTheTestsOwn(), kRunByCtest);
        QVERIFY(WriteCaches(HugeGlyphFont()));
        m_view = std::make_unique<CLumarintView>(m_prompts, m_printer);
        QCOMPARE(m_view->Font().m_nGlyphs, 1u);
#if !defined(__SANITIZE_ADDRESS__)
        // Under a limit, so that a print that is not bounded fails here
        // instead of taking the machine's memory: what the process has
        // mapped now and 1 GB more. (The address sanitizer maps terabytes.)
        const rlim_t limit = rlim_t(StatusKb("VmSize:") + 1024 * 1024) * 1024;
        const rlimit memory{limit, limit};
        QCOMPARE(setrlimit(RLIMIT_AS, &memory), 0);
#endif
    }

    void previewOfAHugeGlyphIsBounded()
    {
        int pages = -1, marks = 0;
        CModalDriver driver;
        ResetPeak();
        const double before = PeakMb();
        driver.Then([&](QWidget* w) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
            if (auto* widget = preview ? preview->findChild<QPrintPreviewWidget*>() : nullptr)
            {
                pages = widget->pageCount();
                // The picture is at the page's top left.
                widget->setZoomFactor(4.0);
                for (auto* bar : widget->findChildren<QScrollBar*>())
                    bar->setValue(bar->minimum());
                QApplication::processEvents();
                const QImage shot = widget->grab().toImage();
                marks = MarkedCount(shot);
                if (const QByteArray keep = qgetenv("LUMARINT_KEEP_SHOTS"); !keep.isEmpty())
                    shot.save(QString::fromLocal8Bit(keep) + QStringLiteral("/huge-preview.png"));
                qInfo("%d pixels marked in the preview", marks);
            }
            w->close();
        });
        m_view->OnFilePrintPreview();
        QCOMPARE(driver.Missed(), 0);
        const double grown = PeakMb() - before;
        qInfo("the preview added at most %.0f MB", grown);
        QCOMPARE(pages, 1);
        QVERIFY2(marks > 100, "the preview shows the picture");
        QVERIFY(grown < kBoundMb);
    }

    void printToPdfOfAHugeGlyphIsBounded()
    {
        CTempDir dir;
        const QString pdf = QString::fromStdString(dir.File("huge.pdf"));
        ResetPeak();
        const double before = PeakMb();
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            QVERIFY(m_view->PrintDocument(printer));
        }
        const double grown = PeakMb() - before;
        qInfo("Print to PDF added at most %.0f MB, for a file of %lld bytes", grown, QFile(pdf).size());
        QVERIFY(grown < kBoundMb);
        // A whole PDF of one page, its picture drawn.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(60000));
        QCOMPARE(info.exitCode(), 0);
        QVERIFY(info.readAllStandardOutput().contains("Pages:           1\n"));
        const QString png = QString::fromStdString(dir.File("page"));
        const QImage page = RenderedPdfPage(pdf, 150, png);
        QVERIFY(!page.isNull());
        const int marked = MarkedCount(page);
        qInfo("%d pixels marked at 150 dots to the inch", marked);
        QVERIFY(marked > 1000);
    }
};

QTEST_MAIN(PrintMemoryTest)
#include "PrintMemoryTest.moc"
