// The bundled fonts by name: the names the import writes beside the
// caches, info, --font by number or name, the sheet's title, and the Greek
// and Cyrillic fonts' own letters.
#include "ChildProcess.h"
#include "ToolData.h"
#include "ToolOutput.h"
#include "font/Quoted.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using tooloutput::ParseSvg;

// Set at compile time by the build; the fixture imports the stroke and chart files in this folder.
const std::string kBundled = LUMARINT_BUNDLED_FONTS;

// The exact bytes expected of Hershey.names: a line per font with its number, name, font file and
// script, parted by tabs. The comparison is byte for byte, so the order and the final line feed
// count too.
const char kNames[] = "0\tRoman Simplex\trowmans.jhf\tLatin\n"
                      "1\tRoman Duplex\trowmand.jhf\tLatin\n"
                      "2\tRoman Triplex\trowmant.jhf\tLatin\n"
                      "3\tTimes Roman\ttimesr.jhf\tLatin\n"
                      "4\tTimes Italic\ttimesi.jhf\tLatin\n"
                      "5\tTimes Bold\ttimesrb.jhf\tLatin\n"
                      "6\tScript Simplex\tscripts.jhf\tLatin\n"
                      "7\tScript Complex\tscriptc.jhf\tLatin\n"
                      "8\tGothic English\tgothiceng.jhf\tLatin\n"
                      "9\tGothic German\tgothicger.jhf\tLatin\n"
                      "10\tGreek\tgreek.jhf\tGreek\n"
                      "11\tCyrillic\tcyrillic.jhf\tCyrillic\n";

// The bundled fonts' caches, with their names, made once.
class NamedFonts : public testing::Test
{
protected:
    // The import runs once for the suite. Its result is kept rather than checked here, so the
    // first test reports a failed import; the others just use whatever caches it left.
    static void SetUpTestSuite()
    {
        // The folder has to exist before the next statement, because Caches() builds its path from
        // s_dir.
        s_dir = new CTempDir;
        s_import = new ChildResult(RunTool({"import", kBundled + "/HersheyStrokes.csv",
                                            kBundled + "/TranslationChart.CSV", "--cache-dir", Caches()}));
    }
    static void TearDownTestSuite()
    {
        delete s_import;
        delete s_dir;
    }
    // Valid only between set-up and tear-down, as it reads through s_dir. It is also the default
    // argument of Text, evaluated anew at each call.
    static std::string Caches() { return s_dir->File("caches"); }

    // A copy of the caches, without their names file.
    static std::string Unnamed(const CTempDir& dir)
    {
        // The folder's name is fixed, so each CTempDir can take one such copy: copy_file throws
        // when the target is already there, as it would on a second call.
        const std::string folder = dir.File("unnamed");
        fs::create_directories(folder);
        for (const char* file : {"Hershey.smf", "Hershey.xtb"})
            fs::copy_file(Caches() + "/" + file, folder + "/" + file);
        return folder;
    }

    // The SVG that text draws, or the error.
    static std::string Text(const std::string& text, const std::string& font, const std::string& caches = Caches())
    {
        CTempDir out;
        // The "--" ends the options by the usual convention, so that a text beginning with a dash
        // is still taken as text.
        const ChildResult result =
            RunTool({"text", "--cache-dir", caches, "--font", font, "-o", out.File("t.svg"), "--", text});
        // A failure comes back as, say, "status 2: " and the standard error, so a single
        // comparison covers both the exit status and the message. A drawing is told from a failure
        // by its "<?xml" start.
        return result.status == 0 ? ReadText(out.File("t.svg")) : "status " + std::to_string(result.status) + ": " +
                                                                      result.err;
    }

    // Static because the suite's set-up and tear-down are static; the fixture owns both objects
    // and deletes them once the last test is done.
    static CTempDir* s_dir;
    static ChildResult* s_import;
};

CTempDir* NamedFonts::s_dir = nullptr;
ChildResult* NamedFonts::s_import = nullptr;

TEST_F(NamedFonts, ImportWritesTheNamesBesideTheCachesOrLeavesNone)
{
    ASSERT_EQ(s_import->status, 0) << s_import->err;
    EXPECT_EQ(s_import->err, "");
    // The line feeds at both ends make this match a whole line, and the 12 is the number of lines
    // in kNames.
    EXPECT_NE(s_import->out.find("\nwrote " + Caches() + "/Hershey.names (12 names)\n"), std::string::npos)
        << s_import->out;
    EXPECT_EQ(ReadText(Caches() + "/Hershey.names"), kNames);

    // A chart that names no font: the old names go, with the old caches.
    CTempDir dir;
    const std::string folder = Unnamed(dir);
    // Puts a names file beside the copied caches, so that the import below has an old one to
    // remove.
    WriteText(folder + "/Hershey.names", kNames);
    const ChildResult plain =
        RunTool({"import", ToolData("strokes.csv"), ToolData("chart.csv"), "--cache-dir", folder});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // This searches the whole output, where the import also prints paths. The copy's folder is
    // called "unnamed", which does not contain "names", so that part of the path cannot trip the
    // check.
    EXPECT_EQ(plain.out.find("names"), std::string::npos) << plain.out;
    EXPECT_FALSE(fs::exists(folder + "/Hershey.names"));
}

TEST_F(NamedFonts, InfoListsEachFontsNumberNameAndCodes)
{
    const ChildResult info = RunTool({"info", "--cache-dir", Caches()});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.err, "");
    // The first element is a std::string, so the others are wrapped to match; a braced list in a
    // range-for needs one element type. Each line is sought between line feeds, so a longer line
    // that merely contains it does not pass.
    for (const std::string& line : {"names: " + Caches() + "/Hershey.names", std::string("font 0: Roman Simplex, 192 codes"),
                                   std::string("font 3: Times Roman, 192 codes"), std::string("font 9: Gothic German, 192 codes"),
                                   std::string("font 10: Greek, 96 codes"), std::string("font 11: Cyrillic, 100 codes")})
        EXPECT_NE(info.out.find("\n" + line + "\n"), std::string::npos) << line << " in\n" << info.out;
}

TEST_F(NamedFonts, AFontIsChosenByItsNumberOrItsName)
{
    const std::string byNumber = Text("Ab", "4");
    // Searching backwards from position 0 can match only at the start, so this means "begins
    // with". It comes before the comparisons because two equal error texts would satisfy them as
    // well.
    ASSERT_EQ(byNumber.rfind("<?xml", 0), 0u) << byNumber;
    // Case does not matter and the beginning of a name is enough: "times i" fits only Times
    // Italic, while "times r" below picks Times Roman and so has to draw differently.
    for (const char* name : {"Times Italic", "times italic", "TIMES I", "times i"})
        EXPECT_EQ(Text("Ab", name), byNumber) << name;
    EXPECT_NE(Text("Ab", "times r"), byNumber);

    // "times" begins three names, so the tool refuses to choose and lists the candidates in number
    // order, with status 2 as for other wrong options.
    EXPECT_EQ(Text("Ab", "times"),
              "status 2: lumarint-fonts: option '--font' takes one font, and 'times' could be 3 Times Roman, "
              "4 Times Italic or 5 Times Bold\nUsage: lumarint-fonts text [OPTIONS] TEXT -o OUT\n");
    // This fits no name at all. Only the start of the message is compared, up to the second font
    // of its list.
    const std::string unknown = Text("Ab", "fraktur");
    EXPECT_EQ(unknown.rfind("status 2: lumarint-fonts: option '--font' takes a font number from 0 to 11 or a font's "
                            "name, not 'fraktur'; the fonts are 0 Roman Simplex, 1 Roman Duplex, ",
                            0),
              0u)
        << unknown;

    // The sheet too, and its title carries the name.
    CTempDir out;
    // In the sheet's own coordinates, the grid's corner at the origin.
    ASSERT_EQ(RunTool({"sheet", "--cache-dir", Caches(), "--font", "gothic g", "--origin", "text", "-o",
                       out.File("named.svg")})
                  .status,
              0);
    ASSERT_EQ(
        RunTool({"sheet", "--cache-dir", Caches(), "--font", "9", "--origin", "text", "-o", out.File("nine.svg")}).status,
        0);
    // The same font from caches without names, so its title can show the number alone.
    ASSERT_EQ(RunTool({"sheet", "--cache-dir", Unnamed(out), "--font", "9", "--origin", "text", "-o",
                       out.File("plain.svg")})
                  .status,
              0);
    EXPECT_EQ(ReadText(out.File("named.svg")), ReadText(out.File("nine.svg")));
    // The title: the labels' lines above the grid, reaching further right
    // with "FONT 9  GOTHIC GERMAN" than with "FONT 9".
    const auto titleEnd = [](const std::string& svg) {
        // Stays -1 if no label lies above the grid, which the check that plain is above 0 then
        // catches; otherwise two empty titles could go unnoticed.
        double right = -1;
        const tooloutput::Svg parsed = ParseSvg(svg);
        // The second path holds the labels. With the grid's corner at the origin and y growing
        // downwards, a line that starts at a negative y belongs to the title.
        for (const auto& line : parsed.paths.at(1).lines)
            if (line.front().y < 0)
                for (const auto& p : line)
                    right = std::max(right, p.x);
        return right;
    };
    const double named = titleEnd(ReadText(out.File("named.svg"))), plain = titleEnd(ReadText(out.File("plain.svg")));
    EXPECT_GT(plain, 0);
    // "FONT 9" has 6 characters and "FONT 9  GOTHIC GERMAN" has 21, about 3.5 times as many, so a
    // factor of 3 leaves some room for letters of different widths.
    EXPECT_GT(named, 3 * plain);
}

TEST_F(NamedFonts, GreekAndCyrillicLettersDrawWhereTheirFontsKeepThem)
{
    // The same strokes as the Latin keys the fonts' sheets show them at.
    const std::pair<std::string, std::string> greek[] = {
        {"αβγ ΑΒΓ", "abg ABG"}, {"Θεος ψυχη", "Qeos yuch"}, {"ως ΩΣ ΞΦΧ", "ws WS XFC"}};
    // The letters go in with the font's name and the keys with its number, so equal drawings show
    // both that the letters are mapped and that name and number reach the same font.
    for (const auto& [letters, keys] : greek)
    {
        SCOPED_TRACE(letters);
        const std::string drawn = Text(letters, "greek");
        EXPECT_EQ(drawn.rfind("<?xml", 0), 0u) << drawn;
        EXPECT_EQ(drawn, Text(keys, "10"));
    }
    // A key may lie outside ASCII and is then spelled as UTF-8 bytes. A hex escape swallows every
    // hex digit after it: the "h" after \xA8 ends it, but a digit or a letter from a to f would
    // need a separate literal.
    const std::pair<std::string, std::string> cyrillic[] = {
        {"Привет", "Priv{t"}, {"ЩЫЮЯ щыюя", "W$U^ w&u}"}, {"Ёж йод", "\xC2\xA8h eod"}, {"Йё э", "\xC3\x89\xC2\xB8 \xC3\xBD"}};
    for (const auto& [letters, keys] : cyrillic)
    {
        SCOPED_TRACE(letters);
        const std::string drawn = Text(letters, "cyrillic");
        EXPECT_EQ(drawn.rfind("<?xml", 0), 0u) << drawn;
        EXPECT_EQ(drawn, Text(keys, "11"));
    }
    // A Latin letter in those fonts draws its code as before.
    EXPECT_EQ(Text("Hello", "greek"), Text("Hello", "10", Unnamed(*s_dir)));

    // Asked of a Latin font, or of fonts without names, a Greek or
    // Cyrillic letter is a glyph the font lacks.
    EXPECT_EQ(Text("xα", "times roman"),
              "status 1: lumarint-fonts: line 1, column 2: font 3 (Times Roman) has no glyph for 'α' (U+03B1) "
              "(--missing skip leaves such characters out)\n");
    CTempDir dir;
    // Without names the message gives the bare number 11, and the letter is not mapped to a key
    // even though the font is the Cyrillic one.
    EXPECT_EQ(Text("Ж", "11", Unnamed(dir)),
              "status 1: lumarint-fonts: line 1, column 1: font 11 has no glyph for 'Ж' (U+0416) "
              "(--missing skip leaves such characters out)\n");
}

TEST_F(NamedFonts, EveryLatinLetterOfTheExampleDraws)
{
    // A character without a glyph would make Text return "status 1: ...", so a drawing means that
    // the font has every one of these letters and signs.
    const std::string drawn = Text("Ærøskøbing, Ça va? 1½ °C", "times roman");
    EXPECT_EQ(drawn.rfind("<?xml", 0), 0u) << drawn;
}

TEST_F(NamedFonts, ADamagedNamesFileIsOneWarningAndTheFontsGoByNumber)
{
    CTempDir dir;
    const std::string folder = Unnamed(dir);
    const std::string names = folder + "/Hershey.names";
    WriteText(names, "3\tTimes Roman\ttimesr.jhf\tLatin\n3\tTimes Italic\ttimesi.jhf\tLatin\n");
    const std::string warning = "lumarint-fonts: warning: ignoring the fonts' names: '" + names +
                                "' is damaged (line 2: font 3 named twice); the fonts go by number\n";

    const ChildResult info = RunTool({"info", "--cache-dir", folder});
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.err, warning);
    EXPECT_EQ(info.out.find("names:"), std::string::npos);
    EXPECT_NE(info.out.find("\nfont 3: 192 codes\n"), std::string::npos) << info.out;

    CTempDir out;
    // Choosing by number still works with the damaged file; the warning goes to standard error and
    // leaves the status at 0.
    const ChildResult text = RunTool({"text", "--cache-dir", folder, "--font", "3", "Ab", "-o", out.File("a.svg")});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, warning);
    const ChildResult named = RunTool({"text", "--cache-dir", folder, "--font", "times", "Ab", "-o", out.File("b.svg")});
    EXPECT_EQ(named.status, 2);
    // The warning comes first, then the error. The error gives no reason of its own for the lack
    // of names, since the warning has just done so.
    EXPECT_EQ(named.err, warning + "lumarint-fonts: option '--font' takes a font number from 0 to 11, not 'times'\n"
                                   "Usage: lumarint-fonts text [OPTIONS] TEXT -o OUT\n");

    // Without the file: as before names, and silent.
    fs::remove(names);
    const ChildResult plain = RunTool({"info", "--cache-dir", folder});
    EXPECT_EQ(plain.err, "");
    // Two neighbouring lines sought as one string, so that nothing about names may come between
    // them.
    EXPECT_NE(plain.out.find("\nglyphs: 2116\nfont 0: 192 codes\n"), std::string::npos) << plain.out;
    // A name asked for then says why the fonts have none, or that there are
    // no fonts at all.
    const ChildResult unnamed = RunTool({"text", "--cache-dir", folder, "--font", "times", "Ab", "-o", out.File("c.svg")});
    EXPECT_EQ(unnamed.status, 2);
    EXPECT_EQ(unnamed.err, "lumarint-fonts: option '--font' takes a font number from 0 to 11, not 'times' (the fonts "
                           "have no names, as there is no " + Quoted(names) +
                           "; 'lumarint-fonts import' writes it)\nUsage: lumarint-fonts text [OPTIONS] TEXT -o OUT\n");
    // Nothing is imported into this folder, so the glyph cache itself is lacking, and the message
    // has to name that rather than the names file.
    const std::string empty = out.File("none");
    const ChildResult none = RunTool({"sheet", "--cache-dir", empty, "--font", "times", "-o", out.File("d.svg")});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("(there are no fonts yet, as there is no " + Quoted(empty + "/Hershey.smf") + ";"),
              std::string::npos) << none.err;
    // 12 is one past the last font. The reason in brackets belongs to names alone, so a wrong
    // number must not bring it up.
    const ChildResult numbered = RunTool({"text", "--cache-dir", folder, "--font", "12", "Ab", "-o", out.File("e.svg")});
    EXPECT_EQ(numbered.err.find("("), std::string::npos) << numbered.err;
}

} // namespace
