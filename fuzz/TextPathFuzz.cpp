// The text path of the tool: a glyph cache from the input read as the
// tool reads it, a text laid out in one of its fonts with a style the
// tool's options allow, and the catalogue sheet of that font, each written
// in every format. Whatever the glyphs and the text hold, every writer
// either writes a whole document or fails with a one-line message that
// shows what it names escaped, and no document holds a number that is not
// one.
//
// The input: a 12-byte head of style (the script of the font its last), a 4-byte length and that many bytes
// of glyph cache, then the text.
#include "FuzzSupport.h"

#include "draw/CatalogueSheet.h"
#include "draw/DrawingOutput.h"
#include "draw/TextLayout.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr size_t kHead = 12;

// A size in pixels from a byte: 1/64 to about a thousand, on a log scale,
// within what the tool's --size takes.
double SizeOf(uint8_t byte)
{
    return std::ldexp(1.0, byte % 128 / 8 - 6) * (1 + double(byte % 8) / 8);
}

// A message for a person: one line, no byte a terminal acts on, no mark
// that turns the text's direction.
void CheckMessage(const std::string& message)
{
    FUZZ_CHECK(!message.empty());
    for (const unsigned char c : message)
        FUZZ_CHECK(c >= 0x20 && c != 0x7f);
    for (const char* mark : {"\xe2\x80\xae", "\xe2\x80\xad", "\xe2\x81\xa6", "\xe2\x81\xa7", "\xe2\x81\xa8",
                             "\xe2\x81\xa9", "\xe2\x80\x8f", "\xe2\x80\xa8", "\xe2\x80\xa9", "\xc2\x9b", "\xc2\x85"})
        FUZZ_CHECK(message.find(mark) == std::string::npos);
}

// A text format's document: no number that is not one.
void CheckText(const std::string& document)
{
    for (const char* word : {"nan", "NaN", "inf"})
        FUZZ_CHECK(document.find(word) == std::string::npos);
}

// The pixels of a PNG of the drawing, at a pixel a px.
double PngPixels(const Drawing& drawing)
{
    const double perUnit = PixelsPer(drawing.unit);
    return drawing.area.width * perUnit * drawing.area.height * perUnit;
}

// The drawings in every format, each from either origin, as the writers
// take them (putting them in plotting order themselves).
void Write(const std::vector<Drawing>& drawings, OutputOptions options)
{
    std::vector<CHeldDrawing> held;
    held.reserve(drawings.size());
    std::vector<const CDrawing*> pages;
    for (const Drawing& drawing : drawings)
    {
        held.emplace_back(drawing);
        pages.push_back(&held.back());
    }
    const Origin origin = options.origin;
    for (const Format format : {Format::Svg, Format::Pdf, Format::Png, Format::Hpgl, Format::Gcode})
    {
        // A picture of millions of pixels takes long to make and is made
        // as a small one is: only small ones, and ones too large for the
        // format, are written.
        const double pixels = PngPixels(drawings.front());
        if (format == Format::Png && pixels > 1e6 && pixels <= 1e8)
            continue;
        options.format = format;
        options.origin = format == Format::Png ? Origin::Ink : origin; // a PNG has none to choose
        const Result<std::string> bytes = EncodeDocument(pages, options);
        if (!bytes)
        {
            CheckMessage(bytes.Message());
            continue;
        }
        FUZZ_CHECK(!bytes->empty());
        switch (format)
        {
        case Format::Pdf:
            FUZZ_CHECK(bytes->rfind("%PDF-", 0) == 0 && bytes->find("%%EOF") != std::string::npos);
            break;
        case Format::Png:
            FUZZ_CHECK(bytes->rfind("\x89PNG\r\n\x1a\n", 0) == 0);
            break;
        case Format::Svg:
            FUZZ_CHECK(bytes->find("</svg>") != std::string::npos);
            CheckText(*bytes);
            break;
        case Format::Hpgl:
        case Format::Gcode:
            CheckText(*bytes);
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHead + 4)
        return 0;
    const uint8_t* head = data;
    const size_t cacheSize = std::min<size_t>(fuzz::GetU32(data + kHead), size - kHead - 4);
    const uint8_t* cache = data + kHead + 4;
    const std::string_view text(reinterpret_cast<const char*>(cache + cacheSize), size - kHead - 4 - cacheSize);

    CStrokeFont font;
    FILE* file = fuzz::OpenBytes(cache, cacheSize);
    const int read = font.ReadGlyphCache(file);
    std::fclose(file);
    if (!read)
        return 0;
    fuzz::MapEveryCode(font);

    // The style, in the ranges the tool's options take.
    const Unit unit = Unit(head[1] % 3);
    TextStyle style;
    style.font = head[0] % CStrokeFont::kFonts;
    style.height = SizeOf(head[2]);
    style.width = head[3] & 0x80 ? style.height : SizeOf(head[3]);
    style.angleDegrees = int16_t(uint16_t(head[4] | head[5] << 8)) / 16.0;
    style.align = Align(head[6] % 3);
    style.lineHeight = int8_t(head[7]) / 4.0;
    style.spacing = head[6] & 0x10 ? Spacing::Mono : Spacing::Proportional;
    style.skipMissing = head[6] & 0x20;
    style.script = FontScript(head[11] % 4);
    OutputOptions options;
    options.target = "-";
    options.optimize = head[6] & 0x40;
    options.figures = head[6] & 0x80;
    options.origin = head[8] & 0x80 ? Origin::Text : Origin::Ink;
    // A feed a machine takes, 1 to 65536 mm a minute.
    options.gcode.feed = std::ldexp(1.0, head[8] % 17);

    // As the tool's text command draws it: laid out in pixels, then
    // brought to the unit.
    Result<std::vector<Stroke>> strokes = LayOutText(font, style, text);
    if (!strokes)
        CheckMessage(strokes.Message());
    else
    {
        std::vector<Drawing> drawings(1);
        Drawing& drawing = drawings[0];
        drawing.unit = unit;
        drawing.paths.push_back({1.0, std::move(strokes).Value()});
        ScaleDrawing(drawing, 1 / PixelsPer(unit));
        drawing.paths[0].strokeWidth = style.height / PixelsPer(unit) / 16;
        drawing.area = AreaAround(drawing.paths, 1.5 * drawing.paths[0].strokeWidth);
        Write(drawings, options);
    }

    // The catalogue sheet of the font, in a size of its own.
    if (head[9] & 1)
    {
        std::vector<Drawing> sheets;
        sheets.push_back(CatalogueSheet(font, style.font, SizeOf(head[10]) * 4));
        ScaleDrawing(sheets.back(), 1 / PixelsPer(unit));
        sheets.back().unit = unit;
        Write(sheets, options);
    }
    return 0;
}
