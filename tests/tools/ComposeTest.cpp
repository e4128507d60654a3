// The glyphs convert --compose adds to the bundled fonts: every printable
// Latin-1 code in the Latin fonts, accents over (or a cedilla under) their
// letters, and the same bytes from every build.
#include "ChildProcess.h"
#include "support/TempDir.h"

#include "font/StrokeFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const std::string kBundled = LUMARINT_BUNDLED_FONTS;

// The bundled fonts, read as the program imports them.
const CStrokeFont& Bundled()
{
    static CStrokeFont* font = [] {
        auto* loaded = new CStrokeFont;
        FILE* strokes = std::fopen((kBundled + "/HersheyStrokes.csv").c_str(), "rb");
        FILE* chart = std::fopen((kBundled + "/TranslationChart.CSV").c_str(), "rb");
        if (strokes && chart)
        {
            loaded->ReadStrokeCsv(strokes);
            loaded->ReadTranslationCsv(chart);
        }
        if (strokes)
            std::fclose(strokes);
        if (chart)
            std::fclose(chart);
        return loaded;
    }();
    return *font;
}

struct Pt
{
    double x, y;
    bool operator==(const Pt& o) const { return x == o.x && y == o.y; }
};
using Strokes = std::vector<std::vector<Pt>>;

// A glyph's strokes as its point walk draws them.
Strokes Walk(const CStrokeGlyph& glyph)
{
    Strokes strokes;
    StrokePoint pt;
    int index = 0;
    for (int pen = glyph.FirstPoint(pt, index); pen != PEN_END; pen = glyph.NextPoint(pt, index))
    {
        if (pen == PEN_MOVE)
            strokes.emplace_back();
        strokes.back().push_back({pt.x, pt.y});
    }
    return strokes;
}

struct Box
{
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
};

Box BoxOf(const Strokes& strokes)
{
    Box box;
    for (const auto& stroke : strokes)
        for (const Pt& p : stroke)
        {
            box.minX = std::min(box.minX, p.x), box.maxX = std::max(box.maxX, p.x);
            box.minY = std::min(box.minY, p.y), box.maxY = std::max(box.maxY, p.y);
        }
    return box;
}

const CStrokeGlyph* Glyph(int nFont, int code)
{
    return Bundled().GetGlyph(Bundled().GetGlyphIndex(static_cast<unsigned char>(code), nFont));
}

TEST(Compose, EveryPrintableLatin1CodeHasAGlyphInTheLatinFonts)
{
    ASSERT_GT(Bundled().m_nGlyphs, 0u);
    for (int nFont = 0; nFont < 12; ++nFont)
        for (int code = 0; code < 256; ++code)
        {
            // The records are codes 32 to 127; the Latin fonts have every
            // printable Latin-1 code too, and nothing from 128 to 159.
            const bool printable = (code >= 0x20 && code <= 0x7F) || code >= 0xA0;
            const bool cyrillicCode = code == 0xA8 || code == 0xB8 || code == 0xC9 || code == 0xFD;
            const bool expected = nFont < 10    ? printable
                                  : nFont == 10 ? code >= 0x20 && code <= 0x7F
                                                : (code >= 0x20 && code <= 0x7F) || cyrillicCode;
            const CStrokeGlyph* glyph = Glyph(nFont, code);
            EXPECT_EQ(glyph != nullptr, expected) << "font " << nFont << ", code " << code;
            // Every glyph but the two spaces draws something.
            if (glyph && code != 0x20 && code != 0xA0)
            {
                EXPECT_FALSE(Walk(*glyph).empty()) << "font " << nFont << ", code " << code;
            }
        }
}

// Each accented letter is its base letter's strokes, unchanged, and the
// accent: above the letter's strokes (a cedilla below them), and within
// the glyph's bounds, which are the base letter's.
TEST(Compose, AccentsStandOverTheirLettersWithinTheirBounds)
{
    struct Letter
    {
        int code;
        char base;
        bool below;
    };
    std::vector<Letter> latin;
    const char* const capitals = "AAAAAA_CEEEEIIII_NOOOOO__UUUUY";
    for (int code = 0xC0; code <= 0xDD; ++code)
        if (capitals[code - 0xC0] != '_')
        {
            latin.push_back({code, capitals[code - 0xC0], code == 0xC7});
            latin.push_back({code + 0x20, static_cast<char>(capitals[code - 0xC0] + 0x20), code == 0xC7});
        }
    latin.push_back({0xFF, 'y', false});
    const std::vector<Letter> cyrillic = {{0xC9, 'I', false}, {0xA8, '[', false}, {0xB8, '{', false}};

    for (int nFont = 0; nFont < 12; ++nFont)
    {
        if (nFont == 10)
            continue;
        for (const Letter& letter : nFont == 11 ? cyrillic : latin)
        {
            SCOPED_TRACE("font " + std::to_string(nFont) + ", code " + std::to_string(letter.code));
            const CStrokeGlyph* glyph = Glyph(nFont, letter.code);
            const CStrokeGlyph* base = Glyph(nFont, letter.base);
            ASSERT_TRUE(glyph && base);
            EXPECT_EQ(glyph->m_pPoints[0].x, base->m_pPoints[0].x);
            EXPECT_EQ(glyph->m_pPoints[0].y, base->m_pPoints[0].y);

            const Strokes baseStrokes = Walk(*base);
            Strokes kept, accent;
            for (const auto& stroke : Walk(*glyph))
                (std::find(baseStrokes.begin(), baseStrokes.end(), stroke) != baseStrokes.end() ? kept : accent)
                    .push_back(stroke);
            ASSERT_FALSE(kept.empty());
            ASSERT_FALSE(accent.empty());
            // The letter's strokes first, unchanged; only the i's dot,
            // above the rest of it, left out.
            const Strokes walked = Walk(*glyph);
            EXPECT_TRUE(std::equal(kept.begin(), kept.end(), walked.begin()));
            if (letter.base != 'i')
            {
                EXPECT_EQ(kept, baseStrokes);
            }
            for (const auto& stroke : baseStrokes)
                if (std::find(kept.begin(), kept.end(), stroke) == kept.end())
                {
                    EXPECT_LT(BoxOf({stroke}).maxY, BoxOf(kept).minY);
                }
            const Box letterBox = BoxOf(kept), accentBox = BoxOf(accent);
            if (letter.below)
                EXPECT_GE(accentBox.minY, letterBox.maxY);
            else
                EXPECT_LT(accentBox.maxY, letterBox.minY);
            EXPECT_GE(accentBox.minX, glyph->m_pPoints[0].x);
            EXPECT_LE(accentBox.maxX, glyph->m_pPoints[0].y);
        }
    }
}

// The no-break space is the font's space and the soft hyphen its hyphen,
// bounds and strokes: a hyphen that shows where a line breaks looks as any
// other.
TEST(Compose, NoBreakSpaceAndSoftHyphenAreTheFontsOwn)
{
    for (int nFont = 0; nFont < 10; ++nFont)
        for (const auto& [code, own] : {std::pair<int, char>{0xA0, ' '}, {0xAD, '-'}})
        {
            SCOPED_TRACE("font " + std::to_string(nFont) + ", code " + std::to_string(code));
            const CStrokeGlyph* glyph = Glyph(nFont, code);
            const CStrokeGlyph* original = Glyph(nFont, own);
            ASSERT_TRUE(glyph && original);
            EXPECT_EQ(glyph->m_pPoints[0].x, original->m_pPoints[0].x);
            EXPECT_EQ(glyph->m_pPoints[0].y, original->m_pPoints[0].y);
            EXPECT_EQ(Walk(*glyph), Walk(*original));
        }
}

// The box of the parts of the strokes between the heights top and bottom.
Box BoxBetween(const Strokes& strokes, double top, double bottom)
{
    Box box;
    const auto add = [&](Pt p) {
        box.minX = std::min(box.minX, p.x), box.maxX = std::max(box.maxX, p.x);
        box.minY = std::min(box.minY, p.y), box.maxY = std::max(box.maxY, p.y);
    };
    for (const auto& stroke : strokes)
        for (size_t i = 0; i < stroke.size(); ++i)
        {
            const Pt q = stroke[i];
            if (q.y >= top && q.y <= bottom)
                add(q);
            if (i == 0)
                continue;
            const Pt p = stroke[i - 1];
            for (const double y : {top, bottom})
                if ((p.y - y) * (q.y - y) < 0)
                    add({p.x + (y - p.y) / (q.y - p.y) * (q.x - p.x), y});
        }
    return box;
}

// The measures of a Latin font: the top of its capitals, its baseline
// (the foot of its o: some fonts' H has a flourish below it) and a 21st of
// the height between.
struct Measures
{
    double capTop, baseline, unit;
};

Measures MeasuresOf(int nFont)
{
    const double top = BoxOf(Walk(*Glyph(nFont, 'H'))).minY, baseline = BoxOf(Walk(*Glyph(nFont, 'o'))).maxY;
    return {top, baseline, (baseline - top) / 21};
}

// The signs and letters that an f, or a long s and an s side by side,
// would pass for.
TEST(Compose, PoundSignAndSharpSAreShapesOfTheirOwn)
{
    for (int nFont = 0; nFont < 10; ++nFont)
    {
        SCOPED_TRACE("font " + std::to_string(nFont));
        const Measures m = MeasuresOf(nFont);

        // £ stands on a base along the baseline, as wide as a figure: not
        // an f with its foot and a short stroke under it.
        const Strokes pound = Walk(*Glyph(nFont, 0xA3));
        const Box base = BoxBetween(pound, m.baseline - 4 * m.unit, m.baseline + m.unit);
        EXPECT_GE(base.maxY, m.baseline - 0.5 * m.unit);
        EXPECT_GE(base.maxX - base.minX, 12.5 * m.unit);

        // ß is one letter: the arch over its stem runs on into its upper
        // bowl, so that at the top it reaches about as far right as its
        // lower bowl does. A long s and an s side by side reach no further
        // at the top than the long s's hook. Where the s is a long one
        // already (Gothic German) the ß is the old ligature of it and a z.
        const Box s = BoxOf(Walk(*Glyph(nFont, 's'))), x = BoxOf(Walk(*Glyph(nFont, 'x')));
        if (s.minY < x.minY - 3 * m.unit)
            continue;
        const Strokes sharpS = Walk(*Glyph(nFont, 0xDF));
        const Box top = BoxBetween(sharpS, m.capTop - m.unit, m.capTop + 4 * m.unit);
        const Box body = BoxBetween(sharpS, m.capTop - m.unit, m.baseline);
        EXPECT_LE(body.maxX - top.maxX, 0.2 * (body.maxX - body.minX));
    }
}

uint64_t Fnv1a(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

TEST(Compose, GivesTheSameBytesEveryTimeAndEveryBuild)
{
    // Two runs, and the bundle this build made, give the same sources.
    const char* const set[] = {"rowmans", "rowmand", "rowmant", "timesr", "timesi", "timesrb",
                               "scripts", "scriptc", "gothiceng", "gothicger", "greek", "cyrillic"};
    std::vector<std::string> args = {"convert", "--compose"};
    for (const char* name : set)
        args.push_back(std::string(LUMARINT_HERSHEY_DIR) + "/" + name + ".jhf");
    CTempDir first, second;
    std::vector<std::string> firstArgs = args, secondArgs = args;
    firstArgs.insert(firstArgs.end(), {"-o", first.Path().string()});
    secondArgs.insert(secondArgs.end(), {"-o", second.Path().string()});
    ASSERT_EQ(RunTool(firstArgs).status, 0);
    ASSERT_EQ(RunTool(secondArgs).status, 0);
    for (const char* file : {"HersheyStrokes.csv", "TranslationChart.CSV"})
    {
        SCOPED_TRACE(file);
        EXPECT_EQ(ReadText(first.File(file)), ReadText(second.File(file)));
        EXPECT_EQ(ReadText(first.File(file)), ReadText(kBundled + "/" + file));
    }

    // And the bytes every other build makes, optimised or not, on any
    // machine: composed coordinates are quarters, whatever the arithmetic
    // rounding on the way. A change to the composing changes these: the
    // stroke file's last changed with the new shapes of £ (on the 2's
    // foot), ß (one letter), © ® (the letter clear of a bold O's sides, and
    // in a ring, with room for it, in the script and black-letter fonts),
    // ð, ¢, þ and µ; the chart's holds the same codes as before.
    EXPECT_EQ(Fnv1a(ReadText(first.File("HersheyStrokes.csv"))), 0xcf17563aa5ec6530ull);
    EXPECT_EQ(Fnv1a(ReadText(first.File("TranslationChart.CSV"))), 0x5101c12ce1320602ull);
}

} // namespace
