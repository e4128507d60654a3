// The view: its extent, its paint on the screen and after scrolling, and
// printing and preview through the same paint.
#include "AppFixture.h"
#include "ModalDriver.h"
#include "support/Fifo.h"
#include "support/PdfPage.h"
#include "support/TempDir.h"

#include "CommandIds.h"
#include "LumarintView.h"
#include "PrintModule.h"
#include "SharedPrinter.h"
#include "qtrender/SunburstPainting.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include <dlfcn.h>

namespace {

// Grabbing the viewport rather than the view leaves the scroll bars out, so pixel (0, 0) of the
// shot is the pixel at the scroll position. RGB32 fixes the shot's alpha at 0xFF.
QImage Grab(CLumarintView* view)
{
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of shot that differ from the picture seen from origin.
int Differences(const QImage& shot, const QImage& picture, QPoint origin)
{
    // The loops run over the shot, so the picture must cover the whole shot moved by origin. With
    // origin (100, 0), pixel (5, 7) of the shot is compared with (105, 7) of the picture.
    int differences = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != picture.pixel(x + origin.x(), y + origin.y()))
            {
                // Only the first ten are logged, so that a wholly wrong shot does not flood the
                // output; the count still takes in all of them.
                if (differences < 10)
                    qInfo("difference at %d,%d of %dx%d", x, y, shot.width(), shot.height());
                ++differences;
            }
    return differences;
}

// Counts the pixels whose grey is below 128, so the light edge of a smoothed line is not taken for
// ink.
int BlackCount(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

} // namespace

// Tests the view inside a running application, started anew for each slot by init and destroyed by
// cleanup. The expected picture comes from SunburstImage with the view's own font and is compared
// pixel by pixel with what the viewport, the printed PDF or the preview shows. Commands that open
// a dialog block until it closes, so a CModalDriver step has to be queued before the command is
// triggered; the step notes what it saw in local variables, which are checked once the command has
// returned.
class ViewTest : public QObject
{
    Q_OBJECT

    CAppFixture m_fixture;
    // Looked up at each call instead of being kept, since the frame and its view are replaced with
    // every start of the application.
    CLumarintView* View() const { return m_fixture.Frame()->View(); }

private slots:
    // Clearing comes before the start, so that the application comes up without settings left by
    // an earlier test.
    void init()
    {
        CAppFixture::ClearSettings();
        QVERIFY(m_fixture.Start());
    }

    // Qt Test calls this after a failed test too, so no application is carried over into the next
    // init.
    void cleanup() { m_fixture.app.reset(); }

    void extentIsFixedAtOneThousandPixels()
    {
        m_fixture.Frame()->resize(600, 500);
        // A resize takes effect through events, so the test polls until the viewport has followed.
        // The sizes below are good only after that.
        QTRY_VERIFY(View()->viewport()->width() < 600);
        const QSize page = View()->viewport()->size();
        // The range is the part of the 1000 pixels that does not fit: a viewport 580 wide gives a
        // maximum of 420, which puts the last column at its right edge.
        QCOMPARE(View()->horizontalScrollBar()->maximum(), 1000 - page.width());
        QCOMPARE(View()->verticalScrollBar()->maximum(), 1000 - page.height());
        QCOMPARE(View()->horizontalScrollBar()->pageStep(), page.width());

        // Larger than the picture: nothing to scroll.
        m_fixture.Frame()->resize(1400, 1300);
        QTRY_VERIFY(View()->viewport()->width() > 1000);
        QCOMPARE(View()->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(View()->verticalScrollBar()->maximum(), 0);
    }

    void screenShowsThePictureFromTheTopLeft()
    {
        const QImage shot = Grab(View());
        QVERIFY(shot.width() > 500 && shot.height() > 500);
        const QImage picture = SunburstImage(View()->Font());
        // Two blank images would agree as well, so the picture must be shown to hold ink before
        // the comparison means anything.
        QVERIFY(BlackCount(picture) > 1000);
        QCOMPARE(Differences(shot, picture, QPoint(0, 0)), 0);
    }

    void scrollingMovesThePictureAndNothingElse()
    {
        m_fixture.Frame()->resize(700, 700);
        // A scroll bar clamps setValue to its maximum, so the range must reach 100 before the test
        // can scroll there.
        QTRY_VERIFY(View()->horizontalScrollBar()->maximum() >= 100);
        const QImage picture = SunburstImage(View()->Font());
        const QImage before = Grab(View());
        QCOMPARE(Differences(before, picture, QPoint(0, 0)), 0);

        View()->horizontalScrollBar()->setValue(100);
        QCOMPARE(View()->ScrollPosition(), QPoint(100, 0));
        const QImage after = Grab(View());
        QCOMPARE(Differences(after, picture, QPoint(100, 0)), 0);
        // The centre, where the spokes meet, is 100 pixels further left.
        for (int y = 450; y < 550; ++y)
            for (int x = 450; x < 550; ++x)
                QCOMPARE(after.pixel(x - 100, y), before.pixel(x, y));

        View()->verticalScrollBar()->setValue(View()->verticalScrollBar()->maximum());
        // The horizontal position stays at 100 while the view goes to the bottom. A viewport 640
        // high gives the origin (100, 360).
        const QPoint end(100, 1000 - View()->viewport()->height());
        QCOMPARE(Differences(Grab(View()), picture, end), 0);
    }

    void homeAndEndScrollToTheEdges()
    {
        m_fixture.Frame()->resize(700, 600);
        // With both ranges at 100 or more, the start (50, 50) lies away from every edge, so a key
        // that does nothing is told from one that scrolls.
        QTRY_VERIFY(View()->horizontalScrollBar()->maximum() >= 100 && View()->verticalScrollBar()->maximum() >= 100);
        const int right = View()->horizontalScrollBar()->maximum();
        const int bottom = View()->verticalScrollBar()->maximum();
        // Home and End alone move only vertically and keep x at 50; with Control they go to the
        // corner. The keypad flag makes no difference, whereas Shift stops the key from scrolling.
        const struct
        {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            QPoint from, to;
        } cases[] = {
            {Qt::Key_End, Qt::NoModifier, {50, 50}, {50, bottom}},
            {Qt::Key_Home, Qt::NoModifier, {50, 50}, {50, 0}},
            {Qt::Key_End, Qt::ControlModifier, {50, 50}, {right, bottom}},
            {Qt::Key_Home, Qt::ControlModifier, {50, 50}, {0, 0}},
            {Qt::Key_Home, Qt::KeypadModifier, {50, 50}, {50, 0}},
            {Qt::Key_End, Qt::ShiftModifier, {50, 50}, {50, 50}}, // not a scrolling key
        };
        View()->setFocus();
        for (const auto& c : cases)
        {
            // Each case sets its own start, so the result of one key does not carry over into the
            // next.
            View()->ScrollToPosition(c.from);
            QTest::keyClick(View(), c.key, c.modifiers);
            QCOMPARE(View()->ScrollPosition(), c.to);
        }
        // The arrows and the page keys still scroll as before.
        View()->ScrollToPosition({0, 0});
        QTest::keyClick(View(), Qt::Key_PageDown);
        // One page is the viewport's height, held at the maximum: for a viewport 560 high the
        // bottom is 440, so the key stops at 440 and not at 560.
        QCOMPARE(View()->ScrollPosition().y(), std::min(bottom, View()->viewport()->height()));
    }

    void largerWindowShowsTheSpokesPastTheArea()
    {
        // The whole picture is drawn, with no clip of the view's own: in a
        // window larger than the area, the spokes run on past 1000.
        m_fixture.Frame()->resize(1300, 1250);
        // These sizes leave more than 200 columns and 100 rows past 1000 for the strips examined
        // below.
        QTRY_VERIFY(View()->viewport()->width() > 1200 && View()->viewport()->height() > 1100);
        const QImage shot = Grab(View());
        // The picture is asked for in the size of the shot, since Differences reads it at every
        // pixel of the shot, those past 1000 included.
        const QImage picture = SunburstImage(View()->Font(), QRect(QPoint(0, 0), shot.size()));
        QCOMPARE(Differences(shot, picture, QPoint(0, 0)), 0);
        // Both strips start at 1000 and are 200 pixels across, from 400 to 600, so that they take
        // in the spokes running out from the centre.
        QVERIFY(BlackCount(shot.copy(1000, 400, shot.width() - 1000, 200)) > 100); // the spoke to the right
        QVERIFY(BlackCount(shot.copy(400, 1000, 200, shot.height() - 1000)) > 100); // the spoke down
    }

    void devicesItCannotWriteIntoGetThePictureThroughAnImage()
    {
        // A 16-bit image is no backing store the picture can be drawn
        // into: the view draws into an image of its own and copies it.
        m_fixture.Frame()->resize(700, 600);
        QTRY_VERIFY(View()->horizontalScrollBar()->maximum() >= 100);
        // Two different offsets, neither of them zero, show up an origin that is dropped or has
        // its x and y exchanged.
        View()->ScrollToPosition(QPoint(60, 90));
        QImage shot(View()->viewport()->size(), QImage::Format_RGB16);
        // What the paint leaves untouched stays red and is counted as a difference.
        shot.fill(Qt::red);
        View()->viewport()->render(&shot);
        const QImage picture = SunburstImage(View()->Font());
        // RGB16 keeps only 5, 6 and 5 bits of the colours, but black and white come back from it
        // exactly, so the comparison needs no tolerance for them.
        QCOMPARE(Differences(shot.convertToFormat(QImage::Format_RGB32), picture, QPoint(60, 90)), 0);
    }

    void printedPageIsTheScreenPicture()
    {
        // One unit per printer pixel, from the top left of the printable area.
        CTempDir dir;
        const QString pdf = QString::fromStdString(dir.File("page.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The PDF is rendered below at the same 300 pixels per inch, so one pixel of the bitmap is
        // one printer pixel.
        printer.setResolution(300);
        QVERIFY(View()->PrintDocument(printer));

        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        // This is false also when pdfinfo cannot be started, so the test needs that tool on the
        // path.
        QVERIFY(info.waitForFinished(60000));
        // The line end after the 1 keeps a count such as 10 or 12 from matching.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));

        // Smoothing is off so that thin lines come out dark instead of as greys that the threshold
        // of 128 would miss.
        const QImage page = RenderedPdfPage(pdf, 300, QString::fromStdString(dir.File("page")),
                                            {"-aa", "no", "-aaVector", "no"});
        QVERIFY(!page.isNull());
        // The bitmap covers the whole sheet, margins included, while the picture begins at the
        // corner of the printable area. Asking for the picture from -origin gives it the same
        // margins: with an origin of (50, 50), its pixel (50, 50) is the picture's own (0, 0), and
        // both images can be read at the same x and y.
        const QPoint origin = printer.pageLayout().paintRectPixels(300).topLeft();

        // Every line of the picture is on the page where the screen has it,
        // to within a pixel of how the PDF renderer rounds, and nothing else;
        // the spokes run on past the area, cut only by the page.
        const QImage picture = SunburstImage(View()->Font(), QRect(-origin, page.size()));
        // Looks at the pixel and its eight neighbours, leaving out those beyond the image, so a
        // line displaced by one pixel in any direction still matches.
        auto nearBlack = [](const QImage& image, int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (image.rect().contains(x + dx, y + dy) && qGray(image.pixel(x + dx, y + dy)) < 128)
                        return true;
            return false;
        };
        // The comparison runs both ways: missing counts ink of the picture that the page lacks,
        // and stray counts ink of the page that the picture lacks. Either alone would pass a page
        // that is blank or one that is black all over.
        int missing = 0, stray = 0, drawn = 0, pastTheArea = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
            {
                const bool onScreen = qGray(picture.pixel(x, y)) < 128;
                const bool onPage = qGray(page.pixel(x, y)) < 128;
                drawn += onScreen;
                missing += onScreen && !nearBlack(page, x, y);
                stray += onPage && !nearBlack(picture, x, y);
                pastTheArea += onPage && !QRect(origin, QSize(1000, 1000)).contains(x, y);
            }
        QVERIFY(drawn > 1000);
        QCOMPARE(missing, 0);
        QCOMPARE(stray, 0);
        // Ink outside the 1000 by 1000 square shows that the print is not clipped to the area.
        QVERIFY(pastTheArea > 500);
    }

    void printDialogShowsItsContentsAndOffersToFitThePage()
    {
        // The output file's path whole in its field, unless the dialog is
        // as wide as the screen (the offscreen one is small); the placement is an
        // option of the dialog, the printer's pixels by default. Fitted,
        // the picture fills the printable area, every spoke whole, centred.
        CTempDir dir;
        const QString pdf = QString::fromStdString(dir.File("fitted.pdf"));
        // The print command uses the application's own printer, so the format and file set here
        // decide where its output goes.
        QPrinter* printer = m_fixture.app->Printer();
        QVERIFY(printer);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setResolution(300);
        // A QVERIFY that fails inside the step leaves only the lambda, so these findings are
        // collected there and judged after the dialog has been accepted.
        QStringList cut;
        QStringList choices;
        bool pixelsFirst = false;
        CModalDriver driver;
        driver.Then([&](QWidget* w) {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // expandedTo takes the larger of each dimension, so the size stays the same only if
            // neither falls below the hint: 400x300 against a hint of 420x200 becomes 420x300 and
            // fails.
            QVERIFY2(w->size().expandedTo(w->minimumSizeHint()) == w->size(), "not below its smallest");
            const bool screenWide = w->width() >= w->screen()->availableSize().width();
            // A field counts as cut when its text is wider than its contents less 8 pixels: in a
            // field 200 wide, a text of 195 exceeds 192 and is listed.
            for (QLineEdit* edit : w->findChildren<QLineEdit*>())
                if (edit->isVisible() && !edit->text().isEmpty() && !screenWide &&
                    edit->fontMetrics().horizontalAdvance(edit->text()) > edit->contentsRect().width() - 8)
                    cut << edit->objectName() + ": " + edit->text();
            w->grab().save(QStringLiteral(LUMARINT_SHOTS_DIR "/print-dialog.png"));
            // The tab is found by its object name, so that name has to stay as it is in the
            // dialog.
            auto* tab = w->findChild<QWidget*>(QStringLiteral("PicturePlacement"));
            QVERIFY(tab);
            const QList<QRadioButton*> buttons = tab->findChildren<QRadioButton*>();
            for (QRadioButton* button : buttons)
                choices << button->text();
            // The size is tested first, so a missing button gives false instead of a read past the
            // list. The default must be read before the next line, as checking one button unchecks
            // the other.
            pixelsFirst = buttons.size() == 2 && buttons[0]->isChecked();
            buttons.value(1)->setChecked(true);
            static_cast<QDialog*>(w)->accept();
        });
        m_fixture.Action(cmd::FilePrint)->trigger();
        QCOMPARE(driver.Missed(), 0);
        QVERIFY2(cut.isEmpty(), qPrintable("cut short: " + cut.join(", ")));
        QCOMPARE(choices, (QStringList{"&One unit per printer pixel, from the top left of the page",
                                      "&Fitted to the page, whole and centred"}));
        QVERIFY2(pixelsFirst, "one unit per printer pixel is the default");

        // Printed at 300 pixels per inch but rendered at 100; the printable area below is asked
        // for at 100 too, so that both are in the same pixels.
        const QImage page = RenderedPdfPage(pdf, 100, QString::fromStdString(dir.File("fitted")));
        QVERIFY(!page.isNull());
        page.save(QStringLiteral(LUMARINT_SHOTS_DIR "/fitted-page.png"));
        const QRect drawn = InkedBox(page, 160);
        const QRect area = printer->pageLayout().paintRectPixels(100);
        QVERIFY2(area.contains(drawn), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(drawn.x()).arg(drawn.y())
                                                       .arg(drawn.width()).arg(drawn.height())));
        QVERIFY(std::abs(drawn.center().x() - area.center().x()) <= 2);
        QVERIFY(std::abs(drawn.center().y() - area.center().y()) <= 2);
        // A picture that keeps its shape fills the area in one direction only, so it is enough for
        // either side to come within 4 pixels.
        QVERIFY(drawn.width() >= area.width() - 4 || drawn.height() >= area.height() - 4);
    }

    void printDirectPrintsWithoutADialog()
    {
        CTempDir dir;
        const QString pdf = QString::fromStdString(dir.File("direct.pdf"));
        QPrinter* printer = m_fixture.app->Printer();
        QVERIFY(printer);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        int dialogs = 0;
        CModalDriver driver;
        // This step waits for a dialog that should not come. If one does, it is counted and
        // closed, so the test fails instead of hanging in the command.
        driver.Then([&](QWidget* w) { ++dialogs; w->close(); }, 300);
        m_fixture.Action(cmd::FilePrintDirect)->trigger();
        // The size of a file that does not exist is 0, so this checks that it was written as well
        // as that it holds something.
        QVERIFY(QFile(pdf).size() > 0);
        // Only when the step is no longer waiting does a count of 0 mean that no dialog opened.
        QTRY_COMPARE(driver.Pending(), 0);
        QCOMPARE(dialogs, 0);
    }

    void printOpensThePrintDialogAndCancelPrintsNothing()
    {
        CTempDir dir;
        const QString pdf = QString::fromStdString(dir.File("cancelled.pdf"));
        QPrinter* printer = m_fixture.app->Printer();
        QVERIFY(printer);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        bool printDialog = false;
        CModalDriver driver;
        driver.Then([&](QWidget* w) {
            printDialog = qobject_cast<QPrintDialog*>(w) != nullptr;
            // Rejected whatever its type, so that the command returns and the type can be checked
            // afterwards.
            static_cast<QDialog*>(w)->reject();
        });
        // The key goes to the frame instead of the action being triggered, so the shortcut is
        // tested along with the command.
        QTest::keyClick(m_fixture.Frame(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(driver.Missed(), 0);
        QVERIFY(printDialog);
        // The printer was pointed at this file above, so its absence shows that nothing was
        // printed.
        QVERIFY(!QFile::exists(pdf));
    }

    void printSetupOpensThePageSetupDialog()
    {
        bool pageSetup = false;
        CModalDriver driver;
        driver.Then([&](QWidget* w) {
            pageSetup = qobject_cast<QPageSetupDialog*>(w) != nullptr;
            static_cast<QDialog*>(w)->reject();
        });
        // Returns only after the step has rejected the dialog, so pageSetup has its final value on
        // the next lines.
        m_fixture.Action(cmd::FilePrintSetup)->trigger();
        QCOMPARE(driver.Missed(), 0);
        QVERIFY(pageSetup);
    }

    void previewShowsOnePageOfThePicture()
    {
        // Starts at -1 so that a preview widget that was not found differs from a preview with no
        // pages.
        int pages = -1;
        int marks = 0;
        QSize size;
        CModalDriver driver;
        driver.Then([&](QWidget* w) {
            size = w->size();
            auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
            if (auto* widget = preview ? preview->findChild<QPrintPreviewWidget*>() : nullptr)
            {
                pages = widget->pageCount();
                // At a small zoom thin lines may shrink to light greys, which BlackCount leaves
                // out. The events must then run so that the new zoom is painted before the grab.
                widget->setZoomFactor(4.0);
                QApplication::processEvents();
                marks = BlackCount(widget->grab().toImage());
            }
            // Outside the condition, so that a dialog of another kind is closed too and the
            // command can return.
            w->close();
        });
        m_fixture.Action(cmd::FilePrintPreview)->trigger();
        QCOMPARE(driver.Missed(), 0);
        QCOMPARE(pages, 1);
        // Three quarters of the screen, as the main window at most.
        const QSize screen = m_fixture.Frame()->screen()->availableSize();
        // The 1 allows for rounding: on a screen 1366 wide, three quarters come to 1024 in whole
        // numbers, and 1023 still passes.
        QVERIFY2(size.width() >= screen.width() * 3 / 4 - 1 && size.height() >= screen.height() * 3 / 4 - 1,
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        QVERIFY2(marks > 0, "the preview shows the picture");
    }

    void printCommandsSayWhenThePrintModuleCannotBeLoaded()
    {
        // Printing lives in a module loaded at the first print command;
        // without it, each command says so and the program carries on.
        CTempDir dir;
        const std::string empty = dir.File("empty.so");
        // Opening for writing is enough to create the file with no bytes in it.
        QVERIFY(QFile(QString::fromStdString(empty)).open(QIODevice::WriteOnly));
        Dl_info qtCore{};
        // Finds the path of the library that holds qVersion: a sound library that loads but has no
        // print module entry.
        QVERIFY(dladdr(reinterpret_cast<void*>(&qVersion), &qtCore) && qtCore.dli_fname);
        // The real module cut short, as by a full disk or an interrupted
        // copy: the loader would map pages past its end.
        QFile module(CSharedPrinter::DefaultModulePath());
        QVERIFY(module.open(QIODevice::ReadOnly));
        const QByteArray whole = module.readAll();
        const QString truncated = QString::fromStdString(dir.File("truncated.so"));
        QFile cut(truncated);
        // Three pages: past its headers, short of its code and data.
        constexpr int kCut = 3 * 4096;
        // Makes sure that the 12288 bytes kept below are a real cut of the module and not nearly
        // all of it.
        QVERIFY(whole.size() > 4 * 4096);
        QVERIFY(cut.open(QIODevice::WriteOnly) && cut.write(whole.left(kCut)) == kCut);
        // Closing writes out what the QFile still buffers; until then the file on disk could be
        // shorter than intended.
        cut.close();
        // An ordinary open of a FIFO for reading blocks until a writer comes, so this case would
        // hang if the path were simply opened.
        CFifo fifo(dir.File("fifo.so"));
        QVERIFY(fifo.Made());
        // Each reason is a fragment that the message must contain. It stops before the parts that
        // vary, such as the sizes after "its segments need".
        const struct
        {
            QString path;
            QString reason;
        } cases[] = {
            {QString::fromStdString(dir.File("missing.so")), "No such file"},
            {QString::fromStdString(empty), "file too short"},
            {QString::fromLocal8Bit(qtCore.dli_fname), "undefined symbol: lumarint_print_module_"}, // another library
            {truncated, QStringLiteral("it is damaged or cut short: its segments need ")},
            {QString::fromStdString(dir.Path().string()), "Is a directory"},
            {QString::fromStdString(dir.File("fifo.so")), "Not a regular file (a FIFO)"},
            {QStringLiteral(LUMARINT_NULL_PRINT_MODULE),
             QStringLiteral("its entry %1 returned no module").arg(QLatin1String(kPrintModuleEntryName))},
        };
        for (const auto& c : cases)
        {
            // The path is given at construction, so each case has its own printer and view. The
            // four commands share them, which shows that a failed load is reported every time and
            // not just at the first command.
            CSharedPrinter printer(c.path);
            CLumarintView view(m_fixture.prompts, printer);
            const std::function<void()> commands[] = {
                [&] { view.OnFilePrint(); },
                [&] { view.OnFilePrintDirect(); },
                [&] { view.OnFilePrintPreview(); },
                [&] {
                    QPrinter pdf(QPrinter::HighResolution);
                    pdf.setOutputFormat(QPrinter::PdfFormat);
                    pdf.setOutputFileName(QString::fromStdString(dir.File("never.pdf")));
                    QVERIFY(!view.PrintDocument(pdf));
                },
            };
            for (const auto& command : commands)
            {
                // Fresh for each command, so one that shows no message leaves the text empty and
                // fails instead of passing on the previous message.
                QString text;
                CModalDriver driver;
                driver.Then([&](QWidget* w) {
                    if (auto* box = qobject_cast<QMessageBox*>(w))
                        text = box->text();
                    w->close();
                });
                command();
                QCOMPARE(driver.Missed(), 0);
                QVERIFY2(text.startsWith("Printing is not available: the print module " + c.path + " cannot be loaded.\n"),
                         qPrintable(text));
                QVERIFY2(text.contains(c.reason), qPrintable(text));
            }
        }
        QVERIFY(!QFile::exists(QString::fromStdString(dir.File("never.pdf"))));
    }
};

QTEST_MAIN(ViewTest)
#include "ViewTest.moc"
