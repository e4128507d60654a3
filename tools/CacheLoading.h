#pragma once

#include "font/CachePaths.h"

#include <string>

class CStrokeFont;
struct CommandArgs;

// The cache paths of --cache-dir, or the program's own.
CachePaths CachePathsFor(const CommandArgs& args);

// Reads both caches into font as the program does at start. A cache that
// cannot be opened or read, or a damaged glyph cache, is a failure: error
// says which.
bool LoadCaches(const CachePaths& paths, CStrokeFont& font, std::string& error);
