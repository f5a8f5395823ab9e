// What a posted measurement is made of, shared by the "Measure Events"
// dialog and the headless driver: the angle units it is typed in and the
// return codes of the measurement call the user can choose.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace measevent {

// Radio buttons "Rad", "Gon", "Deg", in this order.
enum AngleUnitT : int { UNIT_RAD = 0, UNIT_GON = 1, UNIT_DEG = 2 };

// The instrument's own value of pi, so that a typed 100 gon arrives as the
// instrument would compute it.
constexpr double PI = 3.14159265358979;

// Hz or V in the unit to radians. An unknown unit asserts and leaves the
// value as it is.
double toRadians(double i_value, int i_unit);
std::optional<int> unitByName(std::string_view i_name);

struct ReturnCodeT {
    const char* text;
    std::uint16_t code;
};

// In the order of the dialog's list; the first is the default.
const std::array<ReturnCodeT, 10>& returnCodes();
// A code by its text in the list, or a decimal number 0..65535.
std::optional<std::uint16_t> returnCodeByName(std::string_view i_name);

} // namespace measevent
