// The fonts' names: the names file, the chart's header fields, finding a
// font by what a person types, and where a script's fonts keep a letter.
#include "font/CachePaths.h"
#include "font/FontNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

// Kept in rising font number, because the tests compare against it in order and pick entries by
// position: kBundle[1] is font 3 and kBundle[4] is font 10. Fonts 1, 2 and 6 to 9 are left out on
// purpose of the lookups that need a font without a name.
const std::vector<FontName> kBundle = {
    {0, "Roman Simplex", "rowmans.jhf", FontScript::Latin}, {3, "Times Roman", "timesr.jhf", FontScript::Latin},
    {4, "Times Italic", "timesi.jhf", FontScript::Latin},   {5, "Times Bold", "timesrb.jhf", FontScript::Latin},
    {10, "Greek", "greek.jhf", FontScript::Greek},          {11, "Cyrillic", "cyrillic.jhf", FontScript::Cyrillic},
};

// Compares in order, field by field, so the same fonts in another order do not count as the same.
bool Same(const std::vector<FontName>& a, const std::vector<FontName>& b)
{
    // Sizes are compared first, which keeps b[i] in range in the loop below.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].font != b[i].font || a[i].name != b[i].name || a[i].source != b[i].source ||
            a[i].script != b[i].script)
            return false;
    return true;
}

TEST(FontNames, FileIsOneTabSeparatedLineAFontAndReadsBack)
{
    // Given out of order, written by number.
    std::vector<FontName> shuffled(kBundle.rbegin(), kBundle.rend());
    // The input runs from font 11 down to font 0, so the checks on the first and last lines below
    // only hold if the text is sorted by number.
    const std::string text = FontNamesText(shuffled);
    // The inner find gives the first line end and the outer one the second, so the substring is
    // exactly the first two lines with their line ends.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
              "0\tRoman Simplex\trowmans.jhf\tLatin\n3\tTimes Roman\ttimesr.jhf\tLatin\n");
    // Starting the backward search at size() - 2 skips the final line end, so the match is the one
    // before the last line.
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1), "11\tCyrillic\tcyrillic.jhf\tCyrillic\n");
    const Result<std::vector<FontName>> read = ParseFontNames(text);
    ASSERT_TRUE(read) << read.Message();
    EXPECT_TRUE(Same(*read, kBundle));

    // CR LF line ends and blank lines are read too.
    const Result<std::vector<FontName>> crlf = ParseFontNames("\r\n3\tTimes Roman\ttimesr.jhf\tLatin\r\n\n");
    ASSERT_TRUE(crlf) << crlf.Message();
    EXPECT_TRUE(Same(*crlf, {kBundle[1]}));
}

TEST(FontNames, DamagedFilesSayWhichLine)
{
    // The two-line cases begin with a good line, which shows that lines count from 1 and that the
    // number belongs to the line at fault. Script names are matched by case: 'latin' is refused
    // where 'Latin' is read.
    const std::pair<const char*, const char*> cases[] = {
        {"3\tTimes Roman\ttimesr.jhf\n", "line 1: not four fields separated by tabs"},
        {"3\tTimes Roman\ttimesr.jhf\tLatin\textra\n", "line 1: not four fields separated by tabs"},
        {"0\tA\ta.jhf\tLatin\n12\tB\tb.jhf\tLatin\n", "line 2: no font number from 0 to 11"},
        {"-1\tA\ta.jhf\tLatin\n", "line 1: no font number from 0 to 11"},
        {"x\tA\ta.jhf\tLatin\n", "line 1: no font number from 0 to 11"},
        {"3\tA\ta.jhf\tLatin\n3\tB\tb.jhf\tLatin\n", "line 2: font 3 named twice"},
        {"3\t\ta.jhf\tLatin\n", "line 1: a name or file name that is empty or holds a character it cannot"},
        {"3\tA, B\ta.jhf\tLatin\n", "line 1: a name or file name that is empty or holds a character it cannot"},
        {"3\t A\ta.jhf\tLatin\n", "line 1: a name or file name that is empty or holds a character it cannot"},
        {"3\tA\t\tLatin\n", "line 1: a name or file name that is empty or holds a character it cannot"},
        {"3\tA\ta.jhf\tlatin\n", "line 1: unknown script 'latin'"},
        {"3\tA\ta.jhf\t\n", "line 1: unknown script ''"},
    };
    for (const auto& [text, message] : cases)
    {
        SCOPED_TRACE(text);
        const Result<std::vector<FontName>> read = ParseFontNames(text);
        // A text that parses by mistake ends the whole test here, before a message is asked of a
        // successful result.
        ASSERT_FALSE(read);
        EXPECT_EQ(read.Message(), message);
    }
}

TEST(FontNames, ReadingTheFileBesideTheCaches)
{
    CTempDir dir;
    const CachePaths paths = CachePaths::InFolder(dir.Path().string());
    const std::string path = FontNamesPath(paths);
    EXPECT_EQ(path, dir.File("Hershey.names"));

    // No file: no names, and that is no failure.
    Result<CFontNames> none = ReadFontNames(path);
    ASSERT_TRUE(none) << none.Message();
    EXPECT_TRUE(none->Empty());
    // Without a name both calls fall back to the number alone, and the script falls back to Latin
    // even for font 10, which is Greek once the file below is read.
    EXPECT_EQ(none->NameOf(3), "font 3");
    EXPECT_EQ(none->Label(3), "font 3");
    EXPECT_EQ(none->ScriptOf(10), FontScript::Latin);

    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before it is read back.
    std::ofstream(path) << FontNamesText(kBundle);
    Result<CFontNames> named = ReadFontNames(path);
    ASSERT_TRUE(named) << named.Message();
    EXPECT_EQ(named->NameOf(3), "Times Roman");
    EXPECT_EQ(named->Label(3), "font 3 (Times Roman)");
    EXPECT_EQ(named->NameOf(1), "font 1"); // not in the file
    EXPECT_EQ(named->ScriptOf(10), FontScript::Greek);
    EXPECT_EQ(named->ScriptOf(11), FontScript::Cyrillic);

    std::ofstream(path) << "3\tTimes Roman\ttimesr.jhf\tRoman\n";
    const Result<CFontNames> damaged = ReadFontNames(path);
    ASSERT_FALSE(damaged);
    EXPECT_EQ(damaged.Message(), "'" + path + "' is damaged (line 1: unknown script 'Roman')");

    // One line of 70000 characters without a tab; only the failure is checked, not its wording.
    std::ofstream(path) << std::string(70000, '#');
    EXPECT_FALSE(ReadFontNames(path));

    // A folder in its place is read as no file can be.
    std::filesystem::remove(path);
    // The file had to be removed first, since a folder cannot be created over it.
    std::filesystem::create_directory(path);
    const Result<CFontNames> folder = ReadFontNames(path);
    ASSERT_FALSE(folder);
    // rfind with position 0 can match only at the start, so this tests the beginning of the
    // message and leaves the rest of its wording open.
    EXPECT_EQ(folder.Message().rfind("cannot read '" + path + "'", 0), 0u) << folder.Message();
}

TEST(FontNames, AFontIsFoundByNumberNameOrTheStartOfOneName)
{
    const CFontNames names(kBundle);
    // Names match without regard to case, in full or by a beginning that fits one font only.
    // 'roman' gives 0 because Roman Simplex starts with it, while Times Roman merely contains it.
    const std::pair<const char*, int> found[] = {
        {"3", 3},          {"03", 3},    {"11", 11},    {"1", 1}, // a number needs no name
        {"Times Roman", 3}, {"times roman", 3}, {"TIMES ITALIC", 4}, {"times i", 4},
        {"times b", 5},    {"greek", 10}, {"g", 10},     {"Cyr", 11}, {"roman", 0},
    };
    for (const auto& [text, font] : found)
    {
        SCOPED_TRACE(text);
        const Result<int> looked = names.Lookup(text);
        ASSERT_TRUE(looked) << looked.Message();
        EXPECT_EQ(*looked, font);
    }

    // The shared end of the refusals that list the fonts: number order, commas between them and
    // 'or' before the last.
    const std::string all = "; the fonts are 0 Roman Simplex, 3 Times Roman, 4 Times Italic, 5 Times Bold, "
                            "10 Greek or 11 Cyrillic";
    // Three kinds of refusal: a beginning that fits several fonts lists just those, a text that
    // fits none lists all the named fonts, and a number out of range gets the short message
    // without names.
    const std::pair<const char*, std::string> refused[] = {
        {"times", "takes one font, and 'times' could be 3 Times Roman, 4 Times Italic or 5 Times Bold"},
        {"T", "takes one font, and 'T' could be 3 Times Roman, 4 Times Italic or 5 Times Bold"},
        {"fraktur", "takes a font number from 0 to 11 or a font's name, not 'fraktur'" + all},
        {"", "takes a font number from 0 to 11 or a font's name, not ''" + all},
        {"times roman bold", "takes a font number from 0 to 11 or a font's name, not 'times roman bold'" + all},
        {"12", "takes a font number from 0 to 11, not '12'"},
        {"-1", "takes a font number from 0 to 11, not '-1'"},
    };
    for (const auto& [text, message] : refused)
    {
        SCOPED_TRACE(text);
        const Result<int> looked = names.Lookup(text);
        ASSERT_FALSE(looked);
        EXPECT_TRUE(looked.IsUsage());
        EXPECT_EQ(looked.Message(), message);
    }
    // The second argument is a further word the caller accepts; it only joins the choices in the
    // message here, as 'x' is still refused.
    EXPECT_EQ(names.Lookup("x", "all").Message(),
              "takes a font number from 0 to 11, a font's name or all, not 'x'" + all);
    // With no names loaded, the message offers numbers only and has no list of fonts.
    EXPECT_EQ(CFontNames().Lookup("x", "all").Message(), "takes a font number from 0 to 11 or all, not 'x'");
    EXPECT_EQ(CFontNames().Lookup("greek").Message(), "takes a font number from 0 to 11, not 'greek'");

    // An exact name wins over the longer names it starts.
    const CFontNames similar({{0, "Greek", "greek.jhf", FontScript::Greek},
                              {1, "Greek Complex", "greekc.jhf", FontScript::Other}});
    // 'GREEK' also begins Greek Complex, so without the exact match going first it would be
    // refused as ambiguous.
    EXPECT_EQ(*similar.Lookup("GREEK"), 0);
    EXPECT_EQ(*similar.Lookup("greek c"), 1);
}

TEST(FontNames, ChartHeaderFieldsCarryNameSourceAndScript)
{
    EXPECT_EQ(ChartHeaderField(kBundle[1]), "Times Roman (timesr.jhf; Latin)");
    std::string header = "code,character";
    // Twelve columns follow the two leading ones. Only columns 3 and 10 carry full fields; the
    // plain 'font0' form in the others must yield no entry.
    for (int f = 0; f < 12; ++f)
        header += "," + (f == 3 ? ChartHeaderField(kBundle[1])
                         : f == 10 ? ChartHeaderField(kBundle[4])
                                   : "font" + std::to_string(f));
    const std::vector<FontName> names = NamesFromChartHeader(header + "\r\n");
    // The fields hold no font number, so 3 and 10 can only come from the column's position after
    // 'code,character'.
    EXPECT_TRUE(Same(names, {kBundle[1], kBundle[4]}));

    // Fields of another form name nothing.
    for (const char* field : {"font3", "Times Roman", "Times Roman (timesr.jhf)", "Times Roman (timesr.jhf; Roman)",
                              "Times Roman (; Latin)", " (timesr.jhf; Latin)", "Times Roman (timesr.jhf; Latin) x"})
        EXPECT_TRUE(NamesFromChartHeader(std::string("code,character,") + field).empty()) << field;
    EXPECT_TRUE(NamesFromChartHeader("").empty());
    // Replacement goes byte by byte: the two bytes of é and the comma give the first three
    // underscores, and the bracket, semicolon and tab before x the last three. Outer spaces are
    // dropped, the inner one stays.
    EXPECT_EQ(FieldSafe(" caf\xC3\xA9, (new);\tx "), "caf___ _new___x");
    EXPECT_EQ(FieldSafe(std::string(100, 'n')), std::string(64, 'n'));
}

// Letters that the Hershey Greek and Cyrillic fonts keep, where their
// catalogue sheets show them.
TEST(FontScript, LettersAreWhereTheirFontsKeepThem)
{
    struct Case
    {
        FontScript script;
        char32_t ch;
        // The code expected in the font, or -1 when the script has no place for the character.
        int code;
    };
    // Each script keeps its own letters at codes of its own, while Latin characters such as A and
    // é stay at their own value. A letter of the other script gives -1. For Latin the limit lies
    // between 0xFF, still a code, and 0x100.
    const Case cases[] = {
        {FontScript::Greek, U'Α', 'A'},     {FontScript::Greek, U'Θ', 'Q'},    {FontScript::Greek, U'Ξ', 'X'},
        {FontScript::Greek, U'Χ', 'C'},     {FontScript::Greek, U'Ψ', 'Y'},    {FontScript::Greek, U'Ω', 'W'},
        {FontScript::Greek, U'Φ', 'F'},     {FontScript::Greek, U'ω', 'w'},    {FontScript::Greek, U'ς', 's'},
        {FontScript::Greek, U'A', 'A'},     {FontScript::Greek, U'é', 0xE9},   {FontScript::Greek, U'Ё', -1},
        {FontScript::Cyrillic, U'Ш', 'Q'},  {FontScript::Cyrillic, U'Я', '^'}, {FontScript::Cyrillic, U'я', '}'},
        {FontScript::Cyrillic, U'Ц', '`'},  {FontScript::Cyrillic, U'ц', '%'}, {FontScript::Cyrillic, U'Ы', '$'},
        {FontScript::Cyrillic, U'ь', '~'},  {FontScript::Cyrillic, U'Э', 'C'}, {FontScript::Cyrillic, U'й', 'e'},
        {FontScript::Cyrillic, U'Й', 0xC9}, {FontScript::Cyrillic, U'э', 0xFD}, {FontScript::Cyrillic, U'Ё', 0xA8},
        {FontScript::Cyrillic, U'ё', 0xB8}, {FontScript::Cyrillic, U'Q', 'Q'}, {FontScript::Cyrillic, U'α', -1},
        {FontScript::Latin, U'α', -1},      {FontScript::Latin, U'Ж', -1},     {FontScript::Latin, U'ÿ', 0xFF},
        {FontScript::Other, U'Ж', -1},      {FontScript::Latin, U'€', -1},     {FontScript::Latin, 0x100, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(ScriptName(c.script)) + " U+" + std::to_string(unsigned(c.ch)));
        EXPECT_EQ(CodeForCharacter(c.script, c.ch), c.code);
    }
    // Only Greek and Cyrillic letters count: A has a code in every script tried above, yet is not
    // a script letter.
    EXPECT_TRUE(IsScriptLetter(U'ж'));
    EXPECT_TRUE(IsScriptLetter(U'ς'));
    EXPECT_FALSE(IsScriptLetter(U'€'));
    EXPECT_FALSE(IsScriptLetter(U'A'));
}

TEST(FontScript, EveryLetterHasACodeOfItsOwn)
{
    // Greek: the 24 capitals and 25 small letters (final sigma the sigma);
    // Cyrillic: the 64 of U+0410 to U+044F, Ё and ё.
    std::vector<char32_t> greek, cyrillic = {U'Ё', U'ё'};
    // From 0x391 to 0x3A9 without 0x3A2 makes 24 capitals, and 0x3B1 to 0x3C9 makes 25 small
    // letters, 49 in all.
    for (char32_t ch = 0x391; ch <= 0x3C9; ++ch)
        if (ch != 0x3A2 && (ch <= 0x3A9 || ch >= 0x3B1)) // no letters between
            greek.push_back(ch);
    for (char32_t ch = 0x410; ch <= 0x44F; ++ch)
        cyrillic.push_back(ch);
    const std::pair<FontScript, std::vector<char32_t>> alphabets[] = {{FontScript::Greek, greek},
                                                                      {FontScript::Cyrillic, cyrillic}};
    for (const auto& [script, letters] : alphabets)
    {
        SCOPED_TRACE(std::string(ScriptName(script)));
        std::set<int> codes;
        for (const char32_t ch : letters)
        {
            const int code = CodeForCharacter(script, ch);
            // A letter's code has to fit in one byte and must not fall on the space, the comma or
            // a digit.
            EXPECT_TRUE(code > ' ' && code <= 0xFF && code != ',' && !(code >= '0' && code <= '9'))
                << "U+" << std::hex << unsigned(ch) << " at " << code;
            // Final sigma comes just before sigma in the loop; inserting its code would make sigma
            // fail as a duplicate.
            if (ch != U'ς')
            {
                EXPECT_TRUE(codes.insert(code).second) << "U+" << std::hex << unsigned(ch) << " shares " << code;
            }
        }
        // 49 Greek letters less the shared sigma leave 48 codes; 64 Cyrillic letters and the two
        // forms of Ё make 66.
        EXPECT_EQ(codes.size(), script == FontScript::Greek ? 48u : 66u);
    }
    FontScript script;
    for (const FontScript each : {FontScript::Latin, FontScript::Greek, FontScript::Cyrillic, FontScript::Other})
        EXPECT_TRUE(ScriptFromName(ScriptName(each), script) && script == each);
    EXPECT_FALSE(ScriptFromName("greek", script));
}

} // namespace
