#include "OutputFormat.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

struct Named
{
    const char* name;
    Format format;
};

const Named kNames[] = {
    {"svg", Format::Svg}, {"pdf", Format::Pdf}, {"png", Format::Png}, {"hpgl", Format::Hpgl}, {"gcode", Format::Gcode},
};

const Named kExtensions[] = {
    {".svg", Format::Svg},  {".pdf", Format::Pdf},    {".png", Format::Png}, {".hpgl", Format::Hpgl},
    {".plt", Format::Hpgl}, {".gcode", Format::Gcode}, {".nc", Format::Gcode},
};

template <size_t N>
bool Find(const Named (&table)[N], const std::string& key, Format& format)
{
    for (const Named& entry : table)
        if (key == entry.name)
        {
            format = entry.format;
            return true;
        }
    return false;
}

} // namespace

bool FormatNamed(const std::string& name, Format& format)
{
    return Find(kNames, name, format);
}

bool FormatOfExtension(const std::string& path, Format& format)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Find(kExtensions, extension, format);
}
