#pragma once

#include "Drawing.h"
#include "TextLayout.h"
#include "font/Result.h"

#include <string_view>
#include <vector>

class CStrokeFont;

// A text of one's own as a drawing, as `lumarint-fonts text` and the
// program's text window both draw it: style's height and width are in
// unit, as is the drawing. Laid out in pixels, the unit of the program's
// renderer, whose mono advance is in whole pixels, then brought to the
// unit; one path, its pen a sixteenth of the height wide; the area round
// every point with one and a half pen widths to spare. Fails as LayOutText
// does; missing, when given, gets the characters left out (their marks in
// the unit too).
Result<Drawing> TextDrawing(const CStrokeFont& font, TextStyle style, Unit unit, std::string_view text,
                            std::vector<MissingCharacter>* missing = nullptr);
