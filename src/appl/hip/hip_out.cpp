/*
 * Asks whether a point whose prism spacing is out of tolerance is to be kept. Activation fills the
 * two shown values from the stored pole and the application's data; a softkey press then comes
 * back through handleCmd as a user-dialog command and is replaced by one carrying the choice.
 * Nothing is stored or measured here.
 */
#include "appl/hip/hip_out.h"

#include "appl/hip/hip_appl.h"
#include "appl/hip/hip_res.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/widget.h"
#include "mmii/userdcmd.h"
#include "plat/debug.h"

namespace {

UserDlgCmdC s_softkeyCmd(0, -1);

constexpr std::int32_t VALUE_TAKE = 3;
constexpr std::int32_t VALUE_AGAIN = 2;

} // namespace

HipOutOfToleranceDlgC::HipOutOfToleranceDlgC(HiddenPointApplC* i_pAppl)
    : DispatchC(DIALOG_ID),
      m_pAppl(i_pAppl),
      m_toleranceAdg(3241, &m_dTolerance, nullptr),
      m_differenceAdg(3242, &m_dDifference, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    QUARLO_ASSERT(true == isValid ());
    m_softkeys.addSoftkey(SK_TAKE, &s_softkeyCmd);
    m_softkeys.addSoftkey(SK_AGAIN, &s_softkeyCmd);
}

HipOutOfToleranceDlgC::~HipOutOfToleranceDlgC() = default;

bool HipOutOfToleranceDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_pAppl != nullptr && m_toleranceAdg.isValid() &&
           m_differenceAdg.isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void HipOutOfToleranceDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    // The pole is read afresh from value 76, so the tolerance shown is the one stored at this
    // moment.
    HiddenPoleDataC pole;
    pole.loadFromParam76();
    m_dTolerance = pole.getSpacingTolerance();
    m_dDifference = m_pAppl->m_Data.getSpacingDifference();
}

void HipOutOfToleranceDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // Turns the FNC key into a no-op command, so that key opens no functions from this page; other
    // keys pass untouched.
    hipSwallowFnc(this, i_e, io_rpCmd);
}

void HipOutOfToleranceDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd(getClassName(), "CMD_USERDLG", "handleUserDlgCmd", io_rpCmd);
        handleUserDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void HipOutOfToleranceDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    const SoftkeysAdgC::SoftkeyIdT softkey = m_softkeys.getLastSoftkeyId();
    // Any other softkey leaves the incoming command unchanged.
    if (!QUARLO_ASSERT(softkey == SK_TAKE || softkey == SK_AGAIN)) {
        return;
    }
    delete io_rpCmd;
    io_rpCmd = new UserDlgCmdC(0, softkey == SK_TAKE ? VALUE_TAKE : VALUE_AGAIN);
    if (QUARLO_ASSERT(NULL != io_rpCmd)) {
        io_rpCmd->setSender(this);
    }
}
