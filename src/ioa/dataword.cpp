#include "ioa/dataword.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "appl/com/unittext.h"
#include "ioa/frtformat.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// Flag byte of every word but the angle words of the Zemf formatter.
constexpr std::uint8_t NO_ANGLE_FLAG = 255;

} // namespace

std::int16_t setNumberWord(std::uint16_t i_id, double i_value, std::uint32_t i_frtUnitType,
                           std::uint32_t /*i_zemfUnitType*/, std::uint8_t i_mode)
{
    // The Zemf formatter's words (unset as 0, the angle flag) come with the
    // Zemf output; until then nothing is written for it.
    if (!QUARLO_ASSERT(i_mode != DATAWORD_MODE_ZEMF)) {
        return static_cast<std::int16_t>(RC_NOT_IMPL);
    }
    return static_cast<std::int16_t>(olmetSetTempValue(i_id, nullptr, i_value, static_cast<std::int32_t>(i_frtUnitType),
                                                       NO_ANGLE_FLAG, 0));
}

double DataWordAccessC::s_dLengthFactor = 1.0;
double DataWordAccessC::s_dAngleFactor = 1.0;
double DataWordAccessC::s_dTemperatureFactor = 1.0;
double DataWordAccessC::s_dPressureFactor = 1.0;

namespace {

// System shorts of the instrument's units: angle, distance, temperature,
// pressure.
constexpr std::uint16_t SYS_UNIT_ANGLE = 40;
constexpr std::uint16_t SYS_UNIT_DISTANCE = 41;
constexpr std::uint16_t SYS_UNIT_TEMPERATURE = 42;
constexpr std::uint16_t SYS_UNIT_PRESSURE = 43;

// Conversion types of the OS.
constexpr std::int32_t CONVERT_ANGLE = 1;
constexpr std::int32_t CONVERT_DISTANCE = 5;
constexpr std::int32_t CONVERT_TEMPERATURE = 6;
constexpr std::int32_t CONVERT_PRESSURE = 7;

// Area and volume words, converted as such rather than as lengths.
bool isAreaWord(std::uint16_t i_wordId)
{
    return i_wordId == 600 || i_wordId == 1872;
}

bool isVolumeWord(std::uint16_t i_wordId)
{
    return i_wordId == 540 || i_wordId == 1969;
}

std::int16_t sysShort(std::uint16_t i_id)
{
    std::int16_t value = 0;
    return olmetGetSysShort(i_id, &value) == RC_OK ? value : 0;
}

// The OS's unit selector for a data id's unit code; codes 0 and 1 (and any
// other without a selector) take the instrument's setting.
std::int16_t unitSelector(std::uint8_t i_unitClass, std::uint8_t i_unitCode)
{
    switch (i_unitClass) {
    case FrtDataIdC::CLASS_ANGLE:
        switch (i_unitCode) {
        case 10: return 4;
        case 11: return 0;
        case 12: return 2;
        case 13: return 1;
        case 14: return 3;
        default: return sysShort(SYS_UNIT_ANGLE);
        }
    case FrtDataIdC::CLASS_DISTANCE:
        switch (i_unitCode) {
        case 20: return 0;
        case 21: return 2;
        case 22: return 1;
        default: return sysShort(SYS_UNIT_DISTANCE);
        }
    case FrtDataIdC::CLASS_TEMPERATURE:
        switch (i_unitCode) {
        case 30: return 0;
        case 32: return 1;
        default: return sysShort(SYS_UNIT_TEMPERATURE);
        }
    default:
        switch (i_unitCode) {
        case 40: return 2;
        case 41: return 1;
        case 42: return 0;
        case 43: return 4;
        default: return sysShort(SYS_UNIT_PRESSURE);
        }
    }
}

// The unit-code character of an angle or distance data id, '.' for none.
char unitChar(const FrtDataIdC& i_dataId)
{
    if (i_dataId.m_ucUnitClass == FrtDataIdC::CLASS_ANGLE) {
        switch (i_dataId.m_ucUnitCode) {
        case 1: {
            const std::int16_t unit = sysShort(SYS_UNIT_ANGLE);
            return unit >= 0 && unit <= 3 ? "2345"[unit] : '.';
        }
        case 11: return '2';
        case 12: return '4';
        case 13: return '3';
        case 14: return '5';
        default: return '.';
        }
    }
    switch (i_dataId.m_ucUnitCode) {
    case 1: {
        const std::int16_t unit = sysShort(SYS_UNIT_DISTANCE);
        return unit == 0 ? '0' : unit == 1 || unit == 2 ? '1' : '.';
    }
    case 20: return '0';
    case 21:
    case 22: return '1';
    default: return '.';
    }
}

} // namespace

DataWordAccessC& DataWordAccessC::getInstance()
{
    static DataWordAccessC s_access;
    return s_access;
}

bool DataWordAccessC::read(std::uint16_t i_wordId)
{
    const char* pText = nullptr;
    double display = 0.0;
    double value = 0.0;
    std::int32_t unitType = 0;
    std::uint8_t flag = 0;
    if (olmetGetTempValue(i_wordId, &pText, &display, &value, &unitType, &flag) != RC_OK) {
        return false;
    }
    if (pText != nullptr) {
        std::strncpy(m_szText, pText, sizeof(m_szText) - 1);
        m_szText[sizeof(m_szText) - 1] = '\0';
    } else {
        m_szText[0] = '\0';
    }
    m_pText = m_szText;
    m_dValue = value;
    m_lUnitType = unitType;
    m_ucFlag = flag;
    return true;
}

std::int16_t DataWordAccessC::get(std::uint16_t i_wordId, const void** o_ppValue, std::uint8_t i_type)
{
    if (o_ppValue == nullptr) {
        return FRT_NULL;
    }
    if (!read(i_wordId)) {
        return FRT_NOT_FOUND;
    }
    if (i_type == FrtDataIdC::TYPE_DOUBLE) {
        *o_ppValue = &m_dValue;
        return m_dValue < DBL_MAX && m_lUnitType >= 1 && m_lUnitType <= 7 ? FRT_OK : FRT_NOT_FOUND;
    }
    if (i_type == FrtDataIdC::TYPE_TEXT && m_lUnitType == UNIT_TEXT) {
        *o_ppValue = m_pText;
        return FRT_OK;
    }
    return FRT_NOT_FOUND;
}

std::int16_t DataWordAccessC::getNothing()
{
    return FRT_NOT_FOUND;
}

std::int16_t DataWordAccessC::getConverted(FrtDataIdC* io_pDataId, const void** o_ppValue, std::uint8_t i_type)
{
    if (io_pDataId == nullptr || o_ppValue == nullptr) {
        return FRT_NULL;
    }
    if (!read(io_pDataId->m_unWordId)) {
        return FRT_NOT_FOUND;
    }
    if (i_type != FrtDataIdC::TYPE_DOUBLE) {
        if (io_pDataId->m_unWordId == WORD_UNIT_CHAR && m_szText[0] != '\0') {
            m_szText[0] = '.';
            FrtDataLineC* pLine = m_pLineSource != nullptr ? m_pLineSource->getCurrentLine() : nullptr;
            if (pLine != nullptr) {
                setUnitChar(*pLine);
            }
        }
        if (m_szText[0] != '\0' && m_lUnitType == UNIT_TEXT && i_type == FrtDataIdC::TYPE_TEXT) {
            *o_ppValue = m_pText;
            return FRT_OK;
        }
        return FRT_NOT_FOUND;
    }

    std::int16_t result = FRT_OK;
    const bool bInRange = std::fabs(m_dValue) < OUT_OF_RANGE;
    if (!bInRange) {
        result = FRT_NOT_FOUND;
    } else if (m_lUnitType == UNIT_CONVERTED) {
        if (!convert(*io_pDataId)) {
            result = FRT_NOT_FOUND;
        }
    } else if (m_lUnitType != UNIT_PLAIN) {
        result = FRT_NOT_FOUND;
    }
    if (bInRange && (m_lUnitType == UNIT_PLAIN || m_lUnitType == UNIT_CONVERTED)) {
        if (m_dValue < 0.0) {
            io_pDataId->m_lFlags |= FrtDataIdC::FLAG_NEGATIVE;
        } else {
            io_pDataId->m_lFlags &= ~FrtDataIdC::FLAG_NEGATIVE;
        }
    }
    *o_ppValue = &m_dValue;
    return result;
}

bool DataWordAccessC::convert(const FrtDataIdC& i_dataId)
{
    const std::uint8_t unitClass = i_dataId.m_ucUnitClass;
    if (unitClass == FrtDataIdC::CLASS_NONE) {
        return true;
    }
    if (unitClass > FrtDataIdC::CLASS_PRESSURE) {
        return false;
    }
    const std::int16_t selector = unitSelector(unitClass, i_dataId.m_ucUnitCode);
    std::int32_t conversion = CONVERT_PRESSURE;
    double factor = s_dPressureFactor;
    if (unitClass == FrtDataIdC::CLASS_ANGLE) {
        conversion = CONVERT_ANGLE;
        factor = s_dAngleFactor;
    } else if (unitClass == FrtDataIdC::CLASS_DISTANCE) {
        conversion = CONVERT_DISTANCE;
        factor = s_dLengthFactor;
    } else if (unitClass == FrtDataIdC::CLASS_TEMPERATURE) {
        conversion = CONVERT_TEMPERATURE;
        factor = s_dTemperatureFactor;
    }

    if (unitClass == FrtDataIdC::CLASS_DISTANCE && isAreaWord(i_dataId.m_unWordId)) {
        m_dValue = convertAreaFromSquareMetres(selector, m_dValue);
    } else if (unitClass == FrtDataIdC::CLASS_DISTANCE && isVolumeWord(i_dataId.m_unWordId)) {
        m_dValue = convertVolumeFromCubicMetres(selector, m_dValue);
    } else {
        double converted = m_dValue;
        if (olmetConvertValue2(0, m_dValue, conversion, selector, &converted) != RC_OK) {
            return false;
        }
        m_dValue = converted;
    }
    if ((i_dataId.m_lFlags & FrtDataIdC::FLAG_EXPORT_FACTOR) != 0) {
        m_dValue *= factor;
    }
    return true;
}

// The first angle or distance data id after the current one names the unit.
void DataWordAccessC::setUnitChar(const FrtDataLineC& i_line)
{
    for (std::uint16_t i = i_line.m_unCurrent + 1; i < i_line.m_unDataIdCount; ++i) {
        const FrtDataIdC& dataId = i_line.m_dataIds[i];
        if (dataId.m_ucUnitClass == FrtDataIdC::CLASS_ANGLE || dataId.m_ucUnitClass == FrtDataIdC::CLASS_DISTANCE) {
            m_szText[0] = unitChar(dataId);
            return;
        }
    }
}

std::int16_t DataWordAccessC::setForDataId(const FrtDataIdC* i_pDataId, const void* i_pValue, std::uint8_t i_type)
{
    if (i_pDataId == nullptr) {
        return FRT_NULL;
    }
    return set(i_pDataId->m_unWordId, i_pValue, i_type);
}

std::int16_t DataWordAccessC::set(std::uint16_t i_wordId, const void* i_pValue, std::uint8_t i_type)
{
    if (i_pValue == nullptr) {
        return FRT_NULL;
    }
    RcT rc = RC_OK;
    if (i_type == FrtDataIdC::TYPE_TEXT || i_type == FrtDataIdC::TYPE_CHAR) {
        const char one[2] = {*static_cast<const char*>(i_pValue), '\0'};
        const char* pText = i_type == FrtDataIdC::TYPE_TEXT ? static_cast<const char*>(i_pValue) : one;
        rc = olmetSetTempValue(i_wordId, pText, m_dValue, UNIT_TEXT, NO_ANGLE_FLAG, 0);
        return rc == RC_OK ? FRT_OK : FRT_NOT_FOUND;
    }
    double value = 0.0;
    switch (i_type) {
    case FrtDataIdC::TYPE_UINT16:
        value = *static_cast<const std::uint16_t*>(i_pValue);
        break;
    case FrtDataIdC::TYPE_INT16:
        value = *static_cast<const std::int16_t*>(i_pValue);
        break;
    case FrtDataIdC::TYPE_UINT32:
    case FrtDataIdC::TYPE_ULONG:
        value = *static_cast<const std::uint32_t*>(i_pValue);
        break;
    case FrtDataIdC::TYPE_INT32:
    case FrtDataIdC::TYPE_LONG:
        value = *static_cast<const std::int32_t*>(i_pValue);
        break;
    case FrtDataIdC::TYPE_NONE:
        value = 0.0;
        break;
    case FrtDataIdC::TYPE_DOUBLE:
        value = *static_cast<const double*>(i_pValue);
        // The largest double is the publishers' "no value": nothing to write.
        if (value == DBL_MAX) {
            return FRT_OK;
        }
        break;
    case FrtDataIdC::TYPE_LONG_DOUBLE:
        value = *static_cast<const double*>(i_pValue);
        break;
    case FrtDataIdC::TYPE_FLOAT:
        value = *static_cast<const float*>(i_pValue);
        break;
    default:
        return FRT_NOT_FOUND;
    }
    rc = olmetSetTempValue(i_wordId, nullptr, value, UNIT_CONVERTED, NO_ANGLE_FLAG, 0);
    return rc == RC_OK ? FRT_OK : FRT_NOT_FOUND;
}

std::int16_t DataWordAccessC::setFormat(FrtFormatC* i_pFormat)
{
    if (i_pFormat == nullptr) {
        return FRT_NULL;
    }
    m_pFormat = i_pFormat;
    return FRT_OK;
}

std::uint8_t DataWordAccessC::getAngleFlagWord()
{
    const void* pValue = nullptr;
    if (get(WORD_ANGLE_FLAG, &pValue, FrtDataIdC::TYPE_DOUBLE) != FRT_OK) {
        return 255;
    }
    const double value = *static_cast<const double*>(pValue);
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(std::fmod(value, 256.0)));
}
