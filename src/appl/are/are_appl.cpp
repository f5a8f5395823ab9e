/*
 * Runs the area program as a state machine in which changeState() replaces one owned dialog by the
 * next. Dialog reports arrive in handleUserDlgCmd(), which picks the next state from the dialog's
 * id and the reported value; ESC, the start command and a reactivation can also lead to
 * changeState(). The dialogs share m_areaData by pointer, so corners, plane and heights outlive
 * the dialog that took them. A pointer to the state's dialog must not be used after changeState(),
 * which deletes it.
 */
#include "appl/are/are_appl.h"

#include "appl/are/are_3d.h"
#include "appl/are/are_d1.h"
#include "appl/are/are_d2.h"
#include "appl/are/are_mdh.h"
#include "appl/are/are_vol.h"
#include "appl/com/com_dlgkey.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_init.h"
#include "appl/com/com_msg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "mmii/userdcmd.h"
#include "plat/debug.h"

namespace {

constexpr AdgetC::IdT DLG_START = 2400;

} // namespace

AreaC::AreaC() : m_title(TXT_APPL_NAME), m_startCmd(UserCmdC::CMD_USER, 0)
{
    const RcT rc = olmetDoMeasure(3, 1);
    QUARLO_ASSERT(RC_OK == rc);
}

AreaC::~AreaC()
{
    // Dialogs lying over the state's own one are closed first, so that it is on top when its turn
    // comes. Of these only pool objects are deleted; the state's dialog is deleted separately
    // below.
    while (getActiveDlg() != nullptr && getActiveDlg() != m_pCurrentDlg) {
        DialogAdgC* const pDlg = closeDlg();
        if (pDlg->isPoolObject()) {
            delete pDlg;
        }
    }
    if (m_pCurrentDlg != nullptr && getActiveDlg() == m_pCurrentDlg) {
        closeDlg();
    }
    delete m_pCurrentDlg;
    m_pCurrentDlg = nullptr;
    QUARLO_ASSERT(NULL == getActiveDlg());
}

// The caller owns the new dialog. A state without a dialog, such as STATE_NONE, gives null.
UserDialogAdgC* AreaC::newDialog(int i_state)
{
    switch (i_state) {
    case STATE_START:
        return new InitDlgC(DLG_START, &m_title, InitDlgC::SK_START, &m_startCmd, APPL_ID);
    case STATE_CORNERS:
        return new Area1DlgC(&m_areaData);
    case STATE_RESULT:
        return new Area2DlgC(&m_areaData);
    case STATE_VOLUME:
        return new AreVolumeDlgC(&m_areaData);
    case STATE_FIRST_HEIGHT:
        return new AreaMdhDlgC(AreaMdhDlgC::DLG_FIRST_HEIGHT, &m_areaData);
    case STATE_SECOND_HEIGHT:
        return new AreaMdhDlgC(AreaMdhDlgC::DLG_SECOND_HEIGHT, &m_areaData);
    case STATE_PLANE:
        return new Area3DMeasDlgC(&m_areaData);
    default:
        return nullptr;
    }
}

// Closes the function dialog if it is the active one, and deletes it if it came from the pool.
// changeState() passes false and so looks for DLG_FNC alone; deactivate() passes true and covers
// DLG_FNC_CLASS_2 as well.
void AreaC::dropFncDialog(bool i_bBothVariants)
{
    DialogAdgC* const pActive = getActiveDlg();
    if (pActive != nullptr && (pActive->getId() == FncDlgC::DLG_FNC ||
                               (i_bBothVariants && pActive->getId() == FncDlgC::DLG_FNC_CLASS_2))) {
        closeDlg();
        if (pActive->isPoolObject()) {
            delete pActive;
        }
    }
}

// The function dialog has to go first, because the state's dialog is closed only when it is the
// active one. The old dialog is deleted before the new one is built, and none may be active in
// between.
bool AreaC::changeState(int i_newState)
{
    dropFncDialog(false);
    if (m_state != STATE_NONE) {
        QUARLO_ASSERT(m_state >= STATE_START && m_state <= STATE_PLANE);
        if (m_pCurrentDlg != nullptr && getActiveDlg() == m_pCurrentDlg) {
            closeDlg();
        }
        delete m_pCurrentDlg;
        m_pCurrentDlg = nullptr;
    }
    QUARLO_ASSERT(NULL == getActiveDlg());
    m_state = i_newState;
    m_pCurrentDlg = newDialog(i_newState);
    // If the dialog cannot be opened it is deleted and the pointer becomes null, which makes the
    // next activate() begin again at STATE_START.
    if (m_pCurrentDlg != nullptr && !openDlg(m_pCurrentDlg)) {
        delete m_pCurrentDlg;
        m_pCurrentDlg = nullptr;
    }
    return true;
}

bool AreaC::activate()
{
    olmetMeasStub();
    if (m_pCurrentDlg != nullptr) {
        if (getActiveDlg() != m_pCurrentDlg) {
            openDlg(m_pCurrentDlg);
        }
        // The casts give null when the current dialog is of another kind. Both pointers dangle
        // once changeState() has run, so the chain below makes at most one change.
        auto* const pHeight = dynamic_cast<AreaMdhDlgC*>(m_pCurrentDlg);
        auto* const pPlane = dynamic_cast<Area3DMeasDlgC*>(m_pCurrentDlg);
        if (m_state == STATE_FIRST_HEIGHT && pHeight != nullptr && pHeight->isHeightTaken()) {
            changeState(STATE_SECOND_HEIGHT);
        } else if (m_state == STATE_SECOND_HEIGHT && pHeight != nullptr && pHeight->isHeightTaken()) {
            changeState(STATE_VOLUME);
        } else if (m_state == STATE_PLANE && pPlane != nullptr && pPlane->getLastPoint().isPlaced() &&
                   pPlane->getLastPoint().hasHeight() && m_areaData.getPlane().getNumberOfPoints() >= 3) {
            // The results are cached and do not notice a new plane, so they are marked stale
            // before the corners are shown. Three points on one line also lead here, but leave the
            // plane undefined and its results unset.
            m_areaData.invalidate();
            changeState(STATE_CORNERS);
        }
    } else {
        changeState(STATE_START);
    }
    if (m_pCurrentDlg != nullptr && getActiveDlg() != m_pCurrentDlg) {
        openDlg(m_pCurrentDlg);
    }
    return getActiveDlg() != nullptr && ApplicationC::activate();
}

// The state's dialog is closed but not deleted, and m_state stays, so activate() can reopen the
// same dialog with its contents.
bool AreaC::deactivate()
{
    const bool bDone = UserApplicationC::deactivate();
    dropFncDialog(true);
    if (m_pCurrentDlg != nullptr && getActiveDlg() == m_pCurrentDlg) {
        closeDlg();
    }
    return bDone;
}

std::span<const CmdRouteS<AreaC>> AreaC::cmdRoutes()
{
    static constexpr CmdRouteS<AreaC> ROUTES[] = {
        {UserCmdC::CMD_USER, "CMD_USER", "handleUserCmd", &AreaC::handleUserCmd},
        {UserCmdC::CMD_USERDLG, "CMD_USERDLG", "handleUserDlgCmd", &AreaC::handleUserDlgCmd},
    };
    return ROUTES;
}

bool AreaC::confirmed()
{
    InfoMsg6520C box;
    return box.runModal() == 1;
}

void AreaC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // A key that already has an answer is left alone, as is every key but ESC.
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr ||
        i_e->getCode() != KeyEvtC::KC_ESC) {
        return;
    }
    // The answer is set before the question is asked, so ESC counts as handled even when the user
    // declines.
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    if (m_state == STATE_CORNERS && m_areaData.getNumberOfPoints() > 0 && !confirmed()) {
        return;
    }
    m_areaData.clear();
    changeState(STATE_START);
}

void AreaC::handleUserCmd(CommandC*& /*io_rpCmd*/)
{
    const DialogAdgC* const pActive = getActiveDlg();
    // The start command counts only while the start dialog is on top; in any other state it would
    // throw the user back to the corners.
    if (pActive == nullptr || pActive->getId() != DLG_START) {
        return;
    }
    // The start dialog has recorded whatever set-up was missing before it
    // passed the start on.
    changeState(STATE_CORNERS);
}

void AreaC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    const std::optional<std::int64_t> report = takeDialogReport(m_pCurrentDlg, io_rpCmd);
    if (!report) {
        return;
    }
    // The key joins dialog id and value, because the same value means different things: 1 from
    // Area1DlgC shows the result, 1 from Area2DlgC begins a new area.
    switch (*report) {
    case dialogValueKey(Area1DlgC::DIALOG_ID, 1):
        changeState(STATE_RESULT);
        return;
    case dialogValueKey(Area1DlgC::DIALOG_ID, 2):
        changeState(STATE_VOLUME);
        return;
    case dialogValueKey(Area1DlgC::DIALOG_ID, 3):
        // The plane refuses further points once it holds three, so it is emptied first; the dialog
        // then starts at "1/3".
        m_areaData.getPlane().reset();
        changeState(STATE_PLANE);
        return;
    case dialogValueKey(Area2DlgC::DIALOG_ID, 1):
        m_areaData.clear();
        changeState(STATE_CORNERS);
        return;
    case dialogValueKey(Area2DlgC::DIALOG_ID, 2):
        changeState(STATE_CORNERS);
        return;
    case dialogValueKey(Area2DlgC::DIALOG_ID, 5):
        if (confirmed()) {
            m_areaData.clear();
            changeState(STATE_START);
        }
        return;
    case dialogValueKey(AreVolumeDlgC::DIALOG_ID, 1):
        changeState(STATE_FIRST_HEIGHT);
        return;
    case dialogValueKey(AreVolumeDlgC::DIALOG_ID, 2):
    case dialogValueKey(AreVolumeDlgC::DIALOG_ID, 3):
        changeState(STATE_CORNERS);
        return;
    case dialogValueKey(AreaMdhDlgC::DLG_FIRST_HEIGHT, 1):
        changeState(STATE_SECOND_HEIGHT);
        return;
    case dialogValueKey(AreaMdhDlgC::DLG_FIRST_HEIGHT, 2):
    case dialogValueKey(AreaMdhDlgC::DLG_SECOND_HEIGHT, 1):
    case dialogValueKey(AreaMdhDlgC::DLG_SECOND_HEIGHT, 2):
        changeState(STATE_VOLUME);
        return;
    case dialogValueKey(Area3DMeasDlgC::DIALOG_ID, 1):
        // The plane dialog reports each accepted measurement. After the first and second the count
        // is 1 and 2, and the dialog stays open.
        if (m_areaData.getPlane().getNumberOfPoints() >= 3) {
            m_areaData.invalidate();
            changeState(STATE_CORNERS);
        }
        return;
    case dialogValueKey(Area3DMeasDlgC::DIALOG_ID, 2):
        m_areaData.getPlane().reset();
        changeState(STATE_CORNERS);
        return;
    default:
        return;
    }
}
