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
