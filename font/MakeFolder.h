#pragma once

#include "Result.h"

#include <string>

#include <sys/types.h>

// Makes the folder that path lies in, and the folders above it, when it
// is missing, each with mode (less the umask): "cannot create folder 'DIR':
// reason" when that fails, a file being in the way included.
Status MakeFolderOf(const std::string& path, mode_t mode = 0777);
