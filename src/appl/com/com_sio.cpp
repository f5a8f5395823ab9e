#include "appl/com/com_sio.h"

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "ioa/outblock.h"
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

std::int16_t sendRecordTemplate(const char* i_pcBlockName, char i_blockCode, const char* i_pcAckRequest)
{
    const bool bAckExpected = readStatusValue(STA_ACK_EXPECTED) != 0;
    const std::int16_t outputBefore = readStatusValue(STA_SERIAL_BUSY);
    writeStatusValue(STA_SERIAL_BUSY, 1);

    bool bWaitForAnswer = false;
    std::int16_t rc = static_cast<std::int16_t>(s_os.m_pfnOutputBlock(i_pcBlockName));
    if (rc != RC_OK) {
        rc = formatBuiltinZemf(s_acOutput, sizeof s_acOutput, i_blockCode, RECORD_LAYER_VARIANT);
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

bool sendMeasRecToInterface(const char* i_pcPointId)
{
    RcT rc = olmetSetSysString(SYS_ALTERNATIVE_POINT_ID, i_pcPointId);
    QUARLO_ASSERT(RC_OK == rc);
    if (rc == RC_OK) {
        // The OS lays the block's point id out from text 11, as for
        // recordMeasurement: the running point id steps aside for the send.
        const SysTextS kept(SYS_POINT_ID);
        writeTextValue(SYS_POINT_ID, i_pcPointId);
        rc = static_cast<RcT>(sendRecordTemplate("#MeasRec#", BLOCK_MEASUREMENT, "w"));
        writeTextValue(SYS_POINT_ID, kept.m_sz);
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
