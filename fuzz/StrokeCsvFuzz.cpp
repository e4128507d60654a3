// The stroke CSV import: whatever the lines hold, the collection stays
// consistent and no glyph holds more points than its line has numbers for.
#include "FuzzSupport.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The input's lines, each with its line feed.
std::vector<std::string_view> Lines(const uint8_t* data, size_t size)
{
    std::vector<std::string_view> lines;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < text.size())
    {
        const size_t feed = text.find('\n', start);
        const size_t end = feed == std::string_view::npos ? text.size() : feed + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// A line made only of plain integers ("6,-5,-9,0,0,5,9" with an optional
// line end): its numbers, or nothing when the line is anything else.
std::vector<int> PlainNumbers(std::string_view line)
{
    if (line.size() >= 1 && line.back() == '\n')
        line.remove_suffix(1);
    if (line.size() >= 1 && line.back() == '\r')
        line.remove_suffix(1);
    std::vector<int> numbers;
    size_t at = 0;
    for (;;)
    {
        const bool negative = at < line.size() && line[at] == '-';
        size_t digits = at + (negative ? 1 : 0);
        int value = 0;
        size_t i = digits;
        while (i < line.size() && i - digits < 6 && line[i] >= '0' && line[i] <= '9')
            value = value * 10 + (line[i++] - '0');
        if (i == digits || (i < line.size() && line[i] != ','))
            return {};
        numbers.push_back(negative ? -value : value);
        if (i == line.size())
            return numbers;
        at = i + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CStrokeFont font;
    FILE* file = fuzz::OpenBytes(data, size);
    font.ReadStrokeCsv(file);
    std::fclose(file);

    FUZZ_CHECK(font.m_nGlyphs == font.m_glyphs.size());
    const std::vector<std::string_view> lines = Lines(data, size);
    FUZZ_CHECK(font.m_glyphs.size() <= lines.size()); // one glyph a line at most
    for (size_t i = 0; i < font.m_glyphs.size(); ++i)
    {
        const CStrokeGlyph& glyph = font.m_glyphs[i];
        FUZZ_CHECK(glyph.m_nPoints >= 0);
        FUZZ_CHECK(glyph.m_nPoints == 0 || glyph.m_pPoints != nullptr);
        // Glyph i comes from line i; each point takes two commas there.
        const auto commas = std::count(lines[i].begin(), lines[i].end(), ',');
        FUZZ_CHECK(glyph.m_nPoints <= commas / 2);

        // A plain line gives its count's points, or as many whole points
        // as it holds, exactly.
        const std::vector<int> numbers = PlainNumbers(lines[i]);
        if (numbers.empty())
            continue;
        FUZZ_CHECK(numbers[0] / 2 > 0);
        const size_t held = (numbers.size() - 1) / 2;
        FUZZ_CHECK(size_t(glyph.m_nPoints) == std::min(size_t(numbers[0] / 2), held));
        for (int32_t k = 0; k < glyph.m_nPoints; ++k)
            FUZZ_CHECK(glyph.m_pPoints[k].x == numbers[1 + 2 * k] && glyph.m_pPoints[k].y == numbers[2 + 2 * k]);
    }
    // The list ends only at a line without a count of 2 or more.
    if (font.m_glyphs.size() < lines.size())
    {
        const std::vector<int> numbers = PlainNumbers(lines[font.m_glyphs.size()]);
        FUZZ_CHECK(numbers.empty() || numbers[0] / 2 <= 0);
    }

    fuzz::MapEveryCode(font);
    fuzz::Exercise(font);
    return 0;
}
