#include "ioa/ioadlg.h"

#include <cstdio>
#include <cstring>

#include "ioa/ioappl.h"
#include "ioa/jobtable.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/serilevt.h"
#include "lib_mmi/timerevt.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr char END_OF_TEXT = 26;
constexpr int NOF_CLOSING_LINES = 2;
constexpr std::uint16_t CLOSING_LINE_SIZE = 100;

} // namespace

IoTransferDlgC::IoTransferDlgC(IdT i_dialogId, IdT i_countId, IdT i_buttonId, const char* i_pcClassName,
                               bool i_bAbortable)
    : UserDialogAdgC(i_dialogId),
      m_pcClassName(i_pcClassName),
      m_abortCmd(i_dialogId),
      m_countAdg(i_countId, &m_count, nullptr),
      m_numberAdg(i_countId + 1, &m_number, nullptr),
      m_nameAdg(i_countId + 2, &m_name, nullptr),
      m_abortAdg(i_buttonId, &m_abortCmd),
      m_bAbortable(i_bAbortable)
{
    QUARLO_ASSERT(true == isValid());
}

IoTransferDlgC::~IoTransferDlgC()
{
    destroyView();
}

bool IoTransferDlgC::isValid() const
{
    return m_countAdg.isValid() && m_numberAdg.isValid() && m_nameAdg.isValid() && DialogAdgC::isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG;
}

void IoTransferDlgC::showFields()
{
    showCount();
    m_number.format("%02d", m_sNumber);
    m_name.format("%s", m_szName);
}

void IoTransferDlgC::showCount()
{
    m_count.format("%05d", m_sCount);
}

void IoTransferDlgC::redrawFields()
{
    showFields();
    redrawDisplayNow();
}

void IoTransferDlgC::sendJobLine(const char* i_pName, std::int16_t i_job)
{
    jobTableFormatJobLine(i_pName, i_job);
    sioSendBuffer();
}

void IoTransferDlgC::sendEndOfText()
{
    sioLineBuffer[0] = END_OF_TEXT;
    sioLineBuffer[1] = '\0';
    sioSendBuffer();
}

void IoTransferDlgC::consume(CommandC*& io_rpCmd)
{
    answerNop(io_rpCmd);
}

void IoTransferDlgC::terminateApplication(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    auto* pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    pCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    io_rpCmd = pCmd;
}

void IoTransferDlgC::answerClosingLines(std::int32_t i_lSilenceMs)
{
    // Only the peer's lines, a key and a control request end a pass: a
    // sight or a timer that comes meanwhile stays for the program, and
    // would otherwise be reported on every pass without a wait between.
    const OlmetEventMaskScopeC mask(OLMET_MASK_KEY | OLMET_MASK_SERIAL | OLMET_MASK_CONTROL);
    for (int answered = 0; answered < NOF_CLOSING_LINES;) {
        OlmetReadySourcesS ready;
        // A PC that went away must not keep the program waiting.
        if (ready.wait(i_lSilenceMs) != RC_OK) {
            return;
        }
        if (ready.m_bSerial) {
            char text[CLOSING_LINE_SIZE] = {};
            if (olmetReadSerial(text, CLOSING_LINE_SIZE - 1) != RC_OK) {
                continue;
            }
            if (std::strcmp(text, "c") == 0) {
                sioSendReply(SIO_REPLY_OK);
                ++answered;
            } else if (SerialIOApplicationC::serveAfterWait(text)) {
                // A PC that asks for the next thing instead of closing gets
                // its answer, as in the middle of a download.
                return;
            }
        } else if (ready.m_bKey || ready.m_bControl) {
            // A control request (the switch-off among them) stays queued
            // for the main loop: waiting on would only see it again.
            return;
        }
    }
}

void IoTransferDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt->getType()) {
    case EventC::EVT_KEY:
        if (m_bAbortable) {
            dispatchEvt(m_pcClassName, "handleKeyEvt", &IoTransferDlgC::dispatchKey, i_pEvt, io_rpCmd);
            return;
        }
        break;
    case EventC::EVT_TIMER:
        dispatchEvt(m_pcClassName, "handleTimerEvt", &IoTransferDlgC::dispatchTimer, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_SERIALIO:
        dispatchEvt(m_pcClassName, "handleSerialEvt", &IoTransferDlgC::dispatchSerial, i_pEvt, io_rpCmd);
        return;
    default:
        break;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void IoTransferDlgC::handleCmd(CommandC*& io_rpCmd)
{
    // The abort button's command names no application: it stays here.
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_APPL && io_rpCmd->getId() == getId()) {
        traceCmd(m_pcClassName, "CMD_APPL", "handleApplCmd", io_rpCmd);
        consume(io_rpCmd);
        if (m_bAbortable) {
            m_bAborted = 1;
        }
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void IoTransferDlgC::handleTimerEvt(TimerEvtC* /*i_pEvt*/, CommandC*& /*io_rpCmd*/) {}

void IoTransferDlgC::dispatchKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY);
    if (io_rpCmd == nullptr && i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        consume(io_rpCmd);
        m_bAborted = 1;
    }
}

void IoTransferDlgC::dispatchTimer(TimerEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    handleTimerEvt(i_pEvt, io_rpCmd);
}

void IoTransferDlgC::dispatchSerial(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        handleSerialEvt(i_pEvt, io_rpCmd);
    }
}
