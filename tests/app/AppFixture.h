#pragma once

#include "AppTestFonts.h"

#include "LumarintApp.h"
#include "MainFrame.h"
#include "QtFontPrompts.h"

#include <QSettings>
#include <QTest>

#include <memory>

// A started program with the demonstration font in the caches and empty
// settings, its window shown and exposed.
struct CAppFixture
{
    CQtFontPrompts prompts;
    std::unique_ptr<CLumarintApp> app;
    bool writeDemoCaches = true; // false: the caches already there are used

    static void ClearSettings()
    {
        QSettings(QString::fromLatin1(CLumarintApp::kRegistryKey), QString::fromLatin1(CLumarintApp::kAppName))
            .clear();
    }

    bool Start(QStringList arguments = {QStringLiteral("lumarint")})
    {
        if (writeDemoCaches && !WriteCaches(DemoFont()))
            return false;
        app = std::make_unique<CLumarintApp>(prompts);
        if (!app->InitInstance(arguments))
            return false;
        Frame()->activateWindow();
        return QTest::qWaitForWindowExposed(Frame());
    }

    CMainFrame* Frame() const { return app->MainFrame(); }
    QAction* Action(int id) const { return Frame()->Action(id); }
};
