#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Reading the CSV sources: whole lines, and numbers parsed the same under
// every user locale.
namespace csvtext {

// Reads one line, line feed included, however long; false at the end of
// the file or on a read error with nothing read.
bool ReadLine(FILE* file, std::string& line);

// A decimal integer as "%d" reads one: leading white space, a sign, digits.
// Returns the count of characters used, 0 when there is no number or it
// does not fit 32 bits.
size_t ParseInt(std::string_view text, int32_t& value);

// A real as "%lf" reads one in the C locale. Returns the count of
// characters used, 0 when there is no number or it overflows a double
// (1e999). One too small for a normal double is taken as the subnormal or
// zero it rounds to (1e-310, 1e-400).
size_t ParseDouble(std::string_view text, double& value);

// Index one past the first comma at or after from, or npos when the line
// has no further comma.
inline size_t PastNextComma(std::string_view text, size_t from)
{
    const size_t comma = text.find(',', from);
    return comma == std::string_view::npos ? comma : comma + 1;
}

} // namespace csvtext
