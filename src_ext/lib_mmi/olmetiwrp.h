// The instrument-OS wrapper: the only door of the onboard software to the
// instrument's operating system (events, keys, timers, beeps, display,
// serial line, numbered values, measurements). Several entries are stubs
// that answer fixed values without asking the OS.
//
// Result codes: RC_OK; RC_TRUNCATED text truncated or too long;
// RC_NOT_IMPL not available (unknown id, read-only entry); RC_NO_RECORD
// nothing queued; RC_NO_EVENT nothing arrived within the time-out;
// RC_ABOVE_MAX above the maximum. Reads of measured values return the
// measurement's own code (TMC_*).
#pragma once

#include <cstdint>

#include "lib_mmi/retcodes.h"

class RectC;

// Event mask: one bit per source of olmetWaitEvent.
constexpr std::uint8_t OLMET_MASK_KEY = 0x01;
constexpr std::uint8_t OLMET_MASK_SERIAL = 0x02;
constexpr std::uint8_t OLMET_MASK_RS232CMD = 0x04;
constexpr std::uint8_t OLMET_MASK_RESERVED = 0x08;
constexpr std::uint8_t OLMET_MASK_CONTROL = 0x10;
constexpr std::uint8_t OLMET_MASK_MEASUREMENT = 0x20;
constexpr std::uint8_t OLMET_MASK_TIMER = 0x40;
constexpr std::uint8_t OLMET_MASK_ALL = 0xFF;
// While a field is edited: everything but measurements.
constexpr std::uint8_t OLMET_MASK_EDITING = 0xDF;

// Unit types of double values.
constexpr std::int32_t OLMET_UNIT_NONE = 0;
constexpr std::int32_t OLMET_UNIT_ANGLE = 1;
constexpr std::int32_t OLMET_UNIT_LENGTH = 2;
constexpr std::int32_t OLMET_UNIT_HZ = 8;

// Ids of the values the wrapper treats specially.
constexpr std::uint16_t OLMET_ID_HZ = 21;
constexpr std::uint16_t OLMET_ID_V = 22;

// Events and mask.
RcT olmetGetEventMask(std::uint8_t* o_pMask);
RcT olmetSetEventMask(std::uint8_t i_mask);
// Waits until a source enabled by the mask has data or the time-out
// passes; each flag tells whether its source has data. RC_NO_EVENT on
// time-out.
RcT olmetWaitEvent(std::int32_t i_timeoutMs, bool* o_pKey, bool* o_pSerial, bool* o_pRs232Cmd, bool* o_pReserved,
                   bool* o_pControl, bool* o_pMeasurement, bool* o_pTimer);

// What one olmetWaitEvent reported, source by source.
struct OlmetReadySourcesS {
    bool m_bKey = false;
    bool m_bSerial = false;
    bool m_bRs232Cmd = false;
    bool m_bReserved = false;
    bool m_bControl = false;
    bool m_bMeasurement = false;
    bool m_bTimer = false;

    RcT wait(std::int32_t i_timeoutMs)
    {
        return olmetWaitEvent(i_timeoutMs, &m_bKey, &m_bSerial, &m_bRs232Cmd, &m_bReserved, &m_bControl,
                              &m_bMeasurement, &m_bTimer);
    }
};

// The event mask set for a scope; the mask before is given back at its end.
class OlmetEventMaskScopeC {
public:
    explicit OlmetEventMaskScopeC(std::uint8_t i_mask)
    {
        olmetGetEventMask(&m_before);
        olmetSetEventMask(i_mask);
    }
    ~OlmetEventMaskScopeC() { olmetSetEventMask(m_before); }
    OlmetEventMaskScopeC(const OlmetEventMaskScopeC&) = delete;
    OlmetEventMaskScopeC& operator=(const OlmetEventMaskScopeC&) = delete;

private:
    std::uint8_t m_before = OLMET_MASK_ALL;
};

// Keys: the instrument key code (1 to 64) becomes a KeyEvtC::KC_* code and
// its character (KeyEvtC::CHAR_NONE where the key stands for none); the
// info word is always 0. The two record keys map by status value 205.
RcT olmetReadKey(std::int16_t i_wait, std::uint32_t* o_pCode, char16_t* o_pChar, std::uint16_t* o_pInfo);
void olmetMapKey(std::uint16_t i_osKey, std::uint32_t* o_pCode, char16_t* o_pChar, std::uint16_t* o_pInfo);
RcT olmetIsKeyDown(bool* o_pDown);
std::uint8_t olmetGetShiftState();
void olmetSetShiftState(std::uint8_t i_state);

// Timers: ids 1 to 255, every timer repeats until stopped; intervals below
// 100 ms run as 100 ms.
RcT olmetStartTimer(std::int32_t i_ms, std::uint8_t i_periodic, std::uint8_t* o_pId);
RcT olmetReadTimer(std::uint8_t* o_pId);
RcT olmetStopTimer(std::uint8_t i_id);

// Beeps; silent unless status value 30 enables them.
RcT olmetBeepShort();
RcT olmetBeepNormal();
RcT olmetBeepLong();
RcT olmetBeepAlarm();

// Display: always the whole 280 x 160 image of 5600 bytes.
RcT olmetClearLcd();
RcT olmetClearLcdRect(const RectC& i_rect);
RcT olmetWriteLcd(const std::uint8_t* i_pImage);
RcT olmetWriteLcdRect(const RectC& i_rect, const std::uint8_t* i_pImage);

// Serial line.
RcT olmetReadSerial(char* o_pBuffer, std::uint16_t i_length);
RcT olmetWriteSerial(const char* i_pText);
RcT olmetWriteSerialReply(const char* i_pText);

// OS control notifications, mapped to the sub-types of OlmetEvtC; none
// (sub-type 0) and RC_NO_EVENT for a value without one.
RcT olmetReadSystemEvent(std::int32_t* o_pSubType);
std::int32_t olmetGetShowDialogId();
RcT olmetReadPoolData(std::uint32_t* o_pPoolId, std::uint16_t* o_pDataId);

// System values.
// The read modes of double values, the only definition of them: what the
// instrument gives back for each.
// The value as the instrument holds it now, which programs compare and
// store: settings, station, angles as the telescope points.
constexpr std::int16_t READ_MODE_STORED = 22;
// The value that goes with the last distance measurement: distances, and
// the angles and coordinates taken with them.
constexpr std::int16_t READ_MODE_PLAIN = 23;
RcT olmetGetSysShort(std::uint16_t i_id, std::int16_t* o_pValue);
RcT olmetSetSysShort(std::uint16_t i_id, std::int16_t i_value);
RcT olmetGetSysShortInfo(std::uint16_t i_id, std::uint16_t* o_pMaximum, bool* o_pFlag0, bool* o_pFlag1,
                         bool* o_pReadOnly);
RcT olmetGetSysDouble(std::uint16_t i_id, std::int16_t i_mode, double* o_pDisplay, double* o_pValue);
RcT olmetSetSysDouble(std::uint16_t i_id, double i_value, std::uint8_t i_fromDisplay);
RcT olmetGetSysDoubleInfo(std::uint16_t i_id, std::int32_t* o_pUnitType, bool* o_pFlag1, bool* o_pFlag2,
                          bool* o_pFlag3, std::uint8_t* o_pAttribute);
RcT olmetGetSysString(std::uint16_t i_id, char* o_pText);
RcT olmetSetSysString(std::uint16_t i_id, const char* i_pText);

// Temporary data items.
RcT olmetGetTempValue(std::uint16_t i_id, const char** o_ppText, double* o_pDisplay, double* o_pValue,
                      std::int32_t* o_pUnitType, std::uint8_t* o_pFlag);
RcT olmetSetTempValue(std::uint16_t i_id, const char* i_pText, double i_value, std::int32_t i_unitType,
                      std::uint8_t i_flag, std::uint8_t i_fromDisplay);
RcT olmetClearTempValues();

// Unit conversions; HUGE_VAL passes through unchanged.
RcT olmetConvertFromDisplay(std::uint16_t i_id, double i_value, std::int32_t i_unitType, double* o_pValue);
RcT olmetConvertToDisplay(std::uint16_t i_id, double i_value, std::int32_t i_unitType, double* o_pValue);
RcT olmetConvertValue2(std::uint16_t i_id, double i_value, std::int32_t i_unitType, std::int32_t i_unitKind,
                       double* o_pValue);
RcT olmetConvertValue3(double i_value, std::int32_t i_unitType, std::int32_t i_unitKind, double* o_pValue);

// Measurement.
RcT olmetDoMeasure(std::int16_t i_program, std::int16_t i_mode);
RcT olmetMeasureAndWait(std::int32_t i_timeoutMs);
RcT olmetGetMeasStatus(std::int16_t i_what, std::uint16_t* o_pCode);
RcT olmetMeasStub();
// The event loop took the posted measurement: the event wait reports it no
// more, while it stays readable until Hz, V or a measured value is read.
RcT olmetAcknowledgeMeasurement();
RcT olmetOffsetStub(std::int16_t i_flag, double i_offset1, double i_offset2, double i_offset3);
RcT olmetGetTilt(std::int16_t i_what, double* o_pTilt1, double* o_pTilt2);

// Atmospheric and scale computations of the OS.
RcT olmetComputeAtmPpm(double i_height, double* o_pResult);
RcT olmetComputeAtmValue1(double i_pressure, double* o_pResult);
RcT olmetComputeAtm6(double i_pressure, double i_temperature, double i_relative, double* o_pResult);
RcT olmetComputeAtmValue3(double i_pressure, double i_value533, double i_temperature, double* o_pResult);
RcT olmetComputeAtm7(std::int16_t i_mode, double i_pressure, double i_temperature, double i_value533,
                     double* o_pResult);
RcT olmetComputeAtm5(std::int16_t i_mode, double i_value534, double i_earthRadius, double* o_pResult);
RcT olmetComputeAtm7b(std::int16_t i_mode, double i_value535, double i_scale, double i_earthRadius,
                      double* o_pResult);
RcT olmetComputeAtm6b(std::int16_t i_mode, double i_earthRadius, double i_refraction, std::int16_t i_value539,
                      double* o_pResult);

// Calibration and remote entries; no effect in this system. olmetCodeStub
// with (0, 0, 1) is the erase of the received formats (every slot that is not
// protected; an erased active format gives way to Zemf); other arguments do
// nothing.
RcT olmetCalibrationStart(std::int16_t i_face, std::uint16_t* o_pWord);
RcT olmetCalibrationMode0(std::uint8_t i_store, double* io_pValue);
RcT olmetCalibrationMode1(std::uint8_t i_store, double* io_pValue);
RcT olmetCalibrationMode2(std::uint8_t i_store, double* io_pValue);
RcT olmetCalibrationValues(std::uint8_t i_store, double* io_pValue1, double* io_pValue2);
RcT olmetCodeStub(std::int32_t i_a, std::int32_t i_b, std::int32_t i_c);
// Decodes the value of a remote data line from its two-digit word number
// on: the word number, then blanks, then the value. A word the OS keeps as a
// text takes the rest of the line (trailing blanks dropped, 1 to 16
// characters, no control byte; type 0); any other word takes a decimal
// number with an optional sign, below 1e11 in magnitude when rounded to 4
// decimals (type 4, a plain number).
// RC_NOT_IMPL, nothing written, for a value that does not parse or fit.
constexpr std::uint16_t OLMET_REMOTE_TEXT = 0;
constexpr std::uint16_t OLMET_REMOTE_NUMBER = 4;
RcT olmetRemoteNotify(const char* i_pLine, std::int16_t* o_pWordNo, char* o_pText, double* o_pNumber,
                      std::uint16_t* o_pType);
// Output of a formatted Zemf line: written to the serial line; an empty line
// is not, and answers RC_NOT_IMPL.
RcT olmetNotAvailable1(const char* i_pText);
// Output blocks by name: the simulated OS has none (RC_NOT_IMPL).
RcT olmetNotAvailable2(const char* i_pBlockName);
// The Zemf formatter (lib_mmi/olmetzemf.h).
RcT olmetNotAvailable3(const char* i_pTemplate, std::uint16_t i_capacity, char* o_pLine);

RcT olmetGetState();
// The time of day of the instrument's clock (its date: system values 561
// and 562).
RcT olmetGetTime(std::uint8_t* o_pHour, std::uint8_t* o_pMinute, std::uint8_t* o_pSecond);
