#pragma once

#include <array>
#include <cstddef>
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
// returns where it ends.
char* WriteLargeWhole(char* at, long long value);
inline char* WriteWhole(char* at, long long value)
{
    if (value < 0 || value >= 1000)
        return WriteLargeWhole(at, value);
    const SmallNumber& number = kSmallNumbers[size_t(value)];
    std::memcpy(at, number.digits, 3); // what follows its digits is written over
    return at + number.length;
}
