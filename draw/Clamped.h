#pragma once

// A double as an integer from low to high: clamped in double first, so
// that no value (a huge one, an infinity, or one that is no number, which
// gives low) is converted out of the integer's range. Within it, truncated
// toward zero as a conversion is.
template <typename Integer>
Integer ClampedTo(double value, Integer low, Integer high)
{
    if (!(value > double(low)))
        return low;
    if (!(value < double(high)))
        return high;
    return Integer(value);
}
