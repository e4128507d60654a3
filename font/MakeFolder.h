#pragma once

#include "Result.h"

#include <string>

// Makes the folder that path lies in, and the folders above it, when it
// is missing: "cannot create folder 'DIR': reason" when that fails.
Status MakeFolderOf(const std::string& path);
