// Reads and writes of the instrument's numbered values as the common
// services make them: a failed access is reported ("RC_OK == retval") and
// the caller goes on with what it has.
#pragma once

#include <cmath>
#include <cstdint>

#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/retcodes.h"

class WStringC;

// The numbers of the instrument's values, each named once. Status values
// (16-bit, STA_) and system values (a double or a short text, SYS_) are two
// separate number spaces: STA_FACE and SYS_V are unrelated.

// Status values.
// Display, keyboard and sound.
constexpr std::uint16_t STA_BEEPER = 30;
constexpr std::uint16_t STA_ILLUMINATION = 31;
constexpr std::uint16_t STA_CONTRAST = 32;
constexpr std::uint16_t STA_ILLUMINATION_LEVEL = 208;
// The USER key's function, and the function of the two REC keys.
constexpr std::uint16_t STA_USER_KEY = 204;
constexpr std::uint16_t STA_REC_KEYS = 205;
constexpr std::uint16_t STA_LAYOUT = 222;
constexpr std::uint16_t STA_DATE_FORMAT = 224;
// Two instrument switches the settings show by number.
constexpr std::uint16_t STA_SWITCH_35 = 35;
constexpr std::uint16_t STA_PARAM_36 = 36;
constexpr std::uint16_t STA_SWITCH_106 = 106;
constexpr std::uint16_t STA_108 = 108;
constexpr std::uint16_t STA_FIRST_START_DONE = 220;
// Units and the angle display.
constexpr std::uint16_t STA_ANGLE_UNIT = 40;
constexpr std::uint16_t STA_DISTANCE_UNIT = 41;
constexpr std::uint16_t STA_TEMPERATURE_UNIT = 42;
constexpr std::uint16_t STA_PRESSURE_UNIT = 43;
// The numbers these hold are named in lib_mmi/olmetmmi.h (OLMET_ANGLE_*,
// OLMET_DIST_*, OLMET_TEMP_*, OLMET_PRESSURE_*).
constexpr std::uint16_t STA_ANGLE_DECIMALS = 50;
constexpr std::uint16_t STA_ANGLE_STEP = 55;
// 1 while the angle display shows four decimals (STA_ANGLE_DECIMALS 4).
constexpr std::uint16_t STA_ANGLE_DECIMALS_4 = 221;
// Not 0 while feet show three decimals instead of two.
constexpr std::uint16_t STA_FEET_3_DECIMALS = 219;
// The serial interface, recording and remote control.
constexpr std::uint16_t STA_BAUD = 70;
constexpr std::uint16_t STA_PARITY = 71;
constexpr std::uint16_t STA_SERIAL_73 = 73;
constexpr std::uint16_t STA_ACK_EXPECTED = 75;
// 0 records into the current job, 1 sends to the interface.
constexpr std::uint16_t STA_RECORD_DESTINATION = 76;
constexpr std::uint16_t STA_SERIAL_BUSY = 188;
constexpr std::uint16_t STA_ACTIVE_TRANSFER = 203;
constexpr std::uint16_t STA_RECEIVE_TIMEOUT = 210;
constexpr std::uint16_t STA_REMOTE_MODE = 250;
// The requests of the Topcon output: the code asked for, a pending request,
// set-out wanted.
constexpr std::uint16_t STA_TOPCON_CODE = 215;
constexpr std::uint16_t STA_TOPCON_REQUEST = 216;
constexpr std::uint16_t STA_TOPCON_SETOUT = 217;
// Output formats and jobs.
constexpr std::uint16_t STA_BLOCK_DIGIT = 135;
constexpr std::uint16_t STA_ACTIVE_FORMAT = 136;
// 1: a job is its measurement file alone; 0: a job is two files, its
// measurement file and its fixed-point file. The start-up writes 0 for an
// instrument of class 2, else 1.
constexpr std::uint16_t STA_SINGLE_FILE_JOBS = 209;
// Point ids and codes.
// 0 the running point id (SYS_POINT_ID), 1 the alternative one
// (SYS_ALTERNATIVE_POINT_ID).
constexpr std::uint16_t STA_POINT_ID_MODE = 185;
constexpr std::uint16_t STA_CODE_AFTER_MEASUREMENT = 138;
// The instrument state.
constexpr std::uint16_t STA_BATTERY = 90;
constexpr std::uint16_t STA_INSTRUMENT_TEMPERATURE = 91;
constexpr std::uint16_t STA_PLUMMET_ON = 102;
constexpr std::uint16_t STA_PLUMMET_INTENSITY = 105;
constexpr std::uint16_t STA_COMPENSATOR_TYPE = 181;
// Face and Hz direction.
constexpr std::uint16_t STA_FACE_OF_ORIENTATION = 121;
constexpr std::uint16_t STA_FACE = 122;
constexpr std::uint16_t STA_FACE_II = 170;
constexpr std::uint16_t STA_HZ_DIRECTION = 171;
// Compensator and the angle corrections.
constexpr std::uint16_t STA_COMPENSATOR = 173;
constexpr std::uint16_t STA_TILT = 174;
constexpr std::uint16_t STA_CORR_176 = 176;
constexpr std::uint16_t STA_COMPENSATOR_DUAL = 178;
constexpr std::uint16_t STA_CORR_179 = 179;
// Distance measurement.
constexpr std::uint16_t STA_PRISM_TYPE = 130;
// 1 while the last measurement's distance may be used; 0 clears it.
constexpr std::uint16_t STA_DISTANCE_AVAILABLE = 160;
constexpr std::uint16_t STA_EDM_MODE = 161;
constexpr std::uint16_t STA_MEASURING = 167;
constexpr std::uint16_t STA_OFFSETS_ACTIVE = 168;
constexpr std::uint16_t STA_OFFSET_MODE = 214;
// The EDM mode and prism type of the other mode class, which the FNC switch
// brings back.
constexpr std::uint16_t STA_OTHER_EDM_MODE = 201;
constexpr std::uint16_t STA_OTHER_PRISM_TYPE = 207;
constexpr std::uint16_t STA_PAIRED_EDM_MODE = 211;
constexpr std::uint16_t STA_AUTO_EDM_SWITCH = 218;
constexpr std::uint16_t STA_TOLERANCE_CHECK = 225;

// System values.
// The instrument.
constexpr std::uint16_t SYS_INSTRUMENT_NO = 12;
constexpr std::uint16_t SYS_INSTRUMENT_NAME = 13;
// In radians; below 0.000012 (about 2.5 seconds of arc) the instrument is a
// "fine" one, strictly between 0.0000465 and 0.0000504 (10 seconds of arc)
// one of class 2.
constexpr std::uint16_t SYS_ANGLE_ACCURACY = 20;
// Job, operator and point.
constexpr std::uint16_t SYS_CURRENT_JOB = 913;
constexpr std::uint16_t SYS_OPERATOR = 914;
constexpr std::uint16_t SYS_POINT_ID = 11;
constexpr std::uint16_t SYS_ALTERNATIVE_POINT_ID = 910;
constexpr std::uint16_t SYS_POINT_COUNTER = 920;
constexpr std::uint16_t SYS_CODE = 41;
// The first of the attribute values 42 .. 49 that go with the code.
constexpr std::uint16_t SYS_FIRST_ATTRIBUTE = 42;
constexpr std::uint16_t SYS_DESCRIPTION = 75;
constexpr std::uint16_t SYS_POLE_DATA = 76;
constexpr std::uint16_t SYS_EDM_DATA = 77;
constexpr std::uint16_t SYS_VIEW_STATE = 79;
// Station.
constexpr std::uint16_t SYS_STATION_ID = 912;
constexpr std::uint16_t SYS_STATION_CODE = 71;
constexpr std::uint16_t SYS_STATION_EAST = 84;
constexpr std::uint16_t SYS_STATION_NORTH = 85;
constexpr std::uint16_t SYS_STATION_HEIGHT = 86;
constexpr std::uint16_t SYS_INSTRUMENT_HEIGHT = 88;
// Orientation and backsight.
constexpr std::uint16_t SYS_ORIENTATION_ID = 72;
constexpr std::uint16_t SYS_ORIENTATION_CODE = 73;
constexpr std::uint16_t SYS_ORIENTATION = 426;
constexpr std::uint16_t SYS_BACKSIGHT_EAST = 424;
constexpr std::uint16_t SYS_BACKSIGHT_NORTH = 425;
constexpr std::uint16_t SYS_BACKSIGHT_HEIGHT = 429;
// The measurement: angles, distances and the target.
constexpr std::uint16_t SYS_HZ = 21;
constexpr std::uint16_t SYS_V = 22;
constexpr std::uint16_t SYS_SLOPE_DIST = 31;
constexpr std::uint16_t SYS_HORIZ_DIST = 32;
constexpr std::uint16_t SYS_HEIGHT_DIFF = 33;
constexpr std::uint16_t SYS_TARGET_EAST = 81;
constexpr std::uint16_t SYS_TARGET_NORTH = 82;
constexpr std::uint16_t SYS_TARGET_HEIGHT = 83;
constexpr std::uint16_t SYS_REFLECTOR_HEIGHT = 87;
// The reflector height kept for the other mode class.
constexpr std::uint16_t SYS_OTHER_REFLECTOR_HEIGHT = 420;
// The offsets of an offset measurement, east, north, height.
constexpr std::uint16_t SYS_OFFSET_EAST = 570;
constexpr std::uint16_t SYS_OFFSET_NORTH = 571;
constexpr std::uint16_t SYS_OFFSET_HEIGHT = 572;
// EDM and atmosphere.
constexpr std::uint16_t SYS_PRISM_CONSTANT = 58;
constexpr std::uint16_t SYS_PPM = 59;
// The user's prism constants, packed.
constexpr std::uint16_t SYS_USER_PRISM_CONSTANTS = 422;
constexpr std::uint16_t SYS_DISTANCE_CLASSES = 400;
// The ppm in force, as the EDM set-up applies it: 523 holds the distance
// meter's terms (atmospheric plus individual ppm), 524 the scale terms
// (height above the sea and projection scale), 522 their sum, which the
// corrections record keeps. The reductions scale a distance by the two
// terms, so the ppm every dialog shows is the ppm every point gets.
constexpr std::uint16_t SYS_TOTAL_PPM = 522;
constexpr std::uint16_t SYS_EDM_PPM = 523;
constexpr std::uint16_t SYS_SCALE_PPM = 524;
constexpr std::uint16_t SYS_INDIVIDUAL_PPM = 525;
// The widest ppm the EDM set-up shows and so can put in force: a scale
// factor of 0.9 to 1.1 alone gives up to 100000 ppm either way, to which the
// height scale and the atmospheric and individual ppm add. A field that
// shows a ppm takes this range, signed.
constexpr double PPM_SHOWN_LIMIT = 9999999.0;
constexpr std::uint16_t SYS_SIGNAL = 528;
constexpr std::uint16_t SYS_FREQUENCY = 529;
constexpr std::uint16_t SYS_PRESSURE = 531;
constexpr std::uint16_t SYS_TEMPERATURE = 532;
// The third atmospheric input, derived by the atmosphere dialog.
constexpr std::uint16_t SYS_ATMOS_533 = 533;
// The inputs of the height-scale and projection-scale computations.
constexpr std::uint16_t SYS_HEIGHT_SCALE_INPUT = 534;
constexpr std::uint16_t SYS_PROJECTION_SCALE_INPUT = 535;
constexpr std::uint16_t SYS_SCALE_FACTOR = 536;
constexpr std::uint16_t SYS_EARTH_RADIUS = 537;
constexpr std::uint16_t SYS_REFRACTION = 538;
constexpr std::uint16_t SYS_REFRACTION_539 = 539;
constexpr std::uint16_t SYS_SPECIAL_RATES = 597;
// The free station's four limits, 430 .. 433 (the fourth is its orientation
// limit; the traverse keeps its Hz correction to itself).
constexpr std::uint16_t SYS_LIMIT_FIRST = 430;
// The construction's line and its stamp.
constexpr std::uint16_t SYS_LINE_START_ID = 401;
constexpr std::uint16_t SYS_LINE_END_ID = 402;
constexpr std::uint16_t SYS_STAMP_JOB = 403;
constexpr std::uint16_t SYS_STAMP_TIME = 421;
// The first of the six values 434 .. 439: the line's start and end point,
// each east, north, height.
constexpr std::uint16_t SYS_LINE_START_EAST = 434;
constexpr std::uint16_t SYS_TEMPLATE_ID = 427;
// Clock.
constexpr std::uint16_t SYS_TIME = 560;
constexpr std::uint16_t SYS_MONTH_DAY = 561;
constexpr std::uint16_t SYS_YEAR = 562;
// Calibration results.
constexpr std::uint16_t SYS_CAL_934 = 934;
constexpr std::uint16_t SYS_CAL_935 = 935;
constexpr std::uint16_t SYS_CAL_946 = 946;
// Service values shown by the quick-access dialog.
constexpr std::uint16_t SYS_LAH_590 = 590;
constexpr std::uint16_t SYS_LAH_591 = 591;
constexpr std::uint16_t SYS_LAH_595 = 595;

// Whether a value holds something: the unset value HUGE_VAL, which a value
// reads as while nothing is set, does not, and neither does a NaN.
inline bool isSet(double i_value)
{
    return i_value < HUGE_VAL;
}

// The status value, 0 when it cannot be read.
std::int16_t readStatusValue(std::uint16_t i_id);
RcT writeStatusValue(std::uint16_t i_id, std::int16_t i_value);
// The internal value of a double; i_default when it cannot be read.
double readDoubleValue(std::uint16_t i_id, std::int16_t i_mode, double i_default = 0.0);
// Stores the value as it is (no conversion from the display unit).
RcT writeDoubleValue(std::uint16_t i_id, double i_value);
// A temporary item holding a number; i_default when it cannot be read.
double readTempNumber(std::uint16_t i_id, double i_default = 0.0);
RcT writeTempNumber(std::uint16_t i_id, double i_value, std::int32_t i_unitType);

// A text value as read; empty when it cannot be read.
struct SysTextS {
    // Text values hold at most 17 characters.
    static constexpr int SIZE = 18;
    explicit SysTextS(std::uint16_t i_id);
    char m_sz[SIZE] = {};
};
RcT writeTextValue(std::uint16_t i_id, const char* i_pcText);

// An 8-bit copy of a text of at most 17 characters; empty when it does not
// narrow.
struct NarrowTextS {
    explicit NarrowTextS(const WStringC& i_text);
    char m_sz[SysTextS::SIZE] = {};
};
