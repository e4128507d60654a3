/*
 * Joins a quoted path with the reason access failed, taken from errno, which later calls may
 * overwrite, or from the CInputFile that was tried.
 */
#include "FailureText.h"

#include "InputFile.h"
#include "Quoted.h"

#include <cerrno>
#include <cstring>

std::string ErrnoMessage(const std::string& path)
{
    return Quoted(path) + ": " + std::strerror(errno);
}

std::string InputFailure(const std::string& what, const std::string& path, const CInputFile& file)
{
    return std::string(file.NotRegular() ? "cannot read " : "cannot open ") + what + (what.empty() ? "" : " ") +
           Quoted(path) + ": " + file.Reason();
}
