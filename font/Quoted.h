#pragma once

#include <string>
#include <string_view>

// Text from outside the program as a message names it: a file name, an
// argument, a line of a text. Every control character, every mark that
// turns the direction of the text and every byte that is not UTF-8 is
// written as an escape ("\n", "\t", "\x1b", "\u202e", "\xff"), and a
// backslash as "\\", so that the message stays on one line, cannot rewrite
// the terminal or reorder what follows, and shows what is really there.
std::string Escaped(std::string_view text);

// The same between single quotes: "'name'".
std::string Quoted(std::string_view text);

// The characters escaped besides the backslash: those that move the
// cursor, end a line or turn the direction of what follows (the C0 and C1
// controls, DEL, the line and paragraph separators, the bidirectional
// marks, embeddings, overrides and isolates).
bool NeedsEscape(char32_t code);
