/*
 * Supplies the prompts' default lock wait and a silent implementation that answers a dialog with
 * the settings' initial file name, the same result a cancel gives.
 */
#include "FontPrompts.h"
#include "Quoted.h"

#include <cstdio>

void CSilentFontPrompts::ShowMessage(const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

std::string CSilentFontPrompts::ChooseOpenFile(const FileDialogSettings& settings)
{
    return settings.initialFileName;
}

CFontPrompts& SilentFontPrompts()
{
    static CSilentFontPrompts prompts;
    return prompts;
}

Status CFontPrompts::Wait(const std::string& folder, const std::function<bool()>& tryLock)
{
    // The message goes through the virtual ShowMessage, so a derived class shows it its own way
    // while sharing this wait.
    return CTimedLockWaiter(CTimedLockWaiter::kDefaultSeconds, [this](const std::string& waitedFor) {
               ShowMessage("Save Font Data", LockWaitMessage(waitedFor));
           }).Wait(folder, tryLock);
}

std::string LockWaitMessage(const std::string& folder)
{
    return "waiting for another import or save of the font caches in " + Quoted(folder) + " to finish";
}
