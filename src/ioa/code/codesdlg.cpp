/*
 * Sends the code list to a peer that asks for it with "?". CodeSndDlgC drives the CodeC object in
 * SerialIOApplicationC::s_pTheCode: beginSend once, then rounds of prepareEntry, composeLine and,
 * unless a head line was made, hasMoreEntries, until m_bEnded hands the next request to
 * sendBlockEnd. PomuCodeSndDlgC has PomuWriterC write the whole list at the first request instead.
 */
#include "ioa/code/codesdlg.h"

#include <cstring>

#include "ioa/codelist.h"
#include "ioa/pomu/pomuwrit.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_mmi/serilevt.h"

namespace {

constexpr std::uint32_t SECTION_HEADER = 0;
constexpr std::uint32_t SECTION_DEFINITIONS = 4;
constexpr std::int32_t VARIANT_CODE_LIST = 5;

CodeC* code()
{
    return SerialIOApplicationC::s_pTheCode;
}

} // namespace

CodeSndDlgC::CodeSndDlgC() : CodeListDlgBaseC(DLG_ID, getClassName(), true)
{
    CodeC* const pCode = code();
    // A list that cannot be sent counts as ended from the start, so the first "?" goes straight to
    // sendBlockEnd.
    if (pCode == nullptr || !pCode->beginSend()) {
        m_bEnded = 1;
    }
    if (SerialIOApplicationC::s_bNumberGiven != 0) {
        sendListLine(m_sCount);
        return;
    }
    sioSendReply(SIO_REPLY_OK);
    if (pCode == nullptr || m_bEnded != 0) {
        return;
    }
    // Without a number the built-in Zemf format runs: every entry is one line.
    do {
        m_bLineReady = false;
        if (pCode->prepareEntry()) {
            bool bError = false;
            pCode->composeLine(sioLineBuffer, sizeof(sioLineBuffer), &m_bMoreLines, &bError, &m_bLineReady);
        }
        m_bEnded = pCode->hasMoreEntries() ? 0 : 1;
    } while (!m_bLineReady && m_bEnded == 0);
    if (m_bLineReady) {
        --m_sCount;
        showCount();
        sioSendBuffer();
    }
}

CodeSndDlgC::~CodeSndDlgC()
{
    if (m_bAborted != 0) {
        sioSendReply(SIO_REPLY_REFUSED);
    } else if (m_bCleared != 0) {
        sioSendReply(SIO_REPLY_OK);
    }
}

bool CodeSndDlgC::sendNextEntry()
{
    CodeC* const pCode = code();
    if (pCode == nullptr) {
        m_bEnded = 1;
        return false;
    }
    do {
        m_bMoreLines = false;
        m_bLineReady = false;
        if (pCode->prepareEntry()) {
            bool bError = false;
            pCode->composeLine(sioLineBuffer, sizeof(sioLineBuffer), &m_bMoreLines, &bError, &m_bLineReady);
            if (m_bLineReady) {
                sioSendBuffer();
            }
        }
        // After a head line the iterator stays put, so the same entry comes up again in the next
        // round. Otherwise the round counts down and steps on, even when the record gave no line.
        if (!m_bMoreLines) {
            if (m_sCount > 0) {
                --m_sCount;
            }
            showCount();
            m_bEnded = pCode->hasMoreEntries() ? 0 : 1;
        }
    } while (m_bEnded == 0 && !m_bLineReady);
    return m_bLineReady;
}

void CodeSndDlgC::sendBlockEnd(CommandC*& io_rpCmd)
{
    bool bClosing = false;
    if (CodeC* const pCode = code(); pCode != nullptr) {
        // composeBlockEnd gives the closing line once. The "?" after it finds bClosing false and
        // ends the application.
        pCode->composeBlockEnd(sioLineBuffer, sizeof(sioLineBuffer), &bClosing);
    }
    if (bClosing) {
        sioSendBuffer();
    } else {
        terminateApplication(io_rpCmd);
        sendEndOfText();
    }
}

void CodeSndDlgC::handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const char* pText = i_pEvt->getMessage() != nullptr ? i_pEvt->getMessage() : "";
    // Text other than a "?" request ends the transfer, and a null message counts as such text.
    if (pText[0] != '?' || m_bAborted != 0) {
        if (std::strcmp(pText, "c") == 0) {
            m_bCleared = 1;
        }
        terminateApplication(io_rpCmd);
        return;
    }
    consume(io_rpCmd);
    if (m_bEnded != 0 || !sendNextEntry()) {
        sendBlockEnd(io_rpCmd);
    }
}

PomuCodeSndDlgC::PomuCodeSndDlgC() : CodeListDlgBaseC(DLG_ID, getClassName(), false)
{
    sendListLine(m_sCount);
}

void PomuCodeSndDlgC::handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const char* pText = i_pEvt->getMessage();
    if (pText == nullptr || pText[0] != '?') {
        return;
    }
    // The first "?" sends both sections in one go. m_bOver makes the next one end the application,
    // as a failed write does.
    if (m_bOver != 0 || PomuWriterC::write(SECTION_HEADER, VARIANT_CODE_LIST, true, true) != 0 ||
        PomuWriterC::write(SECTION_DEFINITIONS, VARIANT_CODE_LIST, true, true) != 0) {
        terminateApplication(io_rpCmd);
        return;
    }
    m_bOver = 1;
    consume(io_rpCmd);
    sendEndOfText();
}
