#pragma once

#include "font/FontPrompts.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

// Answers the font store's prompts from a script and records each one.
class CScriptedPrompts : public CFontPrompts
{
public:
    struct Prompt
    {
        std::string kind; // "message" or "dialog"
        std::string caption; // the message caption, or the dialog title
        std::string text;    // the message text, or the dialog's filter name
        FileDialogSettings dialog;
    };

    std::vector<Prompt> prompts;
    std::deque<std::string> answers; // dialog answers in order; none left: cancel

    void ShowMessage(const std::string& caption, const std::string& text) override
    {
        prompts.push_back({"message", caption, text, {}});
        // A death test can only see what the child wrote.
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    }

    std::string ChooseOpenFile(const FileDialogSettings& settings) override
    {
        prompts.push_back({"dialog", settings.title, settings.filterName, settings});
        if (answers.empty())
            return settings.initialFileName;
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // The prompts as "kind:caption" lines, for comparing sequences.
    std::vector<std::string> Sequence() const
    {
        std::vector<std::string> lines;
        for (const Prompt& p : prompts)
            lines.push_back(p.kind + ":" + p.caption);
        return lines;
    }
};
