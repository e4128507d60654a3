#pragma once

#include <string>

// Fixtures of these tests.
inline std::string ToolData(const std::string& name)
{
    return std::string(LUMARINT_TOOLS_DATA) + "/" + name;
}
