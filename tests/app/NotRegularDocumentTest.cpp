// A document must be a regular file: a FIFO, a device or a folder is not
// opened, from the command line, the Open dialog or the recent-file list,
// and the program says why.
#include "AppFixture.h"
#include "ModalDriver.h"
#include "support/Fifo.h"
#include "support/TempDir.h"

#include "CommandIds.h"
#include "LumarintDoc.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Presses OK in the next message box and keeps its text.
CModalDriver::Step Acknowledge(QString* text)
{
    return [text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
        {
            w->close();
            return;
        }
        *text = box->text();
        box->button(QMessageBox::Ok)->click();
    };
}

} // namespace

class NotRegularDocumentTest : public QObject
{
    Q_OBJECT

    CAppFixture m_fixture;

private slots:
    void init() { CAppFixture::ClearSettings(); }
    void cleanup() { m_fixture.app.reset(); }

    void openRefusesItAndKeepsTheDocument()
    {
        QVERIFY(m_fixture.Start());
        CTempDir dir;
        CFifo fifo(dir.File("fifo.lum"));
        QVERIFY(fifo.Made());
        const struct
        {
            std::string path;
            QString reason;
            bool chosenInTheDialog; // a folder is gone into, not chosen
        } cases[] = {
            {fifo.Path(), "Not a regular file (a FIFO)", true},
            {"/dev/null", "Not a regular file (a device)", true},
            {dir.Path().string(), "Is a directory", false},
        };
        CLumarintDoc* doc = m_fixture.app->Document();
        for (const auto& c : cases)
        {
            const QString path = QString::fromStdString(c.path);
            const Status opened = doc->OnOpenDocument(path);
            QVERIFY2(!opened, qPrintable(path));
            QCOMPARE(QString::fromStdString(opened.Message()), c.reason);
            QCOMPARE(doc->PathName(), QString());
            if (!c.chosenInTheDialog)
                continue;

            // Through the Open dialog: the message names the file and why.
            QString text;
            CModalDriver driver;
            driver.Then([path](QWidget* w) {
                if (auto* dialog = qobject_cast<QFileDialog*>(w))
                    AcceptFileDialog(dialog, path);
                else
                    w->close();
            });
            driver.Then(Acknowledge(&text));
            m_fixture.Action(cmd::FileOpen)->trigger();
            QTRY_COMPARE(driver.Pending(), 0);
            QCOMPARE(driver.Missed(), 0);
            QCOMPARE(text, "Cannot open the file " + path + ".\n" + c.reason);
            QCOMPARE(m_fixture.Frame()->windowTitle(), QStringLiteral("Untitled - Lumarint"));
        }
    }

    void saveDoesNotReplaceAFifoOrADevice()
    {
        QVERIFY(m_fixture.Start());
        CTempDir dir;
        CFifo fifo(dir.File("fifo.lum"));
        QVERIFY(fifo.Made());
        std::vector<std::pair<std::string, QString>> cases = {{fifo.Path(), "Not a regular file (a FIFO)"}};
        // A device of its own, never a real one: the fault would replace it.
        if (mknod(dir.File("null.lum").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
            cases.push_back({dir.File("null.lum"), "Not a regular file (a device)"});
        else
            qInfo("no device case: making a device node needs root");
        CLumarintDoc* doc = m_fixture.app->Document();
        for (const auto& [path, reason] : cases)
        {
            const Status saved = doc->OnSaveDocument(QString::fromStdString(path));
            QVERIFY(!saved);
            QCOMPARE(QString::fromStdString(saved.Message()), reason);
            QVERIFY(!std::filesystem::is_regular_file(path));
            QCOMPARE(doc->PathName(), QString());
        }
    }

    void commandLineWithAFifoEndsWithAMessageNotAWait()
    {
        CTempDir dir;
        CFifo fifo(dir.File("picture.lum"));
        QVERIFY(fifo.Made());
        QString text;
        CModalDriver driver;
        driver.Then(Acknowledge(&text));
        QVERIFY(!m_fixture.Start({QStringLiteral("lumarint"), QString::fromStdString(fifo.Path())}));
        QCOMPARE(driver.Missed(), 0);
        QCOMPARE(text, "Cannot open the file " + QString::fromStdString(fifo.Path()) +
                           ".\nNot a regular file (a FIFO)");
        QCOMPARE(m_fixture.app->ExitCode(), 1);
        QVERIFY(!m_fixture.Frame()->isVisible());
    }
};

QTEST_MAIN(NotRegularDocumentTest)
#include "NotRegularDocumentTest.moc"
