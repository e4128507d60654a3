#pragma once

#include "Drawing.h"
#include "font/FontScript.h"
#include "font/Result.h"

#include <string>
#include <string_view>
#include <vector>

class CStrokeFont;

enum class Spacing
{
    Proportional, // each glyph takes the room of its own left and right bounds
    Mono,         // each character takes the renderer's fixed advance
};

enum class Align
{
    Left,
    Center,
    Right,
};

struct TextStyle
{
    int font = 0;
    double height = 16;       // character height, drawing units
    double width = 16;        // character width, drawing units
    double angleDegrees = 0;  // counter-clockwise from left to right
    Align align = Align::Left;
    double lineHeight = 1.5;  // from one line to the next, times the height
    Spacing spacing = Spacing::Proportional;
    bool skipMissing = false; // leave out characters with no glyph instead of failing
    FontScript script = FontScript::Latin; // where the font keeps a text's characters
    std::string fontLabel;    // the font in messages, "font 3 (Times Roman)"; empty: "font N"

    // Whether the layout of a text in both styles is the same: every field.
    bool operator==(const TextStyle& other) const
    {
        return font == other.font && height == other.height && width == other.width &&
               angleDegrees == other.angleDegrees && align == other.align && lineHeight == other.lineHeight &&
               spacing == other.spacing && skipMissing == other.skipMissing && script == other.script &&
               fontLabel == other.fontLabel;
    }
    bool operator!=(const TextStyle& other) const { return !(*this == other); }
};

// A character left out for want of a glyph: where it is in the text, what
// is said of it, and a mark where it stands (a box with its diagonals, of
// a capital's height, in the text's direction), in drawing units.
struct MissingCharacter
{
    size_t line;
    size_t column;
    std::string message; // "line 2, column 5: font 0 has no glyph for 'é' (U+00E9)"
    std::vector<Stroke> mark;
};

// The words a failure for a missing character ends with in the tool, where
// --missing skip is the way round it.
constexpr const char* kSkipMissingHint = " (--missing skip leaves such characters out)";

// Lays out UTF-8 text, lines split at line feeds (a carriage return before
// one is part of the line end), in drawing units with y downward: the pen
// origin of the first line is at (0, 0), and the lines are aligned at it.
// Each character is drawn by the code the font's script keeps it at
// (CodeForCharacter): U+0000 to U+00FF are the codes themselves, and a
// Greek or Cyrillic font has its own letters too. Fails, naming the
// character and its line and column, for bytes that are not UTF-8, and,
// unless skipMissing, for a character that is none of the codes or has no
// glyph in the font (the message of its MissingCharacter and
// kSkipMissingHint). With skipMissing, each character left out is added
// to missing, when given, in the order of the text.
Result<std::vector<Stroke>> LayOutText(const CStrokeFont& font, const TextStyle& style, std::string_view text,
                                       std::vector<MissingCharacter>* missing = nullptr);
// The same into sink, as one path, 0, every line read twice and none held,
// saying on progress (which may be null) how many bytes of the text are
// laid out; a failure may come after the strokes of the lines before it.
Status LayOutText(const CStrokeFont& font, const TextStyle& style, std::string_view text, CStrokeSink& sink,
                  CProgress* progress, std::vector<MissingCharacter>* missing = nullptr);

// Where the first line's baseline starts: the fonts' glyphs stand on glyph
// y 9, half the height below the line's origin across the text.
DrawPoint FirstBaseline(const TextStyle& style);

// The lines of a text as LayOutText takes them: split at line feeds, a
// carriage return before one dropped. An empty text is one empty line.
std::vector<std::string_view> TextLines(std::string_view text);

// One line of them, numbered from 1, as LayOutText lays it out: the
// lines of a text depend on nothing but their own characters and number,
// so a line laid out on its own is exactly that line of the whole text.
// Its strokes are appended to strokes, and its characters left out to
// missing; fails as LayOutText does.
Status LayOutLine(const CStrokeFont& font, const TextStyle& style, std::string_view line, size_t lineNumber,
                  std::vector<Stroke>& strokes, std::vector<MissingCharacter>* missing = nullptr);
