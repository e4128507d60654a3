/*
 * Builds the main window around one table of actions keyed by command number. NewAction fills that
 * table, and the menus, the toolbar, the bar toggles and the recent-file entries look their
 * actions up in it, so the actions have to be made before the rest. Choosing a recent file or
 * closing the window leaves here as a signal for others to answer. The window's state goes to the
 * settings as three values, and after a restore the toggles are set from the bars.
 */
#include "MainFrame.h"

#include "AppIcons.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "FontConfigWarmUp.h"
#include "LockKeyIndicators.h"
#include "LumarintView.h"
#include "RecentFileList.h"
#include "StringTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

CMainFrame::CMainFrame(CFontPrompts& prompts, CSharedPrinter& printer, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(AppIcon());
    CreateActions();
    CreateMenus();
    m_pView = new CLumarintView(prompts, printer, this);
    setCentralWidget(m_pView);
    CreateToolBar();
    // The status bar is the first part to measure text.
    CFontConfigWarmUp::Finish();
    CreateStatusBar();
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::NewAction(int id, const QString& text)
{
    // Make each number once: a second insert would replace the table's entry while the first
    // action lived on as a child of the window.
    auto* action = new QAction(text, this);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    action->setData(id);
    action->setStatusTip(StatusPrompt(id));
    action->setToolTip(ToolTipText(id));
    action->setShortcuts(ShortcutsFor(id));
    m_actions.insert(id, action);
    return action;
}

// Action() gives null for a number that is not in the table, and the code here uses the result
// directly, so a command must come from kMainMenu or one of these loops before anything refers to
// it.
void CMainFrame::CreateActions()
{
    for (int i = 0; i < kMainMenuSize; ++i)
        if (kMainMenu[i].text)
            NewAction(kMainMenu[i].id, QString::fromUtf8(kMainMenu[i].text));
    // Commands with keys or buttons but no menu item.
    for (int id : {int(cmd::FilePrintDirect), int(cmd::NextPane), int(cmd::PrevPane)})
        addAction(NewAction(id, ToolTipText(id)));
    // The rest of the recent-file entries; the first is the "Recent File" item.
    for (int i = 1; i < cmd::kRecentFiles; ++i)
    {
        // It has no text until UpdateRecentFileMenu finds a file for this place. The lambda copies
        // i, so the signal carries this entry's own index.
        QAction* action = NewAction(cmd::FileMruFirst + i, QString());
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, i] { emit RecentFileChosen(i); });
    }
    connect(Action(cmd::FileMruFirst), &QAction::triggered, this, [this] { emit RecentFileChosen(0); });
    Action(cmd::FileMruFirst)->setEnabled(false);

    // Nothing here has a selection, a clipboard or panes.
    for (int id : {cmd::EditUndo, cmd::EditCut, cmd::EditCopy, cmd::EditPaste, cmd::NextPane, cmd::PrevPane})
        Action(id)->setEnabled(false);

    QAction* about = Action(cmd::AppAbout);
    about->setMenuRole(QAction::AboutRole);
    Action(cmd::AppExit)->setMenuRole(QAction::QuitRole);
    Action(cmd::ViewToolbar)->setCheckable(true);
    Action(cmd::ViewStatusBar)->setCheckable(true);
    Action(cmd::ViewTextWindow)->setCheckable(true);

    // The place in this array is the number given to ToolbarIcon: EditCut, the fourth, takes icon
    // 3. The loop's 8 must stay equal to the array's length.
    const int images[] = {cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::EditCut,
                          cmd::EditCopy, cmd::EditPaste, cmd::FilePrint, cmd::AppAbout};
    for (int i = 0; i < 8; ++i)
        Action(images[i])->setIcon(ToolbarIcon(i));
}

void CMainFrame::CreateMenus()
{
    BuildMenus(*menuBar(), kMainMenu, kMainMenuSize, [this](int id) { return Action(id); },
               [this](QMenu& menu, int id) {
                   // The rest of the recent files after the first.
                   if (id == cmd::FileMruFirst)
                       for (int k = 1; k < cmd::kRecentFiles; ++k)
                           menu.addAction(Action(cmd::FileMruFirst + k));
               });
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = new QToolBar(LoadString(cmd::ToolbarTitle), this);
    // saveState and restoreState know the toolbar by this object name; with another name, a
    // docking place kept earlier no longer applies.
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    for (int i = 0; i < kToolbarButtonsSize; ++i)
    {
        // A zero in the button table stands for a separator, so it is never looked up as a
        // command.
        if (kToolbarButtons[i] == 0)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(Action(kToolbarButtons[i]));
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    // The two connections keep the toggle and the bar in step whichever changes first. They do not
    // chase each other, because toggled is sent only when the check mark really changes.
    QAction* toggle = Action(cmd::ViewToolbar);
    toggle->setChecked(true);
    connect(toggle, &QAction::toggled, m_toolBar, &QToolBar::setVisible);
    connect(m_toolBar, &QToolBar::visibilityChanged, toggle, &QAction::setChecked);
}

void CMainFrame::CreateStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(m_statusBar);
    // When no prompt is shown, the bar says it is ready.
    connect(m_statusBar, &QStatusBar::messageChanged, this, [this](const QString& text) {
        // Showing the idle text sends this signal again, but with text that is not empty, so the
        // nested call does nothing.
        if (text.isEmpty())
            m_statusBar->showMessage(LoadString(cmd::IdleMessage));
    });
    m_statusBar->showMessage(LoadString(cmd::IdleMessage));
    m_pIndicators = new CLockKeyIndicators(m_statusBar);

    QAction* toggle = Action(cmd::ViewStatusBar);
    toggle->setChecked(true);
    // This goes one way only, as QStatusBar has no signal for its visibility: code that hides the
    // bar directly must also set the toggle, as RestoreWindowState does.
    connect(toggle, &QAction::toggled, m_statusBar, &QStatusBar::setVisible);
}

void CMainFrame::UpdateRecentFileMenu(const CRecentFileList& list)
{
    // Every place is visited, not just those with a file, so entries left from a longer list
    // disappear. With two files, places 0 and 1 show them and the others are hidden.
    const QStringList& files = list.Files();
    for (int i = 0; i < cmd::kRecentFiles; ++i)
    {
        QAction* action = Action(cmd::FileMruFirst + i);
        if (i < files.size())
        {
            action->setText(list.MenuText(i));
            action->setEnabled(true);
            action->setVisible(true);
        }
        else if (i == 0)
        {
            // An earlier call may have put a file's name here, so the menu's own text is set
            // again.
            action->setText(QString::fromUtf8(MenuText(cmd::FileMruFirst)));
            action->setEnabled(false);
            action->setVisible(true);
        }
        else
        {
            action->setVisible(false);
        }
    }
}

QSize CMainFrame::DefaultSize() const
{
    // Width and height are limited separately. With 1920 x 1040 available the limit is 1440 x 780,
    // so a hint a little over 1000 each way keeps its width and is cut to 780 in height.
    QSize size = sizeHint();
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 3 / 4);
    return size;
}

namespace {
const QString kGeometryKey = QStringLiteral("Main Window/Geometry");
const QString kStateKey = QStringLiteral("Main Window/State");
const QString kStatusBarKey = QStringLiteral("Main Window/Status Bar");
} // namespace

void CMainFrame::SaveWindowState(QSettings& settings) const
{
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
    // isHidden tells whether the bar itself was hidden; isVisible would also be false whenever the
    // window is not on the screen.
    settings.setValue(kStatusBarKey, !m_statusBar->isHidden());
}

bool CMainFrame::RestoreWindowState(const QSettings& settings)
{
    // Geometry comes first because it decides the result: with no value kept, the empty byte array
    // is refused before anything has been changed.
    if (!restoreGeometry(settings.value(kGeometryKey).toByteArray()))
        return false;
    restoreState(settings.value(kStateKey).toByteArray());
    m_statusBar->setVisible(settings.value(kStatusBarKey, true).toBool());
    // Before the window is shown, hiding a bar sends no signal.
    Action(cmd::ViewToolbar)->setChecked(!m_toolBar->isHidden());
    Action(cmd::ViewStatusBar)->setChecked(!m_statusBar->isHidden());
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Sent before the base class handles the event, so directly connected slots run while the
    // window and its bars are still up.
    emit Closing();
    QMainWindow::closeEvent(event);
}

QMenu* CMainFrame::createPopupMenu()
{
    // The same two toggles as the View menu.
    auto* menu = new QMenu(this);
    // These are the shared actions themselves, so the check marks agree with the menu. QMainWindow
    // takes ownership of the returned menu.
    menu->addAction(Action(cmd::ViewToolbar));
    menu->addAction(Action(cmd::ViewStatusBar));
    return menu;
}
