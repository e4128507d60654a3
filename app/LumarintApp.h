#pragma once

#include "SharedPrinter.h"
#include "RecentFileList.h"

#include <QObject>
#include <QStringList>

#include <memory>

class CFontPrompts;
struct ProgramCommand;
class CLumarintDoc;
class CMainFrame;
class CPrintModule;
class CTextWindow;
class QPrinter;
class QSettings;

// The application: settings, the recent-file list, the one document and
// its main window, and the commands that are not the view's.
class CLumarintApp : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* kRegistryKey = "Local AppWizard-Generated Applications";
    static constexpr const char* kAppName = "Lumarint";
    static constexpr const char* kVersion = "1.0.0.1";

    // prompts answer the font store while the view loads the fonts.
    explicit CLumarintApp(CFontPrompts& prompts, QObject* parent = nullptr);
    ~CLumarintApp() override;

    // Starts the program for the command line (the program's name first):
    // settings, recent files, then File New or File Open, which make the
    // document, the main window and the view (loading the fonts), then
    // shows the window. False when the program is to end at once, with
    // ExitCode() its status.
    bool InitInstance(const QStringList& arguments);
    // Help or the version, when the command line asks for either: printed
    // to standard output, and true. They need no application object, so
    // main answers them before there is one.
    static bool AnswerCommandLine(const ProgramCommand& command, const QString& programName);
    int ExitCode() const { return m_exitCode; }

    CMainFrame* MainFrame() const { return m_pFrame.get(); }
    CLumarintDoc* Document() const { return m_pDoc.get(); }
    const CRecentFileList& RecentFiles() const { return m_recentFiles; }
    // The text window, once it has been opened.
    CTextWindow* TextWindow() const { return m_pTextWindow.get(); }
    // The printer that the print commands share; null, after telling the
    // user, when the print module cannot be loaded.
    QPrinter* Printer();
    // The print module behind it; null as Printer() is.
    CPrintModule* PrintModule();

    // Opens path as the document, reusing the window; false (after telling
    // the user) when it cannot be opened.
    bool OpenDocumentFile(const QString& path);

public slots:
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFilePrintSetup();
    void OnAboutCommand();
    void OnAppExit();
    void OnOpenRecentFile(int index);
    // Opens the text window (made at the first call) or closes it.
    void OnViewTextWindow(bool show);

private:
    std::unique_ptr<QSettings> OpenSettings() const;
    bool CreateMainFrame();
    void HoldThreadPoolForTheFirstPaint();
    void ConnectCommands();
    void UpdateTitle();
    void AddToRecentFileList(const QString& path);
    bool DoSave(const QString& path);

    CFontPrompts& m_prompts;
    CSharedPrinter m_printer;
    CRecentFileList m_recentFiles;
    std::unique_ptr<CLumarintDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pFrame;
    std::unique_ptr<CTextWindow> m_pTextWindow;
    int m_exitCode = 0;
};
