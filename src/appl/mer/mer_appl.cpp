/*
 * Runs measure and record around a single page. Activation takes up the page kept in m_pLastDlg,
 * or builds one from the layout status and gives it the saved view state. Deactivation closes what
 * lies above the page, takes the page off the stack, keeps it and saves its view state. Layout and
 * view state are compared with the stored ones first, to spare a write. Key events and user-dialog
 * commands are handled here; the rest goes to the base class.
 */
#include "appl/mer/mer_appl.h"

#include <cstring>

#include "appl/com/com_dlgstack.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_ukey.h"
#include "appl/com/dlr_del.h"
#include "appl/mer/mer_pages.h"
#include "lib_mmi/adget.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// deactivate() stops at this dialog as it does at a page, so it is kept and taken up again in the
// same way.
constexpr AdgetC::IdT DLG_TOPCON_SETOUT = 8520;
// Seventeen characters and the terminating zero.
constexpr std::size_t MEMENTO_BUFFER = 18;

bool isPage(AdgetC::IdT i_id)
{
    return i_id == Mer1DlgC::LAYOUT_ID || i_id == Mer2DlgC::LAYOUT_ID || i_id == Mer3DlgC::LAYOUT_ID ||
           i_id == Mer4DlgC::LAYOUT_ID;
}

} // namespace

MeasRecC::MeasRecC()
{
    // Done once at construction and not in activate(), which also runs when the program comes
    // back.
    clearDistance();
    QUARLO_ASSERT(true == isValid ());
}

MeasRecC::~MeasRecC()
{
    // Taken by activation, the kept dialog is no longer this one's.
    deleteIfPooled(m_pLastDlg);
    m_pLastDlg = nullptr;
    // The kept dialog was taken off the stack by closeDlg(), so this call would not reach it; that
    // is why it is deleted separately above.
    closeAllDialogs(*this);
    QUARLO_ASSERT(getActiveDlg()==NULL);
}

bool MeasRecC::isValid() const
{
    return ApplicationC::isValid();
}

short MeasRecC::getLayoutSetting()
{
    // Status 3 gives 500; 1, 0 or an unknown number such as 7 all give 300.
    switch (readStatusValue(STA_LAYOUT)) {
    case 2: return Mer2DlgC::LAYOUT_ID;
    case 3: return Mer3DlgC::LAYOUT_ID;
    case 4: return Mer4DlgC::LAYOUT_ID;
    default: return Mer1DlgC::LAYOUT_ID;
    }
}

void MeasRecC::storeLayoutSetting(short i_layoutId)
{
    std::int16_t setting = 1;
    if (i_layoutId == Mer4DlgC::LAYOUT_ID) {
        setting = 4;
    } else if (i_layoutId == Mer3DlgC::LAYOUT_ID) {
        setting = 3;
    } else if (i_layoutId == Mer2DlgC::LAYOUT_ID) {
        setting = 2;
    }
    std::int16_t stored = 0;
    // The reverse of getLayoutSetting(): 600 is stored as 4, an unknown id as 1. A status that
    // cannot be read is left alone.
    if (olmetGetSysShort(STA_LAYOUT, &stored) != RC_OK || stored == setting) {
        return;
    }
    const RcT rc = olmetSetSysShort(STA_LAYOUT, setting);
    QUARLO_ASSERT(RC_OK == rc);
}

DialogAdgC* MeasRecC::makePage(short i_layoutId, MeasRecC* i_pAppl)
{
    switch (i_layoutId) {
    case Mer2DlgC::LAYOUT_ID: return new Mer2DlgC(i_pAppl);
    case Mer3DlgC::LAYOUT_ID: return new Mer3DlgC(i_pAppl);
    case Mer4DlgC::LAYOUT_ID: return new Mer4DlgC(i_pAppl);
    default: return new Mer1DlgC(i_pAppl);
    }
}

bool MeasRecC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    DialogAdgC* pDlg = m_pLastDlg;
    // The kept dialog is taken now, whatever becomes of it.
    m_pLastDlg = nullptr;
    // A kept page still has its own state, so the saved view state is only for a new one; an empty
    // string means there is nothing to restore.
    if (pDlg == nullptr) {
        pDlg = makePage(getLayoutSetting(), this);
        char memento[MEMENTO_BUFFER] = {};
        if (pDlg != nullptr && olmetGetSysString(SYS_VIEW_STATE, memento) == RC_OK && memento[0] != '\0') {
            pDlg->setMementoString(memento);
        }
    }
    if (openAndActivateDlg(*this, pDlg) && hasActiveDlg()) {
        return true;
    }
    // The fallback below is only for an empty stack: with a dialog still on it, a second page
    // would be opened on top.
    if (getActiveDlg() != nullptr) {
        return false;
    }
    return openAndActivateDlg(*this, new Mer1DlgC(this)) && hasActiveDlg();
}

void MeasRecC::saveMemento(const DialogAdgC* i_pDlg)
{
    char memento[MEMENTO_BUFFER] = {};
    if (!i_pDlg->getMementoString(memento, sizeof memento)) {
        // A dialog without a view state is saved as the empty string, so the next new page does
        // not take up an older one.
        memento[0] = '\0';
    }
    char stored[MEMENTO_BUFFER] = {};
    if (olmetGetSysString(SYS_VIEW_STATE, stored) == RC_OK && std::strcmp(stored, memento) == 0) {
        return;
    }
    const RcT rc = olmetSetSysString(SYS_VIEW_STATE, memento);
    QUARLO_ASSERT(RC_OK == rc);
}

bool MeasRecC::deactivate()
{
    QUARLO_ASSERT(true == isValid ());
    const bool bDone = UserApplicationC::deactivate();
    // Dialogs opened over the page are not kept. With two of them above it the loop runs twice; a
    // stack without a page is emptied.
    while (getActiveDlg() != nullptr && !isPage(getActiveDlg()->getId()) &&
           getActiveDlg()->getId() != DLG_TOPCON_SETOUT) {
        closeAndDeleteTopDialog(*this);
    }
    if (getActiveDlg() != nullptr) {
        // The pointer is about to be overwritten, so an older kept dialog has to go first.
        deleteIfPooled(m_pLastDlg);
        m_pLastDlg = closeDlg();
        if (m_pLastDlg != nullptr) {
            saveMemento(m_pLastDlg);
        }
    }
    return bDone;
}

void MeasRecC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &MeasRecC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
}

void MeasRecC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd(getClassName(), "CMD_USERDLG", "handleUserDlgCmd", io_rpCmd);
        handleUserDlgCmd(io_rpCmd);
        return;
    }
    UserApplicationC::handleCmd(io_rpCmd);
}

void MeasRecC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(UserCmdC::CMD_USERDLG == io_rpCmd->getType ());
}

void MeasRecC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // A key that already has a command was answered elsewhere; a second answer would replace it.
    if (io_rpCmd != nullptr || i_e->getCode() != KeyEvtC::KC_USER) {
        return;
    }
    // A page shows the new mode's values: it reloads around the switch.
    runConfiguredUserKey(APPL_ID, getActiveDlg(), io_rpCmd);
    answerNopUnlessAnswered(io_rpCmd);
}
