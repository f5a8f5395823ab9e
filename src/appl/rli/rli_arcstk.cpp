#include "appl/rli/rli_arcstk.h"

#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/rli/rli_appl.h"
#include "appl/rli/rli_data.h"
#include "appl/rli/rli_math.h"
#include "appl/rli/rli_msg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_stakeChoiceCmd(UserCmdC::CMD_USER, 0);
UserCmdC s_stakePointCmd(UserCmdC::CMD_USER, 0);

constexpr std::uint16_t SYS_POINT_ID = 11;
constexpr std::uint16_t SYS_REFLECTOR_HEIGHT = 87;
constexpr std::int16_t MODE_SHOWN = 22;

double measured(std::uint16_t i_id)
{
    double display = 0.0;
    double value = HUGE_VAL;
    readMeasuredValue(static_cast<std::int16_t>(i_id), MODE_SHOWN, &display, &value);
    return value;
}

void answerNop(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
}

void writePointId(const WStringC& i_ptId)
{
    const RcT retval = olmetSetSysString(SYS_POINT_ID, NarrowTextS(i_ptId).m_sz);
    QUARLO_ASSERT(RC_OK == retval);
}

} // namespace

RefStakeChDlgC::RefStakeChDlgC(RefLineApplC* i_pAppl)
    : UserDialogAdgC(DIALOG_ID),
      m_softkeys(ADG_SOFTKEYS),
      m_lines{{FIRST_LINE, &s_stakeChoiceCmd},
              {FIRST_LINE + 1, &s_stakeChoiceCmd},
              {FIRST_LINE + 2, &s_stakeChoiceCmd},
              {FIRST_LINE + 3, &s_stakeChoiceCmd}},
      m_pAppl(i_pAppl),
      m_pData(RLiDataC::getInstance())
{
    for (SoftkeysAdgC::SoftkeyIdT id = SK_BY_POINT; id <= SK_BY_ANGLE; ++id) {
        m_softkeys.addSoftkey(id, &s_stakeChoiceCmd);
    }
    QUARLO_ASSERT(true == isValid());
    clearDistance();
}

RefStakeChDlgC::~RefStakeChDlgC() = default;

bool RefStakeChDlgC::isValid() const
{
    bool bLines = true;
    for (const AutoNumTextAdgC& line : m_lines) {
        bLines = bLines && line.isValid();
    }
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_softkeys.isValid() && bLines &&
           m_pAppl != nullptr && m_pData != nullptr;
}

void RefStakeChDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &RefStakeChDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void RefStakeChDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void RefStakeChDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY);
    if (io_rpCmd != nullptr) {
        return;
    }
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_ESC) {
        m_pAppl->changeState(RefLineApplC::MODE_ARC, RefLineApplC::ST_ARC_RESULT);
        m_pAppl->answerCurrentDialog(io_rpCmd);
    } else if (code >= KeyEvtC::KC_AUX_25 && code <= KeyEvtC::KC_AUX_33) {
        // No measuring, FNC or menu while the method is chosen.
        olmetBeepAlarm();
        answerNop(io_rpCmd);
    }
}

void RefStakeChDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
    m_pData->m_bStakeValuesSet = false;
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    int nMethod = 0;
    if (pSender == &m_softkeys) {
        nMethod = m_softkeys.getLastSoftkeyId() - SK_BY_POINT + 1;
    }
    for (int i = 0; i < NOF_METHODS; ++i) {
        if (pSender == &m_lines[i]) {
            nMethod = i + 1;
        }
    }
    if (!QUARLO_ASSERT(nMethod >= RLiDataC::STAKE_BY_POINT && nMethod <= RLiDataC::STAKE_BY_ANGLE)) {
        return;
    }
    m_pData->setStakeMethod(nMethod);
    m_pAppl->changeState(RefLineApplC::MODE_ARC, RefLineApplC::ST_STAKE_CHOICE + nMethod);
    m_pAppl->answerCurrentDialog(io_rpCmd);
}

RefArcStakePTDlgC::RefArcStakePTDlgC(RefLineApplC* i_pAppl)
    : UserDialogAdgC(DIALOG_ID),
      m_ptIdAdg(ADG_POINT_ID, &m_sPtId, &s_stakePointCmd),
      m_chainageAdg(ADG_CHAINAGE, &m_dChainage, &s_stakePointCmd),
      m_offsetAdg(ADG_OFFSET, &m_dOffset, nullptr),
      m_reflHeightAdg(ADG_REFLECTOR_HEIGHT, &m_dReflHeight, &s_stakePointCmd),
      m_softkeys(ADG_SOFTKEYS),
      m_pAppl(i_pAppl),
      m_pData(RLiDataC::getInstance())
{
    m_softkeys.addSoftkey(SK_CLEAR, &s_stakePointCmd);
    m_softkeys.addSoftkey(SK_CONTINUE, &s_stakePointCmd);
    if (m_pData != nullptr && m_pData->m_bStakeValuesSet) {
        m_dChainage = m_pData->m_dAlong;
        m_dOffset = m_pData->m_dOffset;
    }
    QUARLO_ASSERT(true == isValid());
}

RefArcStakePTDlgC::~RefArcStakePTDlgC()
{
    if (m_pData != nullptr) {
        m_pData->m_dAlong = m_dChainage;
        m_pData->m_dOffset = m_dOffset;
    }
}

bool RefArcStakePTDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_ptIdAdg.isValid() &&
           m_chainageAdg.isValid() && m_offsetAdg.isValid() && m_reflHeightAdg.isValid() && m_softkeys.isValid() &&
           m_pAppl != nullptr && m_pData != nullptr;
}

void RefArcStakePTDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt != nullptr ? i_pEvt->getType() : EventC::EVT_INVALID) {
    case EventC::EVT_KEY:
        dispatchEvt(getClassName(), "handleKeyEvt", &RefArcStakePTDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_POOLDATA:
        dispatchEvt(getClassName(), "handlePoolDataEvt", &RefArcStakePTDlgC::handlePoolDataEvt, i_pEvt, io_rpCmd);
        return;
    default:
        UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
        return;
    }
}

void RefArcStakePTDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void RefArcStakePTDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    m_sPtId.format("%s", SysTextS(SYS_POINT_ID).m_sz);
    m_dReflHeight = measured(SYS_REFLECTOR_HEIGHT);
}

void RefArcStakePTDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY);
    // ESC while a field is edited (its cancel is pending) leaves for the
    // method choice; ESC otherwise is the application's.
    if (io_rpCmd != nullptr && i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        m_pAppl->changeState(RefLineApplC::MODE_ARC, RefLineApplC::ST_STAKE_CHOICE);
        m_pAppl->answerCurrentDialog(io_rpCmd);
    }
}

void RefArcStakePTDlgC::handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_POOLDATA);
    switch (i_pEvt->getDataId()) {
    case SYS_POINT_ID:
        normalizeNumericTextParam(SYS_POINT_ID);
        m_sPtId.format("%s", SysTextS(SYS_POINT_ID).m_sz);
        break;
    case SYS_REFLECTOR_HEIGHT:
        m_dReflHeight = measured(SYS_REFLECTOR_HEIGHT);
        break;
    default:
        return;
    }
    answerNop(io_rpCmd);
}

void RefArcStakePTDlgC::refuseChainage()
{
    RLiMsg11996C box;
    box.runModal();
    m_dChainage = 0.0;
    m_dOffset = 0.0;
    setFocus(&m_chainageAdg);
}

void RefArcStakePTDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_ptIdAdg) {
        writePointId(m_sPtId);
    } else if (pSender == &m_chainageAdg) {
        if (m_dChainage < 0.0) {
            refuseChainage();
        }
    } else if (pSender == &m_reflHeightAdg) {
        const RcT retval = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_dReflHeight, 0);
        QUARLO_ASSERT(RC_OK == retval);
    } else if (pSender == &m_softkeys && m_softkeys.getLastSoftkeyId() == SK_CLEAR) {
        m_dChainage = 0.0;
        m_dOffset = 0.0;
    } else if (pSender == &m_softkeys && m_softkeys.getLastSoftkeyId() == SK_CONTINUE) {
        if (m_dChainage < 0.0 || !RLi_isSet(m_dChainage)) {
            refuseChainage();
            return;
        }
        m_pData->m_dStakePtValue = m_dReflHeight;
        m_pData->m_dAlong = m_dChainage;
        m_pData->m_dOffset = m_dOffset;
        m_pAppl->changeState(RefLineApplC::MODE_ARC, RefLineApplC::ST_ARC_STAKE_MEASURE);
        m_pAppl->answerCurrentDialog(io_rpCmd);
    }
}
