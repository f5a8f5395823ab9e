/*
 * Runs the main event loop and keeps the stack of applications, of which the top one is the active
 * one and the next handler in the chain. Each pass of run redraws if asked, waits for an event,
 * lets the handlers turn it into a command, then executes and deletes that command. The stack owns
 * its applications: starting, switching and terminating deactivate the old top, change the stack,
 * reset the successor and activate the new top, in that order. A shutdown event ends all
 * applications and makes the loop stop.
 */
#include "lib_mmi/zorvan.h"

#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/evtctrl.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

ZorvanC* ZorvanC::s_pRoot = nullptr;

ZorvanC::ZorvanC() : m_terminate(false), m_redraw(true), m_bFocusReset(false)
{
}

ZorvanC::~ZorvanC()
{
    endAllAppls();
}

void ZorvanC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt->getType()) {
    case EventC::EVT_KEY:
        dispatchEvt(getClassName(), "handleKeyEvt", &ZorvanC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_OLMET:
        dispatchEvt(getClassName(), "handleOlmetEvt", &ZorvanC::handleOlmetEvt, i_pEvt, io_rpCmd);
        return;
    default:
        EventHandlerC::handleEvent(i_pEvt, io_rpCmd);
        return;
    }
}

void ZorvanC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A valid key passes with no command made here. An invalid one gets a do-nothing command,
    // unless an earlier handler has already supplied one.
    if (i_pEvt->isValid()) {
        return;
    }
    QUARLO_ASSERT(false);
    if (io_rpCmd == nullptr) {
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void ZorvanC::handleOlmetEvt(OlmetEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt->getSubType()) {
    case OlmetEvtC::ST_UNKNOWN:
        QUARLO_ASSERT(false);
        return;
    case OlmetEvtC::ST_SHUTDOWN:
        break;
    default:
        return;
    }
    // A dialog command would act on an application that is about to go: it
    // is dropped, and a dialog it was to open, which then belongs to
    // nobody, goes with it.
    DialogAdgC* pOrphanDlg = nullptr;
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_DLG) {
        DlgCmdC* const pDlgCmd = static_cast<DlgCmdC*>(io_rpCmd);
        DialogAdgC* const pDlg = pDlgCmd->getDlg();
        const ApplicationC* const pReceiver = pDlgCmd->getReceiver();
        // This has to be settled before endAllAppls, which deletes applications and so perhaps the
        // receiver asked here. A dialog the receiver already holds is left to it; deleting that
        // one here too would free it twice.
        if (pDlg != nullptr && pDlg->isPoolObject() && (pReceiver == nullptr || !pReceiver->holdsDlg(pDlg))) {
            pOrphanDlg = pDlg;
        }
        delete pDlgCmd;
        io_rpCmd = nullptr;
    }
    endAllAppls();
    delete pOrphanDlg;
    m_terminate = true;
    // A command that is not a dialog command survives the shutdown and is still executed by run
    // before the loop ends.
    if (io_rpCmd == nullptr) {
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void ZorvanC::endAllAppls()
{
    m_bEndingAppls = true;
    // Only the top needs deactivating, since startAppl deactivated the others when it covered
    // them.
    if (ApplicationC* const pTop = getActiveAppl()) {
        pTop->deactivate();
    }
    // The chain is cut before the deletions so that it never points to a deleted application.
    setSuccessor(nullptr);
    while (ApplicationC* const pAppl = m_applStack.pop()) {
        delete pAppl;
    }
    m_bEndingAppls = false;
}

int ZorvanC::run()
{
    // Cleared here so that run can be called again after a shutdown.
    m_terminate = false;
    EventControlC evtCtrl;
    while (!m_terminate) {
        // redraw does not itself reset the flag; while it stays true, each pass draws before it
        // waits.
        if (m_redraw) {
            redraw();
        }
        EventC* const pEvt = waitForEvent(evtCtrl);
        CommandC* pCmd = nullptr;
        handleEvent(pEvt, pCmd);
        // The event is gone before the command runs, so a command must not keep a pointer to it.
        delete pEvt;
        if (pCmd != nullptr) {
            QUARLO_ASSERT(CommandC::CMD_UNKNOWN != pCmd->getType ());
            const bool b = pCmd->execute();
            QUARLO_ASSERT(true == b);
            delete pCmd;
        }
    }
    // After a shutdown event the stack is already empty and this is skipped. Otherwise the top
    // application is ended, and the one below becomes successor without being activated.
    if (ApplicationC* const pTop = getActiveAppl()) {
        pTop->deactivate();
        m_applStack.pop();
        delete pTop;
        setSuccessor(getActiveAppl());
    }
    // Nothing of this run may reach the next one.
    if (EventQueueC* const pQueue = MmiC::getEventQueue()) {
        while (EventC* const pLeft = pQueue->get()) {
            delete pLeft;
        }
    }
    EventControlC::reset();
    return 0;
}

EventC* ZorvanC::waitForEvent(EventControlC& io_evtCtrl)
{
    EventC* pEvt = nullptr;
    while ((pEvt = io_evtCtrl.getEvent()) == nullptr) {
    }
    return pEvt;
}

void ZorvanC::drawAndShow(EventHandlerC* i_pHandler)
{
    DisplayContextC* const pDC = MmiC::getDisplayContext();
    if (pDC == nullptr || i_pHandler == nullptr) {
        return;
    }
    CommandC* pCmd = nullptr;
    i_pHandler->draw(pDC, pCmd);
    // A command produced while drawing is dropped, not executed. The display is updated only once
    // the drawing is complete.
    delete pCmd;
    pDC->update();
}

void ZorvanC::redraw()
{
    ApplicationC* const pAppl = getActiveAppl();
    if (pAppl != nullptr) {
        drawAndShow(pAppl->getActiveDlg());
    }
}

void ZorvanC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    if (io_rpCmd->getType() == CommandC::CMD_APPL) {
        traceCmd(getClassName(), "CMD_APPL", "handleApplCmd", io_rpCmd);
        handleApplCmd(io_rpCmd);
        return;
    }
    EventHandlerC::handleCmd(io_rpCmd);
}

void ZorvanC::handleApplCmd(CommandC* io_c)
{
    if (!QUARLO_ASSERT(io_c && io_c->getType()==CommandC::CMD_APPL)) {
        return;
    }
    ApplCmdC* const cmd = static_cast<ApplCmdC*>(io_c);
    // The command is only addressed to this object here; executing it is left to the loop in run.
    cmd->setReceiver(this);
    QUARLO_ASSERT(cmd->getReceiver()==this);
}

// Takes ownership of the application even when it fails: on a full stack (-1) or a failed
// activation (-2) the new application is deleted, so the caller must not use it again.
int ZorvanC::startAppl(ApplicationC* i_newAppl)
{
    QUARLO_ASSERT(i_newAppl && !m_applStack.isFull());
    if (i_newAppl == nullptr) {
        return -1;
    }
    if (m_applStack.isFull()) {
        delete i_newAppl;
        return -1;
    }
    if (ApplicationC* const pOld = getActiveAppl()) {
        pOld->deactivate();
    }
    m_applStack.push(i_newAppl);
    setSuccessor(i_newAppl);
    if (!i_newAppl->activate()) {
        // Undoes the push and wakes the application that was active before.
        delete m_applStack.pop();
        activateTop();
        return -2;
    }
    QUARLO_ASSERT(m_applStack.top() && !m_applStack.isEmpty());
    QUARLO_ASSERT(m_applStack.top() == i_newAppl);
    QUARLO_ASSERT(getSuccessor() == i_newAppl);
    return 0;
}

int ZorvanC::switchToAppl(ApplicationC* i_newAppl)
{
    QUARLO_ASSERT(i_newAppl);
    if (i_newAppl == nullptr) {
        return -1;
    }
    ApplicationC* const pOld = getActiveAppl();
    if (pOld != nullptr) {
        // The old top is popped but kept alive until the new one is active. With A, B on the stack
        // and a switch to C, success leaves A, C and deletes B; failure deletes C and restores A,
        // B with B activated again. Popping first also makes room on a full stack.
        pOld->deactivate();
        m_applStack.pop();
    }
    m_applStack.push(i_newAppl);
    setSuccessor(i_newAppl);
    if (!i_newAppl->activate()) {
        delete m_applStack.pop();
        if (pOld != nullptr) {
            m_applStack.push(pOld);
        }
        activateTop();
        return -2;
    }
    delete pOld;
    QUARLO_ASSERT(m_applStack.top() && !m_applStack.isEmpty());
    QUARLO_ASSERT(m_applStack.top() == i_newAppl);
    QUARLO_ASSERT(getSuccessor() == i_newAppl);
    return 0;
}

int ZorvanC::terminateAppl()
{
    // The bottom application is never ended this way, so at least one stays to take events.
    if (m_applStack.size() < 2) {
        return -1;
    }
    getActiveAppl()->deactivate();
    delete m_applStack.pop();
    activateTop();
    QUARLO_ASSERT(m_applStack.top() && !m_applStack.isFull());
    return 0;
}

void ZorvanC::terminateAll()
{
    // Every application uncovered on the way is activated for a moment: with A, B, C, ending C
    // activates B, which is then ended in turn before A is activated.
    while (terminateAppl() == 0) {
    }
    setRedraw(true);
}

int ZorvanC::reset()
{
    terminateAll();
    // The request holds for one reset only. It is dropped even when there is no dialog to apply it
    // to.
    if (m_bFocusReset) {
        ApplicationC* const pAppl = getActiveAppl();
        DialogAdgC* const pDlg = pAppl != nullptr ? pAppl->getActiveDlg() : nullptr;
        if (DialogWdgC* const pView = pDlg != nullptr ? pDlg->getDialogWdg() : nullptr) {
            pView->reset();
        }
    }
    m_bFocusReset = false;
    return 0;
}

void ZorvanC::activateTop()
{
    ApplicationC* const pTop = getActiveAppl();
    setSuccessor(pTop);
    if (pTop != nullptr) {
        pTop->activate();
    }
}
