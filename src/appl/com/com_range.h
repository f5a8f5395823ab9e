// The range of a value the instrument takes in and gives back out: the
// output formats (the format engine's data words, Zemf, Pomu, the road
// lines) carry a coordinate only while its magnitude stays below 1e11. A
// number from there on is no value to them, so a reader that stored one
// would lose the point at its next download.
#pragma once

#include <cmath>

constexpr double VALUE_OUT_OF_RANGE = 1e11;
// The places a received coordinate goes back out with (Zemf, Pomu, the
// formats), and those of the road lines ("%.3lf").
constexpr int COORDINATE_DECIMALS = 4;
constexpr int ROAD_DECIMALS = 3;

// A finite number that every output can carry.
inline bool isValueInRange(double i_value)
{
    return std::fabs(i_value) < VALUE_OUT_OF_RANGE;
}

// The same for a value that goes out rounded to i_decimals places: one that
// rounds up to 1e11 (99999999999.99995 at 4 places) would go out with a
// twelfth digit, or not at all, though it lies below 1e11 itself.
inline bool isValueInRange(double i_value, int i_decimals)
{
    return std::fabs(i_value) < VALUE_OUT_OF_RANGE - 0.5 * std::pow(10.0, -i_decimals);
}

// An id of a received point that holds more than blanks (spaces, tabs,
// control bytes): an empty or blank one names no point, and stored, it would
// go back out as point "0" or with no id word at all.
inline bool namesAPoint(const char* i_pcId)
{
    for (const char* p = i_pcId; *p != '\0'; ++p) {
        if (static_cast<unsigned char>(*p) > ' ') {
            return true;
        }
    }
    return false;
}
