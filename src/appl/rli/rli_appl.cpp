#include "appl/rli/rli_appl.h"

#include "appl/com/com_fncdlg.h"
#include "appl/com/com_init.h"
#include "appl/rli/rli_data.h"
#include "appl/rli/rli_math.h"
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

void RefLineApplC::enterState(int i_nMode, int i_nNext)
{
    const bool bKept = m_pCurrentDialog != nullptr && m_pGlobalData->getState() == i_nNext;
    if (i_nNext == ST_END || bKept) {
        return;
    }
    UserDialogAdgC* pNext = nullptr;
    if (i_nNext == ST_START && i_nMode != MODE_ARC) {
        pNext = new InitDlgC(DLG_START, &m_applName, InitDlgC::SK_START, &m_userCmd, APPL_ID);
        QUARLO_ASSERT(NULL != pNext);
    }
    if (pNext == nullptr) {
        return;
    }
    m_pCurrentDialog = pNext;
    m_pGlobalData->setState(i_nNext);
}

bool RefLineApplC::changeState(int i_nMode, int i_nNext)
{
    QUARLO_ASSERT(true == isValid());
    if (i_nMode > MODE_LAST || m_pGlobalData == nullptr) {
        return true;
    }
    const int nOld = m_pGlobalData->getState();
    if (i_nMode != MODE_ARC) {
        if (nOld == ST_CREATED) {
            i_nNext = ST_START;
        } else if (nOld == ST_START && i_nNext != ST_START) {
            m_pGlobalData->initJob();
        }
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
}

void RefLineApplC::handleEscKey(CommandC*& io_rpCmd)
{
    if (m_pGlobalData->getState() != ST_START) {
        return;
    }
    changeState(MODE_LINE, ST_END);
    auto* const pApplCmd = new ApplCmdC(0);
    if (QUARLO_ASSERT(NULL != pApplCmd)) {
        pApplCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
        delete io_rpCmd;
        io_rpCmd = pApplCmd;
    }
}
