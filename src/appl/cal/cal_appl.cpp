#include "appl/cal/cal_appl.h"

#include <cmath>

#include "appl/cal/cal_dlg.h"
#include "appl/cal/cal_meas.h"
#include "appl/cal/cal_msg.h"
#include "appl/cal/cal_res.h"
#include "appl/com/com_dlgstack.h"
#include "appl/com/com_leavekey.h"
#include "appl/com/com_sysval.h"
#include "appl/com/poweroffpool.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

CalOsS s_calOs{&olmetCalibrationStart, &olmetCalibrationMode0, &olmetCalibrationMode1, &olmetCalibrationMode2,
               &olmetCalibrationValues};

} // namespace

const CalOsS& calOs()
{
    return s_calOs;
}

CalOsS setCalOs(const CalOsS& i_os)
{
    const CalOsS before = s_calOs;
    s_calOs = i_os;
    return before;
}

CalApplC::CalApplC() : m_face1V(HUGE_VAL), m_face1Hz(HUGE_VAL)
{
    QUARLO_ASSERT(true == isValid ());
}

CalApplC::~CalApplC()
{
    // A program ended in the middle of a calibration puts the user's
    // compensator settings back.
    if (hasSavedParams()) {
        restoreParams();
    }
}

bool CalApplC::isValid() const
{
    return ApplicationC::isValid();
}

bool CalApplC::hasActiveDlg() const
{
    QUARLO_ASSERT(true == isValid());
    return getActiveDlg() != nullptr;
}

bool CalApplC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    auto* const pDlg = new CalMainDlgC(this);
    if (pDlg != nullptr && !openDlg(pDlg)) {
        delete pDlg;
    }
    if (getActiveDlg() == nullptr) {
        return false;
    }
    if (ApplicationC::activate()) {
        return hasActiveDlg();
    }
    delete closeDlg();
    return false;
}

bool CalApplC::deactivate()
{
    QUARLO_ASSERT(true == isValid ());
    const bool bDone = UserApplicationC::deactivate();
    closeAllDialogs(*this);
    return bDone;
}

void CalApplC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    UserApplicationC::handleCmd(io_rpCmd);
}

void CalApplC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType()==EventC::EVT_KEY);
    if (io_rpCmd != nullptr || i_pEvt == nullptr) {
        return;
    }
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    // USER to MENU, the record keys among them: the calibration takes none.
    if (isLeavingKey(code)) {
        olmetBeepAlarm();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    }
    if (code != KeyEvtC::KC_ESC || getActiveDlg() == nullptr) {
        // The main and view dialogs leave ESC to the root, which ends the
        // calibration; the end display takes it itself.
        return;
    }
    switch (getActiveDlg()->getId()) {
    case CalMeas1DlgC::DIALOG_ID: {
        // Nothing was measured yet that a question could save.
        restoreParams();
        auto* const pDlg = new CalMainDlgC(this);
        auto* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
        if (pDlg == nullptr || pCmd == nullptr) {
            delete pDlg;
            delete pCmd;
            return;
        }
        pCmd->setDlg(pDlg, DlgCmdC::MD_REPLACE);
        io_rpCmd = pCmd;
        return;
    }
    case CalDsp1DlgC::DIALOG_ID:
    case CalMeas2DlgC::DIALOG_ID:
    case CalResDlgC::DIALOG_ID: {
        CalMsg8180C box;
        if (box.runModal() != 1) {
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
            return;
        }
        restoreParams();
        auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
        if (pCmd != nullptr) {
            pCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
        }
        io_rpCmd = pCmd;
        return;
    }
    default:
        return;
    }
}

void CalApplC::saveParams()
{
    QUARLO_ASSERT(-1==m_compensator.m_sta173&&-1==m_compensator.m_sta178);
    if (hasSavedParams()) {
        // The pair in force is the calibration's own by now: the one kept
        // is the user's.
        return;
    }
    m_compensator.read();
    if (m_compensator.m_sta173 == NONE || m_compensator.m_sta178 == NONE) {
        // A read that failed leaves nothing to write back.
        m_compensator = KeptCompensatorS();
        return;
    }
    m_compensator.registerWithPool();
}

void CalApplC::restoreParams()
{
    QUARLO_ASSERT(-1!=m_compensator.m_sta173&&-1!=m_compensator.m_sta178);
    if (!hasSavedParams()) {
        // -1 is no compensator setting.
        return;
    }
    m_compensator.writeBack();
}

void CalApplC::setFace1Pointing(double i_v, double i_hz)
{
    m_face1V = i_v;
    m_face1Hz = i_hz;
    const RcT retval = olmetGetSysShort(STA_FACE, &m_face1);
    QUARLO_ASSERT(RC_OK==retval);
}

void CalApplC::getFace1Pointing(double& o_v, double& o_hz) const
{
    o_v = m_face1V;
    o_hz = m_face1Hz;
}
