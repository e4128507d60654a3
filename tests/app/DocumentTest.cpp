// The document's commands: New, Open, Save, Save As and the recent files.
#include "AppFixture.h"
#include "ModalDriver.h"
#include "support/TempDir.h"

#include "CommandIds.h"
#include "FileNames.h"
#include "LumarintDoc.h"

#include <QAction>
#include <QDateTime>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Chooses path in the next file dialog.
CModalDriver::Step Choose(const QString& path, QString* title = nullptr)
{
    // Runs later, so it copies path, but the string behind title must outlive the step. Closing a
    // window that is no file dialog ends its modal loop and leaves title untouched.
    return [path, title](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog)
        {
            w->close();
            return;
        }
        if (title)
            *title = dialog->windowTitle();
        AcceptFileDialog(dialog, path);
    };
}

// Presses button in the next message box and keeps its text.
CModalDriver::Step Answer(QMessageBox::StandardButton button, QString* text = nullptr)
{
    return [button, text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
        {
            w->close();
            return;
        }
        // Copied before the click, which ends the box. The box must offer the button:
        // QMessageBox::button gives null for one it lacks.
        if (text)
            *text = box->text();
        box->button(button)->click();
    };
}

QString Path(const CTempDir& dir, const char* name)
{
    return QString::fromStdString(dir.File(name));
}

// The real program started on args, offscreen, ending after its first
// paint: its exit status, or -1 (it is ended after a minute if it waits).
int RunProgram(const std::vector<std::string>& args)
{
    // The casts only satisfy execvp's signature. The first entry is the name timeout sees as its
    // own, the second its limit in seconds.
    std::vector<char*> argv = {const_cast<char*>("timeout"), const_cast<char*>("60"),
                               const_cast<char*>(LUMARINT_EXE)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // The argument list is complete before the fork, and the two variables are set in the child
    // alone, so the test's own environment stays as it was.
    const pid_t pid = fork();
    if (pid == 0)
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("LUMARINT_QUIT_AFTER_FIRST_PAINT", "1", 1);
        execvp("timeout", argv.data());
        // Reached only when execvp fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, and 127 is the shell's usual status for a command that could not
        // be run.
        _exit(127);
    }
    int status = 0;
    // A failed fork or wait and a death by signal give -1. A run cut off by timeout is a normal
    // exit of timeout itself, 124 with the GNU tool, so it is nonzero too.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// The tests share one fixture, but init gives each a newly started program with cleared settings
// and cleanup destroys it, so neither the document nor the recent files carry over.
class DocumentTest : public QObject
{
    Q_OBJECT

    CAppFixture m_fixture;
    CMainFrame* Frame() const { return m_fixture.Frame(); }

    // The visible entries of the File menu between the two last separators.
    QStringList RecentMenu() const
    {
        QStringList entries;
        QMenu* file = Frame()->menuBar()->actions().first()->menu();
        for (QAction* a : file->actions())
        {
            // Entries are picked by the command id in their data, not by position; a disabled one
            // is marked to tell the placeholder from a file.
            const int id = a->data().toInt();
            if (a->isVisible() && id >= cmd::FileMruFirst && id <= cmd::FileMruLast)
                entries << a->text() + (a->isEnabled() ? "" : " (grayed)");
        }
        return entries;
    }

private slots:
    void initTestCase() { QVERIFY2(FoldersAreTheTestsOwn(), kRunByCtest); }

    void init()
    {
        // Comes before Start, because a program started on the old settings would already show the
        // recent files of the test before.
        CAppFixture::ClearSettings();
        QVERIFY(m_fixture.Start());
    }

    // Needed before the next Start, which builds the new program before it lets go of one still
    // held in app.
    void cleanup() { m_fixture.app.reset(); }

    void openTakesAnyFileAndChangesOnlyTheTitle()
    {
        CTempDir dir;
        WriteText(dir.File("notes.txt"), "not a picture");
        QString title;
        CModalDriver driver;
        driver.Then(Choose(Path(dir, "notes.txt"), &title));
        QTest::keyClick(Frame(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(driver.Missed(), 0);
        QCOMPARE(title, QStringLiteral("Open"));
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("notes.txt - Lumarint"));
        QCOMPARE(ReadBytes(dir.File("notes.txt")).size(), size_t(13));
        QCOMPARE(RecentMenu(), QStringList{"&1 " + Path(dir, "notes.txt")});

        m_fixture.Action(cmd::FileNew)->trigger();
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("Untitled - Lumarint"));
    }

    void saveRewritesAnEmptyFileWithoutAsking()
    {
        // An empty file is what this program writes: nothing to lose.
        CTempDir dir;
        WriteText(dir.File("mine.lum"), "");
        const QString path = Path(dir, "mine.lum");
        // A day back, so that a rewrite moves the time by far more than the file system's
        // resolution and the minute asked for below.
        const QDateTime past = QDateTime::currentDateTime().addDays(-1);
        {
            QFile file(path);
            // setFileTime needs an open file, and ReadWrite does not truncate it. The block closes
            // it before the program opens the path.
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(past, QFileDevice::FileModificationTime));
        }
        QVERIFY(m_fixture.app->OpenDocumentFile(path));
        CModalDriver driver;
        driver.Then([](QWidget* w) { w->close(); }, 300); // there is no question
        QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
        // Keeps events running until the step has given up. Here a missed step is the success: it
        // shows that no box came up for the empty file.
        QTRY_COMPARE(driver.Pending(), 0);
        QCOMPARE(driver.Missed(), 1);
        QVERIFY2(QFileInfo(path).lastModified() > past.addSecs(60), "the file was written again");
        QVERIFY(ReadBytes(dir.File("mine.lum")).empty());
    }

    void saveOverAFileWithContentAsksFirst()
    {
        CTempDir dir;
        WriteText(dir.File("notes.txt"), "old content");
        const QString path = Path(dir, "notes.txt");
        QVERIFY(m_fixture.app->OpenDocumentFile(path));

        // No: the file stays as it was.
        QString question;
        CModalDriver driver;
        driver.Then(Answer(QMessageBox::No, &question));
        QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(driver.Missed(), 0);
        QCOMPARE(question, "The file " + path + " is not empty.\n"
                           "The document holds no data, so saving it would empty the file.\n"
                           "Do you want to save it?");
        QCOMPARE(ReadBytes(dir.File("notes.txt")).size(), size_t(11));

        // Yes: it is emptied.
        driver.Then(Answer(QMessageBox::Yes));
        m_fixture.Action(cmd::FileSave)->trigger();
        QCOMPARE(driver.Missed(), 0);
        QVERIFY(QFile::exists(path));
        QVERIFY(ReadBytes(dir.File("notes.txt")).empty());
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("notes.txt - Lumarint"));
    }

    void saveOfANewDocumentAsksForAName()
    {
        CTempDir dir;
        QString title;
        CModalDriver driver;
        driver.Then(Choose(Path(dir, "picture.lum"), &title));
        m_fixture.Action(cmd::FileSave)->trigger();
        QCOMPARE(driver.Missed(), 0);
        QCOMPARE(title, QStringLiteral("Save As"));
        QVERIFY(QFile::exists(Path(dir, "picture.lum")));
        QVERIFY(ReadBytes(dir.File("picture.lum")).empty());
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("picture.lum - Lumarint"));
        QCOMPARE(RecentMenu(), QStringList{"&1 " + Path(dir, "picture.lum")});
    }

    void saveAsAsksBeforeReplacingAFile()
    {
        CTempDir dir;
        WriteText(dir.File("keep.lum"), "keep me");
        QString question;
        CModalDriver driver;
        // No: the file stays and the dialog is left with Cancel.
        driver.Then(Choose(Path(dir, "keep.lum")));
        driver.Then([&](QWidget* w) {
            // The question's parent is the file dialog, fetched first because answering may
            // destroy the question. No leaves that dialog open, and the zero timer puts off
            // rejecting it until control is back in an event loop, instead of closing it from
            // within the answer to its own question.
            auto* dialog = qobject_cast<QDialog*>(w->parentWidget());
            Answer(QMessageBox::No, &question)(w);
            QTimer::singleShot(0, dialog, &QDialog::reject);
        });
        m_fixture.Action(cmd::FileSaveAs)->trigger();
        QCOMPARE(driver.Missed(), 0);
        QVERIFY2(question.contains("keep.lum"), qPrintable(question));
        QCOMPARE(ReadBytes(dir.File("keep.lum")).size(), size_t(7));
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("Untitled - Lumarint"));

        // Yes: it is replaced by an empty file.
        driver.Then(Choose(Path(dir, "keep.lum")));
        driver.Then(Answer(QMessageBox::Yes));
        m_fixture.Action(cmd::FileSaveAs)->trigger();
        QCOMPARE(driver.Missed(), 0);
        QVERIFY(ReadBytes(dir.File("keep.lum")).empty());
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("keep.lum - Lumarint"));
    }

    void saveThatFailsKeepsTheDocument()
    {
        CTempDir dir;
        // A path below a regular file cannot be created, whatever the rights of the user, so this
        // save fails even for root.
        WriteText(dir.File("plain"), "a file, not a folder");
        CLumarintDoc* doc = m_fixture.app->Document();
        const Status saved = doc->OnSaveDocument(Path(dir, "plain") + "/picture.lum");
        QVERIFY(!saved);
        QVERIFY(!saved.Message().empty());
        // The document takes a new path only once the save has succeeded, so after a failure it is
        // still untitled.
        QCOMPARE(doc->PathName(), QString());
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("Untitled - Lumarint"));
        QCOMPARE(ReadBytes(dir.File("plain")).size(), size_t(20));
    }

    void recentFilesKeepTheFourNewestAndSurviveARestart()
    {
        CTempDir dir;
        QCOMPARE(RecentMenu(), QStringList{"Recent File (grayed)"});
        const char* names[] = {"a.lum", "b.lum", "c.lum", "d.lum", "e.lum"};
        for (const char* name : names)
        {
            WriteText(dir.File(name), "");
            QVERIFY(m_fixture.app->OpenDocumentFile(Path(dir, name)));
        }
        QVERIFY(m_fixture.app->OpenDocumentFile(Path(dir, "c.lum"))); // to the front again
        // After a to e the list is e, d, c, b, with a pushed out by the limit of four. Opening c
        // again moves it instead of listing it twice, which gives c, e, d, b.
        const QStringList expected{"&1 " + Path(dir, "c.lum"), "&2 " + Path(dir, "e.lum"),
                                   "&3 " + Path(dir, "d.lum"), "&4 " + Path(dir, "b.lum")};
        QCOMPARE(RecentMenu(), expected);

        // The old program goes first, so the new one can know the list only from the settings.
        m_fixture.app.reset();
        QVERIFY(m_fixture.Start());
        QCOMPARE(RecentMenu(), expected);

        // Choosing an entry opens it.
        m_fixture.Action(cmd::FileMruFirst + 2)->trigger();
        // The offset counts from zero, so + 2 chose entry 3, d.lum.
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("d.lum - Lumarint"));
        QCOMPARE(RecentMenu().first(), "&1 " + Path(dir, "d.lum"));
    }

    void recentFileThatHasGoneShowsAnErrorAndDropsOut()
    {
        CTempDir dir;
        WriteText(dir.File("gone.lum"), "");
        WriteText(dir.File("here.lum"), "");
        QVERIFY(m_fixture.app->OpenDocumentFile(Path(dir, "gone.lum")));
        QVERIFY(m_fixture.app->OpenDocumentFile(Path(dir, "here.lum")));
        // Removed only after both were opened, so gone.lum is in the list, second behind here.lum,
        // when FileMruFirst + 1 picks it.
        QFile::remove(Path(dir, "gone.lum"));

        QString text;
        CModalDriver driver;
        driver.Then(Answer(QMessageBox::Ok, &text));
        m_fixture.Action(cmd::FileMruFirst + 1)->trigger();
        QCOMPARE(driver.Missed(), 0);
        QVERIFY2(text.startsWith("Cannot open the file " + Path(dir, "gone.lum") + "."), qPrintable(text));
        QCOMPARE(RecentMenu(), QStringList{"&1 " + Path(dir, "here.lum")});
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("here.lum - Lumarint"));

        m_fixture.app.reset();
        QVERIFY(m_fixture.Start());
        QCOMPARE(RecentMenu(), QStringList{"&1 " + Path(dir, "here.lum")});
    }

    void fileNamesKeepEveryByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("ASCII") << QByteArray("/tmp/notes.lum") << true;
        QTest::newRow("UTF-8 of 2, 3 and 4 bytes") << QByteArray("/caf\xc3\xa9/\xe2\x82\xac/\xf0\x9f\x8e\xa8") << true;
        QTest::newRow("Latin-1") << QByteArray("/caf\xe9.lum") << false;
        // 0xC0 0xAF carries the bits of 0x2F, the slash, in two bytes where one is enough, which
        // UTF-8 forbids. The literal is split because b would otherwise be read as a further hex
        // digit.
        QTest::newRow("overlong /") << QByteArray("/a\xc0\xaf" "b") << false;
        // These bytes would decode to U+D800, a UTF-16 surrogate, which is no character of its
        // own.
        QTest::newRow("a surrogate's UTF-8") << QByteArray("/\xed\xa0\x80" "x") << false;
        // Would decode to U+110000, one past the last code point.
        QTest::newRow("beyond U+10FFFF") << QByteArray("/\xf4\x90\x80\x80") << false;
        QTest::newRow("cut short") << QByteArray("/\xe2\x82") << false;
        QTest::newRow("a continuation alone, and 0xFF") << QByteArray("/\x80/\xff") << false;
    }

    void fileNamesKeepEveryByte()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        // The name must turn back into the same bytes in both cases. For valid UTF-8 it also
        // equals what Qt decodes; otherwise QtCanName refuses it and the form shown to a person
        // carries \x escapes.
        const QString name = FileNameFromBytes(bytes);
        QCOMPARE(FileNameBytes(name), bytes);
        QCOMPARE(QtCanName(name), utf8);
        if (utf8)
            QCOMPARE(name, QFile::decodeName(bytes));
        else
            QVERIFY(ShownFileName(name).contains(QStringLiteral("\\x")));
    }

    void aPathThatIsNotUtf8IsOpenedKeptAndSavedAsItsBytes()
    {
        // "café.lum" named in Latin-1: its é is the byte 0xE9, not UTF-8.
        CTempDir dir;
        const std::string name = dir.File("caf\xe9.lum");
        WriteText(name, "old notes");
        const QString shown = Path(dir, "caf\\xe9.lum"); // as a person reads it
        std::vector<char*> argv = {const_cast<char*>("lumarint"), const_cast<char*>(name.c_str())};
        m_fixture.app.reset();
        QString refused;
        {
            CModalDriver driver; // answers a message that the file cannot be opened
            // Not expected to run, so Missed() is not checked: the step keeps a refusal from
            // blocking the test and supplies its text for the failure message.
            driver.Then(Answer(QMessageBox::Ok, &refused), 3000);
            QVERIFY2(m_fixture.Start(CommandLineArguments(2, argv.data())), qPrintable(refused));
        }
        QCOMPARE(FileNameBytes(m_fixture.app->Document()->PathName()).toStdString(), name);
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("caf\\xe9.lum - Lumarint"));

        // The recent files keep it over a restart and open it again.
        m_fixture.app.reset();
        QVERIFY(m_fixture.Start());
        QCOMPARE(RecentMenu(), QStringList{"&1 " + shown});
        m_fixture.Action(cmd::FileMruFirst)->trigger();
        QCOMPARE(FileNameBytes(m_fixture.app->Document()->PathName()).toStdString(), name);

        // Save asks first, as the file has content, then empties that very
        // file and makes no other.
        QString question;
        CModalDriver driver;
        driver.Then(Answer(QMessageBox::Yes, &question));
        QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(driver.Missed(), 0);
        QVERIFY2(question.startsWith("The file " + shown + " is not empty."), qPrintable(question));
        QVERIFY(ReadBytes(name).empty());
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            entries.push_back(entry.path().string());
        // One entry in the folder means that the save reached the Latin-1 name itself; writing to
        // a re-encoded name would have left a second file.
        QCOMPARE(entries, std::vector<std::string>{name});

        // The program itself takes it from its command line.
        QCOMPARE(RunProgram({name}), 0);
    }

    void messagesShowTheNamesTheyNameEscaped()
    {
        // A name that would rewrite the terminal or turn the text around
        // is shown on its line as what it is.
        CTempDir dir;
        QString text;
        CModalDriver driver;
        driver.Then(Answer(QMessageBox::Ok, &text));
        QVERIFY(!m_fixture.app->OpenDocumentFile(FileNameFromBytes(QByteArray::fromStdString(dir.File("x\n\x1b[31m\xe2\x80\xae.lum")))));
        QCOMPARE(driver.Missed(), 0);
        QCOMPARE(text, QStringLiteral("Cannot open the file %1.\nNo such file or directory")
                           .arg(Path(dir, "x\\n\\x1b[31m\\u202e.lum")));

        // The command line's own errors, on standard error.
        QProcess program;
        program.setProcessEnvironment([] {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            return env;
        }());
        program.start(QStringLiteral(LUMARINT_EXE), {QStringLiteral("--\x1b[2J\u202ex")});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 2);
        QCOMPARE(program.readAllStandardError(),
                 QByteArray("lumarint: unknown option '--\\x1b[2J\\u202ex' (see 'lumarint --help')\n"));
    }

    void ampersandsInPathsAreShownNotTakenAsMnemonics()
    {
        CTempDir dir;
        WriteText(dir.File("R&D.lum"), "");
        QVERIFY(m_fixture.app->OpenDocumentFile(Path(dir, "R&D.lum")));
        QString shown = Path(dir, "R&D.lum");
        // In menu text a single ampersand marks the next letter as mnemonic and a doubled one
        // shows as itself: R&D.lum becomes R&&D.lum, while the one before the entry's number stays
        // a real mnemonic.
        shown.replace("&", "&&");
        QCOMPARE(RecentMenu(), QStringList{"&1 " + shown});
    }
};

QTEST_MAIN(DocumentTest)
#include "DocumentTest.moc"
