// The program's start: settings, the window and the view, the fonts loaded
// from the caches or asked for, all before any window is shown.
#include "AppTestFonts.h"
#include "ModalDriver.h"
#include "support/TempDir.h"

#include "LumarintApp.h"
#include "LumarintView.h"
#include "MainFrame.h"
#include "QtFontPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

#include <cstdio>
#include <filesystem>

namespace {

// A stroke source of one glyph and a chart that gives it to every letter
// of font 3.
void WriteSources(const std::string& strokes, const std::string& chart)
{
    // The leading 10 counts the numbers after it, from -7 to the last -64. One line is one glyph,
    // so a font read from this file has m_nGlyphs of 1 and its glyph has index 0.
    WriteText(strokes, "10,-7,7,-5,-9,5,-9,5,9,-64,-64\n");
    std::string text = "Code,Char,F0,F1,F2,F3,F4,F5,F6,F7,F8,F9,F10,F11\n";
    for (int code = 0; code < 256; ++code)
    {
        // Each row has one column for each of F0 to F11, and a letter has its 0 in F3. The row of
        // 'q', code 113, is 113,c,-1,-1,-1,0 and then eight times -1, so GetGlyphIndex('q', 3)
        // must give 0.
        const bool letter = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
        text += std::to_string(code) + ",c,-1,-1,-1," + (letter ? "0" : "-1") + ",-1,-1,-1,-1,-1,-1,-1,-1\n";
    }
    WriteText(chart, text);
}

void RemoveCaches()
{
    // Removes the whole folder the glyph cache lies in, not just the file. A folder that is not
    // there is no error for remove_all, so this also works before anything has been written.
    std::filesystem::remove_all(std::filesystem::path(g_strGlyphCachePath).parent_path());
}

// What was on the screen when a prompt came up.
struct PromptSeen
{
    QString kind; // "message" or "dialog"
    QString caption;
    // Filled for message boxes; stays empty for a dialog.
    QString text;
    bool visibleWindows = false; // any window but the prompt itself
    // True as soon as such a widget exists, shown or not.
    bool toolbarOrStatusBar = false;
    bool ownedByWindow = false;
};

// Takes down the state around the prompt. It has to run before the prompt is answered, since the
// answer lets the start go on and changes what is on the screen.
PromptSeen Look(QWidget* prompt)
{
    PromptSeen seen;
    // Anything that is not a message box counts as a dialog, so the caption has to be compared as
    // well to know which prompt it was.
    seen.kind = qobject_cast<QMessageBox*>(prompt) ? QStringLiteral("message") : QStringLiteral("dialog");
    seen.caption = prompt->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(prompt))
        seen.text = box->text();
    seen.ownedByWindow = prompt->parentWidget() != nullptr;
    // Windows that belong to the prompt, such as a popup of the file dialog, are top-level widgets
    // too; isAncestorOf keeps them from being taken for a window of the program.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != prompt && w->isVisible() && !prompt->isAncestorOf(w))
            seen.visibleWindows = true;
    // allWidgets also gives hidden widgets and those inside other windows, so a toolbar that has
    // been built but not yet shown is found here.
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<QToolBar*>(w) || qobject_cast<QStatusBar*>(w))
            seen.toolbarOrStatusBar = true;
    return seen;
}

// Notes in seen how the dialog was set up and then answers it: with path, or by cancelling when
// path is empty. What is noted is the state as opened, so it must be read before AcceptFileDialog
// changes the dialog.
void AnswerDialog(QWidget* widget, const QString& path, FileDialogSettings* seen)
{
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (!dialog)
    {
        // A prompt of another kind is closed all the same. Left open it would hold the start in
        // its modal loop; seen stays as it was, and the caller's comparisons then fail.
        widget->close();
        return;
    }
    seen->title = dialog->windowTitle().toStdString();
    // The filters as the dialog shows them, joined by '|' if there are several. filterPattern and
    // bundledFileName cannot be read back from a dialog and are left alone.
    seen->filterName = dialog->nameFilters().join(QLatin1Char('|')).toStdString();
    seen->initialDirectory = dialog->directory().absolutePath().toStdString();
    // fileNameEdit is the object name of the name field in Qt's own widget dialog. Where it is not
    // found, initialFileName keeps its old value.
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        seen->initialFileName = edit->text().toStdString();
    seen->fileMustExist = dialog->fileMode() == QFileDialog::ExistingFile;
    if (path.isEmpty())
        return dialog->reject();
    AcceptFileDialog(dialog, path);
}

// The stroke file's dialog as the font store asks for it.
FileDialogSettings StrokeDialog()
{
    // For the tests that call ChooseOpenFile directly, with no program around it. The dialog opens
    // on initialDirectory and initialFileName when bundledFileName is not in the folder the
    // prompts were given.
    FileDialogSettings settings;
    settings.title = "Select Font Stroke File";
    settings.filterName = "Font Stroke File (*.csv)";
    settings.filterPattern = "*.csv";
    settings.initialFileName = "*.csv";
    settings.initialDirectory = "/";
    settings.bundledFileName = "HersheyStrokes.csv";
    return settings;
}

} // namespace

// Starts the program again and again, in this process through CLumarintApp or as a child process
// where the exit status or the error output counts. The prompts are modal, so InitInstance does
// not come back before they are answered: each test first queues its answers in a CModalDriver, in
// the order the prompts should come, and then starts. What the answers saw is compared after the
// start has returned.
class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs no test function when this one fails. That matters because init deletes the
    // cache folder and clears the settings, which must not be a user's own.
    void initTestCase()
    {
        QVERIFY2(FoldersAreTheTestsOwn(), kRunByCtest);
        QDir().mkpath(QStringLiteral(LUMARINT_SHOTS_DIR));
    }

    // Runs before each test function, so every test begins as a first start. Tests that need
    // caches write them themselves and do not depend on the order they run in.
    void init()
    {
        RemoveCaches();
        QSettings(QString::fromLatin1(CLumarintApp::kRegistryKey), QString::fromLatin1(CLumarintApp::kAppName)).clear();
    }

    void firstStartAsksForBothSourcesBeforeAnyWindowIsShown()
    {
        // The file names differ from the bundled ones on purpose of the test: what is chosen in
        // the dialog counts, not what it is called.
        CTempDir dir;
        WriteSources(dir.File("strokes.csv"), dir.File("chart.csv"));
        QList<PromptSeen> prompts;
        FileDialogSettings strokeDialog, chartDialog;
        CModalDriver driver;
        // Answers both message boxes, the one before each dialog. OK is the single button, so a
        // message can be acknowledged but not refused; to refuse is left to the dialog after it.
        auto message = [&](QWidget* w) {
            prompts.append(Look(w));
            if (auto* box = qobject_cast<QMessageBox*>(w))
            {
                QCOMPARE(box->buttons().size(), 1);
                QCOMPARE(box->standardButtons(), QMessageBox::Ok);
                box->button(QMessageBox::Ok)->click();
            }
        };
        driver.Then(message);
        driver.Then([&](QWidget* w) {
            prompts.append(Look(w));
            AnswerDialog(w, QString::fromStdString(dir.File("strokes.csv")), &strokeDialog);
        });
        driver.Then(message);
        driver.Then([&](QWidget* w) {
            prompts.append(Look(w));
            AnswerDialog(w, QString::fromStdString(dir.File("chart.csv")), &chartDialog);
        });

        // Built without a folder for the bundled fonts; the dialogs are then expected at "/" with
        // "*.csv" in the name field, as compared below.
        CQtFontPrompts qtPrompts;
        CLumarintApp app(qtPrompts);
        // The list is a command line, the program's name first; a file to open would be the second
        // entry.
        QVERIFY(app.InitInstance({QStringLiteral("lumarint")}));
        QCOMPARE(driver.Missed(), 0);

        // Checked before the loop: QCOMPARE leaves the function when it fails, so prompts[0] to
        // prompts[3] are there when they are read.
        QCOMPARE(prompts.size(), 4);
        const QStringList kinds{"message", "dialog", "message", "dialog"};
        const QStringList captions{"Load Font Data", "Select Font Stroke File", "Load Xlation Data",
                                   "Select Font Translation File"};
        for (int i = 0; i < 4; ++i)
        {
            QCOMPARE(prompts[i].kind, kinds[i]);
            QCOMPARE(prompts[i].caption, captions[i]);
            QVERIFY2(!prompts[i].visibleWindows, "no window is shown before the fonts are loaded");
            QVERIFY2(!prompts[i].toolbarOrStatusBar, "the toolbar and status bar come after the fonts");
            QVERIFY2(!prompts[i].ownedByWindow, "the prompts have no owner window");
        }
        // The first message names the very path where the glyph cache was looked for; the second
        // one, for the chart, names no path.
        QCOMPARE(prompts[0].text, "Font stroke file was not found(" + QString::fromStdString(g_strGlyphCachePath) +
                                      ")\nSpecify font stroke .CSV data file.");
        QCOMPARE(prompts[2].text, QStringLiteral("Font translation file was not found in the system directory\n"
                                               "Specify translation data file (TranslationChart.CSV)."));
        for (const FileDialogSettings* d : {&strokeDialog, &chartDialog})
        {
            QCOMPARE(d->initialDirectory, std::string("/"));
            QCOMPARE(d->initialFileName, std::string("*.csv"));
            QVERIFY(d->fileMustExist);
        }
        QCOMPARE(strokeDialog.filterName, std::string("Font Stroke File (*.csv)"));
        QCOMPARE(chartDialog.filterName, std::string("Font Translation File (*.csv)"));

        // The window is shown only now, with the imported fonts and both
        // caches written for the next start.
        QVERIFY(app.MainFrame()->isVisible());
        QVERIFY(app.MainFrame()->ToolBar());
        // One glyph, and 'q' of font 3 mapped to index 0, are what WriteSources wrote. This shows
        // that both chosen files were read, and not some other font.
        QCOMPARE(app.MainFrame()->View()->Font().m_nGlyphs, 1u);
        QCOMPARE(app.MainFrame()->View()->Font().GetGlyphIndex('q', 3), 0);
        QVERIFY(QFile::exists(QString::fromStdString(g_strGlyphCachePath)));
        QVERIFY(QFile::exists(QString::fromStdString(g_strTranslationCachePath)));
    }

    void firstStartTakesNothingButEnterWhereTheBundledFontsAre()
    {
        // The program's own fonts beside it: each prompt is answered with
        // Enter alone, the dialogs opening on the file they ask for.
        CTempDir bundled;
        // Here the names matter: the dialogs look in the folder for exactly these, capital .CSV
        // included, since file names may be case-sensitive.
        WriteSources(bundled.File("HersheyStrokes.csv"), bundled.File("TranslationChart.CSV"));
        const QString folder = QString::fromStdString(bundled.Path().string());
        QStringList seen;
        CModalDriver driver;
        // One answer serves all four prompts, as Enter is the whole of what the user does. It
        // notes title, folder and file name first, because the key closes the prompt.
        for (int i = 0; i < 4; ++i)
            driver.Then([&](QWidget* w) {
                if (auto* dialog = qobject_cast<QFileDialog*>(w))
                {
                    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    seen << dialog->windowTitle() + ": " + dialog->directory().absolutePath() + " " +
                                (edit ? edit->text() : QString());
                }
                else
                    seen << w->windowTitle();
                // Enter goes to the widget that has the focus, as from a real keyboard, so the
                // test also depends on the prompt giving the focus to something that accepts it.
                // The prompt itself gets the key if nothing has the focus.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return);
            });
        CQtFontPrompts qtPrompts(folder);
        CLumarintApp app(qtPrompts);
        QVERIFY(app.InitInstance({QStringLiteral("lumarint")}));
        QCOMPARE(driver.Missed(), 0);
        // Folder and file name are part of the comparison, so a dialog that opened elsewhere fails
        // here even if Enter was accepted.
        QCOMPARE(seen, (QStringList{"Load Font Data", "Select Font Stroke File: " + folder + " HersheyStrokes.csv",
                                    "Load Xlation Data",
                                    "Select Font Translation File: " + folder + " TranslationChart.CSV"}));
        QCOMPARE(app.MainFrame()->View()->Font().m_nGlyphs, 1u);
        QCOMPARE(app.MainFrame()->View()->Font().GetGlyphIndex('q', 3), 0);
    }

    void dialogOpensAtTheRootWhereTheBundledFileIsMissing()
    {
        // A folder without the file asked for is no better than any other.
        CTempDir bundled;
        // The folder exists and holds the chart, but the stroke file is asked for. Looking at the
        // folder alone would open the dialog there; the file itself has to be looked for.
        WriteText(bundled.File("TranslationChart.CSV"), "");
        FileDialogSettings seen;
        CModalDriver driver;
        driver.Then([&](QWidget* w) { AnswerDialog(w, QString(), &seen); });
        const FileDialogSettings settings = StrokeDialog();
        CQtFontPrompts prompts(QString::fromStdString(bundled.Path().string()));
        // The empty path makes AnswerDialog cancel, and a cancelled dialog gives back the initial
        // file name, here "*.csv", not an empty string.
        QCOMPARE(prompts.ChooseOpenFile(settings), std::string("*.csv"));
        QCOMPARE(driver.Missed(), 0);
        QCOMPARE(seen.initialDirectory, std::string("/"));
        QCOMPARE(seen.initialFileName, std::string("*.csv"));
    }

    void swappedSourcesAreRefusedAndAskedForAgain()
    {
        // The chart chosen first: a message names it and says what was
        // expected, then the stroke dialog comes again.
        CTempDir dir;
        WriteSources(dir.File("strokes.csv"), dir.File("chart.csv"));
        const QString strokes = QString::fromStdString(dir.File("strokes.csv"));
        const QString chart = QString::fromStdString(dir.File("chart.csv"));
        QStringList seen;
        FileDialogSettings unused;
        CModalDriver driver;
        auto message = [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            seen << w->windowTitle() + ": " + (box ? box->text() : QString());
            // Of the messages expected here, the refusal alone begins with a quote, the one around
            // the file's name, so the picture is taken of that box.
            if (box && box->text().startsWith('\''))
                box->grab().save(QStringLiteral(LUMARINT_SHOTS_DIR "/source-refused.png"));
            // Closing the box does as well as its OK button: the start goes on to the dialog.
            w->close();
        };
        // Makes an answer that chooses path. The path is captured by value because the answer runs
        // long after choose has returned; seen and unused live in the test function and can be
        // captured by reference.
        auto choose = [&](const QString& path) {
            return [&, path](QWidget* w) {
                seen << w->windowTitle();
                AnswerDialog(w, path, &unused);
            };
        };
        // Six prompts for two files: message, the chart as the wrong choice, the refusal, the
        // strokes, the chart's message, and the chart again where it belongs.
        driver.Then(message);
        driver.Then(choose(chart));
        driver.Then(message);
        driver.Then(choose(strokes));
        driver.Then(message);
        driver.Then(choose(chart));
        // Braces, because with QString() in their place the line would declare a function instead
        // of an object.
        CQtFontPrompts qtPrompts(QString{});
        CLumarintApp app(qtPrompts);
        QVERIFY(app.InitInstance({QStringLiteral("lumarint")}));
        QCOMPARE(driver.Missed(), 0);
        // Guards the indexes 0 to 5 used below.
        QCOMPARE(seen.size(), 6);
        QCOMPARE(seen[1], QStringLiteral("Select Font Stroke File"));
        QCOMPARE(seen[2], "Load Font Data: '" + chart +
                              "' gives no glyph: a stroke file holds one glyph a line, the count of its numbers "
                              "first, as HersheyStrokes.csv does.\nSpecify font stroke .CSV data file.");
        QCOMPARE(seen[3], QStringLiteral("Select Font Stroke File"));
        QVERIFY2(seen[4].startsWith("Load Xlation Data: Font translation file was not found"), qPrintable(seen[4]));
        // One glyph from the second choice; the refused chart added none.
        QCOMPARE(app.MainFrame()->View()->Font().m_nGlyphs, 1u);
    }

    void fileDialogOpensWithEveryColumnReadable()
    {
        // Qt's own widget dialog, as where the desktop has none (here the
        // offscreen platform): a file's name, size, type and date all fit.
        // As for a new user: no column widths kept from an earlier dialog.
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
        CTempDir dir;
        WriteSources(dir.File("HersheyStrokes.csv"), dir.File("TranslationChart.CSV"));
        const QString folder = QString::fromStdString(dir.Path().string());
        // What does not fit is collected here and verified after the dialog is gone. A failing
        // QVERIFY inside the answer would leave just the lambda, with the dialog still open and
        // ChooseOpenFile waiting.
        QStringList cut;
        QSize size;
        CModalDriver driver;
        driver.Then([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            auto* details = dialog ? dialog->findChild<QTreeView*>() : nullptr;
            // Without the details list there is nothing to measure. size then keeps its default
            // width of -1, so the check for 640 at the end fails and the case does not pass
            // unseen.
            if (!details)
            {
                w->close();
                return;
            }
            size = dialog->size();
            dialog->setDirectory(folder);
            // The folder is read in the background; its rows and their
            // details arrive in turn.
            if (!QTest::qWaitFor([&] { return details->model()->rowCount(details->rootIndex()) == 2; }, 10000))
                cut << QStringLiteral("(the two files never showed)");
            // Both rows can be there before their sizes, types and dates are, and these decide how
            // wide the columns have to be.
            QTest::qWait(300);
            QHeaderView* header = details->header();
            int total = 0;
            for (int column = 0; column < header->count(); ++column)
            {
                // A hidden column takes no room and cuts nothing off.
                if (header->isSectionHidden(column))
                    continue;
                // The wider of contents and heading: with contents of 120 and a heading of 60 the
                // column needs 120, and a width of 100 is reported as cut. The cast is needed
                // because sizeHintForColumn is public in QAbstractItemView but protected in
                // QTreeView.
                const int needed = std::max(static_cast<QAbstractItemView*>(details)->sizeHintForColumn(column),
                                            header->sectionSizeHint(column));
                if (header->sectionSize(column) < needed)
                    cut << header->model()->headerData(column, Qt::Horizontal).toString();
                total += header->sectionSize(column);
            }
            // Each column can be wide enough and the last still be out of sight, to be reached by
            // scrolling sideways; so the sum is held against the view too.
            if (total > details->viewport()->width())
                cut << QStringLiteral("(wider than the view)");
            dialog->grab().save(QStringLiteral(LUMARINT_SHOTS_DIR "/font-file-dialog.png"));
            dialog->reject();
        });
        const FileDialogSettings settings = StrokeDialog();
        CQtFontPrompts prompts(QString{});
        QCOMPARE(prompts.ChooseOpenFile(settings), std::string("*.csv"));
        QCOMPARE(driver.Missed(), 0);
        QVERIFY2(cut.isEmpty(), qPrintable("cut short: " + cut.join(", ")));
        QVERIFY2(size.width() >= 640, qPrintable(QString::number(size.width())));
    }

    void laterStartReadsTheCachesSilently()
    {
        QVERIFY(WriteCaches(DemoFont()));
        int prompts = 0;
        CModalDriver driver;
        // An answer for a prompt that must not come. Should one come, it is counted and closed, so
        // the test fails at the comparison and does not hang in the start.
        driver.Then([&](QWidget* w) { ++prompts; w->close(); }, 300);
        CQtFontPrompts qtPrompts;
        CLumarintApp app(qtPrompts);
        QVERIFY(app.InitInstance({QStringLiteral("lumarint")}));
        QCOMPARE(prompts, 0);
        // The count of the demo font that was written just above, so the fonts come from the
        // caches.
        QCOMPARE(app.MainFrame()->View()->Font().m_nGlyphs, DemoFont().m_nGlyphs);
        QCOMPARE(app.MainFrame()->windowTitle(), QStringLiteral("Untitled - Lumarint"));
        QVERIFY(QTest::qWaitForWindowExposed(app.MainFrame()));
        // Lets the event loop run until the driver has nothing left to wait for, so that a prompt
        // coming after the window is shown would be counted as well.
        QTRY_COMPARE(driver.Pending(), 0);
        QCOMPARE(prompts, 0);
    }

    void onlyTheMissingCacheIsAskedFor()
    {
        QVERIFY(WriteCaches(DemoFont()));
        // The glyph cache stays. The two caches are looked for separately, and a first start would
        // ask for both.
        QFile::remove(QString::fromStdString(g_strTranslationCachePath));
        CTempDir dir;
        // Writes both sources although the chart alone is chosen. The stroke file's single glyph
        // would show in m_nGlyphs if it were read in place of the cache.
        WriteSources(dir.File("strokes.csv"), dir.File("chart.csv"));
        QStringList captions;
        FileDialogSettings chartDialog;
        CModalDriver driver;
        driver.Then([&](QWidget* w) {
            captions << w->windowTitle();
            qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
        });
        driver.Then([&](QWidget* w) {
            captions << w->windowTitle();
            AnswerDialog(w, QString::fromStdString(dir.File("chart.csv")), &chartDialog);
        });
        CQtFontPrompts qtPrompts;
        CLumarintApp app(qtPrompts);
        QVERIFY(app.InitInstance({QStringLiteral("lumarint")}));
        QCOMPARE(captions, (QStringList{"Load Xlation Data", "Select Font Translation File"}));
        QCOMPARE(app.MainFrame()->View()->Font().m_nGlyphs, DemoFont().m_nGlyphs);
    }

    void cancelledDialogEndsTheProgramWithStatusZero()
    {
        // The end of the process is real, so it happens in a child.
        QProcess child;
        // Runs this same test program; main sees the argument and goes to CancelChild before QTest
        // is started. The child inherits the environment, so it works on the same cache folder.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--cancel-child")});
        QVERIFY(child.waitForFinished(120000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // CancelChild returns 3 if InitInstance comes back, so 0 means that the process was ended
        // from within the start.
        QCOMPARE(child.exitCode(), 0);
        // The whole output, so the line "the program went on" must not be in it. The last message
        // spans two lines because its own text has a line break.
        QCOMPARE(out, QStringLiteral("message: Load Font Data\n"
                                     "dialog: Select Font Stroke File\n"
                                     "message: Error: Font file did not open\nLoadOldStyleFile\n"));
        QVERIFY2(!QFile::exists(QString::fromStdString(g_strGlyphCachePath)), "nothing is saved");
    }

    void commandLineOpensTheFileGiven()
    {
        QVERIFY(WriteCaches(DemoFont()));
        CTempDir dir;
        // The contents do not matter to this test; the file just has to be there to be opened.
        WriteText(dir.File("picture.lum"), "anything");
        CQtFontPrompts qtPrompts;
        CLumarintApp app(qtPrompts);
        QVERIFY(app.InitInstance({QStringLiteral("lumarint"), QString::fromStdString(dir.File("picture.lum"))}));
        // The title shows the file's name without its folder, where a start without a file shows
        // Untitled.
        QCOMPARE(app.MainFrame()->windowTitle(), QStringLiteral("picture.lum - Lumarint"));
    }

    void commandLineFileThatCannotBeOpenedEndsTheStart()
    {
        QVERIFY(WriteCaches(DemoFont()));
        QString message;
        CModalDriver driver;
        driver.Then([&](QWidget* w) {
            message = w->windowTitle() + ": " + qobject_cast<QMessageBox*>(w)->text();
            w->close();
        });
        CQtFontPrompts qtPrompts;
        CLumarintApp app(qtPrompts);
        // Unlike a cancelled font dialog, this does not end the process: InitInstance returns
        // false, and the status to end with is in ExitCode. The main window has been made by then
        // but is not shown.
        QVERIFY(!app.InitInstance({QStringLiteral("lumarint"), QStringLiteral("/no/such/file")}));
        QCOMPARE(app.ExitCode(), 1);
        QVERIFY2(message.startsWith("Lumarint: Cannot open the file /no/such/file."), qPrintable(message));
        QVERIFY(!app.MainFrame()->isVisible());
    }

    void quitsAfterTheFirstPaintWhenAskedTo()
    {
        // The start-up benchmark's way to time the program to its first
        // paint; Qt's own options pass through the program's command line.
        QVERIFY(WriteCaches(DemoFont()));
        // No arguments, and then Qt's options with one dash and with two, with a value and
        // without. None of them may be taken for a file or an unknown option.
        const QStringList commandLines[] = {
            {},
            {"-platform", "offscreen", "--style", "Fusion", "-reverse"},
        };
        for (const QStringList& arguments : commandLines)
        {
            // The real program in a process of its own. It finds the caches written above through
            // the inherited environment; without them it would stop at the font prompts and run
            // into the timeout.
            QProcess program;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LUMARINT_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
            program.setProcessEnvironment(env);
            program.start(QStringLiteral(LUMARINT_EXE), arguments);
            QVERIFY(program.waitForFinished(60000));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QVERIFY2(program.exitCode() == 0, qPrintable(arguments.join(' ') + ": " + program.readAllStandardError()));
        }
    }

    void moreThanOneFileIsRefused()
    {
        // init has removed the caches, yet no answer to a prompt is needed: the command line is
        // refused before the fonts are looked for.
        QProcess program;
        program.start(QStringLiteral(LUMARINT_EXE), {QStringLiteral("a.lum"), QStringLiteral("b.lum")});
        QVERIFY(program.waitForFinished(60000));
        // Status 2 stands for a command line that is not accepted; a start that fails later ends
        // with 1.
        QCOMPARE(program.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
                 QStringLiteral("lumarint: only one file can be opened (see 'lumarint --help')\n"));
    }

    void aStartWithoutADisplayIsOneLine()
    {
        // A start that needs a window, where none can be shown: one line
        // with Qt's reason and status 1, not Qt's page of text and an abort.
        const struct
        {
            // After "--" the word --help is the name of a file, so that case needs a window just
            // as picture.lum does and fails in the same way.
            QStringList arguments;
            const char* display;  // DISPLAY, or null for none
            const char* platform; // QT_QPA_PLATFORM, or null for none
            // The whole of standard error, so more lines from Qt would fail the comparison.
            QString error;
        } cases[] = {
            {{"picture.lum"}, nullptr, nullptr,
             "lumarint: cannot connect to a display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"},
            {{"--", "--help"}, nullptr, nullptr,
             "lumarint: cannot connect to a display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"},
            {{}, ":64999", nullptr, "lumarint: cannot connect to a display (could not connect to display :64999)\n"},
            {{}, nullptr, "nosuch",
             "lumarint: cannot connect to a display (Could not find the Qt platform plugin \"nosuch\" in \"\")\n"},
        };
        for (const auto& c : cases)
        {
            // All three variables are taken out first and then set as the case says. Otherwise the
            // display or platform the tests themselves run with would decide the outcome.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                env.remove(QString::fromLatin1(name));
            if (c.display)
                env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
            if (c.platform)
                env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
            QProcess program;
            program.setProcessEnvironment(env);
            program.start(QStringLiteral(LUMARINT_EXE), c.arguments);
            QVERIFY(program.waitForFinished(60000));
            // An abort would show here as CrashExit, whatever the error output says.
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 1);
            QCOMPARE(QString::fromUtf8(program.readAllStandardError()), c.error);
            QCOMPARE(program.readAllStandardOutput(), QByteArray());
        }
    }

    void helpAndVersionNeedNoDisplay()
    {
        // As from a text console or over ssh: no display of any kind.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        const QString usage = QStringLiteral("Usage: lumarint [options] [file]\n");
        // Marks for the table, not real output: a case with one of them has its output checked
        // piece by piece, the others are compared whole.
        const QString help = QStringLiteral("(help)"), helpAll = QStringLiteral("(help with Qt's options)");
        const struct
        {
            // The whole command line is checked before help is given: "a.lum --bogus --help" is
            // refused with 2, while "picture.lum --help" prints the help and opens nothing.
            QStringList arguments;
            int status;
            QString output; // the whole of standard output, or help or helpAll
            QString error;  // the whole of standard error
        } cases[] = {
            {{"--version"}, 0, "Lumarint 1.0.0.1\n", ""},
            {{"-v"}, 0, "Lumarint 1.0.0.1\n", ""},
            {{"--help"}, 0, help, ""},
            {{"-h"}, 0, help, ""},
            {{"picture.lum", "--help"}, 0, help, ""},
            {{"-platform", "xcb", "--help"}, 0, help, ""},
            {{"--help-all"}, 0, helpAll, ""},
            {{"--bogus"}, 2, "", "lumarint: unknown option '--bogus' (see 'lumarint --help')\n"},
            {{"-platform=xcb"}, 2, "", "lumarint: unknown option '-platform=xcb' (see 'lumarint --help')\n"},
            {{"a.lum", "--bogus", "--help"}, 2, "", "lumarint: unknown option '--bogus' (see 'lumarint --help')\n"},
            {{"-style"}, 2, "", "lumarint: option '-style' needs a value STYLE (see 'lumarint --help')\n"},
            {{"a.lum", "b.lum"}, 2, "", "lumarint: only one file can be opened (see 'lumarint --help')\n"},
        };
        for (const auto& c : cases)
        {
            QProcess program;
            program.setProcessEnvironment(env);
            program.start(QStringLiteral(LUMARINT_EXE), c.arguments);
            QVERIFY(program.waitForFinished(60000));
            const QString what = c.arguments.join(' ');
            QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == c.status, qPrintable(what));
            QCOMPARE(QString::fromUtf8(program.readAllStandardError()), c.error);
            const QString out = QString::fromUtf8(program.readAllStandardOutput());
            if (c.output == help || c.output == helpAll)
            {
                QVERIFY2(out.startsWith(usage), qPrintable(out));
                // Every option the help lists, and no other line.
                for (const char* option : {"-h, --help ", "--help-all ", "-v, --version ", "file "})
                    QVERIFY2(out.contains(QLatin1String("\n  ") + option), qPrintable(what + ": " + out));
                // Compares two truth values, so it works both ways: Qt's options must be listed
                // for --help-all and must be absent for --help.
                QCOMPARE(out.contains("\n  -platform NAME[:OPTIONS] "), c.output == helpAll);
                QCOMPARE(out.contains("\n  -display DISPLAY "), c.output == helpAll);
            }
            else
                QCOMPARE(out, c.output);
        }
    }
};

namespace {

// The child of cancelledDialogEndsTheProgramWithStatusZero: starts without
// caches, cancels the stroke file dialog and reports each prompt; the
// font store then ends the process.
int CancelChild(int argc, char** argv)
{
    // Made here and not in main, since a process can have one QApplication and the child takes
    // this path before main makes its own.
    QApplication application(argc, argv);
    RemoveCaches();
    CModalDriver driver;
    // A std::function, because the answer queues itself again for the next prompt and a lambda
    // held by auto cannot name itself in its own initializer.
    std::function<void(QWidget*)> report = [&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w))
        {
            // The text is printed for the Error box alone, giving "message: Error: " and the text;
            // the first message's text holds the cache path, which would differ from one place to
            // another.
            std::printf("message: %s%s\n", qPrintable(box->windowTitle()),
                        box->windowTitle() == "Error" ? qPrintable(": " + box->text()) : "");
            // Standard output is a pipe here and is buffered. Flushing after each line gets it to
            // the parent however the process ends.
            std::fflush(stdout);
            // Queued before the click, as the click lets the start go on to its next prompt, which
            // must find an answer waiting.
            driver.Then(report);
            box->button(QMessageBox::Ok)->click();
        }
        else if (auto* dialog = qobject_cast<QFileDialog*>(w))
        {
            std::printf("dialog: %s\n", qPrintable(dialog->windowTitle()));
            std::fflush(stdout);
            driver.Then(report);
            dialog->reject();
        }
    };
    driver.Then(report);
    CQtFontPrompts prompts;
    CLumarintApp app(prompts);
    app.InitInstance({QStringLiteral("lumarint")});
    // Reached if the start came back after the cancelled dialog. Both this line and the status 3
    // make the parent's comparisons fail.
    std::printf("the program went on\n");
    return 3;
}

} // namespace

int main(int argc, char** argv)
{
    // The last argument decides, and it is cut off by passing argc - 1, so QApplication does not
    // see it: called with the flag alone, argc is 2 and CancelChild gets 1. The check comes before
    // QTest::qExec, which would refuse an option it does not know.
    if (argc > 1 && qstrcmp(argv[argc - 1], "--cancel-child") == 0)
        return CancelChild(argc - 1, argv);
    // One application object serves all the test functions, each of which makes its own
    // CLumarintApp.
    QApplication application(argc, argv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StartupTest.moc"
