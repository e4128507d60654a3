#pragma once

#include <string>

// A fixture file of tests/import/data.
inline std::string DataFile(const std::string& name)
{
    return std::string(LUMARINT_IMPORT_DATA) + "/" + name;
}
