#include "LumarintApp.h"
#include "LumarintView.h"
#include "MainFrame.h"
#include "QtFontPrompts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (CLumarintApp::PrintHelpOrVersion(arguments))
        return 0;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(CLumarintApp::kAppName));
    QApplication::setOrganizationName(QString::fromLatin1(CLumarintApp::kRegistryKey));
    QApplication::setApplicationVersion(QString::fromLatin1(CLumarintApp::kVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lumarint.lumarint"));

    CQtFontPrompts prompts;
    CLumarintApp theApp(prompts);
    if (!theApp.InitInstance(QApplication::arguments()))
        return theApp.ExitCode();

    // For the start-up benchmark: with LUMARINT_QUIT_AFTER_FIRST_PAINT=1 the
    // program ends with status 0 as soon as the main window's first paint is
    // done, so the time from start to exit is the time to a painted window.
    // The queued exit runs once the whole window has been painted and shown.
    if (qEnvironmentVariableIntValue("LUMARINT_QUIT_AFTER_FIRST_PAINT") == 1)
        QObject::connect(theApp.MainFrame()->View(), &CLumarintView::Painted, &application,
                         [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);

    return application.exec();
}
