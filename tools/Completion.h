#pragma once

#include <string>
#include <vector>

// The shells' completion of lumarint-fonts, made from the commands' option
// tables (the build writes the scripts with the tool's hidden --completion
// option), so that they offer exactly what the parser takes: the commands,
// each command's options, the choices of an option, folders, files of the
// formats' extensions, and the fonts.
std::string BashCompletion();
std::string ZshCompletion();

struct CachePaths;

// What --font completes to: the font numbers, 0 to 11, then the fonts'
// names from the names file beside the caches, where there is one.
std::vector<std::string> FontCompletions(const CachePaths& paths);
