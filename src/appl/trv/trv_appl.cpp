#include "appl/trv/trv_appl.h"

#include "appl/com/com_fnc.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_init.h"
#include "appl/com/com_sysval.h"
#include "appl/com/dlr_del.h"
#include "appl/trv/trv_addtg.h"
#include "appl/trv/trv_adjres.h"
#include "appl/trv/trv_close.h"
#include "appl/trv/trv_cmd.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_menu.h"
#include "appl/trv/trv_msg.h"
#include "appl/trv/trv_occupy.h"
#include "appl/trv/trv_result.h"
#include "appl/trv/trv_setori.h"
#include "appl/trv/trv_setting.h"
#include "appl/trv/trv_sideshot.h"
#include "appl/trv/trv_test.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/timerevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// The functions of the USER key that the traverse runs itself.
constexpr std::int16_t USER_EDM_MODE = 0;
constexpr std::int16_t USER_PARAM_36 = 3;
constexpr std::int16_t USER_DELETE_LAST = 10;

constexpr AdgetC::IdT DLG_FNC = FncDlgC::DLG_FNC;

using State = std::int32_t;

// The dialog id of each state; 0 for a state without a dialog, -1 for a
// number that is no state.
AdgetC::IdT dialogOfState(State i_state)
{
    switch (i_state) {
    case TraverseApplC::STATE_NONE:
    case TraverseApplC::STATE_EXIT:
        return 0;
    case TraverseApplC::STATE_INIT:
        return TraverseApplC::DLG_INIT;
    case TraverseApplC::STATE_MENU:
        return TrvMenuDlgC::DIALOG_ID;
    case TraverseApplC::STATE_SETTING:
        return TrvSettingDlgC::DIALOG_ID;
    case TraverseApplC::STATE_OCCUPY:
        return TrvOccupyStnDlgC::DIALOG_ID;
    case TraverseApplC::STATE_ADD_TG:
        return TrvAddTgDlgC::DIALOG_ID;
    case TraverseApplC::STATE_TEST:
        return TrvTestDlgC::DIALOG_ID;
    case TraverseApplC::STATE_SIDESHOT:
        return TrvMeasSideShotPtDlgC::DIALOG_ID;
    case TraverseApplC::STATE_CLOSE:
        return TrvCloseTrvDlgC::DIALOG_ID;
    case TraverseApplC::STATE_RESULT:
        return TrvClosureResultDlgC::DIALOG_ID;
    case TraverseApplC::STATE_ADJ_RESULT:
        return TrvAdjustmentResultDlgC::DIALOG_ID;
    case TraverseApplC::STATE_SET_ORI:
        return TrvSetOriDlgC::DIALOG_ID;
    default:
        return -1;
    }
}

// Where ESC leads from a state.
State parentState(State i_state)
{
    switch (i_state) {
    case TraverseApplC::STATE_SETTING:
    case TraverseApplC::STATE_OCCUPY:
    case TraverseApplC::STATE_TEST:
    case TraverseApplC::STATE_SIDESHOT:
    case TraverseApplC::STATE_CLOSE:
    case TraverseApplC::STATE_RESULT:
    case TraverseApplC::STATE_ADJ_RESULT:
        return TraverseApplC::STATE_MENU;
    case TraverseApplC::STATE_ADD_TG:
        return TraverseApplC::STATE_OCCUPY;
    case TraverseApplC::STATE_SET_ORI:
        return TraverseApplC::STATE_TEST;
    default:
        return TraverseApplC::STATE_INIT;
    }
}

} // namespace

TraverseApplC::TraverseApplC()
    : m_cmdUser(UserCmdC::CMD_USER, 0), m_ptrvGlobal(TrvGlobalC::getInstance()), m_strApplName(TXT_APPL_NAME)
{
    QUARLO_ASSERT(NULL != m_ptrvGlobal);
    if (m_ptrvGlobal != nullptr) {
        m_ptrvGlobal->setApplState(TrvGlobalC::DLG_INIT);
        QUARLO_ASSERT(TrvGlobalC::DLG_INIT == m_ptrvGlobal->getApplState ());
    }
    QUARLO_ASSERT(true == isValid ());
}

TraverseApplC::~TraverseApplC()
{
    QUARLO_ASSERT(true == isValid ());
    if (m_ptrvGlobal != nullptr && (m_ptrvGlobal->getApplState() != STATE_EXIT || m_bApplIsRunning)) {
        setApplState(STATE_EXIT);
        deactivate();
    }
    QUARLO_ASSERT(false == m_bApplIsRunning);
    QUARLO_ASSERT(NULL == m_pCurrentDialog);
    QUARLO_ASSERT(NULL == getActiveDlg ());
    TrvGlobalC::deleteInstance();
    m_ptrvGlobal = nullptr;
}

bool TraverseApplC::isValid() const
{
    return ApplicationC::isValid() && m_ptrvGlobal != nullptr && m_ptrvGlobal->getApplState() != STATE_NONE &&
           (m_pCurrentDialog == nullptr || m_pCurrentDialog->isValid());
}

// ---------------------------------------------------------------------------
// Lifecycle and states

bool TraverseApplC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    m_ptrvGlobal->init();
    bool bResult = true;
    if (m_ptrvGlobal->getApplState() == STATE_EXIT) {
        setApplState(STATE_INIT);
    } else {
        setApplState(m_ptrvGlobal->getApplState());
        activateCurrentDlg();
    }
    if (getActiveDlg() != nullptr) {
        bResult = bResult && ApplicationC::activate();
        if (!bResult) {
            closeDlg();
        }
    }
    m_bApplIsRunning = true;
    return bResult;
}

bool TraverseApplC::deactivate()
{
    QUARLO_ASSERT(true == isValid ());
    const bool bResult = UserApplicationC::deactivate();
    m_bApplIsRunning = false;
    if (m_ptrvGlobal->getApplState() == STATE_EXIT) {
        QUARLO_ASSERT(!m_bApplIsRunning);
        DialogAdgC* const pDlg = closeDlg();
        QUARLO_ASSERT(NULL == pDlg || m_pCurrentDialog == pDlg);
        if (pDlg != nullptr && pDlg != m_pCurrentDialog) {
            delete pDlg;
        }
        delete m_pCurrentDialog;
        m_pCurrentDialog = nullptr;
        QUARLO_ASSERT(NULL == getActiveDlg ());
        m_ptrvGlobal->exit();
    } else {
        closeCurrentDlg();
    }
    return bResult;
}

DialogAdgC* TraverseApplC::createDialog(State i_state)
{
    switch (i_state) {
    case STATE_INIT:
        return new InitDlgC(DLG_INIT, &m_strApplName, InitDlgC::SK_START, &m_cmdUser, APPL_ID);
    case STATE_MENU:
        return new TrvMenuDlgC(this);
    case STATE_SETTING:
        return new TrvSettingDlgC(this);
    case STATE_OCCUPY:
        return new TrvOccupyStnDlgC(this);
    case STATE_ADD_TG:
        return new TrvAddTgDlgC(this);
    case STATE_TEST:
        return new TrvTestDlgC(this);
    case STATE_SIDESHOT:
        return new TrvMeasSideShotPtDlgC(this);
    case STATE_CLOSE:
        return new TrvCloseTrvDlgC(this);
    case STATE_RESULT:
        return new TrvClosureResultDlgC(this);
    case STATE_ADJ_RESULT:
        return new TrvAdjustmentResultDlgC(this);
    case STATE_SET_ORI:
        return new TrvSetOriDlgC(this);
    default:
        return nullptr;
    }
}

void TraverseApplC::setApplState(State i_newApplState)
{
    QUARLO_ASSERT(true == isValid ());
    if (!QUARLO_ASSERT(dialogOfState(i_newApplState) >= 0 && i_newApplState != STATE_NONE)) {
        return;
    }
    const State oldState = m_ptrvGlobal->getApplState();
    const bool bStartStays = oldState == STATE_INIT && (i_newApplState == STATE_INIT || i_newApplState == STATE_EXIT);
    if (oldState != STATE_NONE && oldState != STATE_EXIT && oldState != i_newApplState && !bStartStays) {
        if (m_pCurrentDialog != nullptr) {
            closeCurrentDlg();
            delete m_pCurrentDialog;
            m_pCurrentDialog = nullptr;
        }
    }
    m_ptrvGlobal->setApplState(i_newApplState);
    const AdgetC::IdT currentId = m_pCurrentDialog != nullptr ? m_pCurrentDialog->getId() : 1;
    const AdgetC::IdT dialogId = dialogOfState(i_newApplState);
    if (dialogId != 0) {
        if (currentId != dialogId) {
            m_pCurrentDialog = createDialog(i_newApplState);
            QUARLO_ASSERT(NULL != m_pCurrentDialog);
        }
        if (m_pCurrentDialog != nullptr) {
            activateCurrentDlg();
        }
    }
    QUARLO_ASSERT(true == isValid ());
}

// The FNC menu goes; the current dialog is only taken off the stack.
void TraverseApplC::closeCurrentDlg()
{
    DialogAdgC* pActive = getActiveDlg();
    if (pActive != nullptr && pActive->getId() == DLG_FNC) {
        delete closeDlg();
        pActive = getActiveDlg();
    }
    if (pActive == nullptr) {
        return;
    }
    DialogAdgC* const pDlg = closeDlg();
    QUARLO_ASSERT(m_pCurrentDialog == pDlg);
}

void TraverseApplC::activateCurrentDlg()
{
    if (!QUARLO_ASSERT(m_pCurrentDialog)) {
        return;
    }
    if (getActiveDlg() != m_pCurrentDialog) {
        openDlg(m_pCurrentDialog);
    }
    QUARLO_ASSERT(m_pCurrentDialog == getActiveDlg());
}

void TraverseApplC::backToMenu()
{
    QUARLO_ASSERT(m_pCurrentDialog);
    m_ptrvGlobal->m_bIsSettingEntry = false;
    m_ptrvGlobal->m_bIsOccupyEntry = false;
    m_ptrvGlobal->m_bIsMeasEntry = false;
    setApplState(STATE_MENU);
}

void TraverseApplC::askExit(CommandC*& io_rpCmd)
{
    olmetBeepNormal();
    TrvSureToExitDlgC box;
    if (box.runModal() == 1) {
        auto* const pApplCmd = new ApplCmdC(0);
        pApplCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
        setApplState(STATE_EXIT);
        delete io_rpCmd;
        io_rpCmd = pApplCmd;
        return;
    }
    answerNopFrom(this, io_rpCmd);
}

template <class BoxT>
void TraverseApplC::refuse(CommandC*& io_rpCmd)
{
    olmetBeepAlarm();
    BoxT box;
    box.runModal();
    answerNopFrom(this, io_rpCmd);
}

// ---------------------------------------------------------------------------
// Events

void TraverseApplC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY);
    if (io_rpCmd != nullptr || i_pEvt == nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        handleEscKey(io_rpCmd);
        return;
    case KeyEvtC::KC_USER:
        handleUserKey(io_rpCmd);
        return;
    case KeyEvtC::KC_FNC:
        answerFncMenu(APPL_ID, APPL_ID, this, io_rpCmd);
        return;
    default:
        trvRefuseKey(i_pEvt, io_rpCmd);
        return;
    }
}

void TraverseApplC::handleEscKey(CommandC*& io_rpCmd)
{
    const State state = m_ptrvGlobal->getApplState();
    if (state == STATE_INIT) {
        askExit(io_rpCmd);
        return;
    }
    setApplState(parentState(state));
    delete io_rpCmd;
    auto* const pDlgCmd = new DlgCmdC(0);
    io_rpCmd = pDlgCmd;
    if (pDlgCmd != nullptr && m_pCurrentDialog != nullptr) {
        pDlgCmd->setDlg(m_pCurrentDialog, DlgCmdC::MD_REPLACE);
        pDlgCmd->setReceiver(this);
    }
}

void TraverseApplC::handleUserKey(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid ());
    std::int16_t function = 0;
    const RcT rc = olmetGetSysShort(STA_USER_KEY, &function);
    QUARLO_ASSERT(RC_OK == rc);
    if (rc != RC_OK) {
        return;
    }
    switch (function) {
    case USER_EDM_MODE:
        fncSwitchEdmMode(APPL_ID, true, true);
        m_ptrvGlobal->refreshJobData();
        break;
    case USER_PARAM_36:
        fncToggleParam36();
        m_ptrvGlobal->refreshJobData();
        break;
    case USER_DELETE_LAST:
        deleteLastRecord(APPL_ID);
        break;
    default:
        olmetBeepAlarm();
        break;
    }
    if (io_rpCmd == nullptr) {
        io_rpCmd = new UserCmdC(UserCmdC::CMD_USER, 0);
    }
}

void TraverseApplC::handleTimerEvt(TimerEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    answerNopUnlessAnswered(io_rpCmd);
}

// Only the measuring states use a measurement; elsewhere the root may.
void TraverseApplC::handleMeasurementEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    const State state = m_ptrvGlobal->getApplState();
    if (io_rpCmd == nullptr && (state == STATE_TEST || state == STATE_SIDESHOT)) {
        io_rpCmd = new NopCmdC(0);
    }
}

// ---------------------------------------------------------------------------
// Commands

std::span<const CmdRouteS<TraverseApplC>> TraverseApplC::cmdRoutes()
{
    static constexpr CmdRouteS<TraverseApplC> ROUTES[] = {
        {CommandC::CMD_DLG, "CMD_DLG", "handleDlgCmd", &TraverseApplC::handleDlgCmd},
        {CommandC::CMD_APPL, "CMD_APPL", "handleApplCmd", &TraverseApplC::handleApplCmd},
        {UserCmdC::CMD_USER, "CMD_USER", "handleUserCmd", &TraverseApplC::handleUserCmd},
        {UserCmdC::CMD_TRV_MENU, "CMD_TRV_MENU", "handleTrvMenuDlgCmd", &TraverseApplC::handleTrvMenuDlgCmd},
        {UserCmdC::CMD_TRV_SETTING, "CMD_TRV_SETTING", "handleTrvSettingDlgCmd",
         &TraverseApplC::handleTrvSettingDlgCmd},
        {UserCmdC::CMD_TRV_OCCUPY_STN, "CMD_TRV_OCCUPY_STN", "handleOccupyStnDlgCmd",
         &TraverseApplC::handleOccupyStnDlgCmd},
        {UserCmdC::CMD_TRV_ADD_TARGET, "CMD_TRV_ADD_TARGET", "handleAddTgDlgCmd",
         &TraverseApplC::handleAddTgDlgCmd},
        {UserCmdC::CMD_TRV_TEST, "CMD_TRV_TEST", "handleTrvTestDlgCmd", &TraverseApplC::handleTrvTestDlgCmd},
        {UserCmdC::CMD_TRV_SET_ORI, "CMD_TRV_SET_ORI", "handleTrvSetOriDlgCmd",
         &TraverseApplC::handleTrvSetOriDlgCmd},
        {UserCmdC::CMD_TRV_SIDESHOT_MEAS, "CMD_TRV_SIDESHOT_MEAS", "handleMeasSideShotPtDlgCmd",
         &TraverseApplC::handleMeasSideShotPtDlgCmd},
        {UserCmdC::CMD_TRV_CLOSE, "CMD_TRV_CLOSE", "handleCloseTrvDlgCmd", &TraverseApplC::handleCloseTrvDlgCmd},
        {UserCmdC::CMD_TRV_RESULT, "CMD_TRV_RESULT", "handleClosureResultDlgCmd",
         &TraverseApplC::handleClosureResultDlgCmd},
        {UserCmdC::CMD_TRV_ADJ_DETAIL, "CMD_TRV_ADJ_DETAIL", "handleAdjustResultDlgCmd",
         &TraverseApplC::handleAdjustResultDlgCmd},
    };
    return ROUTES;
}

void TraverseApplC::handleDlgCmd(CommandC*& io_rpCmd)
{
    auto* const pDlgCmd = static_cast<DlgCmdC*>(io_rpCmd);
    const DialogAdgC* const pActive = getActiveDlg();
    if ((pActive != nullptr && pActive->getId() == DLG_FNC) || pDlgCmd->getReceiver() == nullptr) {
        pDlgCmd->setReceiver(this);
    }
}

void TraverseApplC::handleApplCmd(CommandC*& io_rpCmd)
{
    const auto* const pApplCmd = static_cast<const ApplCmdC*>(io_rpCmd);
    const DialogAdgC* const pActive = getActiveDlg();
    if (m_ptrvGlobal->getApplState() == STATE_INIT && pActive != nullptr && pActive->getId() == DLG_INIT &&
        io_rpCmd->getSender() == pActive && pApplCmd->getMode() == ApplCmdC::MD_TERMINATE) {
        askExit(io_rpCmd);
    }
}

void TraverseApplC::handleUserCmd(CommandC*& /*io_rpCmd*/)
{
    const DialogAdgC* const pActive = getActiveDlg();
    if (pActive == nullptr || pActive->getId() == DLG_FNC || pActive->getId() != DLG_INIT) {
        return;
    }
    const int status = static_cast<const InitDlgC*>(pActive)->getSetupStatus();
    if ((status & InitDlgC::SETUP_JOB) != 0 && (status & InitDlgC::SETUP_STARTED) != 0) {
        m_ptrvGlobal->takeSetUpAtStart();
        setApplState(STATE_MENU);
    }
}

std::int32_t TraverseApplC::subCode(const CommandC* i_pCmd, CommandC::TypeT i_type) const
{
    QUARLO_ASSERT(true == isValid ());
    if (!QUARLO_ASSERT(i_pCmd != nullptr && i_type == i_pCmd->getType ())) {
        return 0;
    }
    return static_cast<const TrvCmdC*>(i_pCmd)->getSubCode();
}

void TraverseApplC::handleTrvMenuDlgCmd(CommandC*& io_rpCmd)
{
    const std::int32_t sub = subCode(io_rpCmd, UserCmdC::CMD_TRV_MENU);
    TrvGlobalC& glob = *m_ptrvGlobal;
    switch (sub) {
    case 0:
        return;
    case 1:
        glob.m_bIsSettingEntry = true;
        setApplState(STATE_SETTING);
        return;
    case 2:
        if (!glob.m_bIsTrvDefined) {
            refuse<TrvNotSetDlgC>(io_rpCmd);
        } else if (!glob.m_bIsStnFinished) {
            refuse<TrvStnNotFinishedDlgC>(io_rpCmd);
        } else {
            glob.m_bIsOccupyEntry = true;
            setApplState(STATE_OCCUPY);
        }
        return;
    case 3:
        if (!glob.m_bIsTrvDefined) {
            refuse<TrvNotSetDlgC>(io_rpCmd);
        } else if (!glob.m_bIsStnOccupied) {
            refuse<TrvStnNotSetDlgC>(io_rpCmd);
        } else {
            glob.m_bIsMeasEntry = true;
            setApplState(STATE_TEST);
        }
        return;
    case 4:
        if (!glob.m_bIsTrvDefined) {
            refuse<TrvNotSetDlgC>(io_rpCmd);
        } else if (!glob.m_bIsStnOccupied) {
            refuse<TrvStnNotSetDlgC>(io_rpCmd);
        } else if (!glob.m_bIsStnOriented) {
            refuse<TrvStnNotOrientedDlgC>(io_rpCmd);
        } else {
            setApplState(STATE_SIDESHOT);
        }
        return;
    case 5:
        if (!glob.m_bIsTrvDefined) {
            refuse<TrvNotSetDlgC>(io_rpCmd);
        } else if (!glob.m_bIsStnFinished) {
            refuse<TrvStnNotFinishedDlgC>(io_rpCmd);
        } else {
            setApplState(STATE_CLOSE);
        }
        return;
    case 6:
        askExit(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void TraverseApplC::handleTrvSettingDlgCmd(CommandC*& io_rpCmd)
{
    switch (subCode(io_rpCmd, UserCmdC::CMD_TRV_SETTING)) {
    case 4:
    case 5:
        backToMenu();
        return;
    case 7:
        askExit(io_rpCmd);
        return;
    default:
        return;
    }
}

void TraverseApplC::handleOccupyStnDlgCmd(CommandC*& io_rpCmd)
{
    switch (subCode(io_rpCmd, UserCmdC::CMD_TRV_OCCUPY_STN)) {
    case 1:
        backToMenu();
        return;
    case 2:
        backToMenu();
        answerNopFrom(this, io_rpCmd);
        return;
    case 3:
        olmetBeepNormal();
        setApplState(STATE_ADD_TG);
        return;
    default:
        answerNopFrom(this, io_rpCmd);
        return;
    }
}

void TraverseApplC::handleAddTgDlgCmd(CommandC*& io_rpCmd)
{
    switch (subCode(io_rpCmd, UserCmdC::CMD_TRV_ADD_TARGET)) {
    case 1:
    case 2:
        olmetBeepNormal();
        setApplState(STATE_OCCUPY);
        return;
    default:
        return;
    }
}

void TraverseApplC::handleTrvTestDlgCmd(CommandC*& io_rpCmd)
{
    const std::int32_t sub = subCode(io_rpCmd, UserCmdC::CMD_TRV_TEST);
    QUARLO_ASSERT(sub >= 0 && sub <= 9 && sub != 7);
    switch (sub) {
    case 1:
    case 9:
        backToMenu();
        return;
    case 5:
        olmetBeepAlarm();
        answerNopFrom(this, io_rpCmd);
        return;
    case 8:
        olmetBeepNormal();
        setApplState(STATE_SET_ORI);
        return;
    default:
        return;
    }
}

void TraverseApplC::handleTrvSetOriDlgCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(m_ptrvGlobal->m_bIsTrvDefined == true);
    switch (subCode(io_rpCmd, UserCmdC::CMD_TRV_SET_ORI)) {
    case 1:
    case 4:
        olmetBeepNormal();
        setApplState(STATE_TEST);
        return;
    default:
        return;
    }
}

void TraverseApplC::handleMeasSideShotPtDlgCmd(CommandC*& io_rpCmd)
{
    if (subCode(io_rpCmd, UserCmdC::CMD_TRV_SIDESHOT_MEAS) == 4) {
        backToMenu();
    }
}

void TraverseApplC::handleCloseTrvDlgCmd(CommandC*& io_rpCmd)
{
    switch (subCode(io_rpCmd, UserCmdC::CMD_TRV_CLOSE)) {
    case 3:
        backToMenu();
        return;
    case 4:
        olmetBeepNormal();
        setApplState(STATE_RESULT);
        return;
    default:
        return;
    }
}

void TraverseApplC::handleClosureResultDlgCmd(CommandC*& io_rpCmd)
{
    switch (subCode(io_rpCmd, UserCmdC::CMD_TRV_RESULT)) {
    case 3:
        backToMenu();
        return;
    case 4:
        if (!m_ptrvGlobal->m_bIsTrvDefined) {
            olmetBeepAlarm();
            TrvNotSetDlgC box;
            box.runModal();
        } else if (m_ptrvGlobal->m_bIsAdjResultValid) {
            olmetBeepNormal();
            setApplState(STATE_ADJ_RESULT);
        } else {
            backToMenu();
        }
        return;
    default:
        return;
    }
}

void TraverseApplC::handleAdjustResultDlgCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(m_ptrvGlobal->m_bIsTrvDefined == true);
    switch (subCode(io_rpCmd, UserCmdC::CMD_TRV_ADJ_DETAIL)) {
    case 3:
    case 4:
        backToMenu();
        return;
    default:
        return;
    }
}
