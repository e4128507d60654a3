#include "FontPrompts.h"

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
