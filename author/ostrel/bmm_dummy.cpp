/*
 * Defines the instrument OS calls as functions that reach no device. Where a call has outputs they
 * are set to empty values first, then an assertion fails, then a neutral result is returned. No
 * state is kept between calls, so a value given to a setter does not come back from its getter. A
 * new entry should keep these three steps in this order, so that the outputs are defined by the
 * time the assertion reports.
 */
#include "ostrel/bmm_dummy.h"

#include "plat/debug.h"

// Each entry asserts on its own line, so that the report names the entry
// that was reached. The outputs are cleared so that a caller that ignores the assertion reads
// a defined "nothing" instead of whatever its variables held.

namespace {

// Has static storage, so the pointers to it that SPL_GetSysStringPtr and TPL_GetValue hand out
// stay valid after the call. The caller must not free them.
const char s_emptyText[] = "";

} // namespace

// Does not wait: the first two arguments are ignored and the call returns at once. The seven
// sources get the same value, overwriting whatever the caller passed in.
RcT BMM_WaitForEvents(std::int32_t, bool, std::uint16_t& io_key, std::uint16_t& io_serial,
                      std::uint16_t& io_serialCmd, std::uint16_t& io_reserved, std::uint16_t& io_control,
                      std::uint16_t& io_measurement, std::uint16_t& io_timer)
{
    // "Nothing pending" for every source.
    io_key = io_serial = io_serialCmd = io_reserved = io_control = io_measurement = io_timer = BMM_SOURCE_WANTED;
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_KeyPending(std::int32_t, std::uint8_t& o_flag)
{
    o_flag = 0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_ReadKey(std::int32_t, std::uint16_t& o_keyCode)
{
    o_keyCode = 0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_IsKeyDown(std::uint8_t& o_flag)
{
    o_flag = 0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_SetBeepEnable(std::uint32_t)
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_GetBeepEnable(std::uint32_t& o_flag)
{
    o_flag = 0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_BeepShort()
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_BeepNormal()
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_BeepLong()
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_BeepAlarm()
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_ReadControlWait(std::uint16_t& o_value, std::int32_t)
{
    o_value = 0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_ReadControl(std::uint16_t& o_value)
{
    o_value = 0;
    QUARLO_ASSERT(0);
    return 0;
}

// The return value is the id itself and not a return code, so the 0 here is the answer that a
// caller sees.
std::int32_t BMM_GetShowDialogId()
{
    QUARLO_ASSERT(0);
    return 0;
}

// There is no output to clear, so the defined result is a fixed start date rather than the time of
// the host.
BmmDateTimeT BMM_GetDateTime()
{
    QUARLO_ASSERT(0);
    return BMM_START_DATE_TIME;
}

RcT BMM_UpdateMeasurement()
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_AcknowledgeMeasurement()
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_ApplyHeights()
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_MeasureDistance()
{
    QUARLO_ASSERT(0);
    return 0;
}

// No timer is started. The id 0 is a placeholder, and BMM_StopTimer ignores the id it is given.
RcT BMM_StartTimer(std::int32_t, std::uint8_t, std::uint8_t& o_id)
{
    o_id = 0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_ReadTimer(std::uint8_t& o_id)
{
    o_id = 0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_StopTimer(std::uint8_t)
{
    QUARLO_ASSERT(0);
    return 0;
}

// Has no output parameter, so the returned 0 is all that a caller learns.
RcT BMM_SerialPending()
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_ReadSerialString(char* o_pBuffer, std::uint16_t i_length)
{
    // Even the terminator needs one byte, so a length of 0 must leave the buffer untouched. With a
    // length of 1 or more just the first byte is written; the rest keeps its old content.
    if (o_pBuffer != nullptr && i_length > 0) {
        o_pBuffer[0] = '\0';
    }
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_WriteSerial(const char*)
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_ClearLcd(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t)
{
    QUARLO_ASSERT(0);
    return 0;
}

// The bitmap pointer is not read, so its value does not matter here.
RcT BMM_WriteLcd(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, const std::uint8_t*)
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_GetState(std::int32_t, std::int32_t)
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_SetSetting16A(std::uint16_t)
{
    QUARLO_ASSERT(0);
    return 0;
}

// Does not depend on BMM_SetSetting16A: after setting 5, this still gives 0. The other setting
// pairs behave the same way.
RcT BMM_GetSetting16A(std::uint16_t& o_value)
{
    o_value = 0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_SetSetting16B(std::uint16_t)
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_GetSetting16B(std::uint16_t& o_value)
{
    o_value = 0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_SetSetting32(std::uint32_t)
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_GetSetting32(std::uint32_t& o_value)
{
    o_value = 0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_SetSetting16C(std::uint16_t)
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT BMM_GetSetting16C(std::uint16_t& o_value)
{
    o_value = 0;
    QUARLO_ASSERT(0);
    return 0;
}

// Returns nothing, so the failed assertion is the only sign that the angles were not computed. The
// outputs are 0.0 and not the input angles.
void bmmUncorrectAngles(double, double, double& o_hz, double& o_v)
{
    o_hz = 0.0;
    o_v = 0.0;
    QUARLO_ASSERT(0);
}

RcT SPL_GetStaValue(std::uint16_t, std::int16_t& o_value)
{
    o_value = 0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT SPL_SetStaValue(std::uint16_t, std::int16_t)
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT SPL_GetStaInfo(std::uint16_t, std::uint16_t& o_maximum, bool& o_bFlag0, bool& o_bFlag1, bool& o_bReadOnly)
{
    o_maximum = 0;
    o_bFlag0 = o_bFlag1 = o_bReadOnly = false;
    QUARLO_ASSERT(0);
    return 0;
}

RcT SPL_GetSysValue(std::uint16_t, std::int16_t, double& o_display, double& o_value)
{
    o_display = o_value = 0.0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT SPL_SetSysValue(std::uint16_t, double, bool)
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT SPL_GetSysInfo(std::uint16_t, std::int32_t& o_unitType, bool& o_bMeasured, bool& o_bAttr1, bool& o_bAttr2,
                   std::uint8_t& o_flagByte)
{
    o_unitType = 0;
    o_bMeasured = o_bAttr1 = o_bAttr2 = false;
    o_flagByte = 0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT SPL_GetSysString(std::uint16_t, char* pcDestination)
{
    // The length of the destination is not known here, so null is the only case that can be
    // tested. Any other pointer must have room for at least the terminator.
    if (pcDestination != nullptr) {
        pcDestination[0] = '\0';
    }
    QUARLO_ASSERT(0);
    return 0;
}

RcT SPL_SetSysString(std::uint16_t, const char*)
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT SPL_GetSysStringPtr(std::uint16_t, const char*& o_pText)
{
    // An empty text rather than null, so that a caller may read it as a string without a test.
    o_pText = s_emptyText;
    QUARLO_ASSERT(0);
    return 0;
}

RcT SPL_SetValues570To572(std::uint8_t, double, double, double)
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT TPL_GetValue(std::uint16_t, const char*& o_pText, double& o_display, double& o_value, std::int32_t& o_unitType,
                 std::uint8_t& o_flagByte)
{
    o_pText = s_emptyText;
    o_display = o_value = 0.0;
    o_unitType = 0;
    o_flagByte = 0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT TPL_SetValue(std::uint16_t, const char*, double, std::int32_t, std::uint8_t, bool)
{
    QUARLO_ASSERT(0);
    return 0;
}

RcT TPL_Clear()
{
    QUARLO_ASSERT(0);
    return 0;
}

// The result is 0.0 whatever the input, not the input passed through, so it must not be taken for
// a conversion with factor 1.
RcT SPL_ConvertToDisplay(std::uint16_t, double, std::int32_t, double& o_value)
{
    o_value = 0.0;
    QUARLO_ASSERT(0);
    return 0;
}

RcT SPL_ConvertFromDisplay(double, std::int32_t, double& o_value)
{
    o_value = 0.0;
    QUARLO_ASSERT(0);
    return 0;
}

// The one entry that answers with a null pointer: there is no format memory to point to, so the
// result must be tested before use.
unsigned char* BMM_GetFormatRam()
{
    QUARLO_ASSERT(0);
    return nullptr;
}

RcT BMM_EraseFormats()
{
    QUARLO_ASSERT(0);
    return 0;
}
