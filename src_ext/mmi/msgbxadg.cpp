#include "lib_mmi/msgbxadg.h"

#include "lib_mmi/appl.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/evtctrl.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rscmdevt.h"
#include "lib_mmi/serilevt.h"
#include "lib_mmi/timerevt.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvan.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

// System shorts of the display illumination and of the level it is
// switched on to.
constexpr std::uint16_t SYS_ILLUMINATION = 31;
constexpr std::uint16_t SYS_ILLUMINATION_LEVEL = 208;

constexpr std::uint32_t MSGBOX_CHUNK_SIZE =
    static_cast<std::uint32_t>(sizeof(MsgBoxAdgC) + MsgBoxAdgC::DERIVED_ROOM);

alignas(std::max_align_t) unsigned char s_aucMsgBoxChunks[MemoryManagerC::storageSize(
    MSGBOX_CHUNK_SIZE, MsgBoxAdgC::NOF_POOL_CHUNKS)];

void invalidateDisplay()
{
    if (DisplayContextC* const pDC = MmiC::getDisplayContext()) {
        pDC->invalidate();
    }
}

} // namespace

constinit ClassPoolC MsgBoxAdgC::s_pool{"MsgBoxAdgC", s_aucMsgBoxChunks, MSGBOX_CHUNK_SIZE,
                                        MsgBoxAdgC::NOF_POOL_CHUNKS};

NopCmdC& MsgBoxAdgC::answerCmd()
{
    static NopCmdC s_cmd(CommandC::ID_UNKNOWN);
    return s_cmd;
}

MsgBoxAdgC::MsgBoxAdgC(IdT i_dlgId, IdT i_softkeysId, SoftkeysAdgC::SoftkeyIdT i_skId1,
                       SoftkeysAdgC::SoftkeyIdT i_skId2, int* o_pResult)
    : DialogAdgC(i_dlgId), m_softkeys(i_softkeysId), m_result(RESULT_NONE), m_pResult(o_pResult), m_timer(0),
      m_bClosed(true), m_timeout(0), m_skId1(i_skId1), m_skId2(i_skId2)
{
    if (m_pResult != nullptr) {
        *m_pResult = m_result;
    }
    m_softkeys.addSoftkey(m_skId1, &answerCmd());
    m_softkeys.addSoftkey(m_skId2, &answerCmd());
    QUARLO_ASSERT(true == isValid());
}

MsgBoxAdgC::~MsgBoxAdgC()
{
    // The softkey adget goes before the base drops a view that is still
    // there; its bar must not be left pointing at it.
    destroyView();
}

bool MsgBoxAdgC::isValid() const
{
    return DialogAdgC::isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

bool MsgBoxAdgC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

void* MsgBoxAdgC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void MsgBoxAdgC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

void MsgBoxAdgC::onActivate()
{
    DialogAdgC::onActivate();
    m_timer.start(m_timeout);
}

void MsgBoxAdgC::onDeactivate()
{
    m_timer.stop();
    DialogAdgC::onDeactivate();
}

int MsgBoxAdgC::runModal()
{
    m_bByKey = false;
    DisplayContextC* const dc = MmiC::getDisplayContext();
    if (!QUARLO_ASSERT(dc)) {
        return m_result;
    }
    ZorvanC* const pRoot = ZorvanC::getRoot();
    // A program that is being ended (the instrument switched off) shows
    // nothing: no one could answer, and the switch-off would wait.
    if (pRoot != nullptr && pRoot->isEndingAppls()) {
        return m_result;
    }
    ApplicationC* const pAppl = pRoot != nullptr ? pRoot->getActiveAppl() : nullptr;
    // A box that is already on the stack has a life of its own there.
    if (pAppl != nullptr && !QUARLO_ASSERT(!pAppl->holdsDlg(this))) {
        return m_result;
    }
    // Only a box that the application took is closed through it; one it
    // refused shows and drops its own view, so that no other dialog is
    // closed in its place.
    const bool bOnStack = pAppl != nullptr && pAppl->openDlg(this);
    if (!bOnStack) {
        if (!QUARLO_ASSERT(isValid()) || !createView()) {
            return m_result;
        }
        onActivate();
    }

    EventControlC evtCtrl;
    m_bClosed = false;
    while (!m_bClosed) {
        ZorvanC::drawAndShow(this);
        EventC* const pEvt = ZorvanC::waitForEvent(evtCtrl);
        if (passOnShutdown(pEvt) || passOnRequest(pEvt)) {
            continue;
        }
        CommandC* pCmd = nullptr;
        handleEvent(pEvt, pCmd);
        delete pEvt;
        delete pCmd;
    }

    if (bOnStack) {
        const DialogAdgC* const dlg = pAppl->getActiveDlg() == this ? pAppl->closeDlg() : nullptr;
        QUARLO_ASSERT(dlg==this);
    } else {
        onDeactivate();
        destroyView();
        // What lies under the box is painted whole by the next redraw.
        invalidateDisplay();
    }
    return m_result;
}

bool MsgBoxAdgC::passOnShutdown(EventC* i_pEvt)
{
    if (i_pEvt->getType() != EventC::EVT_OLMET ||
        static_cast<OlmetEvtC*>(i_pEvt)->getSubType() != OlmetEvtC::ST_SHUTDOWN) {
        return false;
    }
    // The host waits for the onboard software to end: the main loop must
    // see the switch-off too.
    closeAndPassOn(i_pEvt);
    return true;
}

bool MsgBoxAdgC::passOnRequest(EventC* i_pEvt)
{
    if (i_pEvt->getType() != EventC::EVT_SERIALIO || s_pfnIsRequest == nullptr ||
        !s_pfnIsRequest(static_cast<SerialIOEvtC*>(i_pEvt)->getMessage())) {
        return false;
    }
    // The PC waits for the answer to its request: the box goes as ESC
    // answers it, and the request is served as if the box had not been up.
    closeAndPassOn(i_pEvt);
    return true;
}

void MsgBoxAdgC::closeAndPassOn(EventC* i_pEvt)
{
    CommandC* pCmd = nullptr;
    closeWith(RESULT_OTHER, pCmd);
    delete pCmd;
    EventQueueC* const pQueue = MmiC::getEventQueue();
    if (!QUARLO_ASSERT(pQueue != nullptr && pQueue->put(i_pEvt))) {
        delete i_pEvt;
    }
}

void MsgBoxAdgC::close(CommandC*& io_rpCmd)
{
    if (m_pResult != nullptr) {
        *m_pResult = m_result;
    }
    // The chunk of the command dropped here is the one the close request
    // takes.
    delete io_rpCmd;
    io_rpCmd = nullptr;
    DlgCmdC* const dlgCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    if (QUARLO_ASSERT(dlgCmd)) {
        dlgCmd->setDlg(nullptr, DlgCmdC::MD_CLOSE);
        dlgCmd->setSender(this);
        io_rpCmd = dlgCmd;
    }
    m_bClosed = true;
}

void MsgBoxAdgC::closeWith(int i_result, CommandC*& io_rpCmd)
{
    setResult(i_result);
    close(io_rpCmd);
}

void MsgBoxAdgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt != nullptr ? i_pEvt->getType() : EventC::EVT_INVALID) {
    case EventC::EVT_KEY:
        dispatchEvt(getClassName(), "handleKeyEvt", &MsgBoxAdgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_TIMER:
        dispatchEvt(getClassName(), "handleTimerEvt", &MsgBoxAdgC::handleTimerEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_SERIALIO:
        dispatchEvt(getClassName(), "handleSerialIOEvt", &MsgBoxAdgC::handleSerialIOEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_RS232CMD:
        dispatchEvt(getClassName(), "handleSerCmdEvt", &MsgBoxAdgC::handleSerCmdEvt, i_pEvt, io_rpCmd);
        return;
    default:
        DialogAdgC::handleEvent(i_pEvt, io_rpCmd);
        return;
    }
}

void MsgBoxAdgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    if (io_rpCmd->getType() == CommandC::CMD_NOP) {
        traceCmd(getClassName(), "CMD_NOP", "handleNopCmd", io_rpCmd);
        handleNopCmd(io_rpCmd);
        return;
    }
    DialogAdgC::handleCmd(io_rpCmd);
}

void MsgBoxAdgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // The page and the softkeys see the keys first; what they answered
    // stays.
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        closeWith(RESULT_OTHER, io_rpCmd);
        m_bByKey = true;
        return;
    case 15:
    case 16:
        return;
    case KeyEvtC::KC_AUX_25: {
        std::int16_t value = 0;
        olmetGetSysShort(SYS_ILLUMINATION, &value);
        if (value != 0) {
            value = 0;
        } else {
            std::int16_t level = 0;
            olmetGetSysShort(SYS_ILLUMINATION_LEVEL, &level);
            value = level >= 1 && level <= 3 ? level : 1;
        }
        olmetSetSysShort(SYS_ILLUMINATION, value);
        CommandC* const io_c = new NopCmdC(CommandC::ID_UNKNOWN);
        QUARLO_ASSERT(io_c);
        io_rpCmd = io_c;
        return;
    }
    default:
        olmetBeepAlarm();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    }
}

void MsgBoxAdgC::handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr && m_timer.isRunning() && i_pEvt->getId() == m_timer.getId()) {
        closeWith(RESULT_OTHER, io_rpCmd);
    }
}

// Here the box lies on a program's stack and the main loop brought the line:
// a request closes it as its time-out does and goes back to the main loop,
// which serves it once the program took the close; the main loop drops the
// event it holds, so a copy is queued.
void MsgBoxAdgC::handleSerialIOEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    closeWith(RESULT_OTHER, io_rpCmd);
    if (s_pfnIsRequest == nullptr || !s_pfnIsRequest(i_pEvt->getMessage())) {
        plat::debugOut("\n Serial Output Normal ACK [@W127]\n");
        return;
    }
    EventQueueC* const pQueue = MmiC::getEventQueue();
    SerialIOEvtC* const pAgain = new SerialIOEvtC(i_pEvt->getMessage());
    if (!QUARLO_ASSERT(pQueue != nullptr && pQueue->put(pAgain))) {
        delete pAgain;
    }
}

void MsgBoxAdgC::handleSerCmdEvt(RSCmdEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        closeWith(RESULT_OTHER, io_rpCmd);
    }
}

void MsgBoxAdgC::handleNopCmd(CommandC*& io_cmd)
{
    if (!QUARLO_ASSERT(io_cmd)) {
        return;
    }
    const EventHandlerC* const sender = io_cmd->getSender();
    if (!QUARLO_ASSERT(sender) || sender != &m_softkeys) {
        return;
    }
    const SoftkeysAdgC::SoftkeyIdT id = m_softkeys.getLastSoftkeyId();
    if (id == m_skId1) {
        closeWith(RESULT_FIRST, io_cmd);
        m_bByKey = true;
    } else if (id == m_skId2) {
        closeWith(RESULT_OTHER, io_cmd);
        m_bByKey = true;
    }
}
