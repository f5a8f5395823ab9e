/*
 * Moves the road program from dialog to dialog by a table. A dialog's result command reaches
 * handleUserDlgCmd, which finds the next state in TRANSITIONS through nextState and leaves the
 * step to changeState. The ESC key and application commands use changeState too, to go back to the
 * frame dialog, to suspend or to end. changeState keeps m_applState, m_pCurrentDlg and the
 * reference of each state in step, and isValid checks the references against the current dialog.
 * deactivate saves the state and typed input before the dialog is deleted, and activate rebuilds
 * from them.
 */
#include "appl/rod/rod_appl.h"

#include <iterator>

#include "appl/com/com_fncdlg.h"
#include "appl/com/com_init.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_ukey.h"
#include "appl/rod/rod_dchm.h"
#include "appl/rod/rod_dcrs.h"
#include "appl/rod/rod_dcsp.h"
#include "appl/rod/rod_dcss.h"
#include "appl/rod/rod_decp.h"
#include "appl/rod/rod_dehi.h"
#include "appl/rod/rod_dehp.h"
#include "appl/rod/rod_demn.h"
#include "appl/rod/rod_dlmn.h"
#include "appl/rod/rod_dmmn.h"
#include "appl/rod/rod_dsrp.h"
#include "appl/rod/rod_dtsm.h"
#include "appl/rod/rod_dvcp.h"
#include "appl/rod/rod_dvhi.h"
#include "appl/rod/rod_dvhp.h"
#include "appl/rod/rod_dvpm.h"
#include "appl/rod/rod_msg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// Built with the other start-up objects, before any program runs.
UserCmdC s_rodUserCmd(UserCmdC::CMD_USER, 0);

// Any selection.
constexpr int ANY = -2;

// What the USER key runs here; any other function beeps.
constexpr int USER_KEY_FUNCTIONS[] = {FN_EDM_MODE, FN_ILLUMINATION, FN_LEVEL, FN_PARAM_36, FN_DELETE_LAST, FN_PAIRED_EDM};

// One allowed step: in state m_state, result m_value leads to m_next. For example, result 3 in the
// edit menu with SEL_POINTS leads to ROD_VCP, where result 1 leads on to ROD_ECP and result 2 back
// to the edit menu. nextState takes the first row that fits, so a special row must stand before an
// ANY row for the same state and value.
struct TransitionS {
    int m_state;
    std::int32_t m_value;
    // Compared with the menu's selection unless it is ANY; dialogs that are not menus count as
    // NO_SELECTION and so need ANY here.
    int m_selection;
    int m_next;
};

// clang-format off
constexpr TransitionS TRANSITIONS[] = {
    {RodApplC::ROD_MAIN_MENU,   2, ANY, RodApplC::ROD_INIT},
    {RodApplC::ROD_MAIN_MENU,   3, RodMainMenuDlgC::SEL_EDIT,     RodApplC::ROD_EDIT_MENU},
    {RodApplC::ROD_MAIN_MENU,   3, RodMainMenuDlgC::SEL_LAYOUT,   RodApplC::ROD_LAYOUT_MENU},
    {RodApplC::ROD_MAIN_MENU,   3, RodMainMenuDlgC::SEL_TRANSMIT, RodApplC::ROD_TRANSMIT},
    {RodApplC::ROD_MAIN_MENU,   3, RodMainMenuDlgC::SEL_VIEW,     RodApplC::ROD_VPM},
    {RodApplC::ROD_EDIT_MENU,   2, ANY, RodApplC::ROD_MAIN_MENU},
    {RodApplC::ROD_EDIT_MENU,   3, RodEditMenuDlgC::SEL_LAYOUT,    RodApplC::ROD_LAYOUT_MENU},
    {RodApplC::ROD_EDIT_MENU,   3, RodEditMenuDlgC::SEL_FRAME,     RodApplC::ROD_INIT},
    {RodApplC::ROD_EDIT_MENU,   3, RodEditMenuDlgC::SEL_POINTS,    RodApplC::ROD_VCP},
    {RodApplC::ROD_EDIT_MENU,   3, RodEditMenuDlgC::SEL_ALIGNMENT, RodApplC::ROD_CHM},
    {RodApplC::ROD_LAYOUT_MENU, 2, ANY, RodApplC::ROD_MAIN_MENU},
    {RodApplC::ROD_LAYOUT_MENU, 3, RodLayoutMenuDlgC::SEL_CENTER_SIDE,   RodApplC::ROD_CENTER_SIDE},
    {RodApplC::ROD_LAYOUT_MENU, 3, RodLayoutMenuDlgC::SEL_CROSS_SECTION, RodApplC::ROD_SURVEY_CRS},
    {RodApplC::ROD_TRANSMIT,    2, ANY, RodApplC::ROD_MAIN_MENU},
    {RodApplC::ROD_TRANSMIT,    4, ANY, RodApplC::ROD_MAIN_MENU},
    {RodApplC::ROD_SURVEY_CRS,  2, ANY, RodApplC::ROD_LAYOUT_MENU},
    {RodApplC::ROD_CENTER_SIDE, 2, ANY, RodApplC::ROD_LAYOUT_MENU},
    {RodApplC::ROD_VCP,         1, ANY, RodApplC::ROD_ECP},
    {RodApplC::ROD_VCP,         2, ANY, RodApplC::ROD_EDIT_MENU},
    {RodApplC::ROD_ECP,         2, ANY, RodApplC::ROD_VCP},
    {RodApplC::ROD_ECP,         4, ANY, RodApplC::ROD_EDIT_MENU},
    {RodApplC::ROD_CHM,         1, ANY, RodApplC::ROD_VHI},
    {RodApplC::ROD_CHM,         2, ANY, RodApplC::ROD_EDIT_MENU},
    {RodApplC::ROD_CHM,         3, ANY, RodApplC::ROD_VHP},
    {RodApplC::ROD_VHP,         1, ANY, RodApplC::ROD_EHP},
    {RodApplC::ROD_VHP,         2, ANY, RodApplC::ROD_CHM},
    {RodApplC::ROD_EHP,         2, ANY, RodApplC::ROD_VHP},
    {RodApplC::ROD_EHP,         5, ANY, RodApplC::ROD_EDIT_MENU},
    {RodApplC::ROD_VHI,         1, ANY, RodApplC::ROD_EHI},
    {RodApplC::ROD_VHI,         2, ANY, RodApplC::ROD_CHM},
    {RodApplC::ROD_EHI,         2, ANY, RodApplC::ROD_VHI},
    {RodApplC::ROD_EHI,         5, ANY, RodApplC::ROD_EDIT_MENU},
    {RodApplC::ROD_VPM,         1, ANY, RodApplC::ROD_CSP},
    {RodApplC::ROD_VPM,         2, ANY, RodApplC::ROD_MAIN_MENU},
    {RodApplC::ROD_VPM,         3, ANY, RodApplC::ROD_SRP},
    {RodApplC::ROD_SRP,         2, ANY, RodApplC::ROD_VPM},
    {RodApplC::ROD_CSP,         2, ANY, RodApplC::ROD_VPM},
};
// clang-format on

bool isDlgState(int i_state)
{
    // Relies on the dialog states being numbered without a gap from 2 to 18. ROD_NONE, ROD_START,
    // ROD_SUSPENDED and ROD_END lie outside and own no dialog reference.
    return i_state >= RodApplC::ROD_INIT && i_state <= RodApplC::ROD_CSP;
}

} // namespace

// Each caller gets the same static object, so it must not be deleted.
UserCmdC* rodUserCmd()
{
    return &s_rodUserCmd;
}

RodApplC::RodApplC()
    : m_idleCmd(APPL_ID, 0),
      m_terminateCmd(CommandC::ID_UNKNOWN),
      m_applName(TXT_APPL_NAME),
      m_continueCmd(UserCmdC::CMD_USER, 0)
{
    // The sender set below is what handleApplCmd looks for: an application command sent by this
    // object ends the program, while one from a dialog is only a request.
    m_terminateCmd.setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    m_terminateCmd.setSender(this);
    QUARLO_ASSERT(true == isValid());
}

// Dialogs are deleted here in the body, while the members they were given pointers to, such as
// m_applName and m_continueCmd, still exist.
RodApplC::~RodApplC()
{
    QUARLO_ASSERT(true == isValid());
    if (m_bApplIsRunning || m_applState != ROD_END) {
        // Ending first makes deactivate skip its saving branch, so no state or typed input is
        // stored for a return that cannot happen. deactivate then only leaves the base class and
        // clears the running flag.
        changeState(ROD_END);
        deactivate();
    }
    QUARLO_ASSERT(false == m_bApplIsRunning);
    QUARLO_ASSERT(NULL == m_pCurrentDlg);
    QUARLO_ASSERT(NULL == getActiveDlg());
}

// Returns the address of the member, not the dialog, so that changeState can set and clear it. The
// result is null for a state without a dialog, so callers that dereference it must check the state
// first.
DialogAdgC** RodApplC::dlgRef(int i_state)
{
    // The order must follow RodStateE, not the order of the members: ROD_VCP is 9, so it takes
    // index 9 - 2 = 7, m_pVCPdlg. The assertion below checks the number of entries but cannot
    // notice two that are swapped.
    DialogAdgC** const refs[] = {&m_pApplFrameDlg, &m_pMainMenudlg, &m_pEditMenudlg, &m_pLayoutMenudlg,
                                 &m_pTransmitdlg,  &m_pSurveyCrsdlg, &m_pCenterSidedlg, &m_pVCPdlg,
                                 &m_pECPdlg,       &m_pCHMdlg,      &m_pVHPdlg,       &m_pEHPdlg,
                                 &m_pVHIdlg,       &m_pEHIdlg,      &m_pVPMdlg,       &m_pSRPdlg,
                                 &m_pCSPdlg};
    static_assert(std::size(refs) == NOF_DLG_STATES);
    return isDlgState(i_state) ? refs[i_state - ROD_INIT] : nullptr;
}

DialogAdgC* const* RodApplC::dlgRef(int i_state) const
{
    // Casting const away is harmless here, since the other overload only picks an address and
    // changes nothing.
    return const_cast<RodApplC*>(this)->dlgRef(i_state);
}

// Only forgets the pointers. The current dialog must have been deleted before, or it would be
// lost.
void RodApplC::clearDlgRefs()
{
    for (int state = ROD_INIT; state <= ROD_CSP; ++state) {
        *dlgRef(state) = nullptr;
    }
    m_pCurrentDlg = nullptr;
}

// The rule checked here is that a state's reference is either null or equal to m_pCurrentDlg, so
// two road dialogs never exist side by side. The FNC menu in m_pFncDlg is not covered, as it lies
// on top of a road dialog. changeState must therefore set or clear the reference and m_pCurrentDlg
// together before it checks again.
bool RodApplC::isValid() const
{
    bool bRet = ApplicationC::isValid();
    QUARLO_ASSERT(bRet);
    for (int state = ROD_INIT; state <= ROD_CSP && bRet; ++state) {
        const DialogAdgC* const pDlg = *dlgRef(state);
        bRet = pDlg == nullptr || (pDlg == m_pCurrentDlg && pDlg->isValid());
        QUARLO_ASSERT(bRet);
    }
    if (bRet && m_pCurrentDlg != nullptr) {
        bRet = m_pCurrentDlg->isValid();
        QUARLO_ASSERT(bRet);
    }
    return bRet;
}

bool RodApplC::hasActiveDlg() const
{
    QUARLO_ASSERT(true == isValid());
    return getActiveDlg() != nullptr;
}

// The caller owns the new dialog; changeState stores and later deletes it. A new dialog state
// needs a case here, a reference in dlgRef and rows in TRANSITIONS.
DialogAdgC* RodApplC::newDlg(int i_state)
{
    switch (i_state) {
    case ROD_INIT:
        return new InitDlgC(DLG_FRAME, &m_applName, InitDlgC::SK_START, &m_continueCmd, APPL_ID);
    case ROD_MAIN_MENU:
        return new RodMainMenuDlgC();
    case ROD_EDIT_MENU:
        return new RodEditMenuDlgC();
    case ROD_LAYOUT_MENU:
        return new RodLayoutMenuDlgC();
    case ROD_TRANSMIT:
        return new RodTransmitDlgC();
    case ROD_SURVEY_CRS:
        return new RodSurveyCrsDlgC(this);
    case ROD_CENTER_SIDE:
        return new RodCenterSideDlgC(this);
    case ROD_VCP:
        return new RodVCPDlgC();
    case ROD_ECP:
        return new RodECPDlgC();
    case ROD_CHM:
        return new RodCHMDlgC();
    case ROD_VHP:
        return new RodVHPDlgC(this);
    case ROD_EHP:
        return new RodEHPDlgC(this);
    case ROD_VHI:
        return new RodVHIDlgC(this);
    case ROD_EHI:
        return new RodEHIDlgC(this);
    case ROD_VPM:
        return new RodVPMDlgC();
    case ROD_SRP:
        return new RodSRPDlgC();
    case ROD_CSP:
        return new RodCSPDlgC();
    default:
        return nullptr;
    }
}

// Works in two halves, leaving the old state and entering the new one, with m_applState switched
// in between. A failed check sets the result to false but does not stop the step, so the old
// dialog is still removed and the new one still built.
bool RodApplC::changeState(int i_newApplState)
{
    QUARLO_ASSERT(true == isValid());
    bool bRet = true;
    DialogAdgC* const pActive = getActiveDlg();
    // An FNC menu on top has to go first: while it is the active dialog, the road dialog below
    // would fail the active test further down and be deleted without being closed.
    if (pActive != nullptr && pActive == m_pFncDlg) {
        closeDlg();
        delete m_pFncDlg;
        m_pFncDlg = nullptr;
    }

    // Leave the current state.
    if (isDlgState(m_applState)) {
        DialogAdgC** const pRef = dlgRef(m_applState);
        // On suspending, the frame dialog or main menu is closed but not deleted. m_pCurrentDlg
        // and its reference go on pointing to it, which is how activate finds it again.
        const bool bRetained = (m_applState == ROD_INIT || m_applState == ROD_MAIN_MENU) &&
                               i_newApplState == ROD_SUSPENDED;
        bRet = *pRef != nullptr && *pRef == m_pCurrentDlg;
        // The result handlers close their dialog before the step: then it
        // is not the active dialog any more, and only the deletion is left.
        if (m_pCurrentDlg != nullptr && getActiveDlg() == m_pCurrentDlg) {
            closeDlg();
        } else {
            bRet = false;
        }
        if (!bRetained) {
            // Both pointers name the same object, so there is one deletion and both are cleared; a
            // leftover would break isValid.
            delete m_pCurrentDlg;
            *pRef = nullptr;
            m_pCurrentDlg = nullptr;
        }
    } else if (m_applState > ROD_END) {
        QUARLO_ASSERT(false);
    }

    m_applState = i_newApplState;

    // Enter the new state.
    if (i_newApplState == ROD_START) {
        QUARLO_ASSERT(NULL == m_pCurrentDlg);
    } else if (isDlgState(i_newApplState)) {
        DialogAdgC** const pRef = dlgRef(i_newApplState);
        QUARLO_ASSERT(NULL == *pRef);
        DialogAdgC* const pDlg = newDlg(i_newApplState);
        if (!QUARLO_ASSERT(NULL != pDlg)) {
            bRet = false;
        } else {
            *pRef = pDlg;
            // Set before openDlg, so that the current dialog is already known if opening it leads
            // back into this object.
            m_pCurrentDlg = pDlg;
            QUARLO_ASSERT(m_pCurrentDlg == *pRef);
            if (!openDlg(pDlg) || getActiveDlg() != pDlg) {
                bRet = false;
            }
        }
    } else if (i_newApplState == ROD_SUSPENDED) {
        if (m_pApplFrameDlg != nullptr && getActiveDlg() == m_pApplFrameDlg) {
            closeDlg();
        }
    } else if (i_newApplState == ROD_END) {
        // When a dialog state was left, its dialog is already gone and the pointer is null. A
        // dialog is still found here if the program ends while suspended, because suspending kept
        // it.
        if (m_pCurrentDlg != nullptr) {
            if (getActiveDlg() == m_pCurrentDlg) {
                closeDlg();
            }
            delete m_pCurrentDlg;
        }
        clearDlgRefs();
    } else {
        QUARLO_ASSERT(false);
        bRet = false;
    }
    QUARLO_ASSERT(true == isValid());
    return bRet;
}

// The state tells how the program was left: ROD_NONE is the first start, ROD_SUSPENDED still has
// its dialog, and ROD_END must build the dialog again. A call while already running is refused
// with false.
bool RodApplC::activate()
{
    QUARLO_ASSERT(true == isValid());
    if (m_bApplIsRunning) {
        return false;
    }
    m_bApplIsRunning = true;
    bool bResumed = true;
    switch (m_applState) {
    case ROD_NONE:
        // ROD_START opens nothing; the second step opens the dialog of m_savedApplState, which is
        // ROD_INIT from construction.
        bResumed = changeState(ROD_START) && changeState(m_savedApplState);
        break;
    case ROD_SUSPENDED:
        // The kept dialog is only reopened. The state is then set directly from the pointer,
        // because changeState would expect an empty reference and build a second dialog.
        bResumed = m_pCurrentDlg != nullptr && openDlg(m_pCurrentDlg) && getActiveDlg() == m_pCurrentDlg;
        if (m_pCurrentDlg == m_pApplFrameDlg && m_pCurrentDlg != nullptr) {
            m_applState = ROD_INIT;
        } else if (m_pCurrentDlg == m_pMainMenudlg && m_pCurrentDlg != nullptr) {
            m_applState = ROD_MAIN_MENU;
        }
        break;
    case ROD_END:
        // Must be set around changeState, as the dialogs are built and opened inside it and can
        // ask isResuming only during that time.
        m_bResuming = true;
        bResumed = changeState(m_savedApplState);
        m_bResuming = false;
        // Typed input goes back only into a RodDlgC and only if deactivate took some. The flag is
        // cleared afterwards in either case, so old input cannot turn up on a later page.
        if (auto* const pDlg = dynamic_cast<RodDlgC*>(m_pCurrentDlg); pDlg != nullptr && m_bInputKept) {
            pDlg->takeInput(m_keptInput);
        }
        m_bInputKept = false;
        break;
    default:
        QUARLO_ASSERT(false);
        bResumed = false;
        break;
    }
    // The base class is activated only when a dialog is on the screen. If it refuses, the dialog
    // is closed again and the call fails.
    if (getActiveDlg() == nullptr || ApplicationC::activate()) {
        return bResumed;
    }
    closeDlg();
    return false;
}

bool RodApplC::deactivate()
{
    QUARLO_ASSERT(true == isValid());
    const bool bDone = UserApplicationC::deactivate();
    bool bSuspended = true;
    // A suspended program keeps its dialog and an ended one has none, so neither has anything to
    // save. In both cases only the running flag changes.
    if (m_applState != ROD_SUSPENDED && m_applState != ROD_END) {
        // Has to be read before changeState(ROD_END) overwrites m_applState; activate returns to
        // this state.
        m_savedApplState = m_applState;
        // The page is deleted now and built again on return: what was typed
        // on it and not stored yet waits here.
        m_keptInput = RodTypedInputS();
        const auto* const pDlg = dynamic_cast<const RodDlgC*>(m_pCurrentDlg);
        m_bInputKept = pDlg != nullptr;
        if (pDlg != nullptr) {
            pDlg->keepInput(m_keptInput);
        }
        bSuspended = changeState(ROD_END);
    }
    m_bApplIsRunning = false;
    return bDone && bSuspended;
}

// Pairs each command type with its handler for the CmdTableC base. The table is static, so the
// span stays valid after the return.
std::span<const CmdRouteS<RodApplC>> RodApplC::cmdRoutes()
{
    static constexpr CmdRouteS<RodApplC> ROUTES[] = {
        {UserCmdC::CMD_USER, "CMD_USER", "handleUserCmd", &RodApplC::handleUserCmd},
        {CommandC::CMD_APPL, "CMD_APPL", "handleApplCmd", &RodApplC::handleApplCmd},
        {CommandC::CMD_DLG, "CMD_DLG", "handleDlgCmd", &RodApplC::handleDlgCmd},
        {UserCmdC::CMD_USERDLG, "CMD_USERDLG", "handleUserDlgCmd", &RodApplC::handleUserDlgCmd},
    };
    return ROUTES;
}

// Finds the sender's state by its reference, then the first fitting row. For example, result 3
// from the main menu with SEL_VIEW gives ROD_VPM. i_pSender must not be null, since it would match
// the first empty reference. An unknown sender leaves the state at ROD_NONE, which no row has, so
// the answer is ROD_NONE as well.
int RodApplC::nextState(const DialogAdgC* i_pSender, std::int32_t i_value) const
{
    int state = ROD_NONE;
    // The frame dialog sends no results.
    for (int s = ROD_MAIN_MENU; s <= ROD_CSP && state == ROD_NONE; ++s) {
        if (*dlgRef(s) == i_pSender) {
            state = s;
        }
    }
    const auto* const pMenu = dynamic_cast<const RodMenuDlgC*>(i_pSender);
    const int selection = pMenu != nullptr ? pMenu->getSelection() : RodMenuDlgC::NO_SELECTION;
    for (const TransitionS& row : TRANSITIONS) {
        if (row.m_state == state && row.m_value == i_value && (row.m_selection == ANY || row.m_selection == selection)) {
            return row.m_next;
        }
    }
    return ROD_NONE;
}

// Accepts results of the current road dialog only. A result without a row in the table asserts and
// leaves the dialog as it is.
void RodApplC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(UserCmdC::CMD_USERDLG == io_rpCmd->getType ())) {
        return;
    }
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == nullptr || pSender != m_pCurrentDlg || m_pCurrentDlg == m_pApplFrameDlg) {
        // The application's own idle answer, or nothing of a road dialog.
        return;
    }
    const std::int32_t value = static_cast<const UserDlgCmdC*>(io_rpCmd)->getValue();
    // Must come before the step, because nextState asks the dialog for its menu selection and
    // changeState deletes it.
    const int next = nextState(m_pCurrentDlg, value);
    if (next == ROD_NONE) {
        QUARLO_ASSERT(false);
        return;
    }
    QUARLO_ASSERT(m_pCurrentDlg == getActiveDlg());
    if (getActiveDlg() == m_pCurrentDlg) {
        closeDlg();
    }
    changeState(next);
}

// Reacts only to the frame dialog, whose continue command arrives here. Without
// SETUP_RECORDS_TO_JOB a message is shown and the dialog stays; with it, the main menu opens only
// if SETUP_JOB is set too.
void RodApplC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid());
    if (!QUARLO_ASSERT(UserCmdC::CMD_USER == io_rpCmd->getType ())) {
        return;
    }
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == nullptr || pSender != m_pApplFrameDlg || pSender == m_pFncDlg) {
        return;
    }
    const int status = static_cast<const InitDlgC*>(m_pApplFrameDlg)->getSetupStatus();
    if ((status & InitDlgC::SETUP_RECORDS_TO_JOB) == 0) {
        InfoMsg6410C box;
        box.runModal();
        return;
    }
    if ((status & InitDlgC::SETUP_JOB) != 0) {
        changeState(ROD_MAIN_MENU);
    }
}

bool RodApplC::askQuit()
{
    RodMsg15330C box;
    return box.runModal() == 1;
}

// The old command is deleted, so anything needed from it must be read before the call. The
// prototype stays with the application and the receiver of io_rpCmd gets its own copy.
void RodApplC::answerCopy(const CommandC& i_proto, CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = i_proto.clone();
}

// Sorts the command by sender. One from this object ends the program. From the active dialog, any
// mode but MD_TERMINATE suspends the program if it is the frame dialog, and MD_TERMINATE from
// another road dialog leads back to the frame dialog after the quit question. Commands from any
// other sender are left alone.
void RodApplC::handleApplCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(CommandC::CMD_APPL == io_rpCmd->getType ())) {
        return;
    }
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == this) {
        changeState(ROD_END);
        return;
    }
    DialogAdgC* const pActive = getActiveDlg();
    if (pActive == nullptr || pSender != pActive) {
        return;
    }
    if (static_cast<const ApplCmdC*>(io_rpCmd)->getMode() != ApplCmdC::MD_TERMINATE) {
        if (pSender == m_pApplFrameDlg) {
            changeState(ROD_SUSPENDED);
        }
        return;
    }
    // The frame dialog's terminate command passes on unchanged; in other dialogs it is replaced
    // below.
    if (pActive == m_pApplFrameDlg) {
        return;
    }
    // Replaced before the question is asked, so the terminate command goes no further whichever
    // way the surveyor answers.
    answerCopy(m_idleCmd, io_rpCmd);
    if (askQuit()) {
        changeState(ROD_INIT);
    }
}

// Makes this object the receiver of dialog commands that come from the FNC menu or name no
// receiver; a receiver already set by another sender is kept.
void RodApplC::handleDlgCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(CommandC::CMD_DLG == io_rpCmd->getType ())) {
        return;
    }
    auto* const pDlgCmd = static_cast<DlgCmdC*>(io_rpCmd);
    const bool bFromFnc = m_pFncDlg != nullptr && pDlgCmd->getSender() == m_pFncDlg;
    if (bFromFnc || pDlgCmd->getReceiver() == nullptr) {
        pDlgCmd->setReceiver(this);
    }
    // The FNC menu closes and deletes itself with this command; the pool
    // may hand its memory to the next road dialog, which must never be
    // taken for it.
    if (bFromFnc && pDlgCmd->getMode() == DlgCmdC::MD_CLOSE) {
        m_pFncDlg = nullptr;
    }
}

// Handles ESC, USER and FNC, and does nothing if a command is already waiting in io_rpCmd, so an
// earlier answer is not overwritten.
void RodApplC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid());
    if (!QUARLO_ASSERT(NULL != i_pEvt) || !QUARLO_ASSERT(true == i_pEvt->isValid ()) ||
        !QUARLO_ASSERT(EventC::EVT_KEY == i_pEvt->getType ()) || io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        // A "no" leaves everything in place. A "yes" in the frame dialog sends the terminate
        // command, and in any other dialog it returns to the frame dialog.
        if (!askQuit()) {
            answerCopy(m_idleCmd, io_rpCmd);
        } else if (getActiveDlg() != nullptr && getActiveDlg() == m_pApplFrameDlg) {
            answerCopy(m_terminateCmd, io_rpCmd);
        } else {
            answerCopy(m_idleCmd, io_rpCmd);
            changeState(ROD_INIT);
        }
        return;
    case KeyEvtC::KC_USER:
        handleUserKey(io_rpCmd);
        return;
    case KeyEvtC::KC_FNC:
        openFncMenu(io_rpCmd);
        return;
    default:
        return;
    }
}

// Runs the function stored for the USER key if it is in USER_KEY_FUNCTIONS, and then always leaves
// an answer in io_rpCmd unless the setting could not be read.
void RodApplC::handleUserKey(CommandC*& io_rpCmd)
{
    std::int16_t function = 0;
    const RcT rc = olmetGetSysShort(STA_USER_KEY, &function);
    if (!QUARLO_ASSERT(RC_OK == rc)) {
        return;
    }
    // Changing the EDM mode can alter the values the road data holds, so they are read again, but
    // only if the function really ran.
    if (runOfferedUserKeyFunction(USER_KEY_FUNCTIONS, function, APPL_ID, io_rpCmd) && function == FN_EDM_MODE) {
        m_roadData.readStationValues();
        m_roadData.readTargetValues();
    }
    // The switches keep the dialog; deleting a record or a refused key go
    // back to idle.
    if (function >= FN_EDM_MODE && function <= FN_PARAM_36) {
        answerNop(io_rpCmd);
    } else {
        answerCopy(m_idleCmd, io_rpCmd);
    }
    QUARLO_ASSERT(NULL != io_rpCmd);
}

// Answers the key with a command that opens the menu. m_pFncDlg only remembers the menu: it is
// forgotten in handleDlgCmd when the menu closes itself, or deleted by changeState if it is still
// active then.
void RodApplC::openFncMenu(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = nullptr;
    auto* const pDlgCmd = new DlgCmdC(FncDlgC::DLG_FNC);
    if (!QUARLO_ASSERT(NULL != pDlgCmd)) {
        return;
    }
    pDlgCmd->setSender(this);
    io_rpCmd = pDlgCmd;
    m_pFncDlg = new FncDlgC(APPL_ID, APPL_ID);
    if (!QUARLO_ASSERT(NULL != m_pFncDlg)) {
        return;
    }
    pDlgCmd->setDlg(m_pFncDlg, DlgCmdC::MD_OPEN);
    pDlgCmd->setReceiver(this);
}
