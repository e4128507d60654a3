#pragma once

#include "JhfFont.h"
#include "font/FontScript.h"

#include <map>
#include <vector>

// Glyphs made from a font's own strokes for the codes it has no record
// for. records are a .jhf font's, record n being code 32 + n.
//
// A Latin font gets every printable Latin-1 code from 0xA0 to 0xFF: the
// accented letters are its base letter with the accent built from its
// own apostrophe, grave, caret, tilde, period, small o or comma, scaled
// and placed on the letter's own bounds; the other letters and the signs
// are put together from its letters, digits and signs. A Cyrillic font
// gets the letters CodeForCharacter puts in its upper half (Й, э, Ё, ё).
// The result holds the codes composed, each with its glyph: its points
// whole numbers or multiples of a quarter, the same on every machine.
// Codes whose parts the font lacks are left out.
std::map<int, JhfGlyph> ComposeGlyphs(const std::vector<JhfGlyph>& records, FontScript script);
