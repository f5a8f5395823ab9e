// The range of a value the instrument takes in and gives back out: the
// output formats (the format engine's data words, Zemf, Pomu, the road
// lines) carry a coordinate only while its magnitude stays below 1e11. A
// number from there on is no value to them, so a reader that stored one
// would lose the point at its next download.
#pragma once

#include <cmath>

constexpr double VALUE_OUT_OF_RANGE = 1e11;

// A finite number that every output can carry.
inline bool isValueInRange(double i_value)
{
    return std::fabs(i_value) < VALUE_OUT_OF_RANGE;
}

// The edge for the outputs that write a value to the millimetre ("%.3lf",
// the road lines): from here on the value rounds to 1e11 on its way out.
constexpr double VALUE_OUT_OF_RANGE_MM = 99999999999.9995;

// A finite number that the millimetre outputs can carry.
inline bool isValueInRangeToMillimetre(double i_value)
{
    return std::fabs(i_value) < VALUE_OUT_OF_RANGE_MM;
}
