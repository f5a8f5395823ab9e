// The circle constants of the programs. Their angles are reduced with pi to
// the fifteen digits the instrument's arithmetic has (PI and its multiples,
// each the same double as the digits the programs always wrote), and stored
// results depend on those digits; the few computations that take pi exactly
// use the EXACT_ constants. The two differ in the last bits: never mix them.
#pragma once

#include <cmath>
#include <numbers>

constexpr double PI = 3.14159265358979;
constexpr double QUARTER_PI = PI / 4.0;
constexpr double HALF_PI = PI / 2.0;
constexpr double THREE_HALF_PI = 1.5 * PI;
constexpr double TWO_PI = 2.0 * PI;
constexpr double THREE_PI = 3.0 * PI;
constexpr double FOUR_PI = 4.0 * PI;
static_assert(QUARTER_PI == 0.7853981633974475 && HALF_PI == 1.570796326794895 &&
              THREE_HALF_PI == 4.712388980384685 && TWO_PI == 6.28318530717958 &&
              THREE_PI == 9.42477796076937 && FOUR_PI == 12.56637061435916);

constexpr double EXACT_PI = std::numbers::pi;
constexpr double EXACT_TWO_PI = 2.0 * std::numbers::pi;
constexpr double EXACT_FOUR_PI = 4.0 * std::numbers::pi;

// A direction brought into [0, full circle): one a PC sends as a negative
// angle (inside one full circle) is the same direction counted on.
inline double reduceToCircle(double i_angle)
{
    const double reduced = std::fmod(i_angle, TWO_PI);
    const double positive = reduced < 0.0 ? reduced + TWO_PI : reduced;
    return positive < TWO_PI ? positive : 0.0;
}
