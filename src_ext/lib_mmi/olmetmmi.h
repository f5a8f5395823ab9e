// Typed unit settings over the status values of the instrument OS: the
// angle unit (40), the distance unit (41) and the angle display settings
// (50, 55) that go with the angle unit.
#pragma once

#include <cstdint>

// Angle unit 0 gon, 1 decimal degrees, 2 DD.MMSS, 3 mil.
std::uint16_t olmetGetAngleUnit();
// Writes the unit and the display settings that suit it; false for a unit
// above 3 (nothing written) or when a write fails.
bool olmetSetAngleUnit(std::uint16_t i_unit);
// Adapts the display settings (50, 55) to a new angle unit; "fine" is an
// instrument of the finest angle class.
void olmetAdjustAngleDisplay(std::uint16_t i_unit, std::int16_t* io_pSetting50, std::int16_t* io_pSetting55,
                             bool i_bFine);

// Distance unit 0 metre, 1 US feet, 2 international feet, 3 feet-inches
// (stored as 7).
std::uint16_t olmetGetDistanceUnit();
bool olmetSetDistanceUnit(std::uint16_t i_unit);

// Display unit codes of the field adgets: angles 1 DD.MMSS, 2 degrees,
// 3 gon, 4 mil; distances 1 metre, 2 US feet, 3 feet, 4 feet-inches; 0 for
// a value that names no unit.
std::uint16_t olmetGetDisplayUnit40();
bool olmetSetDisplayUnit40(std::uint16_t i_code);
std::uint16_t olmetGetDisplayUnit41();
bool olmetSetDisplayUnit41(std::uint16_t i_code);
