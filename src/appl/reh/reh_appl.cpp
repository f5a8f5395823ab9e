/*
 * Runs the remote-height program: it answers keys, begins a run from the start dialog and keeps
 * its dialog while another program covers it. The start dialog is given m_startCmd, and
 * handleUserCmd answers a user command there by refreshing the point ids and opening the first
 * reference-point dialog. deactivate puts the current dialog into m_pDlg, activate hands it back
 * to be reopened, and the destructor disposes of what is left in either place. Dialogs that aim
 * without a reflector call saveReflectorHeight and restoreReflectorHeight as a pair.
 */
#include "appl/reh/reh_appl.h"

#include "appl/com/com_dlgstack.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_init.h"
#include "appl/com/com_keptdlg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_ukey.h"
#include "appl/com/dlr_del.h"
#include "appl/com/poweroffpool.h"
#include "appl/hgt/hgt_appl.h"
#include "appl/reh/reh_dref.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t MEAS_PROGRAM_CLEAR_DISTANCE = 3;
constexpr std::int16_t MEAS_MODE_ONCE = 1;

} // namespace

RehApplC::RehApplC() : m_applName(TXT_APPL_NAME), m_startCmd(UserCmdC::CMD_USER, 0)
{
    QUARLO_ASSERT(true == isValid ());
    takePointIds();
    const RcT measRc = olmetDoMeasure(MEAS_PROGRAM_CLEAR_DISTANCE, MEAS_MODE_ONCE);
    QUARLO_ASSERT(RC_OK == measRc);
}

RehApplC::~RehApplC()
{
    // The kept dialog may also be on the stack. Clearing m_pDlg when it turns up there prevents a
    // second deletion after the loop.
    while (DialogAdgC* const pDlg = closeDlg()) {
        if (pDlg == m_pDlg) {
            m_pDlg = nullptr;
        }
        deleteIfPooled(pDlg);
    }
    deleteIfPooled(m_pDlg);
    m_pDlg = nullptr;
    QUARLO_ASSERT(NULL == getActiveDlg());
    QUARLO_ASSERT(NULL == m_pDlg);
}

void RehApplC::takePointIds()
{
    char text[64] = {};
    const RcT rc = olmetGetSysString(SYS_POINT_ID, text);
    QUARLO_ASSERT(RC_OK == rc);
    // The id is passed as an argument, not as the format, so a percent sign in it is taken
    // literally.
    m_refPtId.format("%s", text);
    m_nextPtId = m_refPtId;
}

bool RehApplC::isValid() const
{
    return ApplicationC::isValid();
}

void RehApplC::saveReflectorHeight(double& o_saved)
{
    double display = 0.0;
    RcT rc = olmetGetSysDouble(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED, &display, &o_saved);
    QUARLO_ASSERT(RC_OK == rc);
    // Registered before the height is set to 0, so the pool already holds the old value when the
    // system value changes. A stored 1.5 is in o_saved and in the pool before the 0 is written.
    rc = registerPowerOffDoubleParam(SYS_REFLECTOR_HEIGHT, o_saved);
    QUARLO_ASSERT(RC_OK == rc);
    rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, 0.0, 0);
    QUARLO_ASSERT(RC_OK == rc);
    rc = olmetMeasStub();
    QUARLO_ASSERT(RC_OK == rc);
}

void RehApplC::restoreReflectorHeight(double i_saved)
{
    // The reverse order of saving: the height is back in force before the pool gives up its copy.
    RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, i_saved, 0);
    QUARLO_ASSERT(RC_OK == rc);
    rc = unregisterPowerOffDoubleParam(SYS_REFLECTOR_HEIGHT);
    QUARLO_ASSERT(RC_OK == rc);
}

UserDialogAdgC* RehApplC::newStartDlg()
{
    // The dialog gets pointers to members of this application and so must not outlive it; the
    // destructor closes the dialogs before the members go.
    return new InitDlgC(DLG_START, &m_applName, InitDlgC::SK_START, &m_startCmd, APPL_ID);
}

void RehApplC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A command that is already set counts as the answer, and the key is left alone.
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        answerDlgCmd(newStartDlg(), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case KeyEvtC::KC_FNC:
        answerDlgCmd(new FncDlgC(APPL_ID, APPL_ID), DlgCmdC::MD_OPEN, io_rpCmd);
        return;
    case KeyEvtC::KC_USER:
        handleUserKey(io_rpCmd);
        return;
    default:
        return;
    }
}

void RehApplC::handleUserKey(CommandC*& io_rpCmd)
{
    const std::int16_t function = readStatusValue(STA_USER_KEY);
    // Values outside 0 to FN_SETTINGS are answered with a beep and an empty command, and no
    // function is run.
    if (function < 0 || function > FN_SETTINGS) {
        olmetBeepAlarm();
        answerNop(io_rpCmd);
        return;
    }
    DialogAdgC* const pActive = getActiveDlg();
    // Height transfer takes the reference point only from its own dialogs.
    const bool bOnReferencePoint =
        pActive != nullptr &&
        (pActive->getId() == RehRefPtDlg1C::DIALOG_ID || pActive->getId() == RehRefPtDlg2C::DIALOG_ID);
    if (function == FN_HEIGHT_TRANSFER && !bOnReferencePoint) {
        HgtMsg5170C().runModal();
    } else {
        // The dialog keeps and re-reads its values around an EDM-mode change.
        runUserKeyFunction(function, APPL_ID, io_rpCmd, {pActive, HgtApplC::MODE_REMOTE_HEIGHT});
    }
    // Covers the message branch as well as a function that set no command, so the key is always
    // answered.
    answerNopUnlessAnswered(io_rpCmd);
}

void RehApplC::handleUserCmd(CommandC*& io_rpCmd)
{
    // The start command counts only while the start dialog is active; under any other dialog, or
    // none, nothing changes.
    const DialogAdgC* const pActive = getActiveDlg();
    if (pActive == nullptr || pActive->getId() != DLG_START) {
        return;
    }
    // A new run goes on from the ids recorded so far (and from an id typed
    // since, which is in string 11 already), never from the ones the last
    // run proposed.
    takePointIds();
    // The start dialog has checked the tilt and recorded whatever set-up
    // was missing before it passed the start on.
    replaceStartDlg(this, new RehRefPtDlg1C(this), io_rpCmd);
}

bool RehApplC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    // On the first activation m_pDlg is still null, so a way to make the start dialog is passed
    // along.
    return reopenKeptDlg(*this, m_pDlg, [this] { return newStartDlg(); });
}

bool RehApplC::deactivate()
{
    QUARLO_ASSERT(true == isValid ());
    const bool bDone = UserApplicationC::deactivate();
    // From here the application holds the dialog itself, until activate reopens it or the
    // destructor deletes it.
    m_pDlg = takeDlgToKeep(*this);
    return bDone;
}
