// tool_baseline: the least a run of lumarint-fonts must do, for its
// benchmark: read the two font caches whole and write the output's bytes,
// with stdio. The bytes come from a file written beforehand by the tool.
//
//   tool_baseline CACHE_DIR BYTES OUT
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool ReadWhole(const std::string& path, std::vector<char>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fseek(file, 0, SEEK_END);
    bytes.resize(size_t(std::ftell(file)));
    std::rewind(file);
    const bool read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && read;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fputs("usage: tool_baseline CACHE_DIR BYTES OUT\n", stderr);
        return 2;
    }
    const std::string caches = argv[1];
    std::vector<char> glyphs, table, bytes;
    if (!ReadWhole(caches + "/Hershey.smf", glyphs) || !ReadWhole(caches + "/Hershey.xtb", table) ||
        !ReadWhole(argv[2], bytes))
        return 1;
    FILE* out = std::fopen(argv[3], "wb");
    if (!out)
        return 1;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
