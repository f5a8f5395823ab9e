/*
 * Serves a Pomu send dialog: construction shows the job and sends its job line, then the peer's
 * first text starting with '?' has the writer put out the whole text, call by call in table order.
 * m_bOver remembers that this is done, so the next '?' closes the dialog; a writer call that fails
 * closes it at once, with no end of text.
 */
#include "ioa/pomu/dlg/pmusndbs.h"

#include "ioa/jobtable.h"
#include "ioa/pomu/pomuwrit.h"
#include "lib_mmi/serilevt.h"

// The abort field's id is i_countId + 3: 8481 gives 8484.
PomuSndDlgBaseC::PomuSndDlgBaseC(IdT i_dialogId, IdT i_countId, const char* i_pcClassName, bool i_bFixedPoints,
                                 std::span<const PomuWriteCallS> i_calls)
    : IoTransferDlgC(i_dialogId, i_countId, i_countId + 3, i_pcClassName, false), m_calls(i_calls)
{
    const std::int16_t job = jobTableGetCurrentNo();
    m_sNumber = static_cast<std::uint16_t>(job);
    if (i_bFixedPoints) {
        jobTableGetCurrent(m_szName);
    } else {
        jobTableGetName(m_szName, job);
    }
    // The job line counts the job as it is now, and so does the page after it.
    sendJobLine(m_szName, job);
    m_sCount = static_cast<std::uint16_t>(i_bFixedPoints ? jobTableGetFixCount(job) : jobTableGetMeasCount(job));
    showFields();
}

void PomuSndDlgBaseC::handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const char* pText = i_pEvt->getMessage();
    if (pText == nullptr || pText[0] != '?') {
        return;
    }
    if (m_bOver != 0) {
        terminateApplication(io_rpCmd);
        return;
    }
    for (const PomuWriteCallS& call : m_calls) {
        if (PomuWriterC::write(call.m_ulSection, call.m_lVariant, call.m_bBegin, call.m_bEnd) != 0) {
            terminateApplication(io_rpCmd);
            return;
        }
    }
    m_bOver = 1;
    consume(io_rpCmd);
    sendEndOfText();
}
