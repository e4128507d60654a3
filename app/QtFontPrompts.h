#pragma once

#include "font/FontPrompts.h"

// The font store's prompts as the desktop shows them: a message box and an
// open-file dialog, both modal and owned by no window, since they come
// before the main window exists.
class CQtFontPrompts : public CFontPrompts
{
public:
    void ShowMessage(const std::string& caption, const std::string& text) override;
    std::string ChooseOpenFile(const FileDialogSettings& settings) override;
    // A message box saying what is waited for, with Cancel, that closes
    // by itself once the lock is taken; the program stays responsive.
    Status Wait(const std::string& folder, const std::function<bool()>& tryLock) override;
};
