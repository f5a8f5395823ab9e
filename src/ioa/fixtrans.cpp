#include "ioa/fixtrans.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl/com/com_range.h"
#include "appl/com/com_sysval.h"
#include "ioa/dataword.h"
#include "ioa/form.h"
#include "ioa/frtengine.h"
#include "ioa/jobtable.h"
#include "ioa/outblock.h"
#include "ioa/recpub.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "ioa/zemfword.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

FixC* s_pTheFix = nullptr;

namespace {

constexpr std::uint16_t WORD_POINT_ID = 11;
constexpr std::uint16_t WORD_EAST = 81;
constexpr std::uint16_t WORD_NORTH = 82;
constexpr std::uint16_t WORD_HEIGHT = 83;
constexpr std::uint16_t WORD_CODE = 620;
// Zemf carries a point's code in its remark word.
constexpr std::uint16_t WORD_ZEMF_CODE = 71;
constexpr std::int16_t FORMAT_ZEMF = 0;
constexpr std::int16_t FORMAT_POMU = 1;
constexpr std::int32_t COORDINATE_UNIT = 4;
constexpr std::int32_t COORDINATE_ZEMF_UNIT = 5;

constexpr std::int16_t UNIT_KIND_LENGTH = 2;
constexpr char MISSING_LINE = 22;
constexpr std::uint8_t NO_UNIT_SELECTOR = 255;
// The code goes in the remark word, which the formatter leaves out when it is
// empty, as it does a missing height.
const char* const ZEMF_POINT_TEMPLATE = "(\"\",\"Zemf\"),ST196^1,ID11,ID81,ID82,ID83,ID71";

// States of the send.
constexpr std::int16_t ST_BLOCK_BEGIN = 0;
constexpr std::int16_t ST_CODE_HEADER = 1;
constexpr std::int16_t ST_JOB_LINE = 2;
constexpr std::int16_t ST_POINT_HEADER = 4;
constexpr std::int16_t ST_BLOCK_END = 5;
constexpr std::int16_t ST_FRT_LOOP = 6;
constexpr std::int16_t ST_POINT_LINE = 7;
constexpr std::int16_t ST_ZEMF_LOOP = 9;
constexpr std::int16_t ST_ZEMF_POINT = 10;
constexpr std::int16_t ST_START = 11;
constexpr std::int16_t ST_FORMAT = 12;
constexpr std::int16_t ST_DONE = 13;
constexpr std::int16_t ST_MISSING = 14;
constexpr std::int16_t ST_FAILED = 15;
constexpr std::int16_t RUN_LINE_SENT = 12;
constexpr std::int16_t RUN_FIRST_BLOCK_END = 5;

bool s_bLastBeginInput = false;
bool s_bLastBeginOutput = false;
std::uint8_t s_ucDistanceUnitSelector = NO_UNIT_SELECTOR;

std::uint8_t unitSelectorOf(char i_lengthLetter)
{
    switch (i_lengthLetter) {
    case 'M':
        return 0;
    case 'F':
        return 2;
    case 'S':
        return 1;
    default:
        return NO_UNIT_SELECTOR;
    }
}

// A final line feed of the template would end the line twice once the
// checksum and the line end are added.
void stripFinalLineFeed()
{
    const std::size_t length = std::strlen(sioLineBuffer);
    if (length > 0 && sioLineBuffer[length - 1] == '\n') {
        sioLineBuffer[length - 1] = '\0';
    }
}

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

// A Zemf number: a sign, the blanks or zeros that pad it, the number. A
// PC that writes its numbers as C does ("%17.4f") pads them with blanks
// before the sign: those are skipped as C's reading skips them.
bool parseZemfNumber(const char* i_pValue, double& o_value)
{
    const auto skipBlanks = [](const char* i_p) {
        while (std::isspace(static_cast<unsigned char>(*i_p)) != 0) {
            ++i_p;
        }
        return i_p;
    };
    const char* p = skipBlanks(i_pValue);
    const bool bNegative = *p == '-';
    if (*p == '+' || *p == '-') {
        ++p;
    }
    // After the sign no blank may hide a second one ("-  -5").
    p = skipBlanks(p);
    if (*p == '+' || *p == '-' || !parseNumber(p, o_value)) {
        return false;
    }
    o_value = bNegative ? -o_value : o_value;
    return true;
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

// A point is taken only with coordinates that every download can send
// back: stored out of range, it would be lost at the next one.
bool coordinatesInRange()
{
    for (std::uint16_t id : {WORD_EAST, WORD_NORTH, WORD_HEIGHT}) {
        double value = 0.0;
        if (readNumber(id, value) && !isValueInRange(value, COORDINATE_DECIMALS)) {
            return false;
        }
    }
    return true;
}

// A position is both coordinates or none: a point stored with one of them
// has no place, and no download could send it whole.
bool positionWhole()
{
    double value = 0.0;
    return readNumber(WORD_EAST, value) == readNumber(WORD_NORTH, value);
}

// A text word's text; empty when the word has none.
std::string readText(std::uint16_t i_id)
{
    const char* pText = readTextWord(i_id);
    return pText != nullptr ? pText : std::string();
}

// A received point needs an id that is more than blanks: stored without
// one, it goes back out as point "0" or with no id word at all. A line of
// the format with neither id nor coordinates (a header) carries no point.
bool pointHasId()
{
    if (const char* pId = readTextWord(WORD_POINT_ID)) {
        return namesAPoint(pId);
    }
    double value = 0.0;
    for (std::uint16_t id : {WORD_EAST, WORD_NORTH, WORD_HEIGHT}) {
        if (readNumber(id, value)) {
            return false;
        }
    }
    return true;
}

// Neither the id nor the code may hold a control byte: the end byte would
// cut a download where a PC stops reading, and no format sends the others
// back as they came.
bool textsGoBackOut()
{
    for (std::uint16_t id : {WORD_POINT_ID, WORD_CODE, WORD_ZEMF_CODE}) {
        const char* pText = readTextWord(id);
        if (pText != nullptr && textHoldsControlByte(pText)) {
            return false;
        }
    }
    return true;
}

} // namespace

constinit ClassPoolC FixC::s_pool{"FixC", s_aucFixChunks, sizeof(FixC), FixC::NOF_POOL_CHUNKS};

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

FixC::ReceivedT FixC::readReceivedLine(const char* i_pText)
{
    const ReceivedT received = readLineWords(i_pText);
    if (received == ReceivedT::POINT &&
        (!coordinatesInRange() || !positionWhole() || !pointHasId() || !textsGoBackOut())) {
        clearWords();
        return ReceivedT::REFUSED;
    }
    return received;
}

FixC::ReceivedT FixC::readLineWords(const char* i_pText)
{
    if (!m_bHasForm || i_pText == nullptr) {
        return ReceivedT::REFUSED;
    }
    const std::int16_t active = readActiveFormatNo();
    if (active == FORMAT_POMU) {
        return ReceivedT::REFUSED;
    }
    if (active == CAD_FORMAT) {
        // The protocol's other records carry no point.
        if (std::strncmp(i_pText, "G,", 2) != 0) {
            return ReceivedT::NO_POINT;
        }
        unsetCoordinateWords();
        if (!parseCadCoordinateLine(i_pText)) {
            clearWords();
            return ReceivedT::REFUSED;
        }
        return ReceivedT::POINT;
    }
    if (active == FORMAT_ZEMF) {
        if (i_pText[std::strspn(i_pText, " ")] == '\0') {
            return ReceivedT::NO_POINT;
        }
        return parseZemfLine(i_pText) ? ReceivedT::POINT : ReceivedT::REFUSED;
    }
    if (!SerialIOApplicationC::s_pTheForm->isActiveLoaded() || !s_bLastBeginInput) {
        return ReceivedT::REFUSED;
    }
    switch (FrtEngineC::getInstance().parseLine(i_pText)) {
    case FRT_OK:
        return ReceivedT::POINT;
    case FRT_PARSE_MORE_INPUT:
        // A line split over two texts is no point yet.
        return ReceivedT::NO_POINT;
    default:
        clearWords();
        return ReceivedT::REFUSED;
    }
}

bool FixC::parseReceivedLine(const char* i_pText)
{
    return readReceivedLine(i_pText) == ReceivedT::POINT;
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
    // A field that does not begin with a number (empty, blanks, a remark)
    // leaves the point without a height. One that begins with a number must
    // be that number whole: "312.5xyz" taken as no height would drop a
    // height the PC sent, and "inf" or "nan" could go back out as no number.
    char* pEnd = nullptr;
    std::strtod(height.c_str(), &pEnd);
    if (pEnd == height.c_str()) {
        return true;
    }
    double dHeight = 0.0;
    return parseNumber(height, dHeight) && setNumber(WORD_HEIGHT, dHeight);
}

bool FixC::parseZemfLine(const char* i_pText)
{
    clearWords();
    bool bPtId = false;
    bool bEast = false;
    bool bNorth = false;
    bool bHeight = false;
    ZemfWordReaderC words(i_pText);
    while (words.next()) {
        const int index = std::strncmp(words.getWord(), "831", 3) == 0 ? 831 : words.getIndex();
        double number = 0.0;
        switch (index) {
        case 11:
        case 71:
            if (setTextWord(static_cast<std::uint16_t>(index), words.getValue(), DATAWORD_MODE_ZEMF) != 0) {
                return false;
            }
            bPtId = bPtId || index == 11;
            break;
        case 81:
        case 82:
        case 83:
        case 831:
            if (!parseZemfNumber(words.getValue(), number) || !setNumber(static_cast<std::uint16_t>(index), number)) {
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
    return !words.isMalformed() && bPtId && ((bEast && bNorth) || (bHeight && !bEast && !bNorth));
}

bool FixC::storeReceivedPoint()
{
    const std::string ptId = readText(WORD_POINT_ID);
    if (ptId.empty()) {
        return true;
    }
    // An id the job cannot hold whole is refused: cut, two control points
    // would merge under one id.
    if (ptId.size() > static_cast<std::size_t>(FSItemC::MAX_TEXT)) {
        clearWords();
        return false;
    }
    std::string code = readText(WORD_CODE);
    if (code.empty()) {
        code = readText(WORD_ZEMF_CODE);
    }
    // Nor is a code cut: it would no longer name its code.
    if (code.size() > static_cast<std::size_t>(FSItemC::MAX_TEXT)) {
        clearWords();
        return false;
    }
    FSFixedPointC point;
    point.setJobName(m_szJobName);
    point.setPtId(ptId.c_str());
    // What was not received stays unset: 0 is a real coordinate or height.
    double value = 0.0;
    if (readNumber(WORD_EAST, value)) {
        point.setEast(value);
    }
    if (readNumber(WORD_NORTH, value)) {
        point.setNorth(value);
    }
    if (readNumber(WORD_HEIGHT, value)) {
        point.setHeight(value);
    }
    point.setCode(code.c_str());
    clearWords();
    if (!point.store()) {
        return false;
    }
    // Counted once, then carried: counting the job's points after every
    // stored one would make a receive cost the square of its points.
    m_nStoredCount = m_nStoredCount < 0 ? jobCountFixedPoints(m_szJobName)
                                        : static_cast<std::int16_t>(m_nStoredCount + 1);
    jobTableSetCurrentWord(m_nStoredCount);
    return true;
}

bool FixC::prepareSend()
{
    if (m_bPrepared) {
        return true;
    }
    if (!m_bHasForm) {
        return false;
    }
    m_points.setWrap(false);
    m_points.setDeletedFilter(FSItemIteratorC::HIDE_DELETED);
    m_points.initJob(m_szJobName);
    const FSAddressC jobAddress = FSJobC::getJobRecId(m_szJobName);
    FSJobInfoC job;
    if (!jobAddress.isValid() || !job.restore(jobAddress)) {
        return false;
    }
    olmetClearTempValues();
    m_queue.clear();
    m_bFirstBlockEnd = true;
    if (m_bZemf) {
        m_queue.push(ST_ZEMF_LOOP);
    } else {
        if (!beginOutput()) {
            return false;
        }
        m_pFormat = SerialIOApplicationC::s_pTheForm->getLoadedFormat();
        if (m_pFormat == nullptr) {
            return false;
        }
        DataWordAccessC::s_dLengthFactor = m_pFormat->getFactor(UNIT_KIND_LENGTH);
        s_ucDistanceUnitSelector = unitSelectorOf(m_pFormat->getUnitLetter(UNIT_KIND_LENGTH));
        if (m_bHeader) {
            m_queue.push(ST_BLOCK_BEGIN);
        }
        m_lPointCode = POINT_CODE;
        FrtDataLineC* pLine = nullptr;
        if (m_pFormat->findDataLine(&pLine, FrtLineKeyC(FrtLineKeyC::DIR_SEND, FrtLineKeyC::KIND_RECORD, POINT_CODE, 0),
                                    -1) == FRT_OK) {
            m_queue.push(ST_CODE_HEADER);
            m_queue.push(ST_JOB_LINE);
            m_queue.push(ST_POINT_HEADER);
        }
        m_queue.push(ST_FRT_LOOP);
    }
    if (m_bHeader) {
        m_dPointCounter = 1.0;
        m_dLineCounter = 1.0;
        olmetSetSysDouble(SYS_POINT_COUNTER, 1.0, 0);
    }
    const std::uint8_t mode = m_bZemf ? DATAWORD_MODE_ZEMF : DATAWORD_MODE_FRT;
    m_bPrepared = publishCounterWords(m_dPointCounter, m_dLineCounter, mode) == 0;
    return m_bPrepared;
}

bool FixC::publishNextPoint()
{
    const std::uint8_t mode = m_bZemf ? DATAWORD_MODE_ZEMF : DATAWORD_MODE_FRT;
    // A point that cannot be read is passed over: the rest of the job still goes.
    for (FSAddressC address = m_points.current(); address.isValid(); address = m_points.current()) {
        m_points.next();
        if (!m_point.restore(address) || m_point.isLogDeleted()) {
            continue;
        }
        if (publishCounterWords(m_dPointCounter, m_dLineCounter, mode) != 0 ||
            publishFixedPointWords(&m_point, mode) != 0) {
            continue;
        }
        // Set for every point, so that a point without a code sends none
        // rather than the code of the point before. Taken as it stands:
        // padding is stripped from received words only.
        if (m_bZemf && setTextWord(WORD_ZEMF_CODE, m_point.getCode(), DATAWORD_MODE_FRT) != 0) {
            continue;
        }
        m_queue.push(m_bZemf ? ST_ZEMF_POINT : ST_POINT_LINE);
        return true;
    }
    return false;
}

bool FixC::lookUp(std::int8_t i_kind, std::int32_t i_code)
{
    m_pLine = nullptr;
    return m_pFormat != nullptr &&
           m_pFormat->findDataLine(&m_pLine, FrtLineKeyC(FrtLineKeyC::DIR_SEND, i_kind, i_code, 0), -1) == FRT_OK &&
           m_pLine != nullptr;
}

void FixC::lookUpFront(std::int8_t i_kind, std::int32_t i_code)
{
    if (lookUp(i_kind, i_code)) {
        m_queue.setCurrent(ST_FORMAT);
    } else {
        m_queue.advance();
    }
}

std::int16_t FixC::run()
{
    if (!prepareSend()) {
        return ST_DONE;
    }
    for (;;) {
        const std::int16_t state = m_queue.peek();
        switch (state) {
        case ST_BLOCK_BEGIN:
            lookUpFront(FrtLineKeyC::KIND_BLOCK_BEGIN, 0);
            break;
        case ST_CODE_HEADER:
            lookUpFront(FrtLineKeyC::KIND_CODE, 13);
            break;
        case ST_JOB_LINE:
            lookUpFront(FrtLineKeyC::KIND_RECORD, 13);
            break;
        case ST_POINT_HEADER:
            lookUpFront(FrtLineKeyC::KIND_CODE, m_lPointCode);
            break;
        case ST_BLOCK_END:
            if (m_bFirstBlockEnd) {
                m_bFirstBlockEnd = false;
                return RUN_FIRST_BLOCK_END;
            }
            if (!lookUp(FrtLineKeyC::KIND_BLOCK_END, 0)) {
                return ST_DONE;
            }
            m_queue.setCurrent(ST_FORMAT);
            m_queue.push(ST_DONE);
            break;
        case ST_FRT_LOOP:
        case ST_ZEMF_LOOP:
            while (m_queue.peek() == state) {
                m_queue.advance();
            }
            while (m_queue.isEmpty()) {
                if (!publishNextPoint()) {
                    m_queue.push(state == ST_FRT_LOOP ? ST_BLOCK_END : ST_DONE);
                }
            }
            break;
        case ST_POINT_LINE:
            if (lookUp(FrtLineKeyC::KIND_RECORD, m_lPointCode)) {
                m_queue.setCurrent(ST_FORMAT);
            } else {
                m_queue.advance();
                if (m_bMissingLine) {
                    m_queue.push(ST_MISSING);
                }
                m_queue.push(ST_FRT_LOOP);
            }
            break;
        case ST_ZEMF_POINT: {
            const std::int16_t result = sendZemfPoint();
            if (result != 0) {
                return result;
            }
            break;
        }
        case ST_START:
            m_queue.push(m_bZemf ? ST_ZEMF_LOOP : ST_FRT_LOOP);
            break;
        case ST_FORMAT: {
            const std::int16_t result = sendFormattedLine();
            if (result != 0) {
                return result;
            }
            break;
        }
        case ST_DONE:
            return ST_DONE;
        case ST_MISSING:
            return sendMissingLine();
        default:
            m_queue.advance();
            if (state == ST_FAILED) {
                return ST_FAILED;
            }
            break;
        }
    }
}

std::int16_t FixC::sendFormattedLine()
{
    const std::int16_t result =
        FrtEngineC::getInstance().formatRecord(m_pLine, sioLineBuffer, sizeof(sioLineBuffer), true);
    m_queue.advance();
    if (result != FRT_OK && result != 3) {
        m_queue.push(ST_FAILED);
        m_queue.push(ST_FRT_LOOP);
        return 0;
    }
    m_dLineCounter += 1.0;
    if (m_pLine->m_key.m_lCode == m_lPointCode && m_pLine->m_key.m_cKind != FrtLineKeyC::KIND_CODE) {
        m_dPointCounter += 1.0;
    }
    stripFinalLineFeed();
    sioSendBuffer();
    return RUN_LINE_SENT;
}

std::int16_t FixC::sendZemfPoint()
{
    m_queue.advance();
    m_queue.push(ST_ZEMF_LOOP);
    sioLineBuffer[0] = '\0';
    if (m_point.getItemType() != FSItemC::FS_FIXED_POINT ||
        formatZemfTemplate(sioLineBuffer, static_cast<std::uint16_t>(sizeof(sioLineBuffer)), ZEMF_POINT_TEMPLATE) != 0) {
        if (m_bMissingLine) {
            m_queue.push(ST_MISSING);
        }
        return 0;
    }
    if (sioLineBuffer[0] == '\0') {
        return 0;
    }
    m_dPointCounter += 1.0;
    m_dLineCounter += 1.0;
    sioSendBuffer();
    return RUN_LINE_SENT;
}

std::int16_t FixC::sendMissingLine()
{
    sioLineBuffer[0] = MISSING_LINE;
    sioLineBuffer[1] = '\0';
    m_queue.advance();
    sioSendBuffer();
    return RUN_LINE_SENT;
}
