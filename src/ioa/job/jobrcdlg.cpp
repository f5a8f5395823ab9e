/*
 * Receives fixed points line by line and stores them in the selected job through the shared FixC
 * object, which lives as long as the dialog. The constructor sends the first answer,
 * handleSerialEvt answers each line, and the destructor sends the closing answer. An end text
 * therefore gets no reply where it is handled: it only sets the flags from which the destructor
 * chooses.
 */
#include "ioa/job/jobrcdlg.h"

#include <cstring>

#include "ioa/fixtrans.h"
#include "ioa/jobtable.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_mmi/serilevt.h"

namespace {

constexpr int REPLY_NOT_STORED = 4;

// The texts that end a transfer rather than carry a point.
bool isEndText(const char* i_pText)
{
    // The "c" must be the whole text, while the others are matched at the start. An empty text
    // ends nothing.
    return i_pText[0] == '\x1A' || std::strncmp(i_pText, "Z,", 2) == 0 || std::strncmp(i_pText, "\x15,", 2) == 0 ||
           std::strcmp(i_pText, "c") == 0;
}

} // namespace

JobRcvCrdDlgC::JobRcvCrdDlgC(std::uint16_t i_job)
    : IoTransferDlgC(DLG_ID, ADG_COUNT, ADG_ABORT, getClassName(), true)
{
    s_pTheFix = new FixC(nullptr, false, true);
    if (s_pTheFix != nullptr) {
        s_pTheFix->beginInput();
    }
    const auto job = static_cast<std::int16_t>(i_job);
    m_sNumber = i_job;
    m_sCount = static_cast<std::uint16_t>(jobTableGetFixCount(job));
    jobTableGetName(m_szName, job);
    showFields();
    if (SerialIOApplicationC::s_bNumberGiven != 0) {
        sendJobLine(m_szName, job);
    } else {
        sioSendReply(SIO_REPLY_OK);
    }
}

JobRcvCrdDlgC::~JobRcvCrdDlgC()
{
    // Ended by the request time-out, the time-out has answered.
    if (m_bEnded != 0) {
        // The abort is tested first, so an aborted transfer is refused even when the peer closes
        // it with "c".
        if (m_bAborted != 0) {
            sioSendReply(SIO_REPLY_REFUSED);
        } else if (SerialIOApplicationC::s_bNumberGiven == 0 || m_bCleared != 0) {
            sioSendReply(SIO_REPLY_OK);
        } else {
            sendJobLine(m_szName, static_cast<std::int16_t>(m_sNumber));
        }
    }
    delete s_pTheFix;
    s_pTheFix = nullptr;
}

void JobRcvCrdDlgC::handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const char* pText = i_pEvt->getMessage() != nullptr ? i_pEvt->getMessage() : "";
    // An abort by the user takes effect here, at the peer's next text, which is dropped even if it
    // carries a point.
    if (m_bAborted != 0 || isEndText(pText)) {
        if (std::strcmp(pText, "c") == 0) {
            m_bCleared = 1;
        }
        terminateApplication(io_rpCmd);
        m_bEnded = 1;
        return;
    }
    consume(io_rpCmd);
    // A line that cannot be read is refused like one that arrived damaged:
    // the peer must not take a dropped point for a stored one.
    int reply = SIO_REPLY_REFUSED;
    if (sioVerifyChecksum(pText) && s_pTheFix != nullptr) {
        switch (s_pTheFix->readReceivedLine(pText)) {
        case FixC::ReceivedT::POINT:
            reply = s_pTheFix->storeReceivedPoint() ? SIO_REPLY_OK : REPLY_NOT_STORED;
            break;
        // A line without a point is still acknowledged, so the peer can go on; REFUSED keeps the
        // reply set above.
        case FixC::ReceivedT::NO_POINT:
            reply = SIO_REPLY_OK;
            break;
        case FixC::ReceivedT::REFUSED:
            break;
        }
    }
    // The count is read back from the job table, not incremented, so it shows what the job really
    // holds.
    m_sCount = static_cast<std::uint16_t>(jobTableGetFixCount(static_cast<std::int16_t>(m_sNumber)));
    redrawFields();
    sioSendReply(reply);
}
