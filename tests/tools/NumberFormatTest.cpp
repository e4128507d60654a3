// How the text formats write a coordinate: fixed point, no trailing zeros.
#include "Drawing.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberFormat, FixedPointWithoutTrailingZerosOrNegativeZero)
{
    // Rounding comes before trimming: 1.9999 to 3 decimals is 2.000 and so "2", and -0.0004
    // becomes zero and loses its sign. The tie 12.5 goes up to 13, not to the even 12. 1e20 is
    // beyond any 64-bit integer, yet needs all its digits.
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
}

} // namespace
