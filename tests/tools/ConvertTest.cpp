// convert: .jhf fonts into the two CSV sources, on small fixtures and on
// the whole installed collection.
#include "ChildProcess.h"
#include "ToolData.h"
#include "support/TempDir.h"

#include "font/StrokeFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A line ends at "\n" only, so a carriage return would stay in the text and fail the comparisons.
// A final line end adds no empty line, which the chart's count of 257 relies on.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Quotes mean nothing here: n commas give n + 1 fields, empty ones included, so "a,,b" gives "a",
// "" and "b" and an empty line gives one empty field.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    fields.push_back(line.substr(start));
    return fields;
}

// The chart row a converter must write for code, given how many glyphs
// each font given has.
std::string ExpectedRow(int code, const std::vector<int>& fontSizes)
{
    std::string row = std::to_string(code) + ",";
    // The comma's own character is left out, as are codes outside 32 to 126: written bare, it
    // would split the row into 15 fields instead of 14.
    if (code >= 33 && code <= 126 && code != ',')
        row += static_cast<char>(code);
    else if (code == 32)
        row += ' ';
    // Glyphs are numbered on from font to font, and first is the number of this font's first
    // glyph. With sizes {2, 2, 4, 2}, code 33 (n = 1) gives 1, 3, 5 and 9, while code 34 (n = 2)
    // gives -1, -1, 6 and -1, then -1 for the eight columns without a file.
    int first = 0;
    for (int f = 0; f < 12; ++f)
    {
        const int size = f < int(fontSizes.size()) ? fontSizes[f] : 0;
        const int n = code - 32;
        row += "," + std::to_string(n >= 0 && n < size ? first + n : -1);
        // Added even when this font lacks the code, since its glyphs still take up numbers before
        // the next font's.
        first += size;
    }
    return row;
}

// The header: each font given named after its file, a Latin font, and
// "fontk" for the columns of no file.
std::string ExpectedHeader(const std::vector<std::string>& files)
{
    std::string header = "code,character";
    for (size_t f = 0; f < 12; ++f)
        header += "," + (f < files.size() ? files[f] + " (" + files[f] + ".jhf; Latin)" : "font" + std::to_string(f));
    return header;
}

void ExpectChart(const std::string& chart, const std::vector<int>& fontSizes, const std::vector<std::string>& files)
{
    // A failed ASSERT leaves this function only, not the test that called it. It must stop here
    // all the same, because the loop below indexes lines up to 256.
    const std::vector<std::string> lines = Lines(chart);
    // The header and one row for each of the 256 codes.
    ASSERT_EQ(lines.size(), 257u);
    EXPECT_EQ(lines[0], ExpectedHeader(files));
    for (int code = 0; code < 256; ++code)
    {
        // The code, its character and the twelve font columns.
        EXPECT_EQ(Fields(lines[code + 1]).size(), 14u) << "code " << code;
        EXPECT_EQ(lines[code + 1], ExpectedRow(code, fontSizes));
    }
}

TEST(Convert, FixturesGiveTheirStrokeLines)
{
    // continuation: a record's second line starts with " R", a pen-up.
    // crlf: CRLF line ends, a record over two lines, a trailing Ctrl-Z.
    // exact72: a whole record on a line of exactly 72 characters, then one
    // whose first line is 72 characters long and goes on, then one of
    // exactly 72 coordinate characters on one line.
    const std::pair<const char*, int> fixtures[] = {{"continuation", 2}, {"crlf", 2}, {"exact72", 4}};
    for (const auto& [name, glyphs] : fixtures)
    {
        SCOPED_TRACE(name);
        CTempDir out;
        // The folder "fonts" is not made beforehand, so the converter has to create it.
        const ChildResult result = RunTool({"convert", ToolData(std::string(name) + ".jhf"), "-o", out.File("fonts")});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(ReadText(out.File("fonts/HersheyStrokes.csv")),
                  ReadText(ToolData(std::string(name) + ".expected.csv")));
        ExpectChart(ReadText(out.File("fonts/TranslationChart.CSV")), {glyphs}, {name});
    }
}

TEST(Convert, TheKthFileIsFontKAndGlyphsAreNumberedOnAcrossFiles)
{
    CTempDir out;
    // The first file is given again as the fourth: its glyphs must be written a second time and
    // get numbers 8 and 9 of their own, not share 0 and 1.
    const ChildResult result = RunTool({"convert", ToolData("continuation.jhf"), ToolData("crlf.jhf"),
                                        ToolData("exact72.jhf"), ToolData("continuation.jhf"), "--output", out.File("x")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadText(out.File("x/HersheyStrokes.csv")),
              ReadText(ToolData("continuation.expected.csv")) + ReadText(ToolData("crlf.expected.csv")) +
                  ReadText(ToolData("exact72.expected.csv")) + ReadText(ToolData("continuation.expected.csv")));
    ExpectChart(ReadText(out.File("x/TranslationChart.CSV")), {2, 2, 4, 2},
                {"continuation", "crlf", "exact72", "continuation"});
}

TEST(Convert, LongFileNamesKeepTheHeaderWithinWhatTheImportReadsOfALine)
{
    // Twelve files of 200-character names: the header names them shortly
    // enough that the chart's rows are its rows.
    CTempDir dir;
    // Written out in full as in ExpectedHeader, each column would take 415 characters and the
    // header 4994, past the limit checked below. With both names cut to 64 characters a column
    // takes 139 and the header 1682.
    const std::string jhf = dir.File(std::string(200, 'n') + ".jhf");
    WriteText(jhf, ReadText(ToolData("crlf.jhf")));
    std::vector<std::string> args = {"convert"};
    for (int f = 0; f < 12; ++f)
        args.push_back(jhf);
    args.insert(args.end(), {"-o", dir.File("out")});
    ASSERT_EQ(RunTool(args).status, 0);
    const std::string chart = ReadText(dir.File("out/TranslationChart.CSV"));
    EXPECT_LT(chart.find('\n'), 4095u);
    // The cut counts the extension as part of the name, so ".jhf" is gone from the parentheses
    // here, unlike in ExpectedHeader.
    EXPECT_NE(chart.find("," + std::string(64, 'n') + " (" + std::string(64, 'n') + "; Latin)"), std::string::npos);
    CStrokeFont font;
    FILE* file = std::fopen(dir.File("out/TranslationChart.CSV").c_str(), "rb");
    ASSERT_TRUE(file);
    // Only the chart is imported, as the checks below need glyph numbers and no strokes.
    font.ReadTranslationCsv(file);
    std::fclose(file);
    for (int f = 0; f < 12; ++f)
    {
        // The fixture has two glyphs and the space is the first of them, so font f starts at 2 *
        // f, up to 22 for font 11. These numbers come out only if the rows were read in step with
        // their codes.
        EXPECT_EQ(font.GetGlyphIndex(' ', f), 2 * f);
        EXPECT_EQ(font.GetGlyphIndex(0, f), -1);
    }
}

TEST(Convert, BadRecordsAreErrorsNamingTheFileAndTheLine)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::string message; // after "lumarint-fonts: FILE:"
    };
    // The count includes the pair of bounds, and a record needs two characters for each: "3JZRF"
    // has 4 of its 6. The line named is the one the record starts on, even when the excess is on
    // its continuation, and blank lines are counted too.
    const Case cases[] = {
        {"more characters than the count", "    1  1JZ\n    2  2JZRFRT\n",
         "2: vertex count 2 needs 4 characters, the record has 6"},
        {"a continuation past the count", "    1  3JZRF\nRTSU\n",
         "1: vertex count 3 needs 6 characters, the record has 8"},
        {"the file ends inside a record", "    1  1JZ\n\n    3  3JZRF\n",
         "3: vertex count 3 needs 6 characters, the file ends after 4"},
        {"a trailing space", "    1  2JZRF \n", "1: vertex count 2 needs 4 characters, the record has 5"},
        {"a head cut short", "    1  1JZ\n  2 JZ\n", "2: record shorter than its 8-column head"},
        {"no count", "    1  xJZ\n", "1: no vertex count in columns 5-7"},
        {"a count of 0", "    1  0\n", "1: no vertex count in columns 5-7"},
        {"a tab", "    1  2JZ\tF\n", "1: character 0x09 is not a coordinate"},
        {"a Ctrl-Z before the end", "    1  2JZ\x1aR\n    2  1JZ\n", "1: character 0x1A is not a coordinate"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTempDir dir;
        const std::string jhf = dir.File("bad.jhf");
        WriteText(jhf, c.text);
        // An earlier result stands in the output folder, to show that a failed conversion leaves
        // it as it was.
        WriteText(dir.File("HersheyStrokes.csv"), "old");
        // A good file comes first, so the failure arrives when there are already glyphs that could
        // have been written.
        const ChildResult result = RunTool({"convert", ToolData("crlf.jhf"), jhf, "-o", dir.Path().string()});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "lumarint-fonts: " + jhf + ":" + c.message + "\n");
        EXPECT_EQ(ReadText(dir.File("HersheyStrokes.csv")), "old");
        EXPECT_FALSE(fs::exists(dir.File("TranslationChart.CSV")));
        // Just bad.jhf and the old stroke file: no temporary file may stay behind either.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
    }
}

TEST(Convert, UnreadableInputAndUnwritableOutputFailWithOneLine)
{
    CTempDir dir;
    const ChildResult missing = RunTool({"convert", dir.File("none.jhf"), "-o", dir.File("out")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "lumarint-fonts: cannot open '" + dir.File("none.jhf") + "': No such file or directory\n");
    EXPECT_FALSE(fs::exists(dir.File("out")));

    // A regular file where the parent folder should be makes creating the folder fail whatever
    // rights the test runs with.
    WriteText(dir.File("file"), "");
    const ChildResult unwritable = RunTool({"convert", ToolData("crlf.jhf"), "-o", dir.File("file/out")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_TRUE(IsOneLine(unwritable.err)) << unwritable.err;
    // Searching backwards from position 0 matches at the start only. The system's reason after the
    // path is left open.
    EXPECT_EQ(unwritable.err.rfind("lumarint-fonts: cannot create folder '" + dir.File("file/out") + "'", 0), 0u)
        << unwritable.err;

    // The chart cannot take the place of a folder: the stroke file, though
    // written, must not be left in place either.
    fs::create_directories(dir.File("out/TranslationChart.CSV"));
    const ChildResult blocked = RunTool({"convert", ToolData("crlf.jhf"), "-o", dir.File("out")});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.err,
              "lumarint-fonts: cannot write '" + dir.File("out/TranslationChart.CSV") +
                  "': not a regular file (a folder)\n");
    // The one entry is the folder that was in the way.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("out")), fs::directory_iterator()), 1);
}

// A record of an installed .jhf file, read here on its own: the installed
// files hold every record on one line.
struct Record
{
    // The first coordinate pair of the record, which holds the glyph's bounds and not a point.
    int left, right;
    std::vector<std::vector<std::pair<int, int>>> strokes;
};

std::vector<Record> ReadRecords(const std::string& path)
{
    std::vector<Record> records;
    for (const std::string& line : Lines(ReadText(path)))
    {
        if (line.empty())
            continue;
        // The count stands in columns 5 to 7, padded with blanks that stoi skips.
        const int count = std::stoi(line.substr(5, 3));
        const std::string body = line.substr(8);
        // EXPECT and not ASSERT, since ASSERT returns without a value and so cannot be used in a
        // function that returns one.
        EXPECT_EQ(body.size(), size_t(2 * count)) << path << ": " << line;
        // A coordinate is its letter's distance from 'R': "JZ" gives -8 and 8. The list starts
        // with one empty stroke, so that back() below is valid before any pen-up.
        Record record{body[0] - 'R', body[1] - 'R', {{}}};
        for (size_t i = 2; i + 1 < body.size(); i += 2)
        {
            // This has to be tested before decoding, or the pen-up would become a point at (-50,
            // 0).
            if (body.compare(i, 2, " R") == 0)
                record.strokes.emplace_back();
            else
                record.strokes.back().push_back({body[i] - 'R', body[i + 1] - 'R'});
        }
        // A record of bounds alone, or pen-ups at an end or in a row, leave strokes without
        // points. They draw nothing, so ExpectedWalk should not see them.
        record.strokes.erase(std::remove_if(record.strokes.begin(), record.strokes.end(),
                                            [](const auto& stroke) { return stroke.empty(); }),
                             record.strokes.end());
        records.push_back(record);
    }
    return records;
}

// The pen moves a glyph's walk gives, as "M x y" and "D x y".
std::vector<std::string> Walk(const CStrokeGlyph& glyph)
{
    std::vector<std::string> moves;
    StrokePoint pt;
    int index = 0;
    // Both calls hand the position on through index and the point through pt. The loop stops at
    // PEN_END before recording that call's point.
    for (int code = glyph.FirstPoint(pt, index); code != PEN_END; code = glyph.NextPoint(pt, index))
    {
        std::ostringstream move;
        // Whole coordinates print without a decimal point, so they compare equal to the to_string
        // texts of ExpectedWalk.
        move << (code == PEN_DRAW ? "D " : "M ") << pt.x << " " << pt.y;
        moves.push_back(move.str());
    }
    return moves;
}

// The moves that draw a record's strokes: a move to each stroke's first
// point, a draw to each next one. A glyph of bounds alone moves to its
// end point (-64,-64) and draws nothing.
std::vector<std::string> ExpectedWalk(const Record& record)
{
    std::vector<std::string> moves;
    // A stroke of a single point gives a move and no draw.
    for (const auto& stroke : record.strokes)
        for (size_t i = 0; i < stroke.size(); ++i)
            moves.push_back((i == 0 ? "M " : "D ") + std::to_string(stroke[i].first) + " " +
                            std::to_string(stroke[i].second));
    if (moves.empty())
        moves.push_back("M -64 -64");
    return moves;
}

TEST(Convert, EveryInstalledFontConvertsAndWalksBackToItsStrokes)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(LUMARINT_HERSHEY_DIR))
        if (entry.path().extension() == ".jhf")
            files.push_back(entry.path().string());
    // The order of a directory's entries is unspecified; sorting keeps the groups the same from
    // run to run.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 32u);

    // A chart has twelve font columns, so the 32 files go in groups of 12, 12 and 8, each
    // converted into a folder of its own.
    for (size_t first = 0; first < files.size(); first += 12)
    {
        const std::vector<std::string> group(files.begin() + first,
                                             files.begin() + std::min(first + 12, files.size()));
        CTempDir out;
        std::vector<std::string> args = {"convert"};
        args.insert(args.end(), group.begin(), group.end());
        args.insert(args.end(), {"-o", out.Path().string()});
        const ChildResult result = RunTool(args);
        ASSERT_EQ(result.status, 0) << result.err;

        // Read back as the program imports them.
        CStrokeFont font;
        FILE* strokes = std::fopen(out.File("HersheyStrokes.csv").c_str(), "rb");
        FILE* chart = std::fopen(out.File("TranslationChart.CSV").c_str(), "rb");
        ASSERT_TRUE(strokes && chart);
        font.ReadStrokeCsv(strokes);
        font.ReadTranslationCsv(chart);
        std::fclose(strokes);
        std::fclose(chart);

        // Runs on through all fonts of the group without a reset, as the converter numbers them.
        uint32_t glyph = 0;
        for (size_t f = 0; f < group.size(); ++f)
        {
            SCOPED_TRACE(group[f]);
            const std::vector<Record> records = ReadRecords(group[f]);
            // At least one record for each code from 32 to 127.
            ASSERT_GE(records.size(), 96u);
            for (size_t n = 0; n < records.size(); ++n, ++glyph)
            {
                SCOPED_TRACE("record " + std::to_string(n));
                // These two ASSERTs guard the indexing that follows: the glyph must exist, and it
                // must have its bounds point and its end point.
                ASSERT_LT(glyph, font.m_nGlyphs);
                const CStrokeGlyph& converted = font.m_glyphs[glyph];
                ASSERT_GE(converted.m_nPoints, 2);
                // The bounds are stored as the glyph's first point, left in x and right in y.
                EXPECT_EQ(converted.m_pPoints[0].x, records[n].left);
                EXPECT_EQ(converted.m_pPoints[0].y, records[n].right);
                EXPECT_EQ(converted.m_pPoints[converted.m_nPoints - 1].x, -64);
                EXPECT_EQ(converted.m_pPoints[converted.m_nPoints - 1].y, -64);
                EXPECT_EQ(Walk(converted), ExpectedWalk(records[n]));
                // Records from the 225th on have no code in the chart; without this test the cast
                // would wrap 256 to code 0.
                if (32 + n < 256)
                {
                    EXPECT_EQ(font.GetGlyphIndex(static_cast<unsigned char>(32 + n), int(f)), int(glyph));
                }
            }
            for (int code = 0; code < 32; ++code)
                EXPECT_EQ(font.GetGlyphIndex(static_cast<unsigned char>(code), int(f)), -1);
        }
        // The converter must not have written more glyphs than the files have records.
        EXPECT_EQ(glyph, font.m_nGlyphs);
    }
}

} // namespace
