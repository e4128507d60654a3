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
};
