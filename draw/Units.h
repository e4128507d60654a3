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

// As SVG writes a length in it: pixels bare.
constexpr const char* UnitSuffix(Unit unit)
{
    return unit == Unit::Px ? "" : unit == Unit::Mm ? "mm" : "in";
}
