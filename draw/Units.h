#pragma once

// The unit of a drawing's coordinates. The pixel is the screen's and the
// web's: 96 to the inch.
enum class Unit
{
    Px,
    Mm,
    In,
};

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPixelsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;

constexpr double InchesPer(Unit unit)
{
    return unit == Unit::Px ? 1.0 / kPixelsPerInch : unit == Unit::Mm ? 1.0 / kMillimetresPerInch : 1.0;
}

// How many of each the unit is worth.
constexpr double PixelsPer(Unit unit)
{
    return unit == Unit::Px ? 1.0 : InchesPer(unit) * kPixelsPerInch;
}
constexpr double MillimetresPer(Unit unit)
{
    return unit == Unit::Mm ? 1.0 : InchesPer(unit) * kMillimetresPerInch;
}
constexpr double PointsPer(Unit unit)
{
    return InchesPer(unit) * kPointsPerInch;
}

// The smallest character height or width a drawing takes in the unit,
// about 0.025 mm, a plotter unit of HP-GL: below it a glyph's strokes are
// finer than the formats write (a micrometre in G-code and SVG), and the
// drawing collapses into its rounding.
constexpr double SmallestSize(Unit unit)
{
    return unit == Unit::Px ? 0.1 : unit == Unit::Mm ? 0.025 : 0.001;
}
constexpr double kLargestSize = 1e6;

// The unit's name as a person reads it after a number.
constexpr const char* UnitName(Unit unit)
{
    return unit == Unit::Px ? "px" : unit == Unit::Mm ? "mm" : "in";
}

// As SVG writes a length in it: pixels bare.
constexpr const char* UnitSuffix(Unit unit)
{
    return unit == Unit::Px ? "" : unit == Unit::Mm ? "mm" : "in";
}
