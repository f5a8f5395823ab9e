#include "ioa/dataword.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>

#include "appl/com/com_sysval.h"
#include "appl/com/unittext.h"
#include "ioa/frtformat.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "plat/debug.h"

namespace {

// Flag byte of every word but the angle words of the Zemf formatter.
constexpr std::uint8_t NO_ANGLE_FLAG = 255;
// The Zemf unit type of angles, whose words carry the angle flag.
constexpr std::uint32_t ZEMF_UNIT_ANGLE = 1;
// The OS conversion of an angle into degrees, minutes and seconds (d.mmss).
constexpr std::int32_t CONVERT_TO_ANGLE = 1;
constexpr std::int32_t UNIT_DMS = 2;
constexpr std::int16_t NO_RECORD = 10;
// UI texts of the two Hz directions.
// Hz counted counter-clockwise (left) and clockwise (right).
constexpr UIDescriptionC::TxtIdT TXT_HZ_LEFT = 1822;
constexpr UIDescriptionC::TxtIdT TXT_HZ_RIGHT = 1823;

} // namespace

std::int16_t setNumberWord(std::uint16_t i_id, double i_value, std::uint32_t i_frtUnitType,
                           std::uint32_t i_zemfUnitType, std::uint8_t i_mode)
{
    double value = i_value;
    std::uint32_t unitType = i_frtUnitType;
    std::uint8_t flag = NO_ANGLE_FLAG;
    if (i_mode == DATAWORD_MODE_ZEMF) {
        // An unset value stays unset: the OS formatter leaves its word out
        // of the line rather than sending 0, a real coordinate or height.
        unitType = i_zemfUnitType;
        if (i_zemfUnitType == ZEMF_UNIT_ANGLE) {
            flag = DataWordAccessC::getInstance().getAngleFlagWord();
        }
    }
    return static_cast<std::int16_t>(
        olmetSetTempValue(i_id, nullptr, value, static_cast<std::int32_t>(unitType), flag, 0));
}

std::int16_t setTextWord(std::uint16_t i_id, const char* i_pText, std::uint8_t i_mode)
{
    const char* pText = i_pText != nullptr ? i_pText : "";
    if (i_mode == DATAWORD_MODE_ZEMF && *pText != '\0') {
        const char* p = pText;
        if (*p == '+' || *p == '-') {
            ++p;
        }
        while (*p == ' ' || *p == '0') {
            ++p;
        }
        // Nothing left: the last character stays ("+000" gives "0", "-" stays).
        pText = *p != '\0' ? p : pText + std::strlen(pText) - 1;
    }
    return static_cast<std::int16_t>(olmetSetTempValue(i_id, pText, 0.0, 0, NO_ANGLE_FLAG, 0));
}

const char* readTextWord(std::uint16_t i_id)
{
    const char* pText = nullptr;
    double display = 0.0;
    double value = 0.0;
    std::int32_t unitType = 0;
    std::uint8_t flag = 0;
    if (olmetGetTempValue(i_id, &pText, &display, &value, &unitType, &flag) != RC_OK ||
        unitType != DataWordAccessC::UNIT_TEXT) {
        return nullptr;
    }
    return pText;
}

void splitAngleDms(double i_dAngle, double* o_pDegrees, double* o_pMinutes, double* o_pSeconds)
{
    *o_pDegrees = HUGE_VAL;
    *o_pMinutes = HUGE_VAL;
    *o_pSeconds = HUGE_VAL;
    if (!(i_dAngle < HUGE_VAL)) {
        return;
    }
    double dms = i_dAngle;
    olmetConvertValue2(0, i_dAngle, CONVERT_TO_ANGLE, UNIT_DMS, &dms);
    const bool bNegative = dms < 0.0;
    double degrees = 0.0;
    const double fraction = std::modf(dms, &degrees);
    double minutes = std::fabs(std::fmod(fraction * 100.0, 60.0));
    double wholeMinutes = 0.0;
    double seconds = std::modf(minutes, &wholeMinutes) * 100.0;
    minutes = wholeMinutes;
    // The packed value carries hundredths of a second: only what lies past
    // 59.99" (the split's own rounding, or 100 for a whole minute packed
    // just below it) carries into the minutes.
    if (seconds + 0.005 > 60.0) {
        seconds = 0.0;
        minutes += 1.0;
    }
    if (minutes + 0.5 > 60.0) {
        minutes = 0.0;
        degrees += bNegative ? -1.0 : 1.0;
    }
    if (std::fabs(degrees) + 0.5 > 360.0) {
        degrees = 0.0;
    }
    if (bNegative && degrees == 0.0) {
        degrees = -1e-15;
    }
    *o_pDegrees = degrees;
    *o_pMinutes = minutes;
    *o_pSeconds = seconds;
}

std::int16_t publishDateTimeWords(const DateTimeC* i_pTimeStamp, std::uint8_t i_mode)
{
    if (i_pTimeStamp == nullptr) {
        return NO_RECORD;
    }
    constexpr std::uint16_t DATE_TIME_WORDS[] = {111, 112, 114, 121, 122, 123, 124};
    if (std::none_of(std::begin(DATE_TIME_WORDS), std::end(DATE_TIME_WORDS), DataWordDemandC::isRead)) {
        return 0;
    }
    // The parts converted once, not once per word; an invalid stamp gives
    // the getters' markers, published as they are.
    DateTimeC::PartsT parts = *i_pTimeStamp->getParts();
    if (!DateTimeC::checkParts(parts)) {
        parts = {DateTimeC::YEAR_INVALID, DateTimeC::MONTH_INVALID,  DateTimeC::DAY_INVALID,
                 DateTimeC::HOUR_INVALID, DateTimeC::MINUTE_INVALID, DateTimeC::SECOND_INVALID};
    }
    const struct {
        std::uint16_t m_usId;
        double m_dValue;
    } words[] = {
        {111, static_cast<double>(parts.second)}, {112, static_cast<double>(parts.minute)},
        {114, static_cast<double>(parts.hour)},   {121, static_cast<double>(parts.day)},
        {122, static_cast<double>(parts.month)},  {123, static_cast<double>(parts.year % 100)},
        {124, static_cast<double>(parts.year)},
    };
    std::int16_t rc = 0;
    for (const auto& word : words) {
        if (!DataWordDemandC::isRead(word.m_usId)) {
            continue;
        }
        rc = setNumberWord(word.m_usId, word.m_dValue, 3, 3, i_mode);
        if (rc != 0) {
            break;
        }
    }
    return rc;
}

std::int16_t publishCounterWords(double i_dRecordCounter, double i_dLineCounter, std::uint8_t i_mode)
{
    const std::int16_t rc = setNumberWord(311, i_dRecordCounter, 3, 3, i_mode);
    return rc != 0 ? rc : setNumberWord(312, i_dLineCounter, 3, 3, i_mode);
}

namespace {

// A Hz direction text as narrowed from the package: a job export publishes
// one with every measurement, and narrowing a package text cost more than
// the rest of the record's words. It serves while the package holds the
// same characters under the text's id.
struct HzTextS {
    static constexpr std::size_t RAW_MAX = 2 * (WStringC::MAXLEN + 1);
    std::uint8_t m_raw[RAW_MAX] = {};
    std::size_t m_rawSize = 0; // 0: nothing narrowed yet
    char m_szText[WStringC::MAXLEN + 1] = {};
};

// The bytes of a package text (16-bit units) with its terminator, at most
// one unit more than a string holds.
std::size_t rawTextSize(const std::uint8_t* i_pRaw)
{
    std::size_t size = 0;
    while (size < HzTextS::RAW_MAX) {
        const bool bEnd = i_pRaw[size] == 0 && i_pRaw[size + 1] == 0;
        size += 2;
        if (bEnd) {
            break;
        }
    }
    return size;
}

} // namespace

void getHzDirectionText(char* o_pText, unsigned i_size, bool i_bFlag)
{
    if (i_size == 0) {
        return;
    }
    o_pText[0] = '\0';
    const UIDescriptionC::TxtIdT id = i_bFlag ? TXT_HZ_RIGHT : TXT_HZ_LEFT;
    // A text the package lacks reads as the empty text.
    const std::uint8_t* pRaw = MmiC::s_uiDesc.getTxt(id);
    if (pRaw == nullptr) {
        return;
    }
    static HzTextS s_texts[2];
    HzTextS& cached = s_texts[i_bFlag ? 1 : 0];
    const std::size_t rawSize = rawTextSize(pRaw);
    if (rawSize != cached.m_rawSize || std::memcmp(pRaw, cached.m_raw, rawSize) != 0) {
        const RStringC text(id);
        if (!text.getString(cached.m_szText, sizeof cached.m_szText)) {
            cached.m_szText[0] = '\0';
        }
        std::memcpy(cached.m_raw, pRaw, rawSize);
        cached.m_rawSize = rawSize;
    }
    // A buffer too small for the text gets none of it.
    if (std::strlen(cached.m_szText) < i_size) {
        std::memcpy(o_pText, cached.m_szText, std::strlen(cached.m_szText) + 1);
    }
}

double DataWordAccessC::s_dLengthFactor = 1.0;
double DataWordAccessC::s_dAngleFactor = 1.0;
double DataWordAccessC::s_dTemperatureFactor = 1.0;
double DataWordAccessC::s_dPressureFactor = 1.0;

namespace {

// System shorts of the instrument's units: angle, distance, temperature,
// pressure.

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
        default: return sysShort(STA_ANGLE_UNIT);
        }
    case FrtDataIdC::CLASS_DISTANCE:
        switch (i_unitCode) {
        case 20: return 0;
        case 21: return 2;
        case 22: return 1;
        default: return sysShort(STA_DISTANCE_UNIT);
        }
    case FrtDataIdC::CLASS_TEMPERATURE:
        switch (i_unitCode) {
        case 30: return 0;
        case 32: return 1;
        default: return sysShort(STA_TEMPERATURE_UNIT);
        }
    default:
        switch (i_unitCode) {
        case 40: return 2;
        case 41: return 1;
        case 42: return 0;
        case 43: return 4;
        default: return sysShort(STA_PRESSURE_UNIT);
        }
    }
}

// The unit-code character of an angle or distance data id of unit code
// i_unitCode, '.' for none.
char unitChar(const FrtDataIdC& i_dataId, std::uint8_t i_unitCode)
{
    if (i_dataId.m_ucUnitClass == FrtDataIdC::CLASS_ANGLE) {
        switch (i_unitCode) {
        case 1: {
            const std::int16_t unit = sysShort(STA_ANGLE_UNIT);
            return unit >= 0 && unit <= 3 ? "2345"[unit] : '.';
        }
        case 11: return '2';
        case 12: return '4';
        case 13: return '3';
        case 14: return '5';
        default: return '.';
        }
    }
    switch (i_unitCode) {
    case 1: {
        const std::int16_t unit = sysShort(STA_DISTANCE_UNIT);
        return unit == 0 ? '0' : unit == 1 || unit == 2 ? '1' : '.';
    }
    case 20: return '0';
    case 21:
    case 22: return '1';
    default: return '.';
    }
}

} // namespace

DataWordDemandC::WordSetT DataWordDemandC::wordsReadBy(FrtFormatC& i_format)
{
    WordSetT words;
    for (std::uint16_t n = 0; n < i_format.getLineCount(); ++n) {
        const FrtDataLineC& line = *i_format.getLine(n);
        const std::size_t count = std::min<std::size_t>(line.m_unDataIdCount, std::size(line.m_dataIds));
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint16_t id = line.m_dataIds[k].m_unWordId;
            if (id < WORD_LIMIT) {
                words.set(id);
            }
        }
    }
    return words;
}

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
    const std::int16_t selector = unitSelector(unitClass, unitCodeOf(i_dataId));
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

bool DataWordAccessC::toMetres(const FrtDataIdC& i_dataId, double& io_value)
{
    if (i_dataId.m_ucUnitClass != FrtDataIdC::CLASS_DISTANCE) {
        return true;
    }
    // What one metre goes out as, by the very steps of the send: a length,
    // an area and a volume all scale by a factor. The receive uses the
    // factor of the format it reads, as the send does of the one it writes.
    const double value = m_dValue;
    const double sendFactor = s_dLengthFactor;
    if (m_pFormat != nullptr) {
        s_dLengthFactor = m_pFormat->getFactor(FRT_UNIT_LENGTH);
    }
    m_dValue = 1.0;
    const bool bConverted = convert(i_dataId);
    const double perMetre = m_dValue;
    m_dValue = value;
    s_dLengthFactor = sendFactor;
    if (!bConverted || !std::isfinite(perMetre) || perMetre == 0.0) {
        return false;
    }
    io_value /= perMetre;
    return std::isfinite(io_value);
}

// How the unit of a data id is decided: its own unit code (10-49) holds,
// and code 1 takes the instrument's setting. Code 0 leaves the unit to the
// format: the unit letter that the format's text names for the data id's
// kind decides ("#LF" reads lengths in feet); a format that names no letter
// of that kind leaves the instrument's setting in force, as code 1 does.
std::uint8_t DataWordAccessC::unitCodeOf(const FrtDataIdC& i_dataId) const
{
    if (i_dataId.m_ucUnitCode != 0 || m_pFormat == nullptr) {
        return i_dataId.m_ucUnitCode;
    }
    return m_pFormat->getNamedUnitCode(i_dataId.m_ucUnitClass);
}

// The first angle or distance data id after the current one names the unit.
void DataWordAccessC::setUnitChar(const FrtDataLineC& i_line)
{
    for (std::uint16_t i = i_line.m_unCurrent + 1; i < i_line.m_unDataIdCount; ++i) {
        const FrtDataIdC& dataId = i_line.m_dataIds[i];
        if (dataId.m_ucUnitClass == FrtDataIdC::CLASS_ANGLE || dataId.m_ucUnitClass == FrtDataIdC::CLASS_DISTANCE) {
            m_szText[0] = unitChar(dataId, unitCodeOf(dataId));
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
        // A longer text is kept cut to what the word holds, still longer
        // than any record text: a received id is then refused as too long
        // rather than passing for a line without one.
        char cut[MAX_WORD_TEXT + 1];
        if (std::strlen(pText) > MAX_WORD_TEXT) {
            std::memcpy(cut, pText, MAX_WORD_TEXT);
            cut[MAX_WORD_TEXT] = '\0';
            olmetSetTempValue(i_wordId, cut, m_dValue, UNIT_TEXT, NO_ANGLE_FLAG, 0);
            return FRT_NOT_FOUND;
        }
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
    // A number read without 'l' comes as the double its text gave: made a
    // float, a coordinate in the millions would lose its decimetres.
    case FrtDataIdC::TYPE_FLOAT:
        value = *static_cast<const double*>(i_pValue);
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
