#pragma once

#include "CacheLock.h"

#include <string>

// Settings of the open-file dialog that asks for a CSV source.
struct FileDialogSettings
{
    std::string title;            // "Select Font Stroke File"
    std::string filterName;       // "Font Stroke File (*.csv)"
    std::string filterPattern;    // "*.csv"
    std::string initialFileName;  // "*.csv"
    std::string initialDirectory; // the filesystem root
    // The source the dialog asks for as the program's own fonts name it
    // ("HersheyStrokes.csv"): where those are found, the dialog may open
    // on it, chosen already.
    std::string bundledFileName;
    bool fileMustExist = true;
    bool hideReadOnly = true;
};

// What the font store asks of the person at the screen while it loads.
// The desktop program answers with real dialogs, tests with a script.
class CFontPrompts : public CLockWaiter
{
public:
    virtual ~CFontPrompts() = default;

    // A modal message with one OK button and no owner window.
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;

    // Runs an open-file dialog and returns the chosen path; after a cancel
    // it returns settings.initialFileName unchanged.
    virtual std::string ChooseOpenFile(const FileDialogSettings& settings) = 0;

    // Waits while another writer holds the caches' lock, before a cache
    // is saved: by default as the tool does, for a few minutes, having
    // said so once in a message.
    Status Wait(const std::string& folder, const std::function<bool()>& tryLock) override;
};

// What the program and the tool say once they have waited a moment for
// another writer of the caches in folder.
std::string LockWaitMessage(const std::string& folder);

// Prompts for a run with no one to ask: messages go to stderr and every
// dialog is cancelled.
class CSilentFontPrompts : public CFontPrompts
{
public:
    void ShowMessage(const std::string& caption, const std::string& text) override;
    std::string ChooseOpenFile(const FileDialogSettings& settings) override;
};

// The one set of silent prompts, for a collection built without others.
CFontPrompts& SilentFontPrompts();
