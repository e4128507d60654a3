#pragma once

#include <string>

class CInputFile;

// The texts of the failures of file access that every front-end reports.

// "'path': reason" for the last failed call of the C library.
std::string ErrnoMessage(const std::string& path);

// "cannot open WHAT 'path': reason" for a file that did not open, or
// "cannot read ..." when it is not a regular file; what may be empty.
std::string InputFailure(const std::string& what, const std::string& path, const CInputFile& file);
