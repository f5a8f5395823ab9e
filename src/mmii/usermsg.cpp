/*
 * Handles keys and instrument reports while a message box is shown and leaves other events to the
 * MMI's box. Both handlers do nothing once io_rpCmd holds a command. A report such as 6210 runs a
 * further modal box inside the handler, so control comes back only when that box has closed. A
 * switch-off goes further: passOnShutdown decides whether this box still has to announce it, and
 * announceShutdown shows the notice, closes this box and queues a marked event for the loop
 * beneath.
 */
#include "mmii/usermsg.h"

#include "appl/com/com_fnc.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// The OS's sub-types of the conditions that a box answers with a box.
constexpr OlmetEvtC::SubTypeT ST_MSG_6260 = 1;
constexpr OlmetEvtC::SubTypeT ST_MSG_6210 = 2;
constexpr OlmetEvtC::SubTypeT ST_MSG_6220 = 3;
constexpr OlmetEvtC::SubTypeT ST_SLEEP = 7;
constexpr OlmetEvtC::SubTypeT ST_SERVICE = 8;

// Runs box T over this one unless this one is already a T.
template <class T, class... ArgsT>
void runUnlessShown(const MsgBoxAdgC& i_current, ArgsT... i_args)
{
    // Only the box handling the event is compared, so a report repeated while its own box is on
    // top does not stack a second copy.
    if (i_current.getId() == T::DIALOG_ID) {
        return;
    }
    T box(i_args...);
    box.runModal();
}

} // namespace

UserMsgBoxC::UserMsgBoxC(IdT i_dlgId, IdT i_softkeysId, SoftkeysAdgC::SoftkeyIdT i_skId1,
                         SoftkeysAdgC::SoftkeyIdT i_skId2, int* o_pResult)
    : MsgBoxAdgC(i_dlgId, i_softkeysId, i_skId1, i_skId2, o_pResult)
{
    QUARLO_ASSERT(true == isValid ());
}

UserMsgBoxC::~UserMsgBoxC() = default;

void UserMsgBoxC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // A null event counts as EVT_INVALID and so reaches the base class through the default branch.
    switch (i_pEvt != nullptr ? i_pEvt->getType() : EventC::EVT_INVALID) {
    case EventC::EVT_KEY:
        dispatchEvt(getClassName(), "handleKeyEvt", &UserMsgBoxC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_OLMET:
        dispatchEvt(getClassName(), "handleOlmetEvt", &UserMsgBoxC::handleOlmetEvt, i_pEvt, io_rpCmd);
        return;
    default:
        MsgBoxAdgC::handleEvent(i_pEvt, io_rpCmd);
        return;
    }
}

void UserMsgBoxC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    if (i_pEvt->getCode() == KeyEvtC::KC_USER) {
        std::int16_t allowed = 0;
        const RcT rc = olmetGetSysShort(STA_USER_KEY, &allowed);
        QUARLO_ASSERT(RC_OK==rc);
        if (allowed == 1) {
            fncToggleParam31();
            // The command marks the key as answered: handlers that test io_rpCmd first, as this
            // one does, then leave it alone.
            CommandC* const io_c = new NopCmdC(CommandC::ID_UNKNOWN);
            QUARLO_ASSERT(NULL!=io_c);
            io_rpCmd = io_c;
            return;
        }
    }
    MsgBoxAdgC::handleKeyEvt(i_pEvt, io_rpCmd);
}

void UserMsgBoxC::handleOlmetEvt(OlmetEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getSubType()) {
    case ST_MSG_6260: {
        ComMsg6260C box;
        box.runModal();
        return;
    }
    case ST_MSG_6210:
        runUnlessShown<ComMsg6210C>(*this);
        return;
    case ST_MSG_6220:
        runUnlessShown<ComMsg6220C>(*this);
        return;
    case OlmetEvtC::ST_SHUTDOWN:
        announceShutdown(io_rpCmd);
        return;
    case ST_SLEEP:
        runUnlessShown<ComSleepDlgC>(*this);
        return;
    case ST_SERVICE:
        runUnlessShown<ComServiceDlgC>(*this, static_cast<int>(ST_SERVICE));
        return;
    default:
        return;
    }
}

// A switch-off queued with parameter 0 gives false here, so this box announces it first; with
// parameter 1 the base class decides.
bool UserMsgBoxC::passOnShutdown(EventC* i_pEvt)
{
    if (i_pEvt->getType() != EventC::EVT_OLMET) {
        return false;
    }
    const auto* const pOlmet = static_cast<const OlmetEvtC*>(i_pEvt);
    if (pOlmet->getSubType() != OlmetEvtC::ST_SHUTDOWN) {
        return false;
    }
    // Announced once, by the box that was on top; 6250 itself just closes.
    if (pOlmet->getParam() == SHUTDOWN_ANNOUNCED || getId() == ComMsg6250C::DIALOG_ID) {
        return MsgBoxAdgC::passOnShutdown(i_pEvt);
    }
    return false;
}

void UserMsgBoxC::announceShutdown(CommandC*& io_rpCmd)
{
    if (getId() != ComMsg6250C::DIALOG_ID) {
        ComMsg6250C box;
        box.runModal();
    }
    // Showing the notice must not keep the instrument on: the host waits
    // for the main loop to end.
    setResult(RESULT_OTHER);
    // Closing comes before the queue work, so the box ends even if the early returns below skip
    // the onward event.
    close(io_rpCmd);
    EventQueueC* const pQueue = MmiC::getEventQueue();
    if (!QUARLO_ASSERT(NULL != pQueue)) {
        return;
    }
    OlmetEvtC* const pEvt = new OlmetEvtC(OlmetEvtC::ST_SHUTDOWN, SHUTDOWN_ANNOUNCED);
    if (!QUARLO_ASSERT(NULL != pEvt)) {
        return;
    }
    // The queue owns the event only after a successful put; on failure it is still ours to delete.
    if (!QUARLO_ASSERT(pQueue->put(pEvt))) {
        delete pEvt;
    }
}
