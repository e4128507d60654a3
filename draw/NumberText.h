#pragma once

#include <array>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <string>

// Numbers as the text formats write them, straight into the text being
// made, with no copy. Whole numbers, as the drawings' coordinates most
// often are, 0 to 999 above all, are copied from a table at once.

// A number with at most decimals digits after the point, no trailing zeros
// and no "-0"; AppendNumber adds it to out, and WriteNumber writes it at
// at, at most kNumberLength characters, returning where it ends.
constexpr int kNumberLength = 400; // the largest double has 309 digits before the point
std::string FormatNumber(double value, int decimals);
void AppendNumber(std::string& out, double value, int decimals);
char* WriteNumber(char* at, double value, int decimals);

// The digits of 0 to 999, from the left, and how many there are.
struct SmallNumber
{
    char digits[3];
    unsigned char length;
};

inline constexpr std::array<SmallNumber, 1000> kSmallNumbers = [] {
    std::array<SmallNumber, 1000> numbers{};
    for (unsigned v = 0; v < 1000; ++v)
    {
        SmallNumber& number = numbers[v];
        number.length = v < 10 ? 1 : v < 100 ? 2 : 3;
        for (unsigned rest = v, i = number.length; i-- > 0; rest /= 10)
            number.digits[i] = char('0' + rest % 10);
    }
    return numbers;
}();

// The longest whole number written: "-9223372036854775808".
constexpr int kWholeLength = 20;

// Writes value at at, where there is room for kWholeLength characters, and
// returns where it ends. WriteLargeWhole takes those below 0 or from a
// million on.
char* WriteLargeWhole(char* at, long long value);
inline char* WriteWhole(char* at, long long value)
{
    if (value >= 0 && value < 1000)
    {
        const SmallNumber& number = kSmallNumbers[size_t(value)];
        std::memcpy(at, number.digits, 3); // what follows its digits is written over
        return at + number.length;
    }
    // Below a million, as most plotter units are, in two parts of up to
    // three digits from the table, here too.
    if (value >= 1000 && value < 1000000)
    {
        const SmallNumber& high = kSmallNumbers[size_t(value / 1000)];
        const unsigned low = unsigned(value % 1000);
        std::memcpy(at, high.digits, 3);
        at += high.length;
        at[0] = char('0' + low / 100);
        at[1] = char('0' + low / 10 % 10);
        at[2] = char('0' + low % 10);
        return at + 3;
    }
    return WriteLargeWhole(at, value);
}

// A double rounded half away from zero to a whole number, as llround,
// without its call: exact for every double (the fraction is worked out
// exactly, not summed with a half, which rounds 0.49999999999999994 up),
// and llround itself beyond where a whole number is safely held, or for
// no number.
inline long long RoundedWhole(double value)
{
    if (!(value > -4e18 && value < 4e18))
        return std::llround(value);
    const long long whole = static_cast<long long>(value); // toward zero
    const double fraction = value - double(whole);
    return whole + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
}

// A number as WriteNumber rounds it to decimals: two numbers with the same
// are written the same, and two with different ones differently. The whole
// number of the last decimal written or, for a number too large for that,
// which WriteNumber writes exactly, the number itself.
struct RoundedNumber
{
    long long units;
    double exact; // when units cannot hold it, else 0
    bool operator==(const RoundedNumber& other) const { return units == other.units && exact == other.exact; }
};

inline RoundedNumber RoundNumber(double value, int decimals)
{
    static constexpr double kScale[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double scaled = decimals >= 0 && decimals <= 9 ? value * kScale[decimals] : INFINITY;
    if (!(scaled > -9e18 && scaled < 9e18))
        return {0, value};
    return {static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5)), 0};
}

// The decimals of 0 to 999 thousandths as they follow a whole part: ".5"
// for 500, ".125" for 125, nothing for 0.
struct Thousandths
{
    char text[4];
    unsigned char length;
};

inline constexpr std::array<Thousandths, 1000> kThousandths = [] {
    std::array<Thousandths, 1000> table{};
    for (unsigned v = 0; v < 1000; ++v)
    {
        Thousandths& t = table[v];
        t.text[0] = '.';
        t.text[1] = char('0' + v / 100);
        t.text[2] = char('0' + v / 10 % 10);
        t.text[3] = char('0' + v % 10);
        t.length = v == 0 ? 0 : v % 10 ? 4 : v % 100 ? 3 : 2;
    }
    return table;
}();

// A whole number of thousandths as WriteNumber writes it to three
// decimals: the whole part, then the decimals but trailing zeros. The
// text formats' own decimals, on every point: two table copies and
// divisors the compiler knows.
inline char* WriteThousandthsOf(char* at, long long units)
{
    *at = '-';
    at += units < 0;
    const unsigned long long magnitude = units < 0 ? 0ULL - static_cast<unsigned long long>(units) : units;
    at = WriteWhole(at, static_cast<long long>(magnitude / 1000));
    const Thousandths& decimals = kThousandths[magnitude % 1000];
    std::memcpy(at, decimals.text, 4);
    return at + decimals.length;
}

// value, rounded by RoundNumber to rounded, as WriteNumber writes it.
inline char* WriteRounded(char* at, const RoundedNumber& rounded, double value, int decimals)
{
    // RoundNumber's units are the thousandths WriteNumber writes whenever
    // it writes thousandths.
    if (decimals == 3 && rounded.exact == 0 && value > -9e15 && value < 9e15)
        return WriteThousandthsOf(at, rounded.units);
    return WriteNumber(at, value, decimals);
}
