// Access to the simulated value pools (status values, system values,
// temporary items) and the conversion between internal units (radians,
// metres) and the display units that status values 40 and 41 select.
// Worker thread only; the pools have no locks.
#pragma once

#include <cstdint>

#include "lib_mmi/retcodes.h"

// Result codes besides RC_OK, RC_TRUNCATED (text too long), RC_NOT_IMPL
// (no such entry, or read-only) and RC_ABOVE_MAX.
constexpr RcT SPL_RC_CONVERSION_FAILED = 1;

// Status values of the simulated OS itself.
constexpr std::uint16_t SPL_STA_BEEP = 30;          // beeping enabled when not 0
constexpr std::uint16_t SPL_STA_ILLUMINATION = 31;  // display illumination
// The unit settings; the numbers they hold are the OLMET_ANGLE_*,
// OLMET_DIST_*, OLMET_TEMP_* and OLMET_PRESSURE_* of lib_mmi/olmetmmi.h.
constexpr std::uint16_t SPL_STA_ANGLE_UNIT = 40;
constexpr std::uint16_t SPL_STA_DIST_UNIT = 41;
constexpr std::uint16_t SPL_STA_TEMP_UNIT = 42;
constexpr std::uint16_t SPL_STA_PRESSURE_UNIT = 43;
constexpr std::uint16_t SPL_STA_FACE_ALT = 122;    // the face again, for its other readers
constexpr std::uint16_t SPL_STA_ORI_FACE = 121;     // the face the circle was oriented in: 1 face II
constexpr std::uint16_t SPL_STA_PRISM_TYPE = 130;   // 0 the user's prism, 1 .. 7 standard prisms
constexpr std::uint16_t SPL_STA_DIST_MEASURED = 160;
constexpr std::uint16_t SPL_STA_MEAS_FLAG = 168;
constexpr std::uint16_t SPL_STA_FACE = 170;        // 0 face I, 1 face II
constexpr std::uint16_t SPL_STA_HZ_DIR = 171;       // 1: Hz counted the other way

// System values that the model and the hooks touch.
constexpr std::uint16_t SPL_SYS_HZ = 21;
constexpr std::uint16_t SPL_SYS_V = 22;
constexpr std::uint16_t SPL_SYS_SLOPE_DIST = 31;
constexpr std::uint16_t SPL_SYS_HORIZ_DIST = 32;
constexpr std::uint16_t SPL_SYS_HEIGHT_DIFF = 33;
constexpr std::uint16_t SPL_SYS_ADD_CONST = 58;
constexpr std::uint16_t SPL_SYS_TARGET_E = 81;
constexpr std::uint16_t SPL_SYS_TARGET_N = 82;
constexpr std::uint16_t SPL_SYS_TARGET_H = 83;
constexpr std::uint16_t SPL_SYS_STATION_E = 84;
constexpr std::uint16_t SPL_SYS_STATION_N = 85;
constexpr std::uint16_t SPL_SYS_STATION_H = 86;
constexpr std::uint16_t SPL_SYS_REFLECTOR_H = 87;
constexpr std::uint16_t SPL_SYS_INSTRUMENT_H = 88;

RcT SPL_GetStaValue(std::uint16_t i_id, std::int16_t& o_value);
// 24 when the value, taken unsigned, is above the entry's maximum. Setting
// 30 switches beeping, 31 the illumination; 160 set to 0 unsets the
// measured distances and target coordinates (31-33, 81-83) and drops the
// last distance that plain reads answer; 130 (prism type) puts that
// type's constant into 58.
RcT SPL_SetStaValue(std::uint16_t i_id, std::int16_t i_value);
RcT SPL_GetStaInfo(std::uint16_t i_id, std::uint16_t& o_maximum, bool& o_bFlag0, bool& o_bFlag1, bool& o_bReadOnly);

// Read modes: 22 for values that are compared or stored, 23 for plain reads.
constexpr std::int16_t SPL_READ_MODE_PLAIN = 23;

// For Hz, V and measured values: clears the pending measurement and
// returns the return code of the last evaluated measurement. A plain read
// (mode 23) of Hz, V, 31-33 or 81-83 gives the value of the last successful
// distance while that distance is held (status 160 is 1).
RcT SPL_GetSysValue(std::uint16_t i_id, std::int16_t i_readMode, double& o_display, double& o_value);
// The read modes that programs asked for in their reads of a double system
// value since the last clear, one bit per mode (bit 63 for a mode above 62
// or below 0). The simulated instrument gives the same value in every mode;
// these show what a real one would have been asked.
std::uint64_t SPL_GetReadModes(std::uint16_t i_id);
void SPL_ClearReadModes();
// A value from display units that cannot be converted is refused (1) and
// the stored value stays. Value 58 written under prism type 0 becomes the
// user's prism constant.
RcT SPL_SetSysValue(std::uint16_t i_id, double i_value, bool i_bFromDisplay);
RcT SPL_GetSysInfo(std::uint16_t i_id, std::int32_t& o_unitType, bool& o_bMeasured, bool& o_bAttr1, bool& o_bAttr2,
                   std::uint8_t& o_flagByte);
// pcDestination holds at least 18 bytes.
RcT SPL_GetSysString(std::uint16_t i_id, char* pcDestination);
// 2 for a text of 18 characters or more (nothing stored).
RcT SPL_SetSysString(std::uint16_t i_id, const char* i_pText);
RcT SPL_GetSysStringPtr(std::uint16_t i_id, const char*& o_pText);
RcT SPL_SetValues570To572(std::uint8_t i_flag, double i_value570, double i_value571, double i_value572);

// The text pointer is set only for a text item (unit type 0).
RcT TPL_GetValue(std::uint16_t i_id, const char*& o_pText, double& o_display, double& o_value,
                 std::int32_t& o_unitType, std::uint8_t& o_flagByte);
// Stores the item; a text of more than 17 characters (2) or a value that
// cannot be converted (1) is refused and the item stays as it was.
RcT TPL_SetValue(std::uint16_t i_id, const char* i_pText, double i_value, std::int32_t i_unitType,
                 std::uint8_t i_flagByte, bool i_bFromDisplay);
RcT TPL_Clear();

// HUGE_VAL passes through both conversions unchanged.
RcT SPL_ConvertToDisplay(std::uint16_t i_id, double i_value, std::int32_t i_unitType, double& o_value);
RcT SPL_ConvertFromDisplay(double i_value, std::int32_t i_unitType, double& o_value);
