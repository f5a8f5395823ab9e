/*
 * Turns what is typed for a measurement into the numbers it carries: angles into radians, unit
 * names and return codes into their values. Both lookups compare names exactly, case included, and
 * give an empty optional for a text they cannot place.
 */
#include "quarlo/measevent.h"

#include <charconv>

#include "plat/debug.h"

namespace measevent {

namespace {

constexpr std::array<ReturnCodeT, 10> RETURN_CODES{{
    {"RC_OK", 0},
    {"TMC_ANGLE_ERROR", 1290},
    {"TMC_NO_FULL_CORRECTION", 1283},
    {"TMC_ACCURACY_GUARANTEE", 1284},
    {"RC_ABORT", 8},
    {"TMC_DIST_ERROR", 1292},
    {"TMC_DIST_PPM", 1291},
    {"TMC_ANGLE_OK", 1285},
    {"TMC_ANGLE_NO_FULL_CORR", 1288},
    {"TMC_ANGLE_ACCURACY_G.", 1289},
}};

} // namespace

double toRadians(double i_value, int i_unit)
{
    switch (i_unit) {
    case UNIT_GON:
        // 200 gon make half a circle, so 100 gon gives PI / 2.
        return i_value * PI / 200;
    case UNIT_DEG:
        return i_value * PI / 180;
    case UNIT_RAD:
        return i_value;
    default:
        QUARLO_ASSERT(i_unit >= UNIT_RAD && i_unit <= UNIT_DEG);
        return i_value;
    }
}

std::optional<int> unitByName(std::string_view i_name)
{
    if (i_name == "rad") {
        return UNIT_RAD;
    }
    if (i_name == "gon") {
        return UNIT_GON;
    }
    if (i_name == "deg") {
        return UNIT_DEG;
    }
    return std::nullopt;
}

const std::array<ReturnCodeT, 10>& returnCodes()
{
    return RETURN_CODES;
}

std::optional<std::uint16_t> returnCodeByName(std::string_view i_name)
{
    for (const ReturnCodeT& entry : RETURN_CODES) {
        if (i_name == entry.text) {
            return entry.code;
        }
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(i_name.data(), i_name.data() + i_name.size(), value);
    // The whole text must be a number: "12x" stops before its end, "-1" does not parse as
    // unsigned, and 70000 parses but exceeds 16 bits.
    if (error != std::errc() || end != i_name.data() + i_name.size() || i_name.empty() || value > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

} // namespace measevent
