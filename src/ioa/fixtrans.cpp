#include "ioa/fixtrans.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ioa/dataword.h"
#include "ioa/form.h"
#include "ioa/frtengine.h"
#include "ioa/jobtable.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t SYS_CURRENT_JOB = 913;
constexpr std::uint16_t WORD_POINT_ID = 11;
constexpr std::uint16_t WORD_EAST = 81;
constexpr std::uint16_t WORD_NORTH = 82;
constexpr std::uint16_t WORD_HEIGHT = 83;
constexpr std::uint16_t WORD_CODE = 620;
constexpr std::int16_t FORMAT_ZEMF = 0;
constexpr std::int16_t FORMAT_POMU = 1;
constexpr std::int32_t COORDINATE_UNIT = 4;
constexpr std::int32_t COORDINATE_ZEMF_UNIT = 5;
constexpr std::size_t ZEMF_WORD = 16;
constexpr std::size_t ZEMF_LONG_WORD = 24;
constexpr std::size_t ZEMF_MAX_WORD = 25;

bool s_bLastBeginInput = false;
bool s_bLastBeginOutput = false;

alignas(std::max_align_t) unsigned char s_aucFixChunks[MemoryManagerC::storageSize(sizeof(FixC),
                                                                                    FixC::NOF_POOL_CHUNKS)];

// The simulated pool's clear restores its defaults, real coordinates among
// them: a coordinate that a line did not carry must read as missing.
void unsetCoordinateWords()
{
    for (std::uint16_t id : {WORD_EAST, WORD_NORTH, WORD_HEIGHT}) {
        olmetSetTempValue(id, nullptr, HUGE_VAL, COORDINATE_UNIT, 0, 0);
    }
}

void clearWords()
{
    olmetClearTempValues();
    unsetCoordinateWords();
}

bool setNumber(std::uint16_t i_id, double i_value)
{
    return setNumberWord(i_id, i_value, COORDINATE_UNIT, COORDINATE_ZEMF_UNIT, DATAWORD_MODE_FRT) == 0;
}

// The whole text is one finite number.
bool parseNumber(const std::string& i_text, double& o_value)
{
    if (i_text.empty()) {
        return false;
    }
    char* pEnd = nullptr;
    o_value = std::strtod(i_text.c_str(), &pEnd);
    return *pEnd == '\0' && std::isfinite(o_value);
}

// A number word's value; false when the word has none.
bool readNumber(std::uint16_t i_id, double& o_value)
{
    const char* pText = nullptr;
    double display = 0.0;
    std::int32_t unitType = 0;
    std::uint8_t flag = 0;
    return olmetGetTempValue(i_id, &pText, &display, &o_value, &unitType, &flag) == RC_OK && pText == nullptr &&
           o_value < HUGE_VAL;
}

// A text word's text; empty when the word has none.
std::string readText(std::uint16_t i_id)
{
    const char* pText = nullptr;
    double display = 0.0;
    double value = 0.0;
    std::int32_t unitType = 0;
    std::uint8_t flag = 0;
    if (olmetGetTempValue(i_id, &pText, &display, &value, &unitType, &flag) != RC_OK || pText == nullptr) {
        return {};
    }
    return pText;
}

} // namespace

bool fixLastBeginInput()
{
    return s_bLastBeginInput;
}

bool fixLastBeginOutput()
{
    return s_bLastBeginOutput;
}

constinit ClassPoolC FixC::s_pool{"FixC", s_aucFixChunks, sizeof(FixC), FixC::NOF_POOL_CHUNKS};

void* FixC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void FixC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

FixC::FixC(const char* i_pJobName, bool i_bMissingLine, bool i_bHeader)
    : m_bMissingLine(i_bMissingLine), m_bHeader(i_bHeader)
{
    s_bLastBeginInput = false;
    s_bLastBeginOutput = false;
    FormC*& rpForm = SerialIOApplicationC::s_pTheForm;
    if (rpForm == nullptr) {
        rpForm = new FormC(true);
        m_bOwnsForm = rpForm != nullptr;
    }
    m_bHasForm = rpForm != nullptr;
    if (!m_bHasForm) {
        return;
    }
    m_bZemf = readActiveFormatNo() == FORMAT_ZEMF;
    if (i_pJobName != nullptr && i_pJobName[0] != '\0') {
        FSItemC::copyText(m_szJobName, i_pJobName);
    } else {
        char current[64] = {};
        if (olmetGetSysString(SYS_CURRENT_JOB, current) == RC_OK) {
            FSItemC::copyText(m_szJobName, current);
        }
    }
}

FixC::~FixC()
{
    if (m_szJobName[0] != '\0') {
        jobTableSetCurrentWord(jobCountFixedPoints(m_szJobName));
    }
    if (m_bOwnsForm) {
        delete SerialIOApplicationC::s_pTheForm;
        SerialIOApplicationC::s_pTheForm = nullptr;
    }
    sioResetProtocol();
}

bool FixC::beginInput()
{
    s_bLastBeginInput = m_bHasForm && SerialIOApplicationC::s_pTheForm->beginInput();
    unsetCoordinateWords();
    return s_bLastBeginInput;
}

bool FixC::beginOutput()
{
    s_bLastBeginOutput = m_bHasForm && SerialIOApplicationC::s_pTheForm->beginOutput();
    return s_bLastBeginOutput;
}

bool FixC::parseReceivedLine(const char* i_pText)
{
    if (!m_bHasForm || i_pText == nullptr) {
        return false;
    }
    const std::int16_t active = readActiveFormatNo();
    if (active == FORMAT_POMU) {
        return false;
    }
    if (active == CAD_FORMAT) {
        unsetCoordinateWords();
        return parseCadCoordinateLine(i_pText);
    }
    if (active == FORMAT_ZEMF) {
        unsetCoordinateWords();
        return parseZemfLine(i_pText);
    }
    if (!SerialIOApplicationC::s_pTheForm->isActiveLoaded() || !s_bLastBeginInput) {
        return false;
    }
    // More input needed (a line split over two texts) is no point yet.
    const std::int16_t result = FrtEngineC::getInstance().parseLine(i_pText);
    if (result == FRT_PARSE_NO_LINE) {
        clearWords();
    }
    return result == FRT_OK;
}

bool FixC::parseCadCoordinateLine(const char* i_pText)
{
    if (std::strncmp(i_pText, "G,", 2) != 0) {
        return false;
    }
    const char* p = i_pText + 2;
    // The next field and the comma that must end it.
    auto field = [&p](std::string& o_field) {
        const char* pComma = std::strchr(p, ',');
        if (pComma == nullptr) {
            return false;
        }
        o_field.assign(p, pComma);
        p = pComma + 1;
        return true;
    };
    std::string ptId;
    std::string north;
    std::string east;
    std::string height;
    double dNorth = 0.0;
    double dEast = 0.0;
    if (!field(ptId) || !field(north) || !field(east) || !field(height) || !parseNumber(north, dNorth) ||
        !parseNumber(east, dEast)) {
        return false;
    }
    if (setTextWord(WORD_POINT_ID, ptId.c_str(), DATAWORD_MODE_ZEMF) != 0 || !setNumber(WORD_NORTH, dNorth) ||
        !setNumber(WORD_EAST, dEast)) {
        return false;
    }
    double dHeight = 0.0;
    return !parseNumber(height, dHeight) || setNumber(WORD_HEIGHT, dHeight);
}

bool FixC::parseZemfLine(const char* i_pText)
{
    const char* p = i_pText;
    std::size_t wordSize = ZEMF_WORD;
    if (*p == '*') {
        ++p;
        wordSize = ZEMF_LONG_WORD;
    }
    bool bPtId = false;
    bool bEast = false;
    bool bNorth = false;
    bool bHeight = false;
    while (*p != '\0') {
        const char* pBlank = std::strchr(p, ' ');
        const std::size_t length = pBlank != nullptr ? static_cast<std::size_t>(pBlank - p) + 1 : std::strlen(p);
        if (length > ZEMF_MAX_WORD) {
            return false;
        }
        if (pBlank == nullptr) {
            // An incomplete word at the end of the line.
            break;
        }
        const std::string word(p, pBlank);
        p = pBlank + 1;
        if (word.size() < 7 || length > wordSize) {
            continue;
        }
        const int index = word.compare(0, 3, "831") == 0 ? 831 : std::atoi(word.substr(0, 2).c_str());
        const std::string value = word.substr(6);
        double number = 0.0;
        switch (index) {
        case 11:
        case 71:
            if (setTextWord(static_cast<std::uint16_t>(index), value.c_str(), DATAWORD_MODE_ZEMF) != 0) {
                return false;
            }
            bPtId = bPtId || index == 11;
            break;
        case 81:
        case 82:
        case 83:
        case 831:
            if (!parseNumber(value, number) || !setNumber(static_cast<std::uint16_t>(index), number)) {
                return false;
            }
            bEast = bEast || index == 81;
            bNorth = bNorth || index == 82;
            bHeight = bHeight || index == 83;
            break;
        default:
            break;
        }
    }
    return bPtId && ((bEast && bNorth) || (bHeight && !bEast && !bNorth));
}

bool FixC::storeReceivedPoint()
{
    const std::string ptId = readText(WORD_POINT_ID);
    if (ptId.empty()) {
        return true;
    }
    FSFixedPointC point;
    point.setJobName(m_szJobName);
    point.setPtId(ptId.c_str());
    double value = 0.0;
    point.setEast(readNumber(WORD_EAST, value) ? value : 0.0);
    point.setNorth(readNumber(WORD_NORTH, value) ? value : 0.0);
    if (readNumber(WORD_HEIGHT, value)) {
        point.setHeight(value);
    } else if (!isCadFormat()) {
        point.setHeight(0.0);
    }
    point.setCode(readText(WORD_CODE).c_str());
    clearWords();
    if (!point.store()) {
        return false;
    }
    jobTableSetCurrentWord(jobCountFixedPoints(m_szJobName));
    return true;
}
