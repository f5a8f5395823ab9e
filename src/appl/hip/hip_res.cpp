#include "appl/hip/hip_res.h"

#include <string>

#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_zeroset.h"
#include "appl/com/cse_data.h"
#include "appl/hip/hip_appl.h"
#include "appl/hip/hip_msg.h"
#include "lib_fld/fs_hgt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/userdcmd.h"
#include "plat/debug.h"

namespace {

UserDlgCmdC s_softkeyCmd(0, -1);

constexpr int INPUT_OPTION_NO_WILDCARD = 1;
constexpr std::int32_t VALUE_NEXT = 3;
constexpr std::int32_t VALUE_END = 4;

void answer(DialogAdgC* i_pDlg, std::int32_t i_value, CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = new UserDlgCmdC(0, i_value);
    if (QUARLO_ASSERT(NULL != io_rpCmd)) {
        io_rpCmd->setSender(i_pDlg);
    }
}

} // namespace

void hipSwallowFnc(DialogAdgC* i_pDlg, const KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr ||
        i_e->getCode() != KeyEvtC::KC_FNC) {
        return;
    }
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    if (QUARLO_ASSERT(NULL != io_rpCmd)) {
        io_rpCmd->setSender(i_pDlg);
    }
}

HipResultDlgC::HipResultDlgC(HiddenPointApplC* i_pAppl)
    : DispatchC(DIALOG_ID),
      m_point(i_pAppl->m_Data.getHiddenPoint()),
      m_ptIdAdg(3231, &m_ptId, nullptr),
      m_text2Adg(3232, &m_text2, nullptr),
      m_eastAdg(3233, &m_point.m_dEast, nullptr),
      m_northAdg(3234, &m_point.m_dNorth, nullptr),
      m_heightAdg(3235, &m_point.m_dHeight, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    QUARLO_ASSERT(true == isValid ());
    for (SoftkeysAdgC::SoftkeyIdT softkey : {SK_STORE_AND_END, SK_STORE_AND_NEXT, SK_NOTHING}) {
        m_softkeys.addSoftkey(softkey, &s_softkeyCmd);
    }
    m_ptIdAdg.setInputOption(INPUT_OPTION_NO_WILDCARD);
}

HipResultDlgC::~HipResultDlgC()
{
    clearDistance();
}

bool HipResultDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_ptIdAdg.isValid() && m_text2Adg.isValid() && m_eastAdg.isValid() &&
           m_northAdg.isValid() && m_heightAdg.isValid() && m_softkeys.isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG;
}

void HipResultDlgC::onActivate()
{
    // Under construction's zeroed station the point lies in no frame of the
    // job: the page shows no coordinates for it, as the job keeps none.
    if (isZeroedSetUpInForce()) {
        m_point.m_dEast = HUGE_VAL;
        m_point.m_dNorth = HUGE_VAL;
        m_point.m_dHeight = HUGE_VAL;
    }
    UserDialogAdgC::onActivate();
    m_ptId = WStringC(SysTextS(SYS_POINT_ID).m_sz);
}

void HipResultDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    hipSwallowFnc(this, i_e, io_rpCmd);
}

void HipResultDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd(getClassName(), "CMD_USERDLG", "handleUserDlgCmd", io_rpCmd);
        handleUserDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void HipResultDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    const WStringC ptId = m_ptId;
    if (!isPointIdValid(ptId, true)) {
        delete io_rpCmd;
        io_rpCmd = nullptr;
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_STORE_AND_END:
    case SK_STORE_AND_NEXT:
        if (storeHiddenPoint()) {
            answer(this, m_softkeys.getLastSoftkeyId() == SK_STORE_AND_END ? VALUE_END : VALUE_NEXT, io_rpCmd);
        } else {
            answerNop(io_rpCmd);
        }
        return;
    case SK_NOTHING:
        answerNop(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

bool HipResultDlgC::storeHiddenPoint()
{
    // The point goes into the job whatever the record destination: no line
    // carries it (only its prisms go out), and a PC cannot rebuild it
    // without the pole, so the job is where it is kept.
    FSHiddenPointTargetC record;
    record.setPtId(NarrowTextS(m_ptId).m_sz);
    record.setText2(NarrowTextS(m_text2).m_sz);
    // Computed from prisms sighted under construction's zeroed station, the
    // point is in no frame of the job, as those prisms are.
    const bool bPlaced = !isZeroedSetUpInForce();
    record.setEast(bPlaced ? m_point.m_dEast : HUGE_VAL);
    record.setNorth(bPlaced ? m_point.m_dNorth : HUGE_VAL);
    record.setHeight(bPlaced ? m_point.m_dHeight : HUGE_VAL);
    setRecordHeader(record, SysTextS(SYS_CURRENT_JOB).m_sz, HiddenPointApplC::APPL_ID, 0);
    // The point and the code taken on the program's pages, which is the
    // computed point's, never a prism's, go in together or not at all;
    // refused (box 6040), the dialog stays with the point's own id for
    // another try: only a stored point moves the id on.
    CseDataC* const pCode = ownPendingCode(HiddenPointApplC::APPL_ID);
    RecordingPlanC plan;
    plan.setInJob();
    plan.addRecord(record);
    plan.addCode(pCode, record.getPtId());
    const auto trace = [&record] {
        plat::debugOut("HipResultDlgC: the hidden point " + std::string(record.getPtId()) +
                       " could not be stored in job " + record.getJobName() + "\n");
    };
    const bool bStored = WholeRecordingC::run(plan, [&] {
        if (record.store() && recordCodeAfterPoint(HiddenPointApplC::APPL_ID, 0, m_ptId, pCode, true)) {
            return true;
        }
        // Nothing of the point stays, so its code waits for it.
        if (pCode != nullptr) {
            pCode->setCodePending(true);
        }
        return false;
    });
    if (!bStored) {
        trace();
        return false;
    }
    incrementPointId(m_ptId);
    const RcT rc = olmetSetSysString(SYS_POINT_ID, NarrowTextS(m_ptId).m_sz);
    QUARLO_ASSERT(RC_OK == rc);
    HipMsg3255C box;
    box.runModal();
    return true;
}
