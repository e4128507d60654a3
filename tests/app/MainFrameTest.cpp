// The main window's menus, shortcuts, toolbar, status bar and About box.
#include "AppFixture.h"
#include "ModalDriver.h"

#include "AboutBox.h"
#include "AppIcons.h"
#include "CommandIds.h"
#include "LockKeyIndicators.h"
#include "LumarintView.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The menu bar as it must be: menu, item text, shortcut, command, enabled.
// A null text is a separator.
struct ExpectedItem
{
    const char* menu;
    const char* text;
    const char* shortcut;
    // Compared with the number in the action's data(); on separator rows it is only a filler.
    int id;
    // The state right after a start with cleared settings; ignored on separator rows.
    bool enabled;
};

// The rows stand in the order of the menu bar and of each menu, because the test compares whole
// lists: a moved item fails just as a missing one does.
const ExpectedItem kExpectedMenus[] = {
    {"&File", "&New", "Ctrl+N", 57600, true},
    {"&File", "&Open...", "Ctrl+O", 57601, true},
    {"&File", "&Save", "Ctrl+S", 57603, true},
    {"&File", "Save &As...", "", 57604, true},
    {"&File", nullptr, "", 0, true},
    {"&File", "&Print...", "Ctrl+P", 57607, true},
    {"&File", "Print Pre&view", "", 57609, true},
    {"&File", "P&rint Setup...", "", 57606, true},
    {"&File", nullptr, "", 0, true},
    {"&File", "Recent File", "", 57616, false},
    {"&File", nullptr, "", 0, true},
    {"&File", "E&xit", "", 57665, true},
    {"&Edit", "&Undo", "Ctrl+Z", 57643, false},
    {"&Edit", nullptr, "", 0, true},
    {"&Edit", "Cu&t", "Ctrl+X", 57635, false},
    {"&Edit", "&Copy", "Ctrl+C", 57634, false},
    {"&Edit", "&Paste", "Ctrl+V", 57637, false},
    {"&View", "&Toolbar", "", 59392, true},
    {"&View", "&Status Bar", "", 59393, true},
    {"&View", "Te&xt Window", "", 32771, true},
    {"&Help", "&About Lumarint...", "", 57664, true},
};

// The fourteen keyboard shortcuts.
const std::pair<const char*, int> kExpectedAccelerators[] = {
    {"Ctrl+N", 57600}, {"Ctrl+O", 57601}, {"Ctrl+S", 57603}, {"Ctrl+P", 57607},
    {"Ctrl+Z", 57643}, {"Ctrl+X", 57635}, {"Ctrl+C", 57634}, {"Ctrl+V", 57637},
    {"Alt+Backspace", 57643}, {"Shift+Del", 57635}, {"Ctrl+Ins", 57634}, {"Shift+Ins", 57637},
    {"F6", 57680}, {"Shift+F6", 57681},
};

// Gives an action in the same one-line form that menusMatchTheTable builds from a table row, such
// as "&File | &New | Ctrl+N | 57600 | enabled", so that a mismatch can be read directly. Only the
// action's first shortcut appears; further ones, such as Alt+Backspace for Undo, are left to
// acceleratorsMatchTheTable.
QString Describe(const QString& menu, const QAction* a)
{
    if (a->isSeparator())
        return menu + " | -";
    // The first call fills %1 to %3 at once; each later call takes the lowest place left, so the
    // number goes to %4 and the state to %5.
    return QStringLiteral("%1 | %2 | %3 | %4 | %5")
        .arg(menu, a->text(), a->shortcut().toString(QKeySequence::PortableText))
        .arg(a->data().toInt())
        .arg(a->isEnabled() ? "enabled" : "disabled");
}

} // namespace

class MainFrameTest : public QObject
{
    Q_OBJECT

    CAppFixture m_fixture;

    // Asked of the fixture at each use instead of being kept, because a test may replace the
    // application, and the old frame goes with it.
    CMainFrame* Frame() const { return m_fixture.Frame(); }

private slots:
    // Qt Test runs this before each test function and each data row. The settings have to be
    // cleared before the start, since the program takes its window layout from them and one test's
    // changes would otherwise reach the next.
    void init()
    {
        CAppFixture::ClearSettings();
        QVERIFY(m_fixture.Start());
    }

    // Runs after a failed test too, so the next init never meets an application left over from it.
    void cleanup() { m_fixture.app.reset(); }

    void menusMatchTheTable()
    {
        QStringList expected, actual;
        for (const ExpectedItem& item : kExpectedMenus)
        {
            if (!item.text)
                expected << QString::fromUtf8(item.menu) + " | -";
            else
                expected << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                                .arg(item.menu, item.text, item.shortcut)
                                .arg(item.id)
                                .arg(item.enabled ? "enabled" : "disabled");
        }
        // Hidden actions are passed over, so the table describes what a user sees in the menus,
        // not every action that exists.
        for (QAction* menuAction : Frame()->menuBar()->actions())
            for (QAction* a : menuAction->menu()->actions())
                if (a->isVisible())
                    actual << Describe(menuAction->text(), a);
        QCOMPARE(actual, expected);
    }

    void acceleratorsMatchTheTable()
    {
        QStringList expected, actual;
        for (const auto& [keys, id] : kExpectedAccelerators)
            expected << QStringLiteral("%1 %2").arg(keys).arg(id);
        // Goes through all of an action's key sequences, not just the first, so Undo gives two
        // lines, "Ctrl+Z 57643" and "Alt+Backspace 57643". Actions without keys give none.
        for (QAction* a : Frame()->findChildren<QAction*>())
            for (const QKeySequence& keys : a->shortcuts())
                actual << QStringLiteral("%1 %2").arg(keys.toString(QKeySequence::PortableText)).arg(a->data().toInt());
        // The order in which the frame's children are found is of no interest, so both lists are
        // sorted. Duplicates stay in, so a key bound to two actions still fails.
        expected.sort();
        actual.sort();
        QCOMPARE(actual, expected);
    }

    void shortcutsRunTheirCommands()
    {
        QSignalSpy aboutToShowNew(m_fixture.Action(cmd::FileNew), &QAction::triggered);
        QTest::keyClick(Frame(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(aboutToShowNew.count(), 1);
        // Disabled commands do nothing from their keys either.
        QSignalSpy undo(m_fixture.Action(cmd::EditUndo), &QAction::triggered);
        // Both of Undo's key sequences are tried, since either could reach the command by itself.
        QTest::keyClick(Frame(), Qt::Key_Backspace, Qt::AltModifier);
        QTest::keyClick(Frame(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(undo.count(), 0);
        QVERIFY(!m_fixture.Action(cmd::NextPane)->isEnabled());
        QVERIFY(!m_fixture.Action(cmd::PrevPane)->isEnabled());
    }

    void toolbarHasTenEntriesInOrderWithTheStripImages()
    {
        QToolBar* bar = Frame()->ToolBar();
        // A 0 stands for a separator: eight buttons and two separators make the ten entries.
        const QList<int> expected{57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57664};
        QList<int> actual;
        for (QAction* a : bar->actions())
            actual << (a->isSeparator() ? 0 : a->data().toInt());
        QCOMPARE(actual, expected);
        QCOMPARE(bar->iconSize(), QSize(16, 15));
        QVERIFY(bar->isMovable());
        QVERIFY(bar->isFloatable());
        QCOMPARE(bar->allowedAreas(), Qt::AllToolBarAreas);

        const QImage strip(QStringLiteral(":/res/toolbar.png"));
        // Eight images of 16 by 15 pixels side by side, one for each button.
        QCOMPARE(strip.size(), QSize(128, 15));
        // colorCount() is 0 for an image without a colour table, so the first half requires a
        // palette image and the second limits its palette.
        QVERIFY(strip.colorCount() > 0 && strip.colorCount() <= 16);
        int image = 0;
        for (QAction* a : bar->actions())
        {
            // Separators have no image in the strip, so they must not advance the index. Cut is
            // the fifth entry of the bar but has index 3, and its image is cut from x = 48.
            if (a->isSeparator())
                continue;
            // Both pictures are brought to one format first, since images in different formats can
            // compare unequal although they look the same.
            const QImage shown =
                a->icon().pixmap(QSize(16, 15)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage cut = strip.copy(image * 16, 0, 16, 15).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(shown, cut);
            ++image;
        }
        // Shows that the loop really compared eight buttons and used the strip to its end.
        QCOMPARE(image, 8);
    }

    void statusBarShowsPromptsAndIsReadyOtherwise()
    {
        QStatusBar* bar = Frame()->statusBar();
        QCOMPARE(bar->currentMessage(), QStringLiteral("Ready"));

        // A toolbar button: its prompt while the pointer is over it.
        auto* save = qobject_cast<QToolButton*>(Frame()->ToolBar()->widgetForAction(m_fixture.Action(cmd::FileSave)));
        QVERIFY(save);
        QTest::mouseMove(save);
        QTRY_COMPARE(bar->currentMessage(), QStringLiteral("Save the active document"));
        // Leaving the button has to bring back "Ready", not the empty message that Qt's own status
        // tips leave behind.
        QTest::mouseMove(Frame()->View()->viewport());
        QTRY_COMPARE(bar->currentMessage(), QStringLiteral("Ready"));

        // A menu item: its prompt while it is highlighted.
        QMenu* file = Frame()->menuBar()->actions().first()->menu();
        // popup() returns at once, where exec() would hold the test until the menu closed and
        // leave no chance to highlight items.
        file->popup(Frame()->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        // Highlights the item without the pointer; the second call below checks that the prompt
        // changes directly from one item to the next.
        file->setActiveAction(m_fixture.Action(cmd::FilePrintPreview));
        QTRY_COMPARE(bar->currentMessage(), QStringLiteral("Display full pages"));
        file->setActiveAction(m_fixture.Action(cmd::AppExit));
        QTRY_COMPARE(bar->currentMessage(), QStringLiteral("Quit the application; prompts to save documents"));
        file->close();
        // A corner position instead of the centre used above, so that the pointer really moves
        // after the menu has closed.
        QTest::mouseMove(Frame()->View()->viewport(), QPoint(5, 5));
        QTRY_COMPARE(bar->currentMessage(), QStringLiteral("Ready"));
    }

    // Each row runs as a test of its own with a freshly started program. An empty tooltip means
    // that the command has no tooltip text to compare.
    void promptsAndTooltipsComeFromTheStringTable_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("New") << 57600 << "Create a new document" << "New";
        QTest::newRow("Open") << 57601 << "Open an existing document" << "Open";
        QTest::newRow("Save") << 57603 << "Save the active document" << "Save";
        QTest::newRow("Cut") << 57635 << "Cut the selection and put it on the Clipboard" << "Cut";
        QTest::newRow("Copy") << 57634 << "Copy the selection and put it on the Clipboard" << "Copy";
        QTest::newRow("Paste") << 57637 << "Insert Clipboard contents" << "Paste";
        QTest::newRow("Print") << 57607 << "Print the active document" << "Print";
        QTest::newRow("About") << 57664 << "Display program information, version number and copyright" << "About";
        QTest::newRow("Save As") << 57604 << "Save the active document with a new name" << "Save As";
        QTest::newRow("Print Setup") << 57606 << "Change the printer and printing options" << "Print Setup";
        QTest::newRow("Undo") << 57643 << "Undo the last action" << "Undo";
        QTest::newRow("Toolbar") << 59392 << "Show or hide the toolbar" << "Toggle ToolBar";
        QTest::newRow("Status Bar") << 59393 << "Show or hide the status bar" << "Toggle StatusBar";
        QTest::newRow("Recent File") << 57616 << "Open this document" << "";
    }

    void promptsAndTooltipsComeFromTheStringTable()
    {
        QFETCH(int, id);
        QFETCH(QString, prompt);
        QFETCH(QString, tooltip);
        QAction* action = m_fixture.Action(id);
        QCOMPARE(action->statusTip(), prompt);
        // An action without a tooltip of its own reports one made from its text, so comparing with
        // the empty string would fail for Recent File.
        if (!tooltip.isEmpty())
            QCOMPARE(action->toolTip(), tooltip);
        // The result is null for a command without a toolbar button, such as Save As, and the
        // check is then skipped.
        if (QWidget* button = Frame()->ToolBar()->widgetForAction(action))
            QCOMPARE(button->toolTip(), tooltip);
    }

    void viewTogglesHideAndShowTheBars()
    {
        QAction* toolbar = m_fixture.Action(cmd::ViewToolbar);
        QAction* status = m_fixture.Action(cmd::ViewStatusBar);
        QVERIFY(toolbar->isCheckable() && toolbar->isChecked());
        QVERIFY(status->isCheckable() && status->isChecked());
        // The bar and the check mark are looked at right after the trigger, with no event loop in
        // between, so both have to change within the call.
        toolbar->trigger();
        QVERIFY(!Frame()->ToolBar()->isVisible());
        QVERIFY(!toolbar->isChecked());
        status->trigger();
        QVERIFY(!Frame()->statusBar()->isVisible());
        toolbar->trigger();
        status->trigger();
        QVERIFY(Frame()->ToolBar()->isVisible());
        QVERIFY(Frame()->statusBar()->isVisible());
        // Hidden some other way, the toolbar's item follows.
        Frame()->ToolBar()->hide();
        QVERIFY(!toolbar->isChecked());
    }

    void toolbarDocksOnEverySideAndFloats()
    {
        QToolBar* bar = Frame()->ToolBar();
        for (Qt::ToolBarArea area : {Qt::LeftToolBarArea, Qt::BottomToolBarArea, Qt::RightToolBarArea, Qt::TopToolBarArea})
        {
            // For a toolbar the window already holds, addToolBar moves it to the new side and adds
            // no second one.
            Frame()->addToolBar(area, bar);
            QCOMPARE(Frame()->toolBarArea(bar), area);
        }
        QVERIFY(bar->isAreaAllowed(Qt::LeftToolBarArea) && bar->isFloatable());
    }

    void windowAndBarsAreAsTheLastStartLeftThem()
    {
        // The window's size and place, the toolbar's side and both bars'
        // visibility, kept when the window closes and given back at the
        // next start, before the window is shown; the View menu agrees.
        const struct
        {
            const char* what;
            QRect geometry;
            Qt::ToolBarArea area;
            bool toolbar, statusBar;
        } cases[] = {
            {"toolbar on the left, no status bar", {60, 70, 640, 480}, Qt::LeftToolBarArea, true, false},
            {"no toolbar, status bar", {30, 40, 720, 560}, Qt::BottomToolBarArea, false, true},
        };
        // The second case goes on in the application that the first one restarted. The triggers
        // below are toggles, so each pass relies on finding both bars shown and has to leave them
        // so.
        for (const auto& c : cases)
        {
            Frame()->setGeometry(c.geometry);
            Frame()->addToolBar(c.area, Frame()->ToolBar());
            if (!c.toolbar)
                m_fixture.Action(cmd::ViewToolbar)->trigger();
            if (!c.statusBar)
                m_fixture.Action(cmd::ViewStatusBar)->trigger();
            // The window system may apply the geometry later; closing before it has arrived could
            // store the old one.
            QTRY_COMPARE(Frame()->geometry(), c.geometry);
            // The order matters: Exit closes the window, which stores the layout, and only then is
            // the old application destroyed and a new one made to read it.
            m_fixture.Action(cmd::AppExit)->trigger();
            m_fixture.app.reset();

            // Unlike init, this start must not clear the settings, since the layout just stored in
            // them is what is being tested.
            m_fixture.app = std::make_unique<CLumarintApp>(m_fixture.prompts);
            QVERIFY(m_fixture.app->InitInstance({QStringLiteral("lumarint")}));
            // The geometry is compared only once the window is on the screen, so a change made
            // while it is being shown is caught as well.
            QVERIFY(QTest::qWaitForWindowExposed(Frame()));
            QCOMPARE(Frame()->geometry(), c.geometry);
            QCOMPARE(Frame()->toolBarArea(Frame()->ToolBar()), c.area);
            QCOMPARE(Frame()->ToolBar()->isVisible(), c.toolbar);
            QCOMPARE(Frame()->statusBar()->isVisible(), c.statusBar);
            QCOMPARE(m_fixture.Action(cmd::ViewToolbar)->isChecked(), c.toolbar);
            QCOMPARE(m_fixture.Action(cmd::ViewStatusBar)->isChecked(), c.statusBar);
            // Shown again from the menu, it comes back where it was.
            if (!c.toolbar)
            {
                m_fixture.Action(cmd::ViewToolbar)->trigger();
                QVERIFY(Frame()->ToolBar()->isVisible());
            }
            // Brings the status bar back for the next case; left hidden, it would be toggled the
            // wrong way there.
            if (!c.statusBar)
                m_fixture.Action(cmd::ViewStatusBar)->trigger();
        }
    }

    // Depends on init having cleared the settings; a stored geometry would take the place of the
    // default.
    void firstStartOpensAtItsDefaultSize()
    {
        // Nothing kept: the size that shows the picture.
        QCOMPARE(Frame()->size(), Frame()->DefaultSize());
    }

    void lockIndicatorsFollowTheMessagePane()
    {
        const auto& panes = Frame()->Indicators()->Panes();
        QCOMPARE(panes.size(), size_t(3));
        // Starts at the status bar's left edge and then holds the right edge of the pane before. A
        // pane at x = 500 that is 30 wide obliges the next to start at 530 or beyond, so the panes
        // keep their order and do not overlap.
        int lastRight = Frame()->statusBar()->mapToGlobal(QPoint(0, 0)).x();
        for (QLabel* pane : panes)
        {
            QVERIFY(pane->isVisible());
            // The offscreen platform does not tell the lock state: blank.
            QCOMPARE(pane->text(), QString());
            const int left = pane->mapToGlobal(QPoint(0, 0)).x();
            QVERIFY(left >= lastRight);
            lastRight = left + pane->width();
            // Binds the third pane alone, as the second half is true for the others: it must have
            // room for its text even while blank.
            QVERIFY(pane->width() >= pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) ||
                    pane != panes[2]);
        }
    }

    void windowIconIsIcon128()
    {
        const QImage shown = Frame()->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown, QImage(QStringLiteral(":/res/lumarint-32.png")).convertToFormat(QImage::Format_ARGB32));
        QVERIFY(Frame()->windowIcon().availableSizes().contains(QSize(16, 16)));
        QCOMPARE(DocumentIcon().availableSizes(), (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
        for (const int side : {32, 16})
            QCOMPARE(DocumentIcon().pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32),
                     QImage(QStringLiteral(":/res/document-%1.png").arg(side)).convertToFormat(QImage::Format_ARGB32));
    }

    void aboutBox()
    {
        QStringList seen;
        CModalDriver driver;
        // The command's trigger() returns only when the box has closed, so the step that inspects
        // and closes it must be queued beforehand. The driver runs it from the box's own event
        // loop.
        driver.Then([&](QWidget* w) {
            auto* box = qobject_cast<CAboutBox*>(w);
            QVERIFY(box);
            seen << box->windowTitle();
            for (const char* name : {"version", "notice"})
            {
                auto* label = box->findChild<QLabel*>(QString::fromLatin1(name));
                seen << label->text();
                // The size hint is the width the whole text needs, so a label narrower than that
                // would cut it off.
                QVERIFY2(label->sizeHint().width() <= label->width(), "the text fits its place");
            }
            auto* icon = box->findChild<QLabel*>(QStringLiteral("icon"));
            QCOMPARE(icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                     QImage(QStringLiteral(":/res/lumarint-32.png")).convertToFormat(QImage::Format_ARGB32));
            auto* ok = box->findChild<QPushButton*>(QStringLiteral("ok"));
            QVERIFY(ok->isDefault());
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            // The expected places are in dialog units and are turned into pixels by the box
            // itself, so these checks hold with whatever font the machine has.
            QCOMPARE(box->size(), box->MapDialogRect(0, 0, 217, 55).size());
            QCOMPARE(ok->geometry(), box->MapDialogRect(178, 7, 32, 14));
            QCOMPARE(icon->geometry(), box->MapDialogRect(11, 17, 20, 20));
            QVERIFY(box->isModal());
            // Closes the box, which lets the trigger() below return.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        m_fixture.Action(cmd::AppAbout)->trigger();
        QCOMPARE(driver.Missed(), 0);
        QCOMPARE(seen, (QStringList{"About Lumarint", "Lumarint Version 1.0", "Copyright (C) 2026 Lumarint"}));

        // Enter presses OK.
        driver.Then([&](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        m_fixture.Action(cmd::AppAbout)->trigger();
        QCOMPARE(driver.Missed(), 0);
    }

    void dialogUnitsFollowTheFont()
    {
        CAboutBox box;
        QFont big = box.font();
        big.setPointSize(big.pointSize() * 2);
        const QRect small = box.MapDialogRect(0, 0, 217, 55);
        box.setFont(big);
        const QRect large = box.MapDialogRect(0, 0, 217, 55);
        // Twice the point size need not give exactly twice the pixels, as font measures are
        // rounded, so growth by more than half is enough: a width of 300 has to become more than
        // 450.
        QVERIFY(large.width() > small.width() * 3 / 2);
        QVERIFY(large.height() > small.height() * 3 / 2);
    }

    void exitClosesWithoutAsking()
    {
        int prompts = 0;
        CModalDriver driver;
        // Here the step is expected to find nothing. If a dialog does appear, the step counts it
        // and closes it, so that the command returns and the test fails instead of hanging.
        driver.Then([&](QWidget* w) { ++prompts; w->close(); }, 300);
        m_fixture.Action(cmd::AppExit)->trigger();
        // The frame is only hidden at this point; it can still be asked because the application
        // lives until cleanup.
        QVERIFY(!Frame()->isVisible());
        // The queue empties either when the step runs or when its 300 ms are over. The count means
        // something only after that, since a dialog might still open later. Missed() is not
        // checked, because a miss is the good outcome here.
        QTRY_COMPARE(driver.Pending(), 0);
        QCOMPARE(prompts, 0);
    }
};

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
