/*
 * Runs the program from its start dialog to its measuring pages and back. Commands arrive through
 * the route table and keys through handleKeyEvt, which mostly answer by setting a command that
 * opens or replaces a dialog. Between deactivate and activate the current dialog is held in
 * m_pDlg, owned by the application and off the dialog stack.
 */
#include "appl/tac/tac_appl.h"

#include "appl/com/com_dlgstack.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_init.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_ukey.h"
#include "appl/tac/tac_pages.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr UIDescriptionC::TxtIdT TXT_PROGRAM_NAME = 82;
constexpr std::int16_t MEAS_PROGRAM_DISCARD = 3;
constexpr std::int16_t MEAS_MODE_DISCARD = 1;

} // namespace

TacApplC::TacApplC() : m_title(RStringC(TXT_PROGRAM_NAME)), m_startCmd(UserCmdC::CMD_USER, CommandC::ID_UNKNOWN)
{
    olmetDoMeasure(MEAS_PROGRAM_DISCARD, MEAS_MODE_DISCARD);
    QUARLO_ASSERT(true == isValid ());
}

TacApplC::~TacApplC()
{
    // Two places can hold dialogs: the stack, emptied first, and m_pDlg, which a deactivation took
    // off the stack.
    closeAllDialogs(*this);
    deleteIfPooled(m_pDlg);
    m_pDlg = nullptr;
    QUARLO_ASSERT(getActiveDlg() == NULL);
    std::int16_t alternative = 0;
    const RcT RetVal = olmetGetSysShort(STA_POINT_ID_MODE, &alternative);
    QUARLO_ASSERT(RetVal == RC_OK);
    // The alternative point id mode must not outlast the program.
    if (alternative == 1) {
        olmetSetSysShort(STA_POINT_ID_MODE, 0);
    }
}

bool TacApplC::isValid() const
{
    return ApplicationC::isValid();
}

bool TacApplC::takeClearCode()
{
    // Reading uses the flag up, so going back to the start dialog and starting again does not
    // clear the code a second time.
    const bool bClear = m_bClearCode;
    m_bClearCode = false;
    return bClear;
}

UserDialogAdgC* TacApplC::newStartDlg()
{
    // The dialog gets the addresses of m_title and m_startCmd, so both must outlive it; the
    // destructor removes the dialogs in its body, before the members go.
    return new InitDlgC(DLG_START, &m_title, InitDlgC::SK_START, &m_startCmd, APPL_ID);
}

bool TacApplC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    DialogAdgC* pDlg = m_pDlg;
    // Taken now: a page that cannot be shown again is not kept twice.
    m_pDlg = nullptr;
    if (pDlg == nullptr) {
        pDlg = newStartDlg();
    }
    return openAndActivateDlg(*this, pDlg) && hasActiveDlg();
}

bool TacApplC::deactivate()
{
    QUARLO_ASSERT(true == isValid ());
    const bool bDone = UserApplicationC::deactivate();
    // The menu has to go first, or closeDlg would return it instead of the page beneath.
    if (isFncMenu(getActiveDlg())) {
        closeAndDeleteTopDialog(*this);
    }
    m_pDlg = closeDlg();
    return bDone;
}

std::span<const CmdRouteS<TacApplC>> TacApplC::cmdRoutes()
{
    static constexpr CmdRouteS<TacApplC> ROUTES[] = {
        {CommandC::CMD_DLG, "CMD_DLG", "handleDlgCmd", &TacApplC::handleDlgCmd},
        {CommandC::CMD_USER, "CMD_USER", "handleUserCmd", &TacApplC::handleUserCmd},
    };
    return ROUTES;
}

void TacApplC::handleDlgCmd(CommandC*& io_rpCmd)
{
    auto* const c = static_cast<DlgCmdC*>(io_rpCmd);
    c->setReceiver(this);
    QUARLO_ASSERT(c->getReceiver()==this);
}

void TacApplC::handleUserCmd(CommandC*& io_rpCmd)
{
    const DialogAdgC* const pActive = getActiveDlg();
    // Only the start dialog's command starts the pages, and the id check is also what makes the
    // cast below valid.
    if (pActive == nullptr || pActive->getId() != DLG_START) {
        return;
    }
    const auto* const pStart = static_cast<const InitDlgC*>(pActive);
    // Without this bit the box is shown and the start dialog stays up.
    if ((pStart->getSetupStatus() & InitDlgC::SETUP_RECORDS_TO_JOB) == 0) {
        InfoMsg6410C box;
        box.runModal();
        return;
    }
    replaceStartDlg(this, new Tac1DlgC(this), io_rpCmd);
}

void TacApplC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_e->getCode()) {
    case KeyEvtC::KC_ESC:
        answerDlgCmd(newStartDlg(), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case KeyEvtC::KC_FNC:
        answerDlgCmd(new FncDlgC(APPL_ID, APPL_ID), DlgCmdC::MD_OPEN, io_rpCmd);
        return;
    case KeyEvtC::KC_USER:
        break;
    default:
        return;
    }
    runConfiguredUserKey(APPL_ID, getActiveDlg(), io_rpCmd);
    answerNopUnlessAnswered(io_rpCmd);
}
