/*
 * Runs the receiving side of a code-list transfer in dialogs that show the current list and answer
 * the peer over the serial line. The plain dialog takes one entry per serial event and answers
 * each; its destructor then decides whether the buffered entries replace the list. The Pomu dialog
 * hands its event to the importer and ends, and its destructor turns the recorded import reason
 * into the final answer. Both use the shared transfer object, which has to exist before they are
 * built.
 */
#include "ioa/code/coderdlg.h"

#include <cstdio>
#include <cstring>

#include "ioa/codelist.h"
#include "ioa/pomu/pomuread.h"
#include "ioa/pomu/pomuwrit.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_mmi/serilevt.h"
#include "plat/debug.h"

namespace {

constexpr AdgetC::IdT FIRST_FIELD_OFFSET = 1;
constexpr AdgetC::IdT BUTTON_OFFSET = 4;
constexpr int REPLY_NOT_KEPT = 4;
constexpr std::uint16_t TEMPLATE_ID_RECEIVED = 5000;

CodeC* code()
{
    return SerialIOApplicationC::s_pTheCode;
}

} // namespace

CodeListDlgBaseC::CodeListDlgBaseC(IdT i_dialogId, const char* i_pcClassName, bool i_bAbortable)
    : IoTransferDlgC(i_dialogId, i_dialogId + FIRST_FIELD_OFFSET, i_dialogId + BUTTON_OFFSET, i_pcClassName,
                     i_bAbortable)
{
    const std::int16_t list = CodeC::getCurrentListNo();
    m_sNumber = static_cast<std::uint16_t>(list);
    CodeC* const pCode = code();
    QUARLO_ASSERT(pCode != nullptr);
    if (pCode != nullptr) {
        m_sCount = pCode->getEntryCount(list);
        pCode->getListName(m_szName, list);
    }
    showFields();
}

void CodeListDlgBaseC::sendListLine(std::uint16_t i_count)
{
    std::snprintf(sioLineBuffer, sizeof(sioLineBuffer), "%s,%d,%d", m_szName, m_sNumber, i_count);
    sioSendBuffer();
}

CodeRcvDlgC::CodeRcvDlgC() : CodeListDlgBaseC(DLG_ID, getClassName(), true)
{
    // A numbered request is answered with the list as it stands before the transfer, one without a
    // number with a bare OK.
    if (SerialIOApplicationC::s_bNumberGiven != 0) {
        sendListLine(m_sCount);
    } else {
        sioSendReply(SIO_REPLY_OK);
    }
}

CodeRcvDlgC::~CodeRcvDlgC()
{
    CodeC* const pCode = code();
    // Unless handleSerialEvt() saw the end of the transfer, nothing is stored and no reply is
    // sent.
    if (m_bEnded == 0 || pCode == nullptr) {
        return;
    }
    // Both ways out skip the store and put the old name back; if both flags are set, the abort
    // decides the reply.
    if (m_bAborted != 0 || m_bCleared != 0) {
        pCode->restoreListName();
        sioSendReply(m_bAborted != 0 ? SIO_REPLY_REFUSED : SIO_REPLY_OK);
        return;
    }
    const std::uint16_t stored = pomuCodeBufferStore();
    if (stored == POMU_CODE_LIST_KEPT) {
        // Every line was refused: the list stays as it was, and the PC is
        // told that nothing of what it sent was taken.
        pCode->restoreListName();
        sioSendReply(SIO_REPLY_REFUSED);
        return;
    }
    if (stored != 0) {
        pCode->restoreListName();
        sioSendReply(REPLY_NOT_KEPT);
        return;
    }
    // The name is set only after the store returned 0, so a failed transfer does not rename the
    // list.
    pCode->setListName(m_szName, static_cast<std::int16_t>(m_sNumber));
    setCodeListTemplateId(TEMPLATE_ID_RECEIVED);
    if (SerialIOApplicationC::s_bNumberGiven != 0) {
        sendListLine(pCode->getEntryCount(static_cast<std::int16_t>(m_sNumber)));
    } else {
        sioSendReply(SIO_REPLY_OK);
    }
}

void CodeRcvDlgC::handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const char* pText = i_pEvt->getMessage() != nullptr ? i_pEvt->getMessage() : "";
    const bool bCleared = std::strcmp(pText, "c") == 0;
    // A line starting with Ctrl-Z (0x1A) ends the transfer normally, one that is exactly "c"
    // discards it. Neither is parsed or answered here, since the destructor sends the reply.
    if (m_bAborted != 0 || pText[0] == '\x1A' || bCleared) {
        m_bCleared = bCleared ? 1 : 0;
        terminateApplication(io_rpCmd);
        m_bEnded = 1;
        return;
    }
    consume(io_rpCmd);
    CodeC* const pCode = code();
    // A line that cannot be parsed stays refused, while one that parses but cannot be stored gets
    // reply 4.
    int reply = SIO_REPLY_REFUSED;
    if (pCode != nullptr && pCode->parseReceivedLine(pText)) {
        reply = pCode->storeReceivedEntry() ? SIO_REPLY_OK : REPLY_NOT_KEPT;
        // The transfer counts from 1 for its shortcuts; shown are the
        // entries received so far.
        m_sCount = static_cast<std::uint16_t>(pCode->getReceivedCount() - 1);
        showCount();
    }
    // Both kinds of failure are noted, as the store at the end reports separately that every line
    // was refused.
    if (reply != SIO_REPLY_OK) {
        pomuCodeBufferNoteRefused();
    }
    sioSendReply(reply);
}

// The list line goes out with or without a list number; the count is kept for the closing answer
// in case the transfer object is gone by then.
PomuCodeRcvDlgC::PomuCodeRcvDlgC() : CodeListDlgBaseC(DLG_ID, getClassName(), false), m_sShownCount(m_sCount)
{
    sendListLine(m_sCount);
}

PomuCodeRcvDlgC::~PomuCodeRcvDlgC()
{
    std::uint32_t reason = 0;
    pomuGetImportError(&reason);
    CodeC* const pCode = code();
    if (pomuImportAbandoned()) {
        // The peer had its refusal when its text stopped; the list before
        // stays.
        return;
    }
    if (reason == POMU_REASON_BUFFER_FULL || reason == POMU_REASON_CODELIST || reason == POMU_REASON_NO_CODE) {
        sioSendReply(REPLY_NOT_KEPT);
        answerClosingLines(pomuLineWaitMs());
    } else if (reason == POMU_REASON_NOT_POMU || reason == POMU_REASON_LIST_KEPT) {
        // Nothing of the text became the list: a list line would say it did.
        sioSendReply(SIO_REPLY_REFUSED);
    } else if (SerialIOApplicationC::s_bNumberGiven != 0 && pCode != nullptr) {
        // The list as the import left it, as CODE/CONF reports it next.
        pCode->rereadListName();
        const auto list = static_cast<std::int16_t>(m_sNumber);
        pCode->getListName(m_szName, list);
        sendListLine(pCode->getEntryCount(list));
    } else if (SerialIOApplicationC::s_bNumberGiven != 0) {
        sendListLine(m_sShownCount);
    } else {
        sioSendReply(SIO_REPLY_OK);
    }
}

void PomuCodeRcvDlgC::handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    PomuReaderC::import(i_pEvt->getMessage(), POMU_IMPORT_CODE_LIST);
    terminateApplication(io_rpCmd);
}
