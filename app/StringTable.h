#pragma once

#include <QString>

// Every text the program shows, keyed by command or string number. A
// command's text is its status-bar prompt, then after a line break its
// tooltip.
QString LoadString(int id);      // the whole text; empty when there is none
QString StatusPrompt(int id);    // the text before the line break
QString ToolTipText(int id);     // the text after it
