// The translation chart import: after the header, line k + 2 sets code k;
// a row or field the file does not hold leaves that entry at -1.
#include "FuzzSupport.h"

#include <algorithm>
#include <string_view>

namespace {

// The plain integer ("-1", "321") that field starts with up to a comma or
// the line end, or false for anything else.
bool PlainField(std::string_view row, size_t at, int32_t& value)
{
    const bool negative = at < row.size() && row[at] == '-';
    const size_t digits = at + (negative ? 1 : 0);
    size_t i = digits;
    int32_t magnitude = 0;
    while (i < row.size() && i - digits < 9 && row[i] >= '0' && row[i] <= '9')
        magnitude = magnitude * 10 + (row[i++] - '0');
    if (i == digits || (i < row.size() && row[i] != ',' && row[i] != '\r' && row[i] != '\n'))
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CStrokeFont font;
    FILE* file = fuzz::OpenBytes(data, size);
    font.ReadTranslationCsv(file);
    std::fclose(file);

    // Walk the rows: font f of a row needs f + 2 commas before its field.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t start = text.find('\n');
    start = start == std::string_view::npos ? text.size() : start + 1; // past the header
    for (int code = 0; code < CStrokeFont::kCodes; ++code)
    {
        const size_t feed = text.find('\n', start);
        const size_t end = feed == std::string_view::npos ? text.size() : feed + 1;
        const std::string_view row = text.substr(start, end - start);
        const auto commas = std::count(row.begin(), row.end(), ',');
        for (int f = 0; f < CStrokeFont::kFonts; ++f)
            if (commas < f + 2)
                FUZZ_CHECK(font.m_glyphIndex[f][code] == -1);
        // A plain number in field f + 2 is font f's entry.
        size_t field = 0;
        for (int commaNumber = 0; field != std::string_view::npos && commaNumber < 2; ++commaNumber)
            if ((field = row.find(',', field)) != std::string_view::npos)
                ++field;
        for (int f = 0; f < CStrokeFont::kFonts && field != std::string_view::npos; ++f)
        {
            int32_t value;
            if (PlainField(row, field, value))
                FUZZ_CHECK(font.m_glyphIndex[f][code] == value);
            if ((field = row.find(',', field)) != std::string_view::npos)
                ++field;
        }
        start = end;
    }
    FUZZ_CHECK(font.m_nGlyphs == 0 && font.m_glyphs.empty()); // the glyphs are not touched

    fuzz::AddAwkwardGlyphs(font);
    fuzz::Exercise(font);
    return 0;
}
