/*
 * Looks up formats by name or file extension in two constant tables, which also supply the lists
 * of accepted words, so a new row is both recognised and listed.
 */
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

// Sets format only on a match; otherwise the caller's value stays as it was.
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

// Skip must not exceed any name's length: 1 turns ".svg" into "svg".
template <size_t N>
std::string Words(const Named (&table)[N], size_t skip)
{
    std::string words;
    for (const Named& entry : table)
        words += (words.empty() ? "" : " ") + std::string(entry.name + skip);
    return words;
}

} // namespace

std::string_view FormatNames()
{
    // Static, so the returned view stays valid after the call.
    static const std::string names = Words(kNames, 0);
    return names;
}

std::string_view FormatExtensions()
{
    static const std::string extensions = Words(kExtensions, 1);
    return extensions;
}

bool FormatNamed(const std::string& name, Format& format)
{
    return Find(kNames, name, format);
}

bool FormatOfExtension(const std::string& path, Format& format)
{
    // "a/B.PLT" gives ".PLT", lowered to ".plt" and found as Hpgl; no extension gives an empty
    // string, which matches no row.
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Find(kExtensions, extension, format);
}
