/*
 * Holds the program until the telescope is in the other face. HgtResultDlgC::otherFace records the
 * current face in m_otherFaceRecorded before opening this dialog; each measurement event compares
 * the face with it, and the first that differs brings back the target dialog.
 */
#include "appl/hgt/hgt_dface.h"

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/hgt/hgt_appl.h"
#include "appl/hgt/hgt_data.h"
#include "appl/hgt/hgt_dtarget.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"


HgtFaceDlgC::HgtFaceDlgC() : DispatchC(DIALOG_ID), m_pHgtData(HgtApplC::findHgtData())
{
    QUARLO_ASSERT(NULL != m_pHgtData);
}

HgtFaceDlgC::~HgtFaceDlgC() = default;

bool HgtFaceDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pHgtData != nullptr;
}

void HgtFaceDlgC::onActivate()
{
    // A failed call is tried once more; the second answer is not looked at, so the dialog opens
    // either way.
    if (olmetMeasStub() != RC_OK) {
        olmetMeasStub();
    }
    UserDialogAdgC::onActivate();
}

void HgtFaceDlgC::handleMeasurementEvt(EventC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    std::int16_t face = 0;
    const RcT rc = olmetGetSysShort(STA_FACE, &face);
    QUARLO_ASSERT(RC_OK == rc);
    delete io_rpCmd;
    io_rpCmd = nullptr;
    // With 0 recorded, events in face 0 end here in a no-operation command, and the first in face
    // 1 goes on below.
    if (face == m_pHgtData->m_otherFaceRecorded) {
        // The telescope has not been turned yet.
        double display = 0.0;
        double hz = HUGE_VAL;
        readMeasuredValue(SYS_HZ, READ_MODE_STORED, &display, &hz);
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    }
    m_pHgtData->m_bShowCurrentTarget = true;
    m_pHgtData->m_bNewTarget = false;
    auto* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    pCmd->setDlg(new HgtTargetDlgC(m_pHgtData), DlgCmdC::MD_REPLACE);
    io_rpCmd = pCmd;
}
