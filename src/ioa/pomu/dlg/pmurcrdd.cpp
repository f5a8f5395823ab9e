#include "ioa/pomu/dlg/pmurcrdd.h"

#include "ioa/jobtable.h"
#include "ioa/pomu/pomuread.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_mmi/serilevt.h"

namespace {

constexpr int REPLY_NOT_STORED = 4;

} // namespace

PomuRcvCrdDlgC::PomuRcvCrdDlgC() : IoTransferDlgC(DLG_ID, ADG_COUNT, ADG_ABORT, getClassName(), false)
{
    const std::int16_t job = jobTableGetCurrentNo();
    m_sNumber = static_cast<std::uint16_t>(job);
    m_sCount = static_cast<std::uint16_t>(jobTableGetFixCount(job));
    jobTableGetName(m_szName, job);
    showFields();
    sendJobLine(m_szName, job);
}

PomuRcvCrdDlgC::~PomuRcvCrdDlgC()
{
    std::uint32_t reason = 0;
    pomuGetImportError(&reason);
    if (pomuImportAbandoned()) {
        // The peer had its refusal when its text stopped; the points stored
        // before stay.
        return;
    }
    if (reason == POMU_REASON_JOB_HEADER || reason == POMU_REASON_POINT) {
        sioSendReply(REPLY_NOT_STORED);
        answerClosingLines(pomuLineWaitMs());
    } else if (reason == POMU_REASON_NOT_POMU) {
        // Nothing of the text was read: the job line would say it arrived.
        sioSendReply(SIO_REPLY_REFUSED);
    } else if (SerialIOApplicationC::s_bNumberGiven != 0) {
        sendJobLine(m_szName, static_cast<std::int16_t>(m_sNumber));
    } else {
        sioSendReply(SIO_REPLY_OK);
    }
}

void PomuRcvCrdDlgC::handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // The import reads the whole text itself: the count follows it line by
    // line through the import's hook.
    s_pReceiving = this;
    m_usCountBefore = m_sCount;
    pomuSetLineHook(&PomuRcvCrdDlgC::showStoredPoints);
    PomuReaderC::import(i_pEvt->getMessage(), POMU_IMPORT_POINTS);
    pomuSetLineHook(nullptr);
    s_pReceiving = nullptr;
    // The import stores behind the job table's back: the job line that
    // ends the transfer must count what it stored.
    jobTableSetCurrentWord(jobCountFixedPoints(m_szName));
    m_sCount = static_cast<std::uint16_t>(jobTableGetFixCount(static_cast<std::int16_t>(m_sNumber)));
    redrawFields();
    terminateApplication(io_rpCmd);
}

PomuRcvCrdDlgC* PomuRcvCrdDlgC::s_pReceiving = nullptr;

void PomuRcvCrdDlgC::showStoredPoints(std::uint16_t i_usStoredPoints)
{
    if (s_pReceiving != nullptr) {
        s_pReceiving->m_sCount = static_cast<std::uint16_t>(s_pReceiving->m_usCountBefore + i_usStoredPoints);
        s_pReceiving->redrawFields();
    }
}
