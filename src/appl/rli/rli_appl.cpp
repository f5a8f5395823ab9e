#include "appl/rli/rli_appl.h"

#include "appl/com/com_fncdlg.h"
#include "appl/com/com_init.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/rli/rli_choice.h"
#include "appl/rli/rli_dlgs.h"
#include "appl/rli/rli_data.h"
#include "appl/rli/rli_math.h"
#include "appl/rli/rli_msg.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

RefLineApplC::RefLineApplC() : m_userCmd(UserCmdC::CMD_USER, 0), m_applName(TXT_APPL_NAME)
{
    QUARLO_ASSERT(true == isValid());
    m_pGlobalData = RLiDataC::getInstance();
    QUARLO_ASSERT(m_pGlobalData != 0);
    if (m_pGlobalData != nullptr) {
        m_pGlobalData->setState(ST_CREATED);
    }
    // No distance measured before the program started is taken for its points.
    olmetDoMeasure(3, 1);
    RLi_resetStakePosition();
    RLi_resetStakeHeight();
    RLi_resetLineOffsets();
    RLi_resetHeightDiff();
    RLi_setHeightMode(0);
}

RefLineApplC::~RefLineApplC()
{
    delete m_pPoppedDialog;
    while (DialogAdgC* const pDlg = closeDlg()) {
        if (pDlg != m_pCurrentDialog && pDlg->isPoolObject()) {
            delete pDlg;
        }
    }
    delete m_pCurrentDialog;
    RLiDataC::deleteInstance();
}

bool RefLineApplC::isValid() const
{
    return UserApplicationC::isValid();
}

UserDialogAdgC* RefLineApplC::makeDialog(int i_nMode, int i_nNext)
{
    const bool bLine = i_nMode == MODE_LINE;
    const bool bArc = i_nMode == MODE_ARC;
    switch (i_nNext) {
    case ST_START:
        return bArc ? nullptr : new InitDlgC(DLG_START, &m_applName, InitDlgC::SK_START, &m_userCmd, APPL_ID);
    case ST_BASE_PT1:
        return bLine ? new RLiBasPt1DlgC() : nullptr;
    case ST_BASE_PT2:
        return bLine ? new RLiBasPt2DlgC() : nullptr;
    case ST_LINE_DEF:
        return bLine ? new RLiRefDefDlgC(m_pGlobalData) : nullptr;
    case ST_LINE_MEASURE:
        return bLine ? new RLiRefMeaDlgC() : nullptr;
    case ST_LINE_STAKE_DEF:
        return bLine ? new RLiStoDefDlgC() : nullptr;
    case ST_LINE_STAKE_MEASURE:
        return bLine ? new RLiStoMeaDlgC() : nullptr;
    case ST_CHOICE:
        return bLine ? new RliChoiceDlg(this) : nullptr;
    case ST_ARC_CHOICE:
        return bArc ? nullptr : new ArcChoiceDlg(this);
    case ST_ARC_CENTRE:
        return i_nMode >= 2 && i_nMode <= 4 ? new RarcCntPTDlgC() : nullptr;
    case ST_ARC_START:
        return i_nMode >= 3 && i_nMode <= 5 ? new RLiStartPtDlgC() : nullptr;
    case ST_ARC_END:
        return i_nMode >= 4 && i_nMode <= 5 ? new RLiEndPTDlgC() : nullptr;
    case ST_ARC_RADIUS:
        return i_nMode == 2 || i_nMode == 5 ? new RefArcRadiusDlgC(this) : nullptr;
    case ST_ARC_RESULT:
        return bLine ? nullptr : new RefArcResultDlgC(this);
    case ST_ARC_MEASURE:
        return bArc ? new RarcMeaDlgC(this) : nullptr;
    case ST_STAKE_CHOICE:
        return bArc ? new RefStakeChDlgC(this) : nullptr;
    case ST_STAKE_BY_POINT:
        return bArc ? new RefArcStakePTDlgC(this) : nullptr;
    case ST_STAKE_BY_POINT + 1:
        return bArc ? new RefArcStakeARCDlgC(this) : nullptr;
    case ST_STAKE_BY_POINT + 2:
        return bArc ? new RefArcStakeCHORDDlgC(this) : nullptr;
    case ST_STAKE_BY_ANGLE:
        return bArc ? new RefArcStakeANGLEDlgC(this) : nullptr;
    case ST_ARC_STAKE_MEASURE:
        return bArc ? new RArcStoMeaDlgC(this) : nullptr;
    default:
        return nullptr;
    }
}

namespace {

// Whether a dialog of the state stays when the same state is asked for
// again: the arc result only in the two modes that reach it from a point,
// the arc measurement and stake-out steps never.
bool isKept(int i_nMode, int i_nState)
{
    if (i_nState == RefLineApplC::ST_ARC_RESULT) {
        return i_nMode == 3 || i_nMode == 4;
    }
    return i_nState < RefLineApplC::ST_ARC_MEASURE || i_nState > RefLineApplC::ST_STAKE_BY_ANGLE;
}

// The point a point state defines.
int pointOf(int i_nState)
{
    switch (i_nState) {
    case RefLineApplC::ST_BASE_PT2:
    case RefLineApplC::ST_ARC_START:
        return RLiDataC::PT2;
    case RefLineApplC::ST_ARC_END:
        return RLiDataC::PT3;
    default:
        return RLiDataC::PT1;
    }
}

} // namespace

void RefLineApplC::enterState(int i_nMode, int i_nNext)
{
    if (i_nNext == ST_END) {
        return;
    }
    const bool bKept = m_pCurrentDialog != nullptr && m_pGlobalData->getState() == i_nNext && isKept(i_nMode, i_nNext);
    if (!bKept) {
        UserDialogAdgC* const pNext = makeDialog(i_nMode, i_nNext);
        if (!QUARLO_ASSERT(NULL != pNext)) {
            return;
        }
        m_pCurrentDialog = pNext;
        m_pGlobalData->setState(i_nNext);
        if (auto* const pPointDlg = dynamic_cast<RLiBasPtDlgC*>(pNext)) {
            m_pGlobalData->setCurrPt(pointOf(i_nNext));
            pPointDlg->clearSearchStarted();
        }
    }
    switch (i_nNext) {
    case ST_BASE_PT1:
    case ST_BASE_PT2:
    case ST_LINE_DEF:
    case ST_LINE_STAKE_DEF:
        clearDistance();
        break;
    case ST_ARC_START:
    case ST_ARC_END:
    case ST_ARC_RESULT:
        olmetDoMeasure(3, 1);
        break;
    case ST_CHOICE:
    case ST_ARC_CHOICE:
    case ST_ARC_CENTRE:
    case ST_ARC_RADIUS:
    case ST_STAKE_CHOICE:
        if (!bKept) {
            olmetDoMeasure(3, 1);
        }
        break;
    default:
        break;
    }
}

void RefLineApplC::closeCurrentDialog()
{
    if (getActiveDlg() == m_pCurrentDialog) {
        closeDlg();
    }
    delete m_pCurrentDialog;
    m_pCurrentDialog = nullptr;
}

void RefLineApplC::leaveState(int i_nMode, int i_nOld, int& io_rnNext)
{
    if (i_nOld == ST_CREATED) {
        io_rnNext = ST_START;
        return;
    }
    if (i_nOld == ST_START) {
        if (io_rnNext != ST_START) {
            m_pGlobalData->initJob();
        }
        return;
    }
    if (i_nMode == MODE_LINE) {
        if (i_nOld == ST_BASE_PT1 && io_rnNext != ST_START && io_rnNext != ST_CHOICE) {
            io_rnNext = ST_BASE_PT1;
        }
        if (i_nOld >= ST_BASE_PT1 && i_nOld <= ST_LINE_STAKE_MEASURE) {
            closeCurrentDialog();
        }
        return;
    }
    if (i_nOld == ST_ARC_START && i_nMode == 5 && io_rnNext != ST_START && io_rnNext != ST_ARC_CHOICE) {
        io_rnNext = ST_ARC_START;
    }
    if (i_nOld >= ST_ARC_CENTRE && i_nOld <= ST_ARC_RADIUS) {
        closeCurrentDialog();
    }
}

bool RefLineApplC::changeState(int i_nMode, int i_nNext)
{
    QUARLO_ASSERT(true == isValid());
    if (i_nMode > MODE_LAST || m_pGlobalData == nullptr) {
        return true;
    }
    if (i_nMode != MODE_ARC) {
        leaveState(i_nMode, m_pGlobalData->getState(), i_nNext);
    }
    enterState(i_nMode, i_nNext);
    return true;
}

void RefLineApplC::answerCurrentDialog(CommandC*& io_rpCmd)
{
    auto* const pDlgCmd = new DlgCmdC(0);
    if (!QUARLO_ASSERT(NULL != pDlgCmd)) {
        return;
    }
    pDlgCmd->setDlg(m_pCurrentDialog, DlgCmdC::MD_REPLACE);
    pDlgCmd->setReceiver(this);
    delete io_rpCmd;
    io_rpCmd = pDlgCmd;
}

bool RefLineApplC::activate()
{
    QUARLO_ASSERT(true == isValid());
    QUARLO_ASSERT(m_pGlobalData != NULL);
    bool bResult = true;
    if (m_pCurrentDialog == nullptr) {
        m_pGlobalData->setState(ST_START);
        bResult = changeState(MODE_LINE, ST_START);
    }
    if (getActiveDlg() != m_pCurrentDialog && QUARLO_ASSERT(NULL != m_pCurrentDialog)) {
        bResult = openDlg(m_pCurrentDialog) && bResult;
    }
    return bResult;
}

bool RefLineApplC::deactivate()
{
    QUARLO_ASSERT(true == isValid());
    const bool bDone = UserApplicationC::deactivate();
    // Everything above the current dialog goes (the FNC menu, a view
    // opened over it); the current dialog stays alive for activate.
    while (DialogAdgC* const pActive = getActiveDlg()) {
        if (pActive == m_pCurrentDialog) {
            closeDlg();
            break;
        }
        closeDlg();
        if (pActive->isPoolObject()) {
            delete pActive;
        }
    }
    return bDone;
}

void RefLineApplC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &RefLineApplC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
}

void RefLineApplC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserApplicationC::handleCmd(io_rpCmd);
}

namespace {

// The definition, choice, result and arc stake-out steps have no FNC menu.
bool allowsFnc(int i_nState)
{
    switch (i_nState) {
    case RefLineApplC::ST_LINE_DEF:
    case RefLineApplC::ST_LINE_STAKE_DEF:
    case RefLineApplC::ST_CHOICE:
    case RefLineApplC::ST_ARC_CHOICE:
    case RefLineApplC::ST_ARC_RADIUS:
    case RefLineApplC::ST_ARC_RESULT:
        return false;
    default:
        return i_nState < RefLineApplC::ST_STAKE_CHOICE || i_nState > RefLineApplC::ST_STAKE_BY_ANGLE;
    }
}

} // namespace

void RefLineApplC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid());
    if (!QUARLO_ASSERT(NULL != i_pEvt) || io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        handleEscKey(io_rpCmd);
        break;
    case KeyEvtC::KC_FNC: {
        if (!allowsFnc(m_pGlobalData->getState())) {
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
            break;
        }
        auto* const pDlgCmd = new DlgCmdC(0);
        if (QUARLO_ASSERT(NULL != pDlgCmd)) {
            pDlgCmd->setDlg(new FncDlgC(APPL_ID, APPL_ID), DlgCmdC::MD_OPEN);
            pDlgCmd->setReceiver(this);
            io_rpCmd = pDlgCmd;
        }
        break;
    }
    default:
        break;
    }
}

void RefLineApplC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid());
    QUARLO_ASSERT(UserCmdC::CMD_USER == io_rpCmd->getType());
    DialogAdgC* const pActive = getActiveDlg();
    if (pActive == nullptr || pActive->getId() != DLG_START) {
        return;
    }
    auto* const pInitDlg = dynamic_cast<InitDlgC*>(pActive);
    if (!QUARLO_ASSERT(NULL != pInitDlg)) {
        return;
    }
    const int status = pInitDlg->getSetupStatus();
    if ((status & InitDlgC::SETUP_JOB) == 0) {
        pInitDlg->recordStartData();
    } else if ((status & InitDlgC::SETUP_STATION) == 0) {
        pInitDlg->recordStationData();
    } else if ((status & InitDlgC::SETUP_ORIENTATION) == 0) {
        pInitDlg->recordOrientationData();
    }
    if ((status & InitDlgC::SETUP_STATION) == 0 || (status & InitDlgC::SETUP_ORIENTATION) == 0) {
        InfoMsg6450C box;
        box.runModal();
    }
    changeState(MODE_LINE, ST_CHOICE);
    answerCurrentDialog(io_rpCmd);
}

namespace {

// The question before a step back; true when the user leaves the step.
bool leaveStep()
{
    RLiQuitApplDlgC box;
    return box.runModal() == 1;
}

} // namespace

void RefLineApplC::handleEscKey(CommandC*& io_rpCmd)
{
    const int nMode = m_pGlobalData->getArcDefMode();
    const int nState = m_pGlobalData->getState();
    // The state to go back to, asked for in mode nBackMode; 0 stays.
    int nBackMode = MODE_LINE;
    int nBack = 0;
    bool bAsk = false;
    switch (nState) {
    case ST_START: {
        changeState(MODE_LINE, ST_END);
        auto* const pApplCmd = new ApplCmdC(0);
        if (QUARLO_ASSERT(NULL != pApplCmd)) {
            pApplCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
            delete io_rpCmd;
            io_rpCmd = pApplCmd;
        }
        return;
    }
    case ST_BASE_PT1:
    case ST_ARC_CHOICE:
        nBack = ST_CHOICE;
        break;
    case ST_BASE_PT2:
    case ST_LINE_DEF:
        bAsk = true;
        nBack = nState - 1;
        break;
    case ST_LINE_MEASURE:
    case ST_LINE_STAKE_DEF:
        nBack = ST_LINE_DEF;
        break;
    case ST_LINE_STAKE_MEASURE:
        nBack = ST_LINE_STAKE_DEF;
        break;
    case ST_CHOICE:
        nBack = ST_START;
        break;
    case ST_ARC_CENTRE:
        nBack = ST_ARC_CHOICE;
        break;
    case ST_ARC_START:
        bAsk = nMode != RLiDataC::ARC_DEF_START_END_RADIUS;
        nBackMode = nMode;
        nBack = bAsk ? ST_ARC_CENTRE : ST_ARC_CHOICE;
        break;
    case ST_ARC_END:
        bAsk = true;
        nBackMode = nMode;
        nBack = ST_ARC_START;
        break;
    case ST_ARC_RADIUS:
        bAsk = true;
        nBackMode = nMode;
        nBack = nMode == RLiDataC::ARC_DEF_CENTRE_RADIUS ? ST_ARC_CENTRE : ST_ARC_END;
        break;
    case ST_ARC_RESULT:
        bAsk = true;
        nBackMode = nMode;
        nBack = nMode == RLiDataC::ARC_DEF_CENTRE_START ? ST_ARC_START
                : nMode == RLiDataC::ARC_DEF_CENTRE_START_END ? ST_ARC_END
                                                              : ST_ARC_RADIUS;
        break;
    case ST_ARC_MEASURE:
    case ST_STAKE_CHOICE:
        // The result is not written again.
        m_pGlobalData->m_bArcResultPending = false;
        nBackMode = MODE_ARC;
        nBack = ST_ARC_RESULT;
        break;
    case ST_STAKE_BY_POINT:
    case ST_STAKE_BY_POINT + 1:
    case ST_STAKE_BY_POINT + 2:
    case ST_STAKE_BY_ANGLE:
        m_pGlobalData->m_nStepCount = 0;
        m_pGlobalData->m_dStepStart = 0.0;
        m_pGlobalData->m_dStakeArcLength = 0.0;
        m_pGlobalData->m_dStepIncrement = 0.0;
        nBackMode = MODE_ARC;
        nBack = ST_STAKE_CHOICE;
        break;
    case ST_ARC_STAKE_MEASURE:
        m_pGlobalData->m_bStakeValuesSet = true;
        nBackMode = MODE_ARC;
        nBack = ST_STAKE_CHOICE + m_pGlobalData->getStakeMethod();
        break;
    default:
        return;
    }
    if (bAsk && !leaveStep()) {
        // The dialog stays and the key is used up.
        delete io_rpCmd;
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        if (io_rpCmd != nullptr) {
            io_rpCmd->setSender(this);
        }
        return;
    }
    changeState(nBackMode, nBack);
    answerCurrentDialog(io_rpCmd);
}
