#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

char* WriteLargeWhole(char* at, long long value)
{
    return std::to_chars(at, at + kWholeLength, value).ptr;
}

namespace {

char* WriteThousandths(char* at, double value)
{
    const double scaled = value * 1000;
    return WriteThousandthsOf(at, static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5)));
}

} // namespace

char* WriteNumber(char* at, double value, int decimals)
{
    if (decimals == 3 && value > -9e15 && value < 9e15)
        return WriteThousandths(at, value);
    // Whole numbers, as every coordinate of the program's picture is, at
    // once.
    if (value > -1e15 && value < 1e15 && value == static_cast<double>(static_cast<long long>(value)))
        return WriteWhole(at, static_cast<long long>(value));
    // Most others in fixed point, as a whole number of the last decimal;
    // printf's exact conversion only for the largest.
    static const long long kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    const double scaled = decimals >= 0 && decimals <= 9 ? value * double(kScale[decimals]) : INFINITY;
    if (!(std::abs(scaled) < 9e18))
    {
        int length = std::snprintf(at, kNumberLength, "%.*f", decimals, value);
        if (std::memchr(at, '.', size_t(length)))
        {
            while (at[length - 1] == '0')
                --length;
            if (at[length - 1] == '.')
                --length;
        }
        if (length == 2 && at[0] == '-' && at[1] == '0')
            return at + (at[0] = '0', 1);
        return at + length;
    }
    // Rounded half away from zero, as llround does, without its call.
    const long long units = static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5));
    const long long magnitude = units < 0 ? -units : units;
    if (units < 0)
        *at++ = '-';
    // The whole part, then the point and the decimals but trailing zeros.
    at = WriteWhole(at, magnitude / kScale[decimals]);
    long long fraction = magnitude % kScale[decimals];
    if (fraction == 0)
        return at;
    *at++ = '.';
    char* end = at + decimals;
    for (char* digit = end; digit > at; fraction /= 10)
        *--digit = char('0' + fraction % 10);
    while (end[-1] == '0')
        --end;
    return end;
}

void AppendNumber(std::string& out, double value, int decimals)
{
    char text[kNumberLength];
    out.append(text, WriteNumber(text, value, decimals));
}

std::string FormatNumber(double value, int decimals)
{
    std::string number;
    AppendNumber(number, value, decimals);
    return number;
}
