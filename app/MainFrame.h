#pragma once

#include <QHash>
#include <QMainWindow>

class CFontPrompts;
class CLockKeyIndicators;
class CLumarintView;
class CRecentFileList;
class QAction;
class QMenu;
class QSettings;
class CSharedPrinter;
class QStatusBar;
class QToolBar;

// The main window: menu bar, the view, the toolbar and the status bar.
// Every command is one action here, keyed by its command number; the
// application, the document and the view answer them.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    // Creates the view first, which loads the fonts, and only then the
    // toolbar and the status bar.
    CMainFrame(CFontPrompts& prompts, CSharedPrinter& printer, QWidget* parent = nullptr);
    ~CMainFrame() override;

    QAction* Action(int id) const { return m_actions.value(id); }
    CLumarintView* View() const { return m_pView; }
    QToolBar* ToolBar() const { return m_toolBar; }
    CLockKeyIndicators* Indicators() const { return m_pIndicators; }

    // Shows the list's entries in place of the grayed "Recent File" item.
    void UpdateRecentFileMenu(const CRecentFileList& list);

    // A size that shows the whole picture where the screen allows, at most
    // three quarters of the screen.
    QSize DefaultSize() const;

    // The window's place and size, where the toolbar is docked and whether
    // each bar is shown, kept in the settings under "Main Window" when the
    // window closes, and given back before it is first shown: false, with
    // the window left as it was, when nothing is kept there.
    void SaveWindowState(QSettings& settings) const;
    bool RestoreWindowState(const QSettings& settings);

signals:
    void RecentFileChosen(int index);
    // The window is about to close: the last moment its state is whole.
    void Closing();

protected:
    QMenu* createPopupMenu() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    QAction* NewAction(int id, const QString& text);

    QHash<int, QAction*> m_actions;
    QStatusBar* m_statusBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    CLumarintView* m_pView = nullptr;
    CLockKeyIndicators* m_pIndicators = nullptr;
};
