/*
 * Runs the menu level: an activation builds a fresh main or program menu, chosen by m_bProgMenu,
 * and a successful deactivation destroys it. No dialog is carried over, so what must outlast a
 * menu is kept in the application's flags, which the menu dialogs set. Key events and user dialog
 * commands are handled here; the rest goes to the base class.
 */
#include "appl/mgr/mgr_appl.h"

#include "appl/com/com_dlgstack.h"
#include "appl/com/com_msg.h"
#include "appl/mgr/mgr_menu.h"
#include "appl/mgr/mgr_prog.h"
#include "lib_mmi/autoexec.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// The measurement call that clears the measured distance.
constexpr std::int16_t MEAS_PROGRAM_CLEAR = 3;
constexpr std::int16_t MEAS_MODE_CLEAR = 1;

} // namespace

MgrApplC::MgrApplC() : m_bProgMenu(false)
{
    const RcT retval = olmetDoMeasure(MEAS_PROGRAM_CLEAR, MEAS_MODE_CLEAR);
    QUARLO_ASSERT(RC_OK == retval);
    QUARLO_ASSERT(true == isValid ());
}

MgrApplC::~MgrApplC() = default;

bool MgrApplC::isValid() const
{
    return ApplicationC::isValid();
}

void MgrApplC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &MgrApplC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
}

void MgrApplC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd(getClassName(), "CMD_USERDLG", "handleUserDlgCmd", io_rpCmd);
        handleUserDlgCmd(io_rpCmd);
        return;
    }
    UserApplicationC::handleCmd(io_rpCmd);
}

void MgrApplC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // A command already in io_rpCmd means the key has been answered; overwriting the pointer would
    // lose that command.
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    // USER, the record keys, FNC, MENU and their neighbours start nothing
    // from the menus.
    if (i_e->getCode() >= KeyEvtC::KC_USER && i_e->getCode() <= KeyEvtC::KC_AUX_33) {
        olmetBeepAlarm();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void MgrApplC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid ());
    QUARLO_ASSERT(UserCmdC::CMD_USERDLG == io_rpCmd->getType ());
}

bool MgrApplC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    if (AutoexecC::isStartAllowed() && AutoexecC::isActive() && AutoexecC::isEnabled() && AutoexecC::hasNextKey()) {
        // The playback is held only while the box is open and goes on once runModal() returns.
        AutoexecC::suspend();
        InfoMsg6550C box;
        box.runModal();
        AutoexecC::resume();
    }
    UserDialogAdgC* pMenu = nullptr;
    if (m_bProgMenu) {
        pMenu = new ProgDlgC();
    } else {
        pMenu = new MgrMenuDlgC();
    }
    // When openDlg() refuses the menu it is still owned here and must be deleted; the test of
    // getActiveDlg() below then fails the activation.
    if (pMenu != nullptr && !openDlg(pMenu)) {
        delete pMenu;
    }
    if (getActiveDlg() == nullptr) {
        QUARLO_ASSERT(false);
        return false;
    }
    if (!ApplicationC::activate()) {
        dropDialogs();
        return false;
    }
    return true;
}

bool MgrApplC::deactivate()
{
    // The menu is dropped only after the base class has agreed, so a refused deactivation leaves
    // it in place.
    if (!UserApplicationC::deactivate()) {
        return false;
    }
    dropDialogs();
    QUARLO_ASSERT(getActiveDlg()==NULL);
    return true;
}

void MgrApplC::dropDialogs()
{
    closeAllDialogs(*this);
}
