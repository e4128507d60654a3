#pragma once

#include "font/Result.h"

#include <string>

// Whether the file at path can be given to the dynamic loader as a module
// whose function entryName is to be called: a regular file (never a FIFO,
// which would block the loader), a shared object of this machine's kind of
// ELF whose size covers every segment its headers load (the loader maps
// them, and touching a page past the file's end kills the process with
// SIGBUS), defining entryName among its dynamic symbols. The failure says
// what is wrong, for a person.
Status CheckModuleFile(const std::string& path, const char* entryName);
