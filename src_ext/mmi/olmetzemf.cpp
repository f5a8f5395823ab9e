#include "lib_mmi/olmetzemf.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "lib_mmi/olmetiwrp.h"

namespace zemf {
namespace {

// The template item of the record layer's blocks: their words are the
// instrument's current values, not data words.
constexpr const char* CURRENT_VALUES_ITEM = "ST196^2";
constexpr double PI = std::numbers::pi;
constexpr double GON_PER_RADIAN = 200.0 / PI;
constexpr std::uint16_t HZ_WORD = 21;
// The ppm in force and the prism constant (m).
constexpr std::uint16_t SYS_TOTAL_PPM = 522;
constexpr std::uint16_t SYS_PRISM_CONSTANT = 58;
// Hz counted counter-clockwise while this status value is 1.
constexpr std::uint16_t STA_HZ_DIRECTION = 171;

// Unit types of a data word.
enum UnitTypeE : std::int32_t {
    UNIT_TEXT = 0,
    UNIT_ANGLE = 1,
    UNIT_LENGTH = 2,
    UNIT_WHOLE = 3,
    UNIT_PLAIN = 4,
    UNIT_COORDINATE = 5,
    UNIT_TEMPERATURE = 6,
    UNIT_PRESSURE = 7,
};

struct WordValueS {
    std::int32_t m_unitType = UNIT_TEXT;
    std::string m_text;
    double m_value = HUGE_VAL;
};

bool isSet(const WordValueS& i_word)
{
    return i_word.m_unitType == UNIT_TEXT ? !i_word.m_text.empty() : i_word.m_value < HUGE_VAL;
}

// Hz as the instrument's Hz-direction setting counts it: the job export sets
// it to the one in force when the measurement was recorded.
double countedHz(double i_hz)
{
    std::int16_t direction = 0;
    if (olmetGetSysShort(STA_HZ_DIRECTION, &direction) != RC_OK || direction != 1 || i_hz == 0.0) {
        return i_hz;
    }
    return 2.0 * PI - i_hz;
}

// Word 51 as the corrections record publishes it: the ppm in force and the
// prism constant in mm, each with its sign ("+0012-030"); a ppm that rounds
// to 0 counts as positive.
bool readPpmAndConstant(WordValueS& o_word)
{
    double display = 0.0;
    double ppm = HUGE_VAL;
    double constant = HUGE_VAL;
    if (olmetGetSysDouble(SYS_TOTAL_PPM, READ_MODE_STORED, &display, &ppm) != RC_OK ||
        olmetGetSysDouble(SYS_PRISM_CONSTANT, READ_MODE_STORED, &display, &constant) != RC_OK ||
        !(ppm < HUGE_VAL) || !(constant < HUGE_VAL)) {
        return false;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%+05.0f%+04.0f", std::fabs(ppm) < 0.5 ? 0.0 : ppm, constant * 1000.0);
    o_word.m_text = text;
    return true;
}

// The instrument's current value that a word names while a record is output.
bool readCurrentValue(std::uint16_t i_id, WordValueS& o_word)
{
    std::uint16_t sysId = i_id;
    std::int32_t unitType = UNIT_TEXT;
    // The measured values as the last distance measurement left them; the
    // heights and the ppm are settings.
    std::int16_t mode = READ_MODE_PLAIN;
    if (i_id == 11 || (i_id >= 41 && i_id <= 49)) {
        char text[64] = {};
        if (olmetGetSysString(i_id, text) != RC_OK) {
            return false;
        }
        o_word.m_text = text;
        return true;
    }
    switch (i_id) {
    case 21:
    case 22:
        unitType = UNIT_ANGLE;
        break;
    case 31:
        unitType = UNIT_LENGTH;
        break;
    case 87:
    case 88:
        unitType = UNIT_LENGTH;
        mode = READ_MODE_STORED;
        break;
    case 81:
    case 82:
    case 83:
        unitType = UNIT_COORDINATE;
        break;
    case 51:
        return readPpmAndConstant(o_word);
    default:
        return false;
    }
    double display = 0.0;
    double value = HUGE_VAL;
    if (olmetGetSysDouble(sysId, mode, &display, &value) != RC_OK) {
        return false;
    }
    o_word.m_unitType = unitType;
    o_word.m_value = value;
    return true;
}

bool readDataWord(std::uint16_t i_id, WordValueS& o_word)
{
    const char* pText = nullptr;
    double display = 0.0;
    double value = HUGE_VAL;
    std::int32_t unitType = UNIT_TEXT;
    std::uint8_t flag = 0;
    if (olmetGetTempValue(i_id, &pText, &display, &value, &unitType, &flag) != RC_OK) {
        return false;
    }
    o_word.m_unitType = unitType;
    if (unitType == UNIT_TEXT) {
        o_word.m_text = pText != nullptr ? pText : "";
    } else {
        o_word.m_value = value;
    }
    return true;
}

// Writes the 24 characters of one word at o_pWord; false when the value does
// not fit its 17 characters.
bool layOutWord(std::uint16_t i_id, const WordValueS& i_word, char* o_pWord)
{
    char unit = '0';
    const char* pFormat = "%+017.4f";
    double value = i_word.m_value;
    switch (i_word.m_unitType) {
    case UNIT_TEXT:
        break;
    case UNIT_ANGLE:
        unit = '2';
        pFormat = "%+017.5f";
        value *= GON_PER_RADIAN;
        break;
    case UNIT_LENGTH:
    case UNIT_COORDINATE:
        unit = '1';
        break;
    case UNIT_WHOLE:
        pFormat = "%+017.0f";
        break;
    case UNIT_TEMPERATURE:
        unit = '3';
        pFormat = "%+017.1f";
        break;
    case UNIT_PRESSURE:
        unit = '4';
        pFormat = "%+017.1f";
        break;
    default:
        break;
    }
    char value17[VALUE_LENGTH + 8];
    int length = 0;
    if (i_word.m_unitType == UNIT_TEXT) {
        length = std::snprintf(value17, sizeof value17, "%17s", i_word.m_text.c_str());
        if (i_word.m_text.size() > VALUE_LENGTH) {
            return false;
        }
    } else {
        length = std::snprintf(value17, sizeof value17, pFormat, value);
    }
    if (length != static_cast<int>(VALUE_LENGTH)) {
        return false;
    }
    char head[8];
    std::snprintf(head, sizeof head, "%02u...%c", static_cast<unsigned>(i_id % 100), unit);
    std::memcpy(o_pWord, head, 6);
    std::memcpy(o_pWord + 6, value17, VALUE_LENGTH);
    o_pWord[WORD_LENGTH - 1] = ' ';
    return true;
}

// The next item of the template: its text up to the next comma outside
// quotes and parentheses.
const char* nextItem(const char* i_p, std::string& o_item)
{
    o_item.clear();
    int depth = 0;
    bool bQuoted = false;
    for (; *i_p != '\0'; ++i_p) {
        const char c = *i_p;
        if (c == '"') {
            bQuoted = !bQuoted;
        } else if (!bQuoted && c == '(') {
            ++depth;
        } else if (!bQuoted && c == ')') {
            --depth;
        } else if (!bQuoted && depth == 0 && c == ',') {
            return i_p + 1;
        }
        o_item += c;
    }
    return i_p;
}

bool parseWordId(const std::string& i_item, std::uint16_t& o_id)
{
    if (i_item.size() < 3 || i_item.size() > 5 || i_item.compare(0, 2, "ID") != 0) {
        return false;
    }
    unsigned id = 0;
    for (std::size_t i = 2; i < i_item.size(); ++i) {
        if (i_item[i] < '0' || i_item[i] > '9') {
            return false;
        }
        id = id * 10 + static_cast<unsigned>(i_item[i] - '0');
    }
    // Two characters hold the index; words 100 and above have no place.
    if (id == 0 || id > 99) {
        return false;
    }
    o_id = static_cast<std::uint16_t>(id);
    return true;
}

} // namespace

RcT formatLine(const char* i_pTemplate, std::uint16_t i_capacity, char* o_pLine)
{
    if (o_pLine == nullptr || i_capacity == 0 || i_pTemplate == nullptr) {
        return RC_NOT_IMPL;
    }
    o_pLine[0] = '\0';
    const bool bCurrent = std::strstr(i_pTemplate, CURRENT_VALUES_ITEM) != nullptr;

    std::string line = "*";
    std::string item;
    const char* p = i_pTemplate;
    while (*p != '\0') {
        p = nextItem(p, item);
        if (item.empty() || item[0] == '(' || item.compare(0, 2, "ST") == 0) {
            continue;
        }
        std::uint16_t id = 0;
        if (!parseWordId(item, id)) {
            return RC_NOT_IMPL;
        }
        WordValueS word;
        const bool bRead = bCurrent ? readCurrentValue(id, word) : readDataWord(id, word);
        if (!bRead || !isSet(word)) {
            continue;
        }
        if (id == HZ_WORD && word.m_unitType == UNIT_ANGLE) {
            word.m_value = countedHz(word.m_value);
        }
        char text[WORD_LENGTH];
        if (!layOutWord(id, word, text)) {
            return RC_TRUNCATED;
        }
        line.append(text, WORD_LENGTH);
    }
    // No word to send: an empty line.
    if (line.size() == 1) {
        line.clear();
    }
    // The last word's blank ends the line.
    if (line.size() + 1 > i_capacity) {
        return RC_TRUNCATED;
    }
    std::memcpy(o_pLine, line.c_str(), line.size() + 1);
    return RC_OK;
}

} // namespace zemf
