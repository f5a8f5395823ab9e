// Typed unit settings over the status values of the instrument OS: the
// angle unit (40), the distance unit (41) and the angle display settings
// (50, 55) that go with the angle unit; the numbers of every unit setting
// (40-43), for the onboard software and the simulated instrument alike.
#pragma once

#include <cstdint>

// The angle units as short 40 holds them. The unit conversion
// (olmetConvertValue2) and the Pomu header number them so too.
constexpr std::uint16_t OLMET_ANGLE_GON = 0;
constexpr std::uint16_t OLMET_ANGLE_DEG = 1;
constexpr std::uint16_t OLMET_ANGLE_DMS = 2;
constexpr std::uint16_t OLMET_ANGLE_MIL = 3;
// The distance units as olmetGetDistanceUnit answers them; short 41 holds
// them so, but feet-inches as 7. The unit conversion and the Pomu header
// number them so too.
constexpr std::uint16_t OLMET_DIST_METRE = 0;
constexpr std::uint16_t OLMET_DIST_US_FEET = 1;
constexpr std::uint16_t OLMET_DIST_INT_FEET = 2;
constexpr std::uint16_t OLMET_DIST_FT_IN = 3;
// Short 41's own number for feet-inches-sixteenths.
constexpr std::int16_t OLMET_DIST_FT_IN_STORED = 7;
// The temperature units as short 42 holds them.
constexpr std::int16_t OLMET_TEMP_CELSIUS = 0;
constexpr std::int16_t OLMET_TEMP_FAHRENHEIT = 1;
// The pressure units as short 43 holds them. The settings page lists them
// as hPa, mbar, mmHg; every reader of the unit (the atmosphere dialog, the
// pressure texts, the Pomu header, the simulated instrument) names them so.
constexpr std::int16_t OLMET_PRESSURE_HPA = 0;
constexpr std::int16_t OLMET_PRESSURE_MMHG = 1;
constexpr std::int16_t OLMET_PRESSURE_MBAR = 2;
constexpr std::int16_t OLMET_PRESSURE_INHG = 4;

// Angle unit (OLMET_ANGLE_*).
std::uint16_t olmetGetAngleUnit();
// Writes the unit and the display settings that suit it; false for a unit
// above 3 (nothing written) or when a write fails.
bool olmetSetAngleUnit(std::uint16_t i_unit);
// Adapts the display settings (50, 55) to a new angle unit; "fine" is an
// instrument of the finest angle class.
void olmetAdjustAngleDisplay(std::uint16_t i_unit, std::int16_t* io_pSetting50, std::int16_t* io_pSetting55,
                             bool i_bFine);

// Distance unit (OLMET_DIST_*).
std::uint16_t olmetGetDistanceUnit();
bool olmetSetDistanceUnit(std::uint16_t i_unit);

// Display unit codes of the field adgets (AngleBaseAdgC::UNIT_*,
// LengthBaseAdgC::UNIT_*); 0 for a value that names no unit.
std::uint16_t olmetGetDisplayUnit40();
bool olmetSetDisplayUnit40(std::uint16_t i_code);
std::uint16_t olmetGetDisplayUnit41();
bool olmetSetDisplayUnit41(std::uint16_t i_code);
// The setting's unit (OLMET_ANGLE_*, OLMET_DIST_*) of a display unit code;
// -1 for a code that names none.
std::int16_t olmetAngleUnitOfDisplay(std::uint16_t i_code);
std::int16_t olmetDistanceUnitOfDisplay(std::uint16_t i_code);
