#pragma once

#include "Result.h"

#include <string>

class CStrokeFont;

// A source that opens and reads can still give nothing: a translation
// chart chosen as the stroke file reads as a list that ends at its header,
// a stroke file or an empty file chosen as the chart as a table of no
// glyph numbers. Such a source is refused wherever it would replace the
// fonts, with a message naming it and saying what was expected.

// Done when font holds at least one glyph, read from the stroke file path.
Status CheckStrokeYield(const CStrokeFont& font, const std::string& path);
// Done when font's table, read from the chart path, holds at least one
// glyph number (an entry of 0 or more).
Status CheckTranslationYield(const CStrokeFont& font, const std::string& path);
