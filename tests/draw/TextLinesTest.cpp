// A text kept line by line as one types: after every edit its strokes,
// its characters left out and its area are the drawing of the whole text,
// to the bit, and only the lines that changed were laid out again.
#include "tools/FixtureFont.h"

#include "draw/TextDrawing.h"
#include "draw/TextLines.h"

#include <gtest/gtest.h>

namespace {

TextStyle Style()
{
    TextStyle style;
    style.height = 12;
    style.width = 10;
    style.angleDegrees = 17;
    style.align = Align::Center;
    return style;
}

std::vector<Stroke> AllLineStrokes(const CTextLines& lines)
{
    std::vector<Stroke> all;
    for (const CTextLines::Line& line : lines.Lines())
        all.insert(all.end(), line.strokes.begin(), line.strokes.end());
    return all;
}

// The lines hold what TextDrawing draws of text, with what it leaves out.
void ExpectTheWholeDrawing(const CTextLines& lines, const CStrokeFont& font, TextStyle style, Unit unit,
                           const std::string& text)
{
    style.skipMissing = true;
    std::vector<MissingCharacter> missing;
    const Result<Drawing> whole = TextDrawing(font, style, unit, text, &missing);
    ASSERT_TRUE(whole) << whole.Message();
    EXPECT_TRUE(AllLineStrokes(lines) == whole->paths[0].strokes);
    EXPECT_EQ(lines.PenWidth(), whole->paths[0].strokeWidth);
    const DrawingArea area = lines.Area();
    EXPECT_EQ(area.left, whole->area.left);
    EXPECT_EQ(area.top, whole->area.top);
    EXPECT_EQ(area.width, whole->area.width);
    EXPECT_EQ(area.height, whole->area.height);
    std::vector<MissingCharacter> linesMissing;
    for (const CTextLines::Line& line : lines.Lines())
        linesMissing.insert(linesMissing.end(), line.missing.begin(), line.missing.end());
    ASSERT_EQ(linesMissing.size(), missing.size());
    for (size_t i = 0; i < missing.size(); ++i)
    {
        EXPECT_EQ(linesMissing[i].message, missing[i].message);
        EXPECT_TRUE(linesMissing[i].mark == missing[i].mark);
    }
}

TEST(TextLines, EveryEditLaysOutOnlyTheLinesItChanged)
{
    const CStrokeFont font = FixtureFont();
    struct Edit
    {
        const char* what;
        std::string text;
        Unit unit;
        size_t laidOut;
    };
    const Edit edits[] = {
        {"the first text", "AiA\ni A\n\nAA", Unit::Mm, 4},
        {"a letter typed in line 2", "AiA\ni AA\n\nAA", Unit::Mm, 1},
        {"one without a glyph", "AiA\ni AxA\n\nAA", Unit::Mm, 1},
        {"a line broken in two", "AiA\ni A\nxA\n\nAA", Unit::Mm, 4},
        {"the last line removed", "AiA\ni A\nxA\n", Unit::Mm, 0},
        {"a line added at the end", "AiA\ni A\nxA\n\nii", Unit::Mm, 1},
        {"the same again", "AiA\ni A\nxA\n\nii", Unit::Mm, 0},
        {"a carriage return before a line feed", "AiA\r\ni A\nxA\n\nii", Unit::Mm, 0},
        {"another unit", "AiA\r\ni A\nxA\n\nii", Unit::In, 5},
        {"everything removed", "", Unit::In, 1},
    };
    CTextLines lines;
    for (const Edit& edit : edits)
    {
        SCOPED_TRACE(edit.what);
        lines.Update(font, Style(), edit.unit, edit.text);
        EXPECT_EQ(lines.LinesLaidOut(), edit.laidOut);
        EXPECT_TRUE(lines.Laid());
        ExpectTheWholeDrawing(lines, font, Style(), edit.unit, edit.text);
    }

    // A change of style or font lays out every line.
    TextStyle mono = Style();
    mono.spacing = Spacing::Mono;
    lines.Update(font, Style(), Unit::Px, "Ai\nx\niA");
    lines.Update(font, mono, Unit::Px, "Ai\nx\niA");
    EXPECT_EQ(lines.LinesLaidOut(), 3u);
    ExpectTheWholeDrawing(lines, font, mono, Unit::Px, "Ai\nx\niA");
    const CStrokeFont other = FixtureFont();
    lines.Update(other, mono, Unit::Px, "Ai\nx\niA");
    EXPECT_EQ(lines.LinesLaidOut(), 3u);
}

TEST(TextLines, BytesThatAreNotUtf8AreTheLinesFailure)
{
    const CStrokeFont font = FixtureFont();
    CTextLines lines;
    lines.Update(font, Style(), Unit::Px, "Ai\nA\xFF");
    EXPECT_EQ(lines.Laid().Message(), "line 2, column 2: byte 0xFF is not UTF-8");
    EXPECT_TRUE(lines.Lines()[1].strokes.empty());
    lines.Update(font, Style(), Unit::Px, "Ai\nA");
    EXPECT_TRUE(lines.Laid());
}

// A character left out is what the text command's error says of it, and
// its mark stands where the character would: in its cell in mono, at the
// pen without taking room in proportional spacing.
TEST(MissingCharacters, AreNamedAsTheToolNamesThemAndMarkedWhereTheyStand)
{
    const CStrokeFont font = FixtureFont();
    TextStyle style;
    style.height = 22;
    style.width = 24; // a glyph unit is a drawing unit across and down
    const std::string text = "A\nAb\xC4\x81";

    const Result<Drawing> refused = TextDrawing(font, style, Unit::Px, text);
    ASSERT_FALSE(refused);
    style.skipMissing = true;
    std::vector<MissingCharacter> missing;
    const Result<Drawing> drawn = TextDrawing(font, style, Unit::Px, text, &missing);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].message + kSkipMissingHint, refused.Message());
    EXPECT_EQ(missing[0].message, "line 2, column 2: font 0 has no glyph for 'b' (U+0062)");
    EXPECT_EQ(missing[1].message, "line 2, column 3: '\xC4\x81' (U+0101) is not one of a font's 256 codes");
    EXPECT_EQ(missing[1].line, 2u);
    EXPECT_EQ(missing[1].column, 3u);

    // Proportional: both at the pen after the A (18 wide), one line (33)
    // down; a box 12 across, from 12 above the glyph's y origin less its
    // offset of 2 to 9 below, with its diagonals.
    const auto box = [](double left, double top) {
        const double right = left + 12, bottom = top + 21;
        return std::vector<Stroke>{{{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}},
                                   {{left, top}, {right, bottom}},
                                   {{right, top}, {left, bottom}}};
    };
    constexpr double kEps = 1e-9;
    const auto expectNear = [](const std::vector<Stroke>& a, const std::vector<Stroke>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
        {
            ASSERT_EQ(a[i].size(), b[i].size());
            for (size_t k = 0; k < a[i].size(); ++k)
            {
                EXPECT_NEAR(a[i][k].x, b[i][k].x, kEps) << i << "," << k;
                EXPECT_NEAR(a[i][k].y, b[i][k].y, kEps) << i << "," << k;
            }
        }
    };
    expectNear(missing[0].mark, box(18, 33 - 10));
    expectNear(missing[1].mark, box(18, 33 - 10));
    // They take no room: the drawing is that of the text without them.
    style.skipMissing = false;
    EXPECT_TRUE(drawn->paths[0].strokes == TextDrawing(font, style, Unit::Px, "A\nA")->paths[0].strokes);

    // Mono: each in its cell, centred on its pen origin, which moves by the
    // fixed advance (24 * 2/3 + 2, truncated: 18).
    style.skipMissing = true;
    style.spacing = Spacing::Mono;
    missing.clear();
    ASSERT_TRUE(TextDrawing(font, style, Unit::Px, text, &missing));
    ASSERT_EQ(missing.size(), 2u);
    expectNear(missing[0].mark, box(18 - 6, 33 - 10));
    expectNear(missing[1].mark, box(36 - 6, 33 - 10));
}

} // namespace
