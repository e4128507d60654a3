// How the text formats write a coordinate: fixed point, no trailing zeros.
#include "draw/NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(NumberFormat, FixedPointWithoutTrailingZerosOrNegativeZero)
{
    const struct
    {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {505, 3, "505"},          {-92.5, 3, "-92.5"},      {0.25, 3, "0.25"},
        {-0.05, 3, "-0.05"},      {0.0004, 3, "0"},         {-0.0004, 3, "0"},
        {0.0006, 3, "0.001"},     {1.9999, 3, "2"},         {-1.23456, 5, "-1.23456"},
        {0.000012, 5, "0.00001"}, {12.5, 0, "13"},          {-0.0, 3, "0"},
        {1e17, 3, "100000000000000000"}, {-123456789.125, 3, "-123456789.125"},
        {1e20, 3, "100000000000000000000"}, {-2.5e18, 3, "-2500000000000000000"},
        {1000.5, 3, "1000.5"},    {-4096.125, 3, "-4096.125"}, {999.9996, 3, "1000"},
        {-0.9996, 3, "-1"},       {1e12 + 0.5, 3, "1000000000000.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
}

// Whole numbers have a writer of their own, which HP-GL's plotter units
// and every whole coordinate go through: it must give what the doubles
// give.
TEST(NumberFormat, WholeNumbersAsTheirDoubles)
{
    const long long values[] = {0, 7, 10, 99, 100, 999, 1000, 4096, 123456, INT_MAX, 1073741823,
                                -1, -9, -10, -999, -1000, -65536, INT_MIN, -1073741824};
    for (const long long value : values)
    {
        char whole[kWholeLength + 3];
        const std::string text(whole, WriteWhole(whole, value));
        EXPECT_EQ(text, FormatNumber(double(value), 3)) << value;
        EXPECT_EQ(text, std::to_string(value));
    }
}

} // namespace
