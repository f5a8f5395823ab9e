#include "appl/com/com_sio.h"

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_zeroset.h"
#include "ioa/dataword.h"
#include "ioa/outblock.h"
#include "ioa/recpub.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// Exists once box 6410 or question 6440 has been shown.
constexpr std::uint16_t TMP_INTERFACE_SHOWN = 1000;
constexpr std::int32_t UNIT_TYPE_FLAG = 3;

constexpr std::int32_t ACK_TIMEOUT_MS = 3000;
// The peer's answer is consumed, not examined.
constexpr std::uint16_t ACK_ANSWER_MAX = 10;
constexpr std::uint8_t RECORD_LAYER_VARIANT = 0;
// The job download's template of a measurement, which lays out the words
// published for it: the line of a record takes that record's words, not the
// instrument's last distance.
constexpr std::uint8_t PUBLISHED_WORDS_VARIANT = 1;
constexpr std::uint32_t FRT_NUMBER = 4;
constexpr std::uint32_t ZEMF_ANGLE = 1;
constexpr std::uint32_t ZEMF_LENGTH = 2;
constexpr std::uint32_t ZEMF_COORDINATE = 5;
constexpr char BLOCK_MEASUREMENT = 10;

// The output buffer shared by the record output.
char s_acOutput[2048];

RecordOutputOsS s_os = {olmetNotAvailable2};

bool wasInterfaceShown()
{
    const char* pText = nullptr;
    double display = 0.0;
    double value = 0.0;
    std::int32_t unitType = 0;
    std::uint8_t flag = 0;
    return olmetGetTempValue(TMP_INTERFACE_SHOWN, &pText, &display, &value, &unitType, &flag) == RC_OK;
}

void markInterfaceShown()
{
    writeTempNumber(TMP_INTERFACE_SHOWN, 1.0, UNIT_TYPE_FLAG);
}

} // namespace

namespace {

std::int16_t outputBlock(const char* i_pcBlockName, char i_blockCode, const char* i_pcAckRequest,
                         std::uint8_t i_variant)
{
    const bool bAckExpected = readStatusValue(STA_ACK_EXPECTED) != 0;
    const std::int16_t outputBefore = readStatusValue(STA_SERIAL_BUSY);
    writeStatusValue(STA_SERIAL_BUSY, 1);

    bool bWaitForAnswer = false;
    std::int16_t rc = static_cast<std::int16_t>(s_os.m_pfnOutputBlock(i_pcBlockName));
    if (rc != RC_OK) {
        rc = formatBuiltinZemf(s_acOutput, sizeof s_acOutput, i_blockCode, i_variant);
        if (rc == RC_OK) {
            olmetNotAvailable1(s_acOutput);
        }
    }
    if (rc == RC_OK && bAckExpected) {
        rc = static_cast<std::int16_t>(olmetWriteSerial(i_pcAckRequest));
        bWaitForAnswer = rc == RC_OK;
    }
    if (bWaitForAnswer) {
        // Only the serial line ends the wait.
        rc = static_cast<std::int16_t>(waitForEvents(ACK_TIMEOUT_MS, OLMET_MASK_SERIAL));
        if (rc == RC_NO_EVENT) {
            olmetBeepAlarm();
            InfoMsg6430C box;
            box.runModal();
        } else {
            char answer[ACK_ANSWER_MAX + 1] = {};
            olmetReadSerial(answer, ACK_ANSWER_MAX);
            rc = RC_OK;
        }
    }
    writeStatusValue(STA_SERIAL_BUSY, outputBefore);
    return rc;
}

// The words of a record's line. The point of a sight with a distance is
// the program's own or else the one the instrument reduced the distance it
// holds to: every program pairs a distance with the sight it was measured on.
// Under construction's zeroed set-up the instrument's point is in no frame
// of the job, and the line names none.
void publishMeasRecWords(const char* i_pcPointId, const RecordSightS& i_sight)
{
    const bool bDistance = isSet(i_sight.m_dSlope);
    double point[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    if (bDistance && i_sight.m_bOwnPoint) {
        point[0] = i_sight.m_dEast;
        point[1] = i_sight.m_dNorth;
        point[2] = i_sight.m_dHeight;
    } else if (bDistance && !isZeroedSetUpInForce()) {
        point[0] = readDoubleValue(SYS_TARGET_EAST, READ_MODE_PLAIN, HUGE_VAL);
        point[1] = readDoubleValue(SYS_TARGET_NORTH, READ_MODE_PLAIN, HUGE_VAL);
        point[2] = readDoubleValue(SYS_TARGET_HEIGHT, READ_MODE_PLAIN, HUGE_VAL);
    }
    const double ppm = readDoubleValue(SYS_TOTAL_PPM, READ_MODE_STORED, HUGE_VAL);
    const double constant = readDoubleValue(SYS_PRISM_CONSTANT, READ_MODE_STORED, HUGE_VAL);
    const PpmTextS ppmText = isSet(ppm) && isSet(constant) ? ppmAndConstantOf(ppm, constant) : PpmTextS{};
    // The id as it was typed: a download's Zemf word drops leading zeros,
    // the line to the PC never did.
    setTextWord(11, i_pcPointId, DATAWORD_MODE_FRT);
    setTextWord(51, ppmText.m_szText, DATAWORD_MODE_FRT);
    const struct {
        std::uint16_t m_id;
        double m_value;
        std::uint32_t m_zemfUnit;
    } NUMBERS[] = {
        {21, i_sight.m_dHz, ZEMF_ANGLE},
        {22, i_sight.m_dV, ZEMF_ANGLE},
        {31, bDistance ? i_sight.m_dSlope : HUGE_VAL, ZEMF_LENGTH},
        {81, point[0], ZEMF_COORDINATE},
        {82, point[1], ZEMF_COORDINATE},
        {83, point[2], ZEMF_COORDINATE},
        {87, readDoubleValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED, HUGE_VAL), ZEMF_LENGTH},
        {88,
         isSet(i_sight.m_dInstrHeight) ? i_sight.m_dInstrHeight
                                       : readDoubleValue(SYS_INSTRUMENT_HEIGHT, READ_MODE_STORED, HUGE_VAL),
         ZEMF_LENGTH},
    };
    for (const auto& word : NUMBERS) {
        setNumberWord(word.m_id, word.m_value, FRT_NUMBER, word.m_zemfUnit, DATAWORD_MODE_ZEMF);
    }
}

} // namespace

std::int16_t sendRecordTemplate(const char* i_pcBlockName, char i_blockCode, const char* i_pcAckRequest)
{
    return outputBlock(i_pcBlockName, i_blockCode, i_pcAckRequest, RECORD_LAYER_VARIANT);
}

std::int16_t sendMeasRecLine(const char* i_pcPointId, const RecordSightS& i_sight)
{
    publishMeasRecWords(i_pcPointId, i_sight);
    // The OS lays a block of its own out from text 11: the running point id
    // steps aside for the send.
    const SysTextS kept(SYS_POINT_ID);
    writeTextValue(SYS_POINT_ID, i_pcPointId);
    const std::int16_t rc = outputBlock("#MeasRec#", BLOCK_MEASUREMENT, "w", PUBLISHED_WORDS_VARIANT);
    writeTextValue(SYS_POINT_ID, kept.m_sz);
    return rc;
}

bool sendMeasRecToInterface(const char* i_pcPointId, const RecordSightS& i_sight)
{
    RcT rc = olmetSetSysString(SYS_ALTERNATIVE_POINT_ID, i_pcPointId);
    QUARLO_ASSERT(RC_OK == rc);
    if (rc == RC_OK) {
        rc = static_cast<RcT>(sendMeasRecLine(i_pcPointId, i_sight));
        if (rc != RC_OK) {
            showInterfaceInfo(true);
        }
    }
    return rc == RC_OK;
}

bool showInterfaceInfo(bool i_bOnce)
{
    if (i_bOnce && wasInterfaceShown()) {
        return false;
    }
    InfoMsg6410C box;
    box.runModal();
    markInterfaceShown();
    return true;
}

std::int16_t askInterfaceRecording(bool i_bOnce)
{
    if (i_bOnce && wasInterfaceShown()) {
        return RC_OK;
    }
    InfoMsg6440C box;
    if (box.runModal() != MsgBoxAdgC::RESULT_FIRST) {
        return RC_ABORT;
    }
    if (i_bOnce) {
        markInterfaceShown();
    }
    return RC_OK;
}

const RecordOutputOsS& recordOutputOs()
{
    return s_os;
}

RecordOutputOsS setRecordOutputOs(const RecordOutputOsS& i_os)
{
    const RecordOutputOsS previous = s_os;
    s_os = i_os;
    return previous;
}
