#include "lib_mmi/olmetiwrp.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "lib_mmi/ctrlbyte.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/olmetgate.h"
#include "lib_mmi/olmetmmi.h"
#include "lib_mmi/olmetzemf.h"
#include "lib_mmi/unitconv.h"
#include "plat/debug.h"
#include "quarlo/bmmform.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/poolsim.h"
#include "quarlo/splsimul.h"

namespace {

constexpr double PI = 3.14159265358979;
constexpr double HALF_PI = 1.570796326794895;
constexpr double THREE_HALF_PI = 4.71238898038469;

// Conversion types of olmetConvertValue2 and the pressure units it knows.
constexpr std::int32_t CONVERT_ANGLE = 1;
constexpr std::int32_t CONVERT_DISTANCE = 2;
constexpr std::int32_t CONVERT_COORDINATE = 5;
constexpr std::int32_t CONVERT_TEMPERATURE = 6;
constexpr std::int32_t CONVERT_PRESSURE = 7;

// Status values read here.
constexpr std::uint16_t STA_DIST_MEASURED = 160;
constexpr std::uint16_t STA_MEAS_FLAG = 168;
constexpr std::uint16_t STA_V_DISPLAY_MODE = 206; // 0 zenith, 1 elevation, 2 slope in percent
constexpr std::uint16_t STA_RECORD_KEYS = 205;    // 1 measure and record, 2 measure

// Instrument key codes.
constexpr std::uint16_t OS_KEY_0 = 1;
constexpr std::uint16_t OS_KEY_9 = 10;
constexpr std::uint16_t OS_KEY_SIGN = 11;
constexpr std::uint16_t OS_KEY_POINT = 12;
constexpr std::uint16_t OS_KEY_F1 = 14;
constexpr std::uint16_t OS_KEY_F4 = 17;
constexpr std::uint16_t OS_KEY_ESC = 20;
constexpr std::uint16_t OS_KEY_REC_1 = 32;
constexpr std::uint16_t OS_KEY_UP = 51;
constexpr std::uint16_t OS_KEY_DOWN = 52;
constexpr std::uint16_t OS_KEY_LEFT = 53;
constexpr std::uint16_t OS_KEY_RIGHT = 54;
constexpr std::uint16_t OS_KEY_USER = 56;
constexpr std::uint16_t OS_KEY_FNC = 59;
constexpr std::uint16_t OS_KEY_ENTER = 60;
constexpr std::uint16_t OS_KEY_MENU = 62;
constexpr std::uint16_t OS_KEY_PAGE = 63;
constexpr std::uint16_t OS_KEY_REC_2 = 64;

constexpr std::int16_t MEAS_PROGRAM_DISTANCE = 14;

// The offsets of the next measurements: along the line of sight, across it
// to the right, and in height (metres).
constexpr std::uint16_t SYS_OFFSET_ALONG = 570;
constexpr std::uint16_t SYS_OFFSET_ACROSS = 571;
constexpr std::uint16_t SYS_OFFSET_HEIGHT = 572;

// Characters of a text value of a remote data line: a point id as a record
// keeps it.
constexpr std::size_t REMOTE_TEXT_MAX = 16;
// A number of a remote data line is a value only below this magnitude: the
// outputs carry no larger one, so a point staked out with it could not be
// recorded as it came.
constexpr double REMOTE_NUMBER_OUT_OF_RANGE = 1e11;
// The outputs give a number to 4 decimals: one that rounds to 1e11 there
// would go out as another value.
constexpr int REMOTE_NUMBER_DECIMALS = 4;

bool fitsRemoteNumber(double i_magnitude)
{
    if (!(i_magnitude < REMOTE_NUMBER_OUT_OF_RANGE)) {
        return false;
    }
    // Rounded as printed, from the binary value: below 1e11 it has at most
    // 11 digits before the point.
    char printed[32];
    const int length = std::snprintf(printed, sizeof printed, "%.*f", REMOTE_NUMBER_DECIMALS, i_magnitude);
    return length > 0 && length <= 11 + 1 + REMOTE_NUMBER_DECIMALS;
}

// Remote stake-out's Hz direction: a temporary word of the remote parser,
// not the measured Hz of system double 21.
constexpr std::int16_t REMOTE_HZ_DIRECTION_WORD = 21;

// The distance words: a length from the station, never below 0. The remote
// parser has the target's horizontal distance decoded as the slope distance.
bool isDistanceWord(std::int16_t i_word)
{
    return i_word == 31 || i_word == 32;
}

// The words the OS keeps for the remote stake-out, and so takes from a PUT
// line: the point id and code, the Hz, the reflector and instrument heights,
// the slope distance, the point's and the station's coordinates and heights.
// Any other word a PUT line would set is a value nobody asked for.
bool isRemoteStakeoutWord(std::int16_t i_word)
{
    switch (i_word) {
    case 11:
    case 16:
    case 21:
    case 24:
    case 34:
        return true;
    default:
        return i_word >= 81 && i_word <= 88;
    }
}

bool isDigit(char i_c)
{
    return i_c >= '0' && i_c <= '9';
}

bool isBlank(char i_c)
{
    return i_c == ' ' || i_c == '\t';
}

// The wrapper's only state.
std::uint8_t s_eventMask = OLMET_MASK_ALL;
std::uint8_t s_shiftState = 0;
OlmetRemoteGateFn s_pfnRemoteGate = nullptr;

std::uint16_t sourceStatus(std::uint8_t i_bit)
{
    return (s_eventMask & i_bit) != 0 ? BMM_SOURCE_WANTED : BMM_SOURCE_NOT_WANTED;
}

bool isUnset(double i_value)
{
    return i_value == HUGE_VAL;
}

// A system double as kept, whatever the outcome of a measurement that the
// read reports; HUGE_VAL for a value the OS does not have.
double storedValue(std::uint16_t i_id)
{
    double display = 0.0;
    double value = HUGE_VAL;
    SPL_GetSysValue(i_id, READ_MODE_STORED, display, value);
    return value;
}

// An angle as d.mmss from its seconds rounded to the hundredth, packed
// without the guard digit that the display keeps for splitting it again:
// "%f" then prints the hundredths (108.000044 for 108 deg 00' 00.44"), and an
// exact 108 deg still prints 108.000000.
double packedDms(double i_rad)
{
    const double hundredths = std::round(std::fabs(i_rad) * 180.0 / PI * 360000.0);
    if (!(hundredths < 1e15)) {
        return i_rad;
    }
    const auto total = static_cast<long long>(hundredths);
    const long long degrees = total / 360000 % 360;
    const long long minutes = total % 360000 / 6000;
    const long long seconds = total % 6000;
    // One division, so that the double is the nearest to the decimal.
    const double packed = static_cast<double>(degrees * 1000000 + minutes * 10000 + seconds) / 1000000.0;
    return i_rad < 0.0 ? -packed : packed;
}

} // namespace

RcT olmetGetEventMask(std::uint8_t* o_pMask)
{
    *o_pMask = s_eventMask;
    return RC_OK;
}

RcT olmetSetEventMask(std::uint8_t i_mask)
{
    s_eventMask = i_mask;
    return RC_OK;
}

RcT olmetWaitEvent(std::int32_t i_timeoutMs, bool* o_pKey, bool* o_pSerial, bool* o_pRs232Cmd, bool* o_pReserved,
                   bool* o_pControl, bool* o_pMeasurement, bool* o_pTimer)
{
    std::uint16_t key = sourceStatus(OLMET_MASK_KEY);
    std::uint16_t serial = sourceStatus(OLMET_MASK_SERIAL);
    std::uint16_t rs232Cmd = sourceStatus(OLMET_MASK_RS232CMD);
    std::uint16_t reserved = sourceStatus(OLMET_MASK_RESERVED);
    std::uint16_t control = sourceStatus(OLMET_MASK_CONTROL);
    std::uint16_t measurement = sourceStatus(OLMET_MASK_MEASUREMENT);
    std::uint16_t timer = sourceStatus(OLMET_MASK_TIMER);
    const RcT rc = BMM_WaitForEvents(i_timeoutMs, false, key, serial, rs232Cmd, reserved, control, measurement, timer);
    *o_pKey = key == BMM_SOURCE_READY;
    *o_pSerial = serial == BMM_SOURCE_READY;
    *o_pRs232Cmd = rs232Cmd == BMM_SOURCE_READY;
    *o_pReserved = reserved == BMM_SOURCE_READY;
    *o_pControl = control == BMM_SOURCE_READY;
    *o_pMeasurement = measurement == BMM_SOURCE_READY;
    *o_pTimer = timer == BMM_SOURCE_READY;
    return rc;
}

RcT olmetReadKey(std::int16_t i_wait, std::uint32_t* o_pCode, char16_t* o_pChar, std::uint16_t* o_pInfo)
{
    std::uint16_t osKey = 0;
    const RcT rc = BMM_ReadKey(i_wait, osKey);
    olmetMapKey(rc == RC_OK ? osKey : 0, o_pCode, o_pChar, o_pInfo);
    return rc;
}

void olmetMapKey(std::uint16_t i_osKey, std::uint32_t* o_pCode, char16_t* o_pChar, std::uint16_t* o_pInfo)
{
    KeyEvtC::CodeT code = KeyEvtC::KC_INVALID;
    char16_t character = KeyEvtC::CHAR_NONE;
    if (i_osKey >= OS_KEY_0 && i_osKey <= OS_KEY_9) {
        code = KeyEvtC::KC_0 + (i_osKey - OS_KEY_0);
        character = static_cast<char16_t>(u'0' + (i_osKey - OS_KEY_0));
    } else if (i_osKey >= OS_KEY_F1 && i_osKey <= OS_KEY_F4) {
        code = KeyEvtC::KC_F1 + (i_osKey - OS_KEY_F1);
    } else {
        switch (i_osKey) {
        case OS_KEY_SIGN:
            code = KeyEvtC::KC_SIGN;
            character = u'-';
            break;
        case OS_KEY_POINT:
            code = KeyEvtC::KC_POINT;
            character = u'.';
            break;
        case OS_KEY_ESC:
            code = KeyEvtC::KC_ESC;
            break;
        case OS_KEY_REC_1:
        case OS_KEY_REC_2: {
            std::int16_t recordKeys = 0;
            olmetGetSysShort(STA_RECORD_KEYS, &recordKeys);
            code = recordKeys == 1 ? KeyEvtC::KC_MEAS_REC : recordKeys == 2 ? KeyEvtC::KC_MEAS : KeyEvtC::KC_REC_OFF;
            break;
        }
        case OS_KEY_UP:
            code = KeyEvtC::KC_UP;
            break;
        case OS_KEY_DOWN:
            code = KeyEvtC::KC_DOWN;
            break;
        case OS_KEY_LEFT:
            code = KeyEvtC::KC_LEFT;
            break;
        case OS_KEY_RIGHT:
            code = KeyEvtC::KC_RIGHT;
            break;
        case OS_KEY_USER:
            code = KeyEvtC::KC_USER;
            break;
        case OS_KEY_FNC:
            code = KeyEvtC::KC_FNC;
            break;
        case OS_KEY_ENTER:
            code = KeyEvtC::KC_ENTER;
            character = 13;
            break;
        case OS_KEY_MENU:
            code = KeyEvtC::KC_MENU;
            break;
        case OS_KEY_PAGE:
            code = KeyEvtC::KC_PAGE;
            break;
        default:
            break;
        }
    }
    *o_pCode = code;
    *o_pChar = character;
    *o_pInfo = 0;
}

RcT olmetIsKeyDown(bool* o_pDown)
{
    std::uint8_t flag = 0;
    const RcT rc = BMM_IsKeyDown(flag);
    *o_pDown = flag != 0;
    return rc;
}

std::uint8_t olmetGetShiftState()
{
    return s_shiftState;
}

void olmetSetShiftState(std::uint8_t i_state)
{
    s_shiftState = i_state;
}

RcT olmetStartTimer(std::int32_t i_ms, std::uint8_t i_periodic, std::uint8_t* o_pId)
{
    return BMM_StartTimer(i_ms < 100 ? 100 : i_ms, i_periodic, *o_pId);
}

RcT olmetReadTimer(std::uint8_t* o_pId)
{
    return BMM_ReadTimer(*o_pId);
}

RcT olmetStopTimer(std::uint8_t i_id)
{
    return BMM_StopTimer(i_id);
}

RcT olmetBeepShort()
{
    return BMM_BeepShort();
}

RcT olmetBeepNormal()
{
    return BMM_BeepNormal();
}

RcT olmetBeepLong()
{
    return BMM_BeepLong();
}

RcT olmetBeepAlarm()
{
    return BMM_BeepAlarm();
}

RcT olmetClearLcd()
{
    return BMM_ClearLcd(0, 0, 0, 0);
}

RcT olmetClearLcdRect(const RectC& /*i_rect*/)
{
    // The OS knows only the whole display.
    return olmetClearLcd();
}

RcT olmetWriteLcd(const std::uint8_t* i_pImage)
{
    return BMM_WriteLcd(0, 0, 0, 0, i_pImage);
}

RcT olmetWriteLcdRect(const RectC& /*i_rect*/, const std::uint8_t* i_pImage)
{
    return olmetWriteLcd(i_pImage);
}

RcT olmetReadSerial(char* o_pBuffer, std::uint16_t i_length)
{
    return BMM_ReadSerialString(o_pBuffer, i_length);
}

RcT olmetWriteSerial(const char* i_pText)
{
    return BMM_WriteSerial(i_pText);
}

RcT olmetWriteSerialReply(const char* i_pText)
{
    // In remote mode the OS takes a PUT line of a data word it keeps (the
    // point id PUT/11, the station's coordinates and heights): it stores the
    // value and answers "?" itself, and the remote parser then finds the
    // value changed. PUT/21, the Hz direction step of the remote stake-out,
    // the parser keeps itself; the OS only answers it: written to system
    // double 21 it would replace the Hz the instrument measured. A line it
    // cannot decode it refuses, so that the parser answers the refusal:
    // either way the PC gets a reply.
    const char* pc = i_pText != nullptr && *i_pText == '*' ? i_pText + 1 : i_pText;
    if (pc == nullptr || std::strncmp(pc, "PUT/", 4) != 0) {
        return RC_NOT_IMPL;
    }
    std::int16_t word = -1;
    char text[REMOTE_TEXT_MAX + 1] = {};
    double number = 0.0;
    std::uint16_t type = OLMET_REMOTE_NUMBER;
    if (olmetRemoteNotify(pc + 4, &word, text, &number, &type) != RC_OK || !isRemoteStakeoutWord(word)) {
        return RC_NOT_IMPL;
    }
    if (word == REMOTE_HZ_DIRECTION_WORD) {
        return BMM_WriteSerial("?");
    }
    if (!olmetTakesRemoteValues()) {
        return RC_NOT_IMPL;
    }
    const auto id = static_cast<std::uint16_t>(word);
    const RcT stored = type == OLMET_REMOTE_TEXT ? SPL_SetSysString(id, text) : SPL_SetSysValue(id, number, false);
    if (stored != RC_OK) {
        return stored;
    }
    return BMM_WriteSerial("?");
}

void olmetSetRemoteValueGate(OlmetRemoteGateFn i_pfnGate)
{
    s_pfnRemoteGate = i_pfnGate;
}

bool olmetTakesRemoteValues()
{
    return s_pfnRemoteGate == nullptr || s_pfnRemoteGate();
}

RcT olmetReadSystemEvent(std::int32_t* o_pSubType)
{
    *o_pSubType = 0;
    std::uint16_t control = 0;
    const RcT rc = BMM_ReadControl(control);
    if (rc != RC_OK) {
        return rc;
    }
    switch (control) {
    case 4:
        *o_pSubType = 8;
        return RC_OK;
    case 5:
        *o_pSubType = 1;
        return RC_OK;
    case 12:
        *o_pSubType = OlmetEvtC::ST_SHUTDOWN;
        return RC_OK;
    case 16:
        *o_pSubType = 2;
        return RC_OK;
    case 21:
        *o_pSubType = 3;
        return RC_OK;
    case 22:
        *o_pSubType = 4;
        return RC_OK;
    case 23:
        *o_pSubType = 5;
        return RC_OK;
    case 25:
        *o_pSubType = 7;
        return RC_OK;
    case 2559:
        *o_pSubType = OlmetEvtC::ST_SHOW_DIALOG;
        return RC_OK;
    default:
        return RC_NO_EVENT;
    }
}

std::int32_t olmetGetShowDialogId()
{
    return BMM_GetShowDialogId();
}

RcT olmetReadPoolData(std::uint32_t* /*o_pPoolId*/, std::uint16_t* /*o_pDataId*/)
{
    // The simulated OS sends no data-pool notifications.
    return RC_NOT_IMPL;
}

RcT olmetGetSysShort(std::uint16_t i_id, std::int16_t* o_pValue)
{
    return SPL_GetStaValue(i_id, *o_pValue);
}

RcT olmetSetSysShort(std::uint16_t i_id, std::int16_t i_value)
{
    return SPL_SetStaValue(i_id, i_value);
}

RcT olmetGetSysShortInfo(std::uint16_t i_id, std::uint16_t* o_pMaximum, bool* o_pFlag0, bool* o_pFlag1,
                         bool* o_pReadOnly)
{
    return SPL_GetStaInfo(i_id, *o_pMaximum, *o_pFlag0, *o_pFlag1, *o_pReadOnly);
}

RcT olmetGetSysDouble(std::uint16_t i_id, std::int16_t i_mode, double* o_pDisplay, double* o_pValue)
{
    return SPL_GetSysValue(i_id, i_mode, *o_pDisplay, *o_pValue);
}

RcT olmetSetSysDouble(std::uint16_t i_id, double i_value, std::uint8_t i_fromDisplay)
{
    return SPL_SetSysValue(i_id, i_value, i_fromDisplay != 0);
}

RcT olmetGetSysDoubleInfo(std::uint16_t i_id, std::int32_t* o_pUnitType, bool* o_pFlag1, bool* o_pFlag2,
                          bool* o_pFlag3, std::uint8_t* o_pAttribute)
{
    return SPL_GetSysInfo(i_id, *o_pUnitType, *o_pFlag1, *o_pFlag2, *o_pFlag3, *o_pAttribute);
}

RcT olmetGetSysString(std::uint16_t i_id, char* o_pText)
{
    return SPL_GetSysString(i_id, o_pText);
}

RcT olmetSetSysString(std::uint16_t i_id, const char* i_pText)
{
    return SPL_SetSysString(i_id, i_pText);
}

RcT olmetGetTempValue(std::uint16_t i_id, const char** o_ppText, double* o_pDisplay, double* o_pValue,
                      std::int32_t* o_pUnitType, std::uint8_t* o_pFlag)
{
    return TPL_GetValue(i_id, *o_ppText, *o_pDisplay, *o_pValue, *o_pUnitType, *o_pFlag);
}

RcT olmetSetTempValue(std::uint16_t i_id, const char* i_pText, double i_value, std::int32_t i_unitType,
                      std::uint8_t i_flag, std::uint8_t i_fromDisplay)
{
    return TPL_SetValue(i_id, i_pText, i_value, i_unitType, i_flag, i_fromDisplay != 0);
}

RcT olmetClearTempValues()
{
    return TPL_Clear();
}

RcT olmetConvertFromDisplay(std::uint16_t i_id, double i_value, std::int32_t i_unitType, double* o_pValue)
{
    if (isUnset(i_value)) {
        *o_pValue = i_value;
        return RC_OK;
    }
    // Hz is entered as counted by the Hz-direction setting.
    const std::int32_t unitType = i_unitType == OLMET_UNIT_ANGLE && i_id == OLMET_ID_HZ ? OLMET_UNIT_HZ : i_unitType;
    return SPL_ConvertFromDisplay(i_value, unitType, *o_pValue);
}

RcT olmetConvertToDisplay(std::uint16_t i_id, double i_value, std::int32_t i_unitType, double* o_pValue)
{
    if (isUnset(i_value)) {
        *o_pValue = i_value;
        return RC_OK;
    }
    if (i_unitType == OLMET_UNIT_ANGLE && i_id == OLMET_ID_HZ) {
        const RcT rc = SPL_ConvertToDisplay(i_id, i_value, i_unitType, *o_pValue);
        *o_pValue = std::fabs(*o_pValue);
        return rc;
    }
    if (i_unitType == OLMET_UNIT_ANGLE && i_id == OLMET_ID_V) {
        std::int16_t mode = 0;
        olmetGetSysShort(STA_V_DISPLAY_MODE, &mode);
        switch (mode) {
        case 0:
            return SPL_ConvertToDisplay(i_id, i_value, i_unitType, *o_pValue);
        case 1: {
            const double elevation = i_value >= 0.0 && i_value <= PI ? HALF_PI - i_value : i_value - THREE_HALF_PI;
            return SPL_ConvertToDisplay(i_id, elevation, i_unitType, *o_pValue);
        }
        case 2: {
            // Slope in percent, shown only where it stays readable.
            const double gon = i_value / PI * 200.0;
            if (gon >= 20.0 && gon <= 180.0) {
                *o_pValue = std::tan(HALF_PI - i_value) * 100.0;
            } else if (gon >= 220.0 && gon <= 380.0) {
                *o_pValue = std::tan(i_value - THREE_HALF_PI) * 100.0;
            } else {
                *o_pValue = HUGE_VAL;
            }
            return RC_OK;
        }
        default:
            return RC_OK;
        }
    }
    return SPL_ConvertToDisplay(i_id, i_value, i_unitType, *o_pValue);
}

RcT olmetConvertValue2(std::uint16_t /*i_id*/, double i_value, std::int32_t i_unitType, std::int32_t i_unitKind,
                       double* o_pValue)
{
    // Callers convert in place: a unit this OS has no conversion for
    // leaves the value as it is, and so does the unset value.
    if (isUnset(i_value)) {
        *o_pValue = i_value;
        return RC_OK;
    }
    switch (i_unitType) {
    case CONVERT_ANGLE:
        switch (i_unitKind) {
        case OLMET_ANGLE_GON:
            *o_pValue = i_value / PI * 200.0;
            break;
        case OLMET_ANGLE_DEG:
            *o_pValue = i_value / PI * 180.0;
            break;
        case OLMET_ANGLE_DMS:
            *o_pValue = packedDms(i_value);
            break;
        case OLMET_ANGLE_MIL:
            *o_pValue = i_value / PI * 3200.0;
            break;
        default:
            break;
        }
        break;
    case CONVERT_DISTANCE:
    case CONVERT_COORDINATE:
        if (i_unitKind == OLMET_DIST_US_FEET) {
            *o_pValue = i_value / UNITCONV_US_SURVEY_FOOT;
        } else if (i_unitKind == OLMET_DIST_INT_FEET) {
            *o_pValue = i_value / UNITCONV_FOOT;
        }
        break;
    case CONVERT_TEMPERATURE:
        if (i_unitKind == 1) {
            *o_pValue = i_value * UNITCONV_FAHRENHEIT_PER_CELSIUS + UNITCONV_FAHRENHEIT_AT_0_CELSIUS;
        }
        break;
    case CONVERT_PRESSURE:
        if (i_unitKind == 1) {
            *o_pValue = i_value * UNITCONV_HPA_IN_MMHG;
        } else if (i_unitKind == 4) {
            *o_pValue = i_value * UNITCONV_HPA_IN_INHG;
        }
        break;
    default:
        break;
    }
    return RC_OK;
}

RcT olmetConvertValue3(double i_value, std::int32_t i_unitType, std::int32_t i_unitKind, double* o_pValue)
{
    return olmetConvertValue2(0, i_value, i_unitType, i_unitKind, o_pValue);
}

RcT olmetDoMeasure(std::int16_t i_program, std::int16_t /*i_mode*/)
{
    if (i_program == MEAS_PROGRAM_DISTANCE) {
        olmetSetSysShort(STA_DIST_MEASURED, 1);
    } else {
        olmetSetSysShort(STA_DIST_MEASURED, 0);
        olmetSetSysShort(STA_MEAS_FLAG, 0);
    }
    return RC_OK;
}

RcT olmetMeasureAndWait(std::int32_t /*i_timeoutMs*/)
{
    // The distance is the one of the sight the theodolite model evaluated
    // last; the simulated instrument measures it at once.
    return BMM_MeasureDistance();
}

RcT olmetGetMeasStatus(std::int16_t /*i_what*/, std::uint16_t* o_pCode)
{
    *o_pCode = TMC_DIST_ERROR;
    return RC_OK;
}

RcT olmetMeasStub()
{
    // The instrument brings the sight in force up to date with the
    // reflector and instrument heights now set.
    return BMM_ApplyHeights();
}

RcT olmetAcknowledgeMeasurement()
{
    return BMM_AcknowledgeMeasurement();
}

RcT olmetOffsetStub(std::int16_t /*i_flag*/, double i_along, double i_across, double i_height)
{
    // Kept as the offsets that the theodolite model applies while status
    // value 168 is 1; the program sets 168 itself.
    for (const auto& [id, value] :
         {std::pair{SYS_OFFSET_ALONG, i_along}, std::pair{SYS_OFFSET_ACROSS, i_across},
          std::pair{SYS_OFFSET_HEIGHT, i_height}}) {
        const RcT rc = SPL_SetSysValue(id, value, false);
        QUARLO_ASSERT(RC_OK == rc);
    }
    return RC_OK;
}

RcT olmetGetTilt(std::int16_t /*i_what*/, double* o_pTilt1, double* o_pTilt2)
{
    *o_pTilt1 = 0.0;
    *o_pTilt2 = 0.0;
    return RC_OK;
}

// The atmosphere and scale of the distance corrections, as the instrument
// computes them. Units: pressure in hPa, temperature in degrees Celsius,
// value 533 the partial pressure of water vapour in hPa, heights and
// distances in metres, corrections in ppm. An unset input gives an unset
// result; an input no formula takes gives 1 and an unset result. With mode
// 1 (the EDM set-up applies its settings) the inputs are kept as the system
// values 531 to 536 and 538, which the settings read back, and the ppm terms
// are worked out again from everything kept (publishPpmTerms).
namespace {

constexpr std::uint16_t SYS_PRESSURE = 531;
constexpr std::uint16_t SYS_TEMPERATURE = 532;
constexpr std::uint16_t SYS_ATMOS_533 = 533;
constexpr std::uint16_t SYS_HEIGHT_SCALE_INPUT = 534;
constexpr std::uint16_t SYS_PROJECTION_SCALE_INPUT = 535;
constexpr std::uint16_t SYS_SCALE_FACTOR = 536;
constexpr std::uint16_t SYS_REFRACTION = 538;
constexpr std::uint16_t SYS_INDIVIDUAL_PPM = 525;
constexpr std::uint16_t SYS_EARTH_RADIUS = 537;
constexpr std::uint16_t SYS_TOTAL_PPM = 522;
constexpr std::uint16_t SYS_EDM_PPM = 523;
constexpr std::uint16_t SYS_SCALE_PPM = 524;
constexpr double DEFAULT_EARTH_RADIUS = 6378000.0;
constexpr std::int16_t MODE_APPLY = 1;
constexpr std::int16_t MODE_COMPUTE = 0;
constexpr RcT RC_NO_FORMULA = SPL_RC_CONVERSION_FAILED;

// Standard atmosphere (ICAO, ISO 2533) below 11 km: sea-level pressure,
// T0 / L in metres and the exponent R L / g.
constexpr double SEA_LEVEL_PRESSURE = 1013.25;
constexpr double BAROMETRIC_HEIGHT = 44330.77;
constexpr double BAROMETRIC_EXPONENT = 0.190263;
constexpr double ZERO_CELSIUS = 273.15;

// A term that cannot be worked out (an input unset or out of its formula's
// range) corrects nothing.
double termOrZero(RcT i_rc, double i_term)
{
    return i_rc == RC_OK && std::fabs(i_term) < HUGE_VAL ? i_term : 0.0;
}

// The ppm terms that the reductions read, from the kept settings:
//   523  the distance meter's correction: the atmospheric ppm (531 to 533)
//        plus the individual ppm (525);
//   524  the scale: the reduction to the sea (534) plus the projection
//        scale (535, 536);
//   522  the total, 523 + 524, which the corrections record carries.
// The simulator takes a posted distance as the distance meter's reading
// before any correction, so all of them belong to the reductions, which
// scale the horizontal distance by 1 + (523 + 524) 1e-6: the ppm that the
// EDM set-up shows as in force is then the ppm that every point gets.
void publishPpmTerms()
{
    double radius = storedValue(SYS_EARTH_RADIUS);
    if (!(radius > 0.0 && radius < HUGE_VAL)) {
        radius = DEFAULT_EARTH_RADIUS;
    }
    double atmospheric = HUGE_VAL;
    double height = HUGE_VAL;
    double grid = HUGE_VAL;
    const RcT rcAtm = olmetComputeAtm7(MODE_COMPUTE, storedValue(SYS_PRESSURE), storedValue(SYS_TEMPERATURE),
                                       storedValue(SYS_ATMOS_533), &atmospheric);
    const RcT rcHeight = olmetComputeAtm5(MODE_COMPUTE, storedValue(SYS_HEIGHT_SCALE_INPUT), radius, &height);
    const RcT rcGrid = olmetComputeAtm7b(MODE_COMPUTE, storedValue(SYS_PROJECTION_SCALE_INPUT), storedValue(SYS_SCALE_FACTOR),
                                         radius, &grid);
    const double edmPpm = termOrZero(rcAtm, atmospheric) + termOrZero(RC_OK, storedValue(SYS_INDIVIDUAL_PPM));
    const double scalePpm = termOrZero(rcHeight, height) + termOrZero(rcGrid, grid);
    for (const auto& [id, value] : {std::pair{SYS_EDM_PPM, edmPpm}, std::pair{SYS_SCALE_PPM, scalePpm},
                                    std::pair{SYS_TOTAL_PPM, edmPpm + scalePpm}}) {
        const RcT rc = SPL_SetSysValue(id, value, false);
        QUARLO_ASSERT(RC_OK == rc);
    }
}

void keep(std::int16_t i_mode, std::initializer_list<std::pair<std::uint16_t, double>> i_inputs)
{
    if (i_mode != MODE_APPLY) {
        return;
    }
    for (const auto& [id, value] : i_inputs) {
        const RcT rc = SPL_SetSysValue(id, value, false);
        QUARLO_ASSERT(RC_OK == rc);
    }
    publishPpmTerms();
}

// Answers the result, unset when an input is unset; an input outside the
// formula's domain gives 1.
RcT answer(double* o_pResult, std::initializer_list<double> i_inputs, bool i_bInDomain, double i_result)
{
    *o_pResult = HUGE_VAL;
    for (const double input : i_inputs) {
        if (!(std::fabs(input) < HUGE_VAL)) {
            return RC_OK;
        }
    }
    if (!i_bInDomain || !std::isfinite(i_result)) {
        return RC_NO_FORMULA;
    }
    *o_pResult = i_result;
    return RC_OK;
}

// The pressure and vapour term of the atmospheric ppm (olmetComputeAtm7).
constexpr double atmosphereTerm(double i_pressure, double i_temperature, double i_vapour)
{
    return (0.29525 * i_pressure - 0.04126 * i_vapour) / (1.0 + i_temperature / ZERO_CELSIUS);
}
constexpr double ATM_REFERENCE_TERM =
    atmosphereTerm(POOLSIM_START_PRESSURE, POOLSIM_START_TEMPERATURE, POOLSIM_START_VAPOUR);

// Saturation pressure of water vapour over water in hPa (Magnus formula,
// with the constants of the first velocity correction below).
double saturationPressure(double i_temperature)
{
    return std::pow(10.0, 7.5 * i_temperature / (237.3 + i_temperature) + 0.7857);
}

} // namespace

RcT olmetComputeAtmPpm(double i_height, double* o_pResult)
{
    // Pressure at a height of the standard atmosphere.
    const double rest = 1.0 - i_height / BAROMETRIC_HEIGHT;
    return answer(o_pResult, {i_height}, rest > 0.0,
                  SEA_LEVEL_PRESSURE * std::pow(rest, 1.0 / BAROMETRIC_EXPONENT));
}

RcT olmetComputeAtmValue1(double i_pressure, double* o_pResult)
{
    // Height of a pressure in the standard atmosphere, to the micrometre: a
    // height typed, turned into its pressure and back comes out as typed
    // rather than a hair beyond it, past the end of the range it is shown in.
    constexpr double STEPS_A_METRE = 1e6;
    const double height = BAROMETRIC_HEIGHT * (1.0 - std::pow(i_pressure / SEA_LEVEL_PRESSURE, BAROMETRIC_EXPONENT));
    return answer(o_pResult, {i_pressure}, i_pressure > 0.0, std::round(height * STEPS_A_METRE) / STEPS_A_METRE);
}

RcT olmetComputeAtm6(double /*i_pressure*/, double i_temperature, double i_relative, double* o_pResult)
{
    // Vapour pressure from the relative humidity in percent.
    return answer(o_pResult, {i_temperature, i_relative}, i_temperature > -ZERO_CELSIUS && i_relative >= 0.0,
                  i_relative / 100.0 * saturationPressure(i_temperature));
}

RcT olmetComputeAtmValue3(double /*i_pressure*/, double i_value533, double i_temperature, double* o_pResult)
{
    // Relative humidity in percent from the vapour pressure.
    return answer(o_pResult, {i_value533, i_temperature}, i_temperature > -ZERO_CELSIUS && i_value533 >= 0.0,
                  100.0 * i_value533 / saturationPressure(i_temperature));
}

RcT olmetComputeAtm7(std::int16_t i_mode, double i_pressure, double i_temperature, double i_value533,
                     double* o_pResult)
{
    keep(i_mode, {{SYS_PRESSURE, i_pressure}, {SYS_TEMPERATURE, i_temperature}, {SYS_ATMOS_533, i_value533}});
    // The first velocity correction of a red-light EDM as total-station
    // manuals print it, from the group refractive index of Barrell and
    // Sears (1939):
    //   ppm = K - (0.29525 p - 0.04126 e) / (1 + t / 273.15)
    // with e the vapour pressure (value 533). The printed K, 286.34, leaves
    // 0.1 ppm at the atmosphere the instrument starts with, where its
    // distances are uncorrected; K is the term at that atmosphere instead
    // (286.2399467889...), so the correction is 0 there.
    const double expansion = 1.0 + i_temperature / ZERO_CELSIUS;
    return answer(o_pResult, {i_pressure, i_temperature, i_value533}, expansion > 0.0,
                  ATM_REFERENCE_TERM - atmosphereTerm(i_pressure, i_temperature, i_value533));
}

RcT olmetComputeAtm5(std::int16_t i_mode, double i_value534, double i_earthRadius, double* o_pResult)
{
    keep(i_mode, {{SYS_HEIGHT_SCALE_INPUT, i_value534}});
    // Reduction of a distance at the height H to the sea: -H / R.
    return answer(o_pResult, {i_value534, i_earthRadius}, i_earthRadius > 0.0, -i_value534 / i_earthRadius * 1e6);
}

RcT olmetComputeAtm7b(std::int16_t i_mode, double i_value535, double i_scale, double i_earthRadius,
                      double* o_pResult)
{
    keep(i_mode, {{SYS_PROJECTION_SCALE_INPUT, i_value535}, {SYS_SCALE_FACTOR, i_scale}});
    // Transverse Mercator grid scale at the distance y from the central
    // meridian, times the scale factor there: m0 (1 + y^2 / (2 R^2)).
    const double ratio = i_value535 / i_earthRadius;
    return answer(o_pResult, {i_value535, i_scale, i_earthRadius}, i_earthRadius > 0.0,
                  (i_scale * (1.0 + ratio * ratio / 2.0) - 1.0) * 1e6);
}

RcT olmetComputeAtm6b(std::int16_t i_mode, double i_earthRadius, double i_refraction, std::int16_t /*i_value539*/,
                      double* o_pResult)
{
    keep(i_mode, {{SYS_REFRACTION, i_refraction}});
    // Earth curvature and refraction of a sight: the height changes by
    // D^2 (1 - k) / (2 R) over the horizontal distance D; this is the factor.
    return answer(o_pResult, {i_earthRadius, i_refraction}, i_earthRadius > 0.0,
                  (1.0 - i_refraction) / (2.0 * i_earthRadius));
}

// The instrument's calibration: one pointing to the same target in each
// face gives the errors of the instrument, which are kept as the system
// doubles 934 (collimation, mode 0), 946 (V index, mode 1) and 935 (tilting
// axis, mode 2) when the user accepts them. Angles in radians.
namespace {

constexpr std::uint16_t SYS_CAL_COLLIMATION = 934;
constexpr std::uint16_t SYS_CAL_V_INDEX = 946;
constexpr std::uint16_t SYS_CAL_TILTING_AXIS = 935;
constexpr RcT RC_CAL_NO_VALUE = 1;
constexpr std::int16_t CAL_FACE_I = 1;
constexpr double CAL_TWO_PI = 2.0 * PI;

struct CalPointingT {
    double hz = HUGE_VAL;
    double v = HUGE_VAL;
};

CalPointingT s_calFaceI;
CalPointingT s_calFaceII;

bool calBothFaces()
{
    return s_calFaceI.hz < HUGE_VAL && s_calFaceI.v < HUGE_VAL && s_calFaceII.hz < HUGE_VAL &&
           s_calFaceII.v < HUGE_VAL;
}

// Half the departure of the two Hz readings from half a circle:
// c = (Hz I - Hz II +- 180 deg) / 2.
double calHzError()
{
    return std::remainder(s_calFaceI.hz - s_calFaceII.hz - PI, CAL_TWO_PI) / 2.0;
}

// The V index error: i = (V I + V II - 360 deg) / 2.
double calVIndexError()
{
    return std::remainder(s_calFaceI.v + s_calFaceII.v - CAL_TWO_PI, CAL_TWO_PI) / 2.0;
}

// Fetch (store flag false): the value determined from the two pointings,
// 1 when there are not both. Store: kept as the system double.
RcT calValue(bool i_bStore, std::uint16_t i_id, double* io_pValue, double (*i_pfnCompute)())
{
    if (i_bStore) {
        return SPL_SetSysValue(i_id, *io_pValue, false);
    }
    if (!calBothFaces()) {
        return RC_CAL_NO_VALUE;
    }
    const double value = i_pfnCompute();
    if (!std::isfinite(value)) {
        return RC_CAL_NO_VALUE;
    }
    *io_pValue = value;
    return RC_OK;
}

// The tilting axis from a steep sight: the Hz error of a zenith angle V is
// c / sin V + a / tan V, with c the collimation already kept.
double calTiltingAxisError()
{
    const double zenith = (s_calFaceI.v - s_calFaceII.v + CAL_TWO_PI) / 2.0;
    double collimation = storedValue(SYS_CAL_COLLIMATION);
    if (!(std::fabs(collimation) < HUGE_VAL)) {
        collimation = 0.0;
    }
    return (calHzError() - collimation / std::sin(zenith)) * std::tan(zenith);
}

} // namespace

RcT olmetCalibrationStart(std::int16_t i_face, std::uint16_t* o_pWord)
{
    CalPointingT pointing;
    pointing.hz = storedValue(OLMET_ID_HZ);
    pointing.v = storedValue(OLMET_ID_V);
    // The instrument reports its readings corrected by the values in force;
    // the errors are those of the circles themselves.
    if (pointing.hz < HUGE_VAL && pointing.v < HUGE_VAL) {
        bmmUncorrectAngles(pointing.hz, pointing.v, pointing.hz, pointing.v);
    }
    if (i_face == CAL_FACE_I) {
        s_calFaceI = pointing;
        s_calFaceII = CalPointingT{};
    } else {
        s_calFaceII = pointing;
    }
    if (o_pWord != nullptr) {
        *o_pWord = 0;
    }
    return pointing.hz < HUGE_VAL && pointing.v < HUGE_VAL ? RC_OK : RC_CAL_NO_VALUE;
}

RcT olmetCalibrationMode0(std::uint8_t i_bStore, double* io_pValue)
{
    return calValue(i_bStore != 0, SYS_CAL_COLLIMATION, io_pValue, calHzError);
}

RcT olmetCalibrationMode1(std::uint8_t i_bStore, double* io_pValue)
{
    return calValue(i_bStore != 0, SYS_CAL_V_INDEX, io_pValue, calVIndexError);
}

RcT olmetCalibrationMode2(std::uint8_t i_bStore, double* io_pValue)
{
    return calValue(i_bStore != 0, SYS_CAL_TILTING_AXIS, io_pValue, calTiltingAxisError);
}

RcT olmetCalibrationValues(std::uint8_t i_bStore, double* io_pValue1, double* io_pValue2)
{
    // The compensator's index errors, which a pointing in two faces does
    // not show: the simulated compensator has none.
    if (i_bStore == 0) {
        *io_pValue1 = 0.0;
        *io_pValue2 = 0.0;
    }
    return RC_OK;
}

RcT olmetCodeStub(std::int32_t i_a, std::int32_t i_b, std::int32_t i_c)
{
    // (0, 0, 1) is the OS's erase of the received formats.
    if (i_a == 0 && i_b == 0 && i_c == 1) {
        return BMM_EraseFormats();
    }
    return RC_OK;
}

// A value that does not fit its word is refused like one that does not
// parse: an empty text, one of more than 16 characters or one holding a
// control byte, a number that reaches 1e11 when rounded to the decimals the
// outputs carry.
RcT olmetRemoteNotify(const char* i_pLine, std::int16_t* o_pWordNo, char* o_pText, double* o_pNumber,
                      std::uint16_t* o_pType)
{
    if (i_pLine == nullptr || !isDigit(i_pLine[0]) || !isDigit(i_pLine[1])) {
        return RC_NOT_IMPL;
    }
    const auto word = static_cast<std::int16_t>((i_pLine[0] - '0') * 10 + (i_pLine[1] - '0'));
    const char* pValue = i_pLine + 2;
    while (isBlank(*pValue)) {
        ++pValue;
    }
    const char* pEnd = pValue + std::strlen(pValue);
    while (pEnd > pValue && isBlank(pEnd[-1])) {
        --pEnd;
    }

    // The OS knows a data word as the system value of that number.
    std::int32_t unitType = OLMET_UNIT_NONE;
    bool bMeasured = false;
    bool bAttr1 = false;
    bool bAttr2 = false;
    std::uint8_t attribute = 0;
    const bool bText = SPL_GetSysInfo(static_cast<std::uint16_t>(word), unitType, bMeasured, bAttr1, bAttr2,
                                      attribute) == RC_OK &&
                       unitType == OLMET_UNIT_NONE;
    if (bText) {
        // Cut, the id would name another point.
        const auto length = static_cast<std::size_t>(pEnd - pValue);
        // Empty, it would clear the value the word holds, which no line
        // asks for; a control byte would go back out inside the id.
        if (length == 0 || length > REMOTE_TEXT_MAX || textHoldsControlByte(pValue)) {
            return RC_NOT_IMPL;
        }
        std::memcpy(o_pText, pValue, length);
        o_pText[length] = '\0';
        *o_pType = OLMET_REMOTE_TEXT;
    } else {
        // Sign, digits with at most one point, and nothing else.
        const char* p = pValue;
        if (*p == '+' || *p == '-') {
            ++p;
        }
        const char* const pDigits = p;
        bool bPoint = false;
        bool bDigit = false;
        for (; p < pEnd; ++p) {
            if (isDigit(*p)) {
                bDigit = true;
            } else if (*p == '.' && !bPoint) {
                bPoint = true;
            } else {
                return RC_NOT_IMPL;
            }
        }
        double number = 0.0;
        // from_chars takes no plus sign and reads the same in every locale.
        // A number too large for a double is no value: taken as the 0 that
        // from_chars leaves, it would be acknowledged and stored.
        const std::from_chars_result read = std::from_chars(pDigits, pEnd, number);
        if (!bDigit || read.ptr != pEnd || read.ec != std::errc{} || !fitsRemoteNumber(number)) {
            return RC_NOT_IMPL;
        }
        const bool bMinus = *pValue == '-';
        if (bMinus && number > 0.0 && isDistanceWord(word)) {
            return RC_NOT_IMPL;
        }
        *o_pNumber = bMinus ? -number : number;
        *o_pType = OLMET_REMOTE_NUMBER;
    }
    *o_pWordNo = word;
    return RC_OK;
}

RcT olmetNotAvailable1(const char* i_pText)
{
    // A line without words is not sent, and not counted as sent.
    if (i_pText == nullptr || *i_pText == '\0') {
        return RC_NOT_IMPL;
    }
    return BMM_WriteSerial(i_pText);
}

RcT olmetNotAvailable2(const char*)
{
    return RC_NOT_IMPL;
}

RcT olmetNotAvailable3(const char* i_pTemplate, std::uint16_t i_capacity, char* o_pLine)
{
    return zemf::formatLine(i_pTemplate, i_capacity, o_pLine);
}

RcT olmetGetState()
{
    return BMM_GetState(0, 0);
}

RcT olmetGetTime(std::uint8_t* o_pHour, std::uint8_t* o_pMinute, std::uint8_t* o_pSecond)
{
    const BmmDateTimeT now = BMM_GetDateTime();
    *o_pHour = static_cast<std::uint8_t>(now.hour);
    *o_pMinute = static_cast<std::uint8_t>(now.minute);
    *o_pSecond = static_cast<std::uint8_t>(now.second);
    return RC_OK;
}
