/*
 * Turns a chosen back-sight direction into the Hz correction of the occupied station. The dialog
 * works directly on the station and readings in the shared TrvGlobalC state: refresh reloads the
 * station, and the command handler takes the wanted direction from the field or from SK_ZERO.
 * SK_SET then runs orient, which sets the circle, reads it, derives the correction and reads
 * again. Entering or zeroing a direction does not by itself change the orientation.
 */
#include "appl/trv/trv_setori.h"

#include "appl/com/com_angle.h"
#include "appl/com/com_sysval.h"
#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_geo.h"
#include "appl/trv/trv_glob.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

// The Hz field and the softkeys share one command, so the handler tells them apart by sender.
// m_pfsCurrStn points into the shared state, so refresh writes that station and not a copy.
TrvSetOriDlgC::TrvSetOriDlgC(TraverseApplC* i_pTrvAppl)
    : TrvDialogC(DIALOG_ID, i_pTrvAppl, UserCmdC::CMD_TRV_SET_ORI,
                 {getClassName(), "CMD_TRV_SET_ORI", "handleTrvSetOriDlgCmd"}),
      m_pfsCurrStn(m_pTrvGlob != nullptr ? &m_pTrvGlob->m_fsCurrStn : nullptr),
      m_angBkSgtHz(m_pTrvGlob != nullptr ? m_pTrvGlob->m_angHz : HUGE_VAL), m_cmdSetOri(UserCmdC::CMD_TRV_SET_ORI, 0),
      m_bkSgtIdAdg(ADG_BKSGT_ID, &m_strBkSgtId, nullptr), m_bkSgtHzAdg(ADG_BKSGT_HZ, &m_angBkSgtHz, &m_cmdSetOri, AngleAdgC::KIND_HZ),
      m_softkeys(ADG_SOFTKEYS)
{
    for (const SoftkeysAdgC::SoftkeyIdT softkey : {SK_BACK, SK_ZERO, SK_SET}) {
        m_softkeys.addSoftkey(softkey, &m_cmdSetOri);
    }
    QUARLO_ASSERT(true == isValid ());
}

// The fields go before the dialog drops its view: no widget may outlive them.
TrvSetOriDlgC::~TrvSetOriDlgC()
{
    destroyView();
}

bool TrvSetOriDlgC::isValid() const
{
    return TrvDialogC::isValid() && m_bkSgtIdAdg.isValid() && m_bkSgtHzAdg.isValid() && m_softkeys.isValid();
}

bool TrvSetOriDlgC::dataValid() const
{
    return m_pTrvGlob != nullptr && isSet(m_pTrvGlob->m_angHzCorr) && isSet(m_pTrvGlob->m_angHz);
}

void TrvSetOriDlgC::refresh()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    // If the lookup fails, the record id is invalidated along with the station, so no stale id
    // stays beside a cleared station.
    if (!glob.extractStn(*m_pfsCurrStn, glob.m_recIdCurrStn, m_pfsCurrStn->getTrvNo(), m_pfsCurrStn->getStnNo())) {
        glob.clearStn(*m_pfsCurrStn);
        glob.m_recIdCurrStn.setInvalid();
    }
    glob.m_sCurrStnNr = m_pfsCurrStn->getStnNo();
    m_strBkSgtId = WStringC(m_pfsCurrStn->getBkSgtId());
    glob.refreshJobData();
    if (m_bLoadStn) {
        QUARLO_ASSERT(m_pTrvGlob && dataValid());
        m_bLoadStn = false;
    }
}

void TrvSetOriDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case 26:
    case 27:
    case 29:
    case 30:
    case 31:
    case 32:
        olmetBeepAlarm();
        io_rpCmd = new NopCmdC(0);
        return;
    default:
        return;
    }
}

void TrvSetOriDlgC::handleTrvSetOriDlgCmd(CommandC*& io_rpCmd)
{
    // Both 0 and TWO_PI pass. Entering -0.1 while the reading is 1.5 puts 1.5 back.
    if (io_rpCmd->getSender() == &m_bkSgtHzAdg) {
        setSubCode(io_rpCmd, SUB_HZ);
        // A cleared field is unset, which lies above the circle too.
        if (m_angBkSgtHz > TWO_PI || m_angBkSgtHz < 0.0) {
            olmetBeepAlarm();
            m_angBkSgtHz = m_pTrvGlob->m_angHz;
        }
        return;
    }
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_BACK:
        setSubCode(io_rpCmd, SUB_BACK);
        return;
    case SK_ZERO:
        setSubCode(io_rpCmd, SUB_ZERO);
        m_angBkSgtHz = 0.0;
        olmetBeepNormal();
        return;
    case SK_SET:
        if (!isSet(m_angBkSgtHz)) {
            olmetBeepAlarm();
            answerNopFrom(this, io_rpCmd);
            return;
        }
        setSubCode(io_rpCmd, SUB_SET);
        orient();
        return;
    default:
        return;
    }
}

void TrvSetOriDlgC::orient()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    QUARLO_ASSERT(isSet(m_angBkSgtHz));
    // Whatever the direction now reads when it could not be set.
    glob.setHzToBkSgtAzimuth();
    glob.readMeasValues();
    double angCorr = HUGE_VAL;
    if (isSet(glob.m_angHz)) {
        // Choosing 2.0 while the circle reads 1.5 gives 0.5. Without the check above, an unset
        // reading of HUGE_VAL would give minus infinity, which is not the unset mark.
        angCorr = m_angBkSgtHz - glob.m_angHz;
        trvNormAngle(&angCorr);
    }
    glob.m_angHzCorr = angCorr;
    // The cycle number indexes a fixed array, so a number outside it changes just the current
    // correction.
    if (glob.m_sCurrCycleNo >= 0 && glob.m_sCurrCycleNo < TrvGlobalC::NOF_CYCLES) {
        glob.m_angHzCorrOfCycle[glob.m_sCurrCycleNo] = glob.m_angHzCorr;
    }
    glob.m_bIsStnOriented = true;
    glob.readMeasValues();
}
