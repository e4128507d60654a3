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
};

// Lays out UTF-8 text, lines split at line feeds (a carriage return before
// one is part of the line end), in drawing units with y downward: the pen
// origin of the first line is at (0, 0), and the lines are aligned at it.
// Each character is drawn by the code the font's script keeps it at
// (CodeForCharacter): U+0000 to U+00FF are the codes themselves, and a
// Greek or Cyrillic font has its own letters too. Fails, naming the
// character and its line and column, for bytes that are not UTF-8, and,
// unless skipMissing, for a character that is none of the codes or has no
// glyph in the font.
Result<std::vector<Stroke>> LayOutText(const CStrokeFont& font, const TextStyle& style, std::string_view text);
