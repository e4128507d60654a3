#include "CommandLine.h"
#include "FileNames.h"
#include "FontConfigWarmUp.h"
#include "LumarintApp.h"
#include "LumarintView.h"
#include "MainFrame.h"
#include "PlatformStart.h"
#include "QtFontPrompts.h"
#include "AppStyle.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <ctime>

namespace {

// The monotonic clock, as the start-up benchmark reads it.
void PrintFirstPaintClock()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first paint %lld\n", static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    // The whole command line is read before any platform is loaded: help,
    // the version and a wrong command line need no display. A document's
    // path is the file system's bytes.
    const QStringList arguments = CommandLineArguments(argc, argv);
    const QString programName = QFileInfo(arguments.value(0)).fileName();
    const Result<ProgramCommand> command = ParseProgramCommandLine(arguments);
    if (!command)
        return ReportUsageFailure(programName, command.Message());
    if (CLumarintApp::AnswerCommandLine(*command, programName))
        return 0;

    // Fontconfig reads its configuration while the platform starts.
    const CFontConfigWarmUp fontConfig;
    // Without a window system, one line and status 1, not Qt's abort.
    CPlatformStart platform(programName);
    QApplication application(argc, argv);
    platform.Started();
    QApplication::setStyle(new CAppStyle(QApplication::style()));
    QApplication::setApplicationName(QString::fromLatin1(CLumarintApp::kAppName));
    QApplication::setOrganizationName(QString::fromLatin1(CLumarintApp::kRegistryKey));
    QApplication::setApplicationVersion(QString::fromLatin1(CLumarintApp::kVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lumarint.lumarint"));

    CQtFontPrompts prompts;
    CLumarintApp theApp(prompts);
    // What Qt left of the command line (it takes its own options out), as
    // the file system's bytes.
    if (!theApp.InitInstance(CommandLineArguments(argc, argv)))
        return theApp.ExitCode();

    // For the start-up benchmark: with LUMARINT_QUIT_AFTER_FIRST_PAINT=1 the
    // program prints the monotonic clock once the whole window has been
    // painted and shown (the queued call runs after the paint), then ends
    // with status 0.
    if (qEnvironmentVariableIntValue("LUMARINT_QUIT_AFTER_FIRST_PAINT") == 1)
        QObject::connect(theApp.MainFrame()->View(), &CLumarintView::Painted, &application,
                         [] {
                             PrintFirstPaintClock();
                             QCoreApplication::exit(0);
                         },
                         Qt::QueuedConnection);

    return application.exec();
}
