#include "FontSources.h"

namespace fontsources {

namespace {

constexpr int kCodes = 256;
constexpr int kMarker = -64; // below -63.5: the pen goes up

void AppendPoint(std::string& out, int x, int y)
{
    out += ',';
    out += std::to_string(x);
    out += ',';
    out += std::to_string(y);
}

// The character itself where it is printable; the field must never hold
// the comma that separates fields.
std::string CharacterField(int code)
{
    if (code < ' ' || code > '~' || code == ',')
        return {};
    return std::string(1, static_cast<char>(code));
}

} // namespace

std::string StrokeLine(const JhfGlyph& glyph)
{
    std::string points;
    size_t count = 0;
    AppendPoint(points, glyph.left, glyph.right);
    ++count;
    for (size_t s = 0; s < glyph.strokes.size(); ++s)
    {
        if (s > 0)
        {
            AppendPoint(points, kMarker, kMarker);
            ++count;
        }
        for (const JhfPoint& pt : glyph.strokes[s])
        {
            AppendPoint(points, pt.x, pt.y);
            ++count;
        }
    }
    AppendPoint(points, kMarker, kMarker); // the end point, never drawn
    ++count;
    return std::to_string(count * 2) + points + "\n";
}

std::string TranslationChart(const std::vector<size_t>& fontSizes)
{
    std::string chart = "code,character";
    for (int f = 0; f < kFonts; ++f)
        chart += ",font" + std::to_string(f);
    chart += "\n";

    std::vector<size_t> firstGlyph;
    size_t glyphs = 0;
    for (const size_t size : fontSizes)
    {
        firstGlyph.push_back(glyphs);
        glyphs += size;
    }
    for (int code = 0; code < kCodes; ++code)
    {
        chart += std::to_string(code) + "," + CharacterField(code);
        for (size_t f = 0; f < size_t(kFonts); ++f)
        {
            const long n = long(code) - kFirstCode;
            const bool has = f < fontSizes.size() && n >= 0 && size_t(n) < fontSizes[f];
            chart += ",";
            chart += has ? std::to_string(firstGlyph[f] + size_t(n)) : "-1";
        }
        chart += "\n";
    }
    return chart;
}

} // namespace fontsources
