#pragma once

#include "font/FontPrompts.h"

#include <QString>

// The font store's prompts as the desktop shows them: a message box and an
// open-file dialog, both modal and owned by no window, since they come
// before the main window exists.
//
// Where the program's own fonts are found, each dialog opens in their
// folder with the file it asks for chosen, so that a first start takes
// nothing but Enter; elsewhere it opens as the settings say.
class CQtFontPrompts : public CFontPrompts
{
public:
    // bundledFolder holds the program's own font sources; empty for none.
    explicit CQtFontPrompts(QString bundledFolder = BundledFontsFolder());

    void ShowMessage(const std::string& caption, const std::string& text) override;
    std::string ChooseOpenFile(const FileDialogSettings& settings) override;
    // A message box saying what is waited for, with Cancel, that closes
    // by itself once the lock is taken; the program stays responsive.
    Status Wait(const std::string& folder, const std::function<bool()>& tryLock) override;

    // The folder of the fonts that came with the program: installed under
    // its prefix (share/lumarint/fonts), or in the build it was built in;
    // empty when neither is there.
    static QString BundledFontsFolder();

private:
    QString m_bundledFolder;
};
