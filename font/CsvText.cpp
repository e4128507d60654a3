#include "CsvText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

namespace csvtext {

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

size_t SkipSpace(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return i;
}

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

} // namespace

bool ReadLine(FILE* file, std::string& line)
{
    line.clear();
    int c;
    while ((c = std::getc(file)) != EOF)
    {
        line.push_back(static_cast<char>(c));
        if (c == '\n')
            return true;
    }
    return !line.empty();
}

size_t ParseInt(std::string_view text, int32_t& value)
{
    size_t i = SkipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const size_t digitsStart = i;
    int64_t magnitude = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
    {
        magnitude = magnitude * 10 + (text[i++] - '0');
        if (magnitude > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return 0; // beyond 32 bits: not taken
    }
    if (i == digitsStart)
        return 0;
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int32_t>::max())
        return 0;
    value = static_cast<int32_t>(signedValue);
    return i;
}

size_t ParseDouble(std::string_view text, double& value)
{
    // strtod needs a terminated string: copy the run of characters a
    // number can be made of (digits, sign, point, exponent, "inf", "nan").
    const size_t start = SkipSpace(text);
    size_t runEnd = start;
    while (runEnd < text.size() && (std::isalnum(static_cast<unsigned char>(text[runEnd])) ||
                                    text[runEnd] == '+' || text[runEnd] == '-' || text[runEnd] == '.'))
        ++runEnd;
    const std::string_view rest = text.substr(start, runEnd - start);
    char small[128];
    std::string large;
    const char* terminated;
    if (rest.size() < sizeof small)
    {
        std::memcpy(small, rest.data(), rest.size());
        small[rest.size()] = '\0';
        terminated = small;
    }
    else
        terminated = (large = std::string(rest)).c_str();
    char* end = nullptr;
    errno = 0;
    const double parsed = strtod_l(terminated, &end, CLocale());
    // A range error is taken only when the value overflowed: one too small
    // for a normal double comes back as a subnormal or a zero, as "%lf"
    // stores it.
    if (end == terminated || (errno == ERANGE && std::isinf(parsed)))
        return 0;
    value = parsed;
    return start + size_t(end - terminated);
}

} // namespace csvtext
