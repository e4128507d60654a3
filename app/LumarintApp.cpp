#include "LumarintApp.h"

#include "AboutBox.h"
#include "CommandLine.h"
#include "CommandIds.h"
#include "FileNames.h"
#include "LumarintDoc.h"
#include "LumarintView.h"
#include "MainFrame.h"
#include "PrintModule.h"
#include "StringTable.h"
#include "TextSettings.h"
#include "TextWindow.h"

#include "font/CachePaths.h"
#include "font/FontNames.h"


#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QThreadPool>

#include <cstdio>

CLumarintApp::CLumarintApp(CFontPrompts& prompts, QObject* parent)
    : QObject(parent)
    , m_prompts(prompts)
    , m_recentFiles(cmd::kRecentFiles)
{
}

// The windows go before the document, and the text window before the
// main window's view, whose fonts it draws with.
CLumarintApp::~CLumarintApp()
{
    m_pTextWindow.reset();
    m_pFrame.reset();
    m_pDoc.reset();
}

std::unique_ptr<QSettings> CLumarintApp::OpenSettings() const
{
    return std::make_unique<QSettings>(QString::fromLatin1(kRegistryKey), QString::fromLatin1(kAppName));
}

bool CLumarintApp::AnswerCommandLine(const ProgramCommand& command, const QString& programName)
{
    QString text;
    switch (command.action)
    {
    case ProgramCommand::Action::Run:
        return false;
    case ProgramCommand::Action::Version:
        text = QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kAppName), QString::fromLatin1(kVersion));
        break;
    case ProgramCommand::Action::Help:
    case ProgramCommand::Action::HelpAll:
        text = ProgramHelp(programName, command.action == ProgramCommand::Action::HelpAll);
        break;
    case ProgramCommand::Action::Completion:
        text = ProgramCompletion(command.shell);
        break;
    }
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return true;
}

bool CLumarintApp::InitInstance(const QStringList& arguments)
{
    // One read of the settings for the start: the recent files, the
    // window's state and whether the text window was open.
    const auto settings = OpenSettings();
    m_recentFiles.ReadList(*settings);

    // The program's main has answered the command line already; here it
    // is read again for a start from elsewhere.
    const QString programName = QFileInfo(arguments.value(0)).fileName();
    const Result<ProgramCommand> command = ParseProgramCommandLine(arguments);
    if (!command)
    {
        m_exitCode = ReportUsageFailure(programName, command.Message());
        return false;
    }
    if (AnswerCommandLine(*command, programName))
    {
        m_exitCode = 0;
        return false;
    }

    if (command->file.isEmpty())
        OnFileNew();
    else if (!OpenDocumentFile(command->file))
    {
        m_exitCode = 1;
        return false;
    }

    if (!m_pFrame->RestoreWindowState(*settings))
        m_pFrame->resize(m_pFrame->DefaultSize());
    HoldThreadPoolForTheFirstPaint();
    m_pFrame->show();
    // The text window comes back when it was open as the program ended.
    if (TextWindowSettings::WasOpen(*settings))
        OnViewTextWindow(true);
    return true;
}

void CLumarintApp::HoldThreadPoolForTheFirstPaint()
{
    // Qt's raster engine hands large fills (the scroll bars' grooves, the
    // bars' backgrounds) to its thread pool, which starts a thread for
    // each core on the first one: at start, for a few rows of pixels,
    // that costs more than it saves. One thread until the whole window is
    // painted (queued: the view is painted before the bars around it),
    // then the pool as it was.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_pFrame->View(), &CLumarintView::Painted, this, [pool, threads, connection] {
        pool->setMaxThreadCount(threads);
        disconnect(*connection);
    }, Qt::QueuedConnection);
}

bool CLumarintApp::CreateMainFrame()
{
    if (m_pFrame)
        return true;
    m_pDoc = std::make_unique<CLumarintDoc>();
    connect(m_pDoc.get(), &CLumarintDoc::TitleChanged, this, &CLumarintApp::UpdateTitle);
    // Making the window makes the view, which loads the fonts.
    m_pFrame = std::make_unique<CMainFrame>(m_prompts, m_printer);
    ConnectCommands();
    m_pFrame->UpdateRecentFileMenu(m_recentFiles);
    UpdateTitle();
    return true;
}

void CLumarintApp::ConnectCommands()
{
    CMainFrame* frame = m_pFrame.get();
    CLumarintView* view = frame->View();
    auto on = [frame](int id, auto* receiver, auto slot) {
        connect(frame->Action(id), &QAction::triggered, receiver, slot);
    };
    on(cmd::FileNew, this, &CLumarintApp::OnFileNew);
    on(cmd::FileOpen, this, &CLumarintApp::OnFileOpen);
    on(cmd::FileSave, this, &CLumarintApp::OnFileSave);
    on(cmd::FileSaveAs, this, &CLumarintApp::OnFileSaveAs);
    on(cmd::FilePrintSetup, this, &CLumarintApp::OnFilePrintSetup);
    on(cmd::AppAbout, this, &CLumarintApp::OnAboutCommand);
    on(cmd::AppExit, this, &CLumarintApp::OnAppExit);
    on(cmd::FilePrint, view, &CLumarintView::OnFilePrint);
    on(cmd::FilePrintDirect, view, &CLumarintView::OnFilePrintDirect);
    on(cmd::FilePrintPreview, view, &CLumarintView::OnFilePrintPreview);
    connect(frame->Action(cmd::ViewTextWindow), &QAction::triggered, this, &CLumarintApp::OnViewTextWindow);
    connect(frame, &CMainFrame::RecentFileChosen, this, &CLumarintApp::OnOpenRecentFile);
    connect(frame, &CMainFrame::Closing, this, [this] { m_pFrame->SaveWindowState(*OpenSettings()); });
}

void CLumarintApp::UpdateTitle()
{
    if (m_pFrame)
        m_pFrame->setWindowTitle(m_pDoc->Title() + QStringLiteral(" - ") + LoadString(cmd::AppTitle));
}

void CLumarintApp::OnFileNew()
{
    // One window and one view for the whole run: the fonts load once.
    CreateMainFrame();
    m_pDoc->OnNewDocument();
}

bool CLumarintApp::OpenDocumentFile(const QString& path)
{
    CreateMainFrame();
    if (const Status opened = m_pDoc->OnOpenDocument(path); !opened)
    {
        QMessageBox::warning(m_pFrame->isVisible() ? m_pFrame.get() : nullptr, LoadString(cmd::AppTitle),
                             LoadString(cmd::OpenFailed)
                                 .arg(ShownFileName(QDir::toNativeSeparators(path)),
                                      QString::fromStdString(opened.Message())));
        return false;
    }
    AddToRecentFileList(path);
    return true;
}

void CLumarintApp::OnFileOpen()
{
    const QString start = m_pDoc->PathName().isEmpty() ? QDir::currentPath() : QFileInfo(m_pDoc->PathName()).path();
    const QString path = QFileDialog::getOpenFileName(m_pFrame.get(), LoadString(cmd::OpenDialogTitle), start,
                                                      LoadString(cmd::AllFilesFilter));
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

void CLumarintApp::OnOpenRecentFile(int index)
{
    const QString path = m_recentFiles.Files().value(index);
    if (path.isEmpty())
        return;
    if (!OpenDocumentFile(path))
    {
        // A file that has gone leaves the list.
        m_recentFiles.Remove(m_recentFiles.Files().indexOf(path));
        const auto settings = OpenSettings();
        m_recentFiles.WriteList(*settings);
        m_pFrame->UpdateRecentFileMenu(m_recentFiles);
    }
}

void CLumarintApp::OnFileSave()
{
    const QString path = m_pDoc->PathName();
    if (path.isEmpty())
        return OnFileSaveAs();
    // Any file can be opened, and saving writes no data: a file with
    // content is emptied only when the user says so.
    if (CLumarintDoc::SaveWouldEmpty(path)
        && QMessageBox::question(m_pFrame.get(), LoadString(cmd::AppTitle),
                                 LoadString(cmd::SaveEmptiesFile).arg(ShownFileName(QDir::toNativeSeparators(path))),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;
    DoSave(path);
}

void CLumarintApp::OnFileSaveAs()
{
    const QString start = m_pDoc->PathName().isEmpty()
                              ? QDir(QDir::currentPath()).filePath(m_pDoc->Title())
                              : m_pDoc->PathName();
    // The dialog asks before it replaces a file.
    const QString path = QFileDialog::getSaveFileName(m_pFrame.get(), LoadString(cmd::SaveAsDialogTitle), start,
                                                      LoadString(cmd::AllFilesFilter));
    if (!path.isEmpty())
        DoSave(path);
}

bool CLumarintApp::DoSave(const QString& path)
{
    if (const Status saved = m_pDoc->OnSaveDocument(path); !saved)
    {
        QMessageBox::warning(m_pFrame.get(), LoadString(cmd::AppTitle),
                             LoadString(cmd::SaveFailed)
                                 .arg(ShownFileName(QDir::toNativeSeparators(path)),
                                      QString::fromStdString(saved.Message())));
        return false;
    }
    AddToRecentFileList(path);
    return true;
}

void CLumarintApp::AddToRecentFileList(const QString& path)
{
    m_recentFiles.Add(path);
    const auto settings = OpenSettings();
    m_recentFiles.WriteList(*settings);
    if (m_pFrame)
        m_pFrame->UpdateRecentFileMenu(m_recentFiles);
}

QPrinter* CLumarintApp::Printer()
{
    return m_printer.Get(m_pFrame.get());
}

CPrintModule* CLumarintApp::PrintModule()
{
    return m_printer.Module(m_pFrame.get());
}

void CLumarintApp::OnFilePrintSetup()
{
    if (CPrintModule* print = m_printer.Module(m_pFrame.get()))
        print->ExecPageSetup(m_pFrame.get());
}

void CLumarintApp::OnAboutCommand()
{
    CAboutBox about(m_pFrame.get());
    about.exec();
}

void CLumarintApp::OnViewTextWindow(bool show)
{
    if (!show)
    {
        if (m_pTextWindow)
            m_pTextWindow->close();
        return;
    }
    if (!m_pTextWindow)
    {
        // The fonts' names beside the caches; without them, or when they
        // cannot be read, the fonts go by number.
        Result<CFontNames> names = ReadFontNames(FontNamesPath(CachePaths::Default()));
        m_pTextWindow = std::make_unique<CTextWindow>(m_pFrame->View()->Font(),
                                                      names ? std::move(names).Value() : CFontNames(), m_printer,
                                                      [this] { return OpenSettings(); });
        QAction* toggle = m_pFrame->Action(cmd::ViewTextWindow);
        connect(m_pTextWindow.get(), &CTextWindow::OpenChanged, toggle, &QAction::setChecked);
        m_pTextWindow->PlaceBeside(*m_pFrame);
    }
    m_pTextWindow->show();
    m_pTextWindow->raise();
    m_pTextWindow->activateWindow();
}

void CLumarintApp::OnAppExit()
{
    // The document never changes, so there is nothing to ask.
    m_pFrame->close();
}
