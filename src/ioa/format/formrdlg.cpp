/*
 * Runs the receive of one format text and answers each serial text with a reply or a format line.
 * The constructor shows the target slot and answers the request; handleSerialEvt then feeds lines
 * to the table under a running number. endTransfer ends the application and stores and activates
 * the format only after the end marker, so a cancelled or aborted transfer never reaches the
 * store.
 */
#include "ioa/format/formrdlg.h"

#include <cstdio>
#include <cstring>

#include "ioa/form.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_mmi/serilevt.h"
#include "plat/debug.h"

namespace {

// The request SND/FORM/n: the peer wants reply 0 where others get the
// format line.
constexpr std::int16_t MODE_SND_FORM = 268;
constexpr int REPLY_NO_ROOM = 4;
// The line of a format text that names it.
constexpr std::uint16_t NAME_LINE = 9;

FormC* form()
{
    return SerialIOApplicationC::s_pTheForm;
}

} // namespace

FormRcvDlgC::FormRcvDlgC()
    : IoTransferDlgC(DLG_ID, ADG_LINES, ADG_ABORT, getClassName(), true),
      m_slotNameAdg(ADG_SLOT_NAME, &m_slotNameText, nullptr)
{
    m_bQuiet = SerialIOApplicationC::getSerialIOMode() == MODE_SND_FORM ? 1 : 0;
    FormC* const pForm = form();
    QUARLO_ASSERT(pForm != nullptr);
    m_sNumber = pForm != nullptr ? static_cast<std::uint16_t>(pForm->getTargetNo()) : 0;
    if (pForm != nullptr) {
        const auto slot = static_cast<std::int16_t>(m_sNumber);
        pForm->getName(m_szSlotName, sizeof(m_szSlotName), slot);
        m_usProtection = pForm->getProtection(slot);
        m_usDirection = pForm->getDirection(slot);
    }
    showFields();
    m_slotNameText.format("%s", m_szSlotName);
    if (m_bQuiet != 0) {
        sioSendReply(SIO_REPLY_OK);
    } else {
        sendFormatLine();
    }
}

bool FormRcvDlgC::isValid() const
{
    return IoTransferDlgC::isValid() && m_slotNameAdg.isValid();
}

void FormRcvDlgC::sendFormatLine()
{
    std::snprintf(sioLineBuffer, sizeof(sioLineBuffer), "%s,%d,%d,%d", m_szSlotName, m_sNumber, m_usProtection,
                  m_usDirection);
    sioSendBuffer();
}

void FormRcvDlgC::handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const char* pText = i_pEvt->getMessage() != nullptr ? i_pEvt->getMessage() : "";
    // The endings are tested before blanks are skipped: "c" cancels, while " c" is read as a
    // format line.
    if (pText[0] == '\x1A' || std::strcmp(pText, "c") == 0 || m_bAborted != 0) {
        endTransfer(pText, io_rpCmd);
        return;
    }
    consume(io_rpCmd);
    while (*pText == ' ' || *pText == '\t') {
        ++pText;
    }
    FormC* const pForm = form();
    // A text of blanks alone is acknowledged but not counted, so the lines after it keep their
    // numbers.
    if (*pText == '\0' || pForm == nullptr) {
        sioSendReply(pForm != nullptr ? SIO_REPLY_OK : SIO_REPLY_REFUSED);
        return;
    }
    // A refused line is not counted: the next one takes its number.
    switch (pForm->readFormatLine(pText, static_cast<std::int16_t>(m_sCount))) {
    case FormC::LINE_REFUSED:
    case FormC::LINE_BAD_HEADER:
        sioSendReply(SIO_REPLY_REFUSED);
        return;
    case FormC::LINE_NO_ROOM:
        sioSendReply(REPLY_NO_ROOM);
        return;
    default:
        break;
    }
    // Tested before the count goes up, while m_sCount is still the number the line was read under.
    if (m_sCount == NAME_LINE) {
        pForm->getLoadedName(m_szName, sizeof(m_szName));
    }
    ++m_sCount;
    redrawFields();
    sioSendReply(SIO_REPLY_OK);
}

void FormRcvDlgC::endTransfer(const char* i_pText, CommandC*& io_rpCmd)
{
    // Comes first so that each return below also ends the application.
    terminateApplication(io_rpCmd);
    if (m_bAborted != 0) {
        sioSendReply(SIO_REPLY_REFUSED);
        return;
    }
    if (std::strcmp(i_pText, "c") == 0) {
        sioSendReply(SIO_REPLY_OK);
        return;
    }
    FormC* const pForm = form();
    const auto slot = static_cast<std::int16_t>(m_sNumber);
    if (pForm == nullptr) {
        sioSendReply(SIO_REPLY_REFUSED);
        return;
    }
    // A text that never reached its name line is no format: the slot keeps
    // what it held, and the application makes the former format active.
    if (m_sCount == 0 || !pForm->isTextNamed()) {
        sioSendReply(SIO_REPLY_REFUSED);
        return;
    }
    pForm->endFormatText();
    if (!pForm->storeFormat(slot)) {
        sioSendReply(REPLY_NO_ROOM);
        return;
    }
    pForm->setActive(slot);
    if (m_bQuiet != 0) {
        sioSendReply(SIO_REPLY_OK);
        return;
    }
    // The fields still describe the slot as it was when the dialog opened. Read again, they report
    // the new format: name "ABC" in slot 3 with protection 2 and direction 1 gives "ABC,3,2,1".
    pForm->getName(m_szSlotName, sizeof(m_szSlotName), slot);
    m_usProtection = pForm->getProtection(slot);
    m_usDirection = pForm->getDirection(slot);
    sendFormatLine();
}
