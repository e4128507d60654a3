// The program saving a cache while another import or save of the folder
// holds its lock: a message box says so, with Cancel, and the program
// stays responsive; the box closes by itself once the lock is free.
#include "ModalDriver.h"
#include "support/HeldLock.h"
#include "support/TempDir.h"

#include "QtFontPrompts.h"
#include "font/StrokeFont.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Lets the lock go after half a minute whatever happens, so that a save
// that waits without a word cannot hang the test.
class CWatchdog
{
public:
    explicit CWatchdog(CHeldLock& lock)
        : m_thread([this, &lock] {
            std::unique_lock<std::mutex> guard(m_mutex);
            m_done.wait_for(guard, std::chrono::seconds(30), [this] { return m_stop; });
            // Runs after a timeout and after a stop alike, so the lock may be let go here a second
            // time, after the test's own LetGo.
            lock.LetGo();
        })
    {
    }
    // Sets the flag under the mutex, so the change cannot fall between the thread's check of it
    // and its sleep, which would lose the notification. The join then keeps the thread from
    // outliving the lock it refers to.
    ~CWatchdog()
    {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_stop = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_stop = false;
    // Declared last, as members are initialised in this order: the thread uses the three above as
    // soon as it starts.
    std::thread m_thread;
};

// Closes a window that has no Ok button, so that an unexpected dialog ends instead of holding up
// the test.
void ClickOk(QWidget* w)
{
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->button(QMessageBox::Ok))
        box->button(QMessageBox::Ok)->click();
    else
        w->close();
}

} // namespace

class CacheLockWaitTest : public QObject
{
    Q_OBJECT

private slots:
    void aSaveWaitsInAMessageBoxThatCanBeCancelled_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("the lock let go") << false;
        QTest::newRow("cancelled") << true;
    }

    void aSaveWaitsInAMessageBoxThatCanBeCancelled()
    {
        QFETCH(bool, cancel);
        CTempDir dir;
        const std::string folder = dir.File("caches");
        const CachePaths paths = CachePaths::InFolder(folder);
        CHeldLock lock(folder);
        QVERIFY(lock.Held());
        // Declared after the lock and so destroyed before it, which joins the thread while its
        // reference is still good.
        CWatchdog watchdog(lock);
        WriteText(paths.translationCache, ""); // present: only the glyphs are asked for
        WriteText(dir.File("strokes.csv"), "10,-7,7,-5,-9,5,-9,5,9,-64,-64\n");

        QString waitText, afterText;
        QStringList buttons;
        // Starts as true so that the check below fails if the wait box never came up.
        bool waitBoxOwned = true;
        CModalDriver driver;
        // The steps are queued in the order the windows open: the notice, the file choice, the
        // wait box and, after Cancel, the failure message.
        driver.Then(ClickOk); // the cache is missing
        driver.Then([&](QWidget* w) {
            if (auto* dialog = qobject_cast<QFileDialog*>(w))
                AcceptFileDialog(dialog, QString::fromStdString(dir.File("strokes.csv")));
        });
        driver.Then([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
            {
                w->close();
                return;
            }
            waitText = box->text();
            if (const QByteArray keep = qgetenv("LUMARINT_KEEP_SHOTS"); !keep.isEmpty())
                box->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("/lock-wait.png"));
            waitBoxOwned = box->parentWidget() != nullptr;
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            if (cancel)
                box->button(QMessageBox::Cancel)->click();
            else
                lock.LetGo(); // the box closes by itself
        });
        // Only a cancelled save brings up a fourth box; queued for the other row too, this step
        // would find no box to answer.
        if (cancel)
            driver.Then([&](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w))
                    afterText = box->text();
                ClickOk(w);
            });

        CQtFontPrompts prompts;
        // The constructor imports the strokes and saves the cache, so the boxes open and are
        // answered inside this line; the steps must be queued before it.
        CStrokeFont font(0, prompts, paths);
        QCOMPARE(driver.Missed(), 0);
        QCOMPARE(driver.Pending(), 0);
        QCOMPARE(waitText, QStringLiteral("Waiting for another import or save of the font caches in %1 to finish.\n"
                                          "The font data is saved as soon as it has; Cancel leaves it unsaved.")
                               .arg(QString::fromStdString(folder)));
        QCOMPARE(buttons, QStringList{QStringLiteral("Cancel")});
        QVERIFY(!waitBoxOwned);
        QCOMPARE(font.m_nGlyphs, 1u); // imported either way
        QCOMPARE(QFile::exists(QString::fromStdString(paths.glyphCache)), !cancel);
        if (cancel)
            QCOMPARE(afterText, QStringLiteral("Font stroke file could not be written(%1)\n"
                                               "It will be asked for again at the next start.")
                                    .arg(QString::fromStdString(paths.glyphCache)));
    }
};

QTEST_MAIN(CacheLockWaitTest)
#include "CacheLockWaitTest.moc"
