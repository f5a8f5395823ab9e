/*
 * Runs two dialogs of the free station: one for job, station and instrument height, one for
 * choosing a target. The setup fields edit the shared FstDataC directly, while the target fields
 * edit member copies that beforeActivation() loads and SK_USE writes back. Commands are sorted
 * first by type and then by sender; those meant for the application leave with a value and the
 * dialog as sender. A point search instead replaces the softkey's command with an application
 * command and sets a pending flag in the shared data.
 */
#include "appl/fst/fst_dsetup.h"

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/fst/fst_data.h"
#include "appl/fst/fst_measmdl.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr AdgetC::IdT CODE_FIELD_BASE = 40;
// Arguments of the point search that the target dialog starts.
constexpr bool CHECK_CHOSEN_ID = true;
constexpr int SEARCH_KIND = 1;

// The softkeys that search and the reflector-height field send it; the
// sender tells them apart.
UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

// The cast is unchecked, so the command must already be known to be of type CMD_ED; handleCmd()
// sees to that.
bool isAcceptedEdit(const CommandC* i_pCmd)
{
    const EdCmdC::SubTypeT subType = static_cast<const EdCmdC*>(i_pCmd)->getSubType();
    // A field that took the edit marks the command done before the dialog
    // sees it.
    return subType == EdCmdC::ED_ACCEPT || subType == EdCmdC::ED_DONE;
}

} // namespace

// --- setup --------------------------------------------------------------------------

FstSetupDlgC::FstSetupDlgC(FstDataC* i_pFstData)
    : GuardedActivationDlgC(DIALOG_ID, CODE_FIELD_BASE, false), m_pFstData(i_pFstData),
      m_continueCmd(DIALOG_ID, VALUE_CONTINUE), m_terminateCmd(CommandC::ID_UNKNOWN), m_softkeys(ADG_SOFTKEYS),
      m_jobAdg(ADG_JOB, i_pFstData != nullptr ? &i_pFstData->m_jobName : nullptr, nullptr),
      m_stationAdg(ADG_STATION, i_pFstData != nullptr ? i_pFstData->m_procResult.getStationIdPtr() : nullptr,
                   nullptr),
      m_heightAdg(ADG_INSTRUMENT_HEIGHT,
                  i_pFstData != nullptr ? i_pFstData->m_procResult.getInstrumentHeightPtr() : nullptr, nullptr)
{
    // The member initialisers have already run by now, hence their own null checks: with null data
    // the fields are bound to null and isValid() returns false.
    QUARLO_ASSERT(NULL != m_pFstData && true == m_pFstData->isValid ());
    // No sender on the prototype: the softkey bar must stamp its clones, so
    // that the dialog can tell which softkey sent them.
    m_terminateCmd.setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    m_terminateCmd.setSender(this);
    // BACK and CONTINUE share one prototype that carries VALUE_CONTINUE; handleUserDlgCmd() sets
    // the value that fits the key pressed.
    m_softkeys.addSoftkey(SK_BACK, &m_continueCmd);
    m_softkeys.addSoftkey(SK_QUIT, &m_terminateCmd);
    m_softkeys.addSoftkey(SK_CONTINUE, &m_continueCmd);
    m_stationAdg.setInputOption(InputOptC::OPT_NO_STAR);
    QUARLO_ASSERT(true == isValid ());
}

FstSetupDlgC::~FstSetupDlgC() = default;

bool FstSetupDlgC::isValid() const
{
    return LiteCodingDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pFstData != nullptr &&
           m_pFstData->isValid() && m_jobAdg.isValid() && m_stationAdg.isValid() && m_heightAdg.isValid();
}

// The reset comes first, so that job and station are initialised on top of it and not wiped by it.
// The fields are bound to this data, so nothing is copied to them here.
void FstSetupDlgC::refresh()
{
    m_pFstData->reset();
    m_pFstData->initJob();
    m_pFstData->initStation();
}

void FstSetupDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        LiteCodingDlgC::handleCmd(io_rpCmd);
        return;
    }
    switch (io_rpCmd->getType()) {
    case CommandC::CMD_APPL:
        // The terminate command goes up to the root as it is.
        return;
    case CommandC::CMD_ED:
        traceCmd(getClassName(), "CMD_ED", "handleEdCmd", io_rpCmd);
        handleEdCmd(io_rpCmd);
        return;
    case UserCmdC::CMD_USERDLG:
        traceCmd(getClassName(), "CMD_USERDLG", "handleUserDlgCmd", io_rpCmd);
        handleUserDlgCmd(io_rpCmd);
        return;
    default:
        LiteCodingDlgC::handleCmd(io_rpCmd);
        return;
    }
}

void FstSetupDlgC::handleEdCmd(CommandC*& io_rpCmd)
{
    if (!isAcceptedEdit(io_rpCmd)) {
        return;
    }
    if (io_rpCmd->getSender() == &m_stationAdg) {
        m_pFstData->setModified(true);
    } else if (io_rpCmd->getSender() == &m_heightAdg) {
        // The field edits m_procResult directly, so the new height is read from there. It becomes
        // the system value at once, not on CONTINUE, and BACK does not undo it; the station id
        // only marks the data as modified.
        m_pFstData->setModified(true);
        const RcT rc = olmetSetSysDouble(SYS_INSTRUMENT_HEIGHT, *m_pFstData->m_procResult.getInstrumentHeightPtr(), 0);
        QUARLO_ASSERT(RC_OK == rc);
    }
}

void FstSetupDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    auto* const pCmd = static_cast<UserDlgCmdC*>(io_rpCmd);
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_BACK:
        pCmd->setValue(VALUE_BACK);
        break;
    case SK_CONTINUE:
        // Going on starts a new set, so earlier measurements are dropped before the command leaves
        // the dialog. BACK keeps them.
        m_pFstData->m_targMeasSet.clearMeasurements();
        pCmd->setValue(VALUE_CONTINUE);
        break;
    default:
        return;
    }
    // Reached only for BACK and CONTINUE. From here on the command names the dialog, not the
    // softkey bar, as its sender.
    pCmd->setSender(this);
}

// --- target ---------------------------------------------------------------------------

FstTargetDlgC::FstTargetDlgC(FstDataC* i_pFstData, MeasCtrlC* i_pMeasCtrl)
    : DispatchC(DIALOG_ID), m_softkeys(ADG_SOFTKEYS), m_targetIdAdg(ADG_TARGET_ID, &m_targetId, nullptr),
      m_reflHeightAdg(ADG_REFL_HEIGHT, &m_reflHeight, &s_userCmd), m_eastAdg(ADG_EAST, &m_east, nullptr),
      m_northAdg(ADG_NORTH, &m_north, nullptr), m_heightAdg(ADG_HEIGHT, &m_height, nullptr), m_pFstData(i_pFstData),
      m_pMeasCtrl(i_pMeasCtrl), m_pMeasMdl(i_pMeasCtrl != nullptr ? i_pMeasCtrl->getMeasMdl() : nullptr),
      m_cmd(DIALOG_ID, -1)
{
    QUARLO_ASSERT(NULL != m_pFstData && true == m_pFstData->isValid ());
    QUARLO_ASSERT(NULL != m_pMeasMdl);
    // These three keys are served inside the dialog by handleUserCmd(). The three after them send
    // m_cmd, whose value stays -1 until handleUserDlgCmd() sets it.
    m_softkeys.addSoftkey(SK_LIST_ALL, &s_userCmd);
    m_softkeys.addSoftkey(SK_SEARCH, &s_userCmd);
    m_softkeys.addSoftkey(SK_ENTER_COORDINATES, &s_userCmd);
    m_softkeys.addSoftkey(SK_MEASURE, &m_cmd);
    m_softkeys.addSoftkey(SK_USE, &m_cmd);
    m_softkeys.addSoftkey(SK_BACK, &m_cmd);
    m_targetIdAdg.setInputOption(InputOptC::OPT_NO_STAR);
    if (m_pFstData != nullptr) {
        // Starts without a target: an empty id, and HUGE_VAL rather than 0, which would be a
        // usable coordinate. beforeActivation() takes over whatever stands here, so an earlier
        // target must not remain.
        m_pFstData->m_targetPtId = WStringC("");
        m_pFstData->m_targetEast = HUGE_VAL;
        m_pFstData->m_targetNorth = HUGE_VAL;
        m_pFstData->m_targetHeight = HUGE_VAL;
    }
    double display = HUGE_VAL;
    // Only the stored reflector height is kept; the display value is dropped.
    readMeasuredValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED, &display, &m_reflHeight);
    QUARLO_ASSERT(true == isValid ());
}

FstTargetDlgC::~FstTargetDlgC() = default;

bool FstTargetDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_targetIdAdg.isValid() &&
           m_reflHeightAdg.isValid() && m_eastAdg.isValid() && m_northAdg.isValid() && m_heightAdg.isValid() &&
           m_pFstData != nullptr && m_pFstData->isValid() && m_pMeasCtrl != nullptr && m_pMeasMdl != nullptr;
}

void FstTargetDlgC::beforeActivation()
{
    // Overwrites whatever was typed into the fields with the shared target. That is why SK_SEARCH
    // puts the typed id into the shared data before it starts the search.
    m_targetId = m_pFstData->m_targetPtId;
    m_east = m_pFstData->m_targetEast;
    m_north = m_pFstData->m_targetNorth;
    m_height = m_pFstData->m_targetHeight;
}

void FstTargetDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // ESC does the same as SK_BACK, but only when nothing has answered the key yet.
    if (io_rpCmd != nullptr || i_pEvt->getCode() != KeyEvtC::KC_ESC) {
        return;
    }
    auto* const pCmd = new UserDlgCmdC(DIALOG_ID, VALUE_BACK);
    if (QUARLO_ASSERT(pCmd)) {
        pCmd->setSender(this);
        io_rpCmd = pCmd;
    }
}

std::span<const CmdRouteS<FstTargetDlgC>> FstTargetDlgC::cmdRoutes()
{
    // Static, because the returned span only refers to the array and would dangle if the array
    // were local.
    static constexpr CmdRouteS<FstTargetDlgC> ROUTES[] = {
        {UserCmdC::CMD_USER, "CMD_USER", "handleUserCmd", &FstTargetDlgC::handleUserCmd},
        {UserCmdC::CMD_USERDLG, "CMD_USERDLG", "handleUserDlgCmd", &FstTargetDlgC::handleUserDlgCmd},
    };
    return ROUTES;
}

void FstTargetDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    auto* const pCmd = static_cast<UserDlgCmdC*>(io_rpCmd);
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_MEASURE:
        pCmd->setValue(VALUE_MEASURE);
        break;
    case SK_USE:
        // The four values are handed over before the command leaves, so its receiver finds the
        // target in the shared data. MEASURE and BACK leave the shared target as it is.
        m_pFstData->m_targetPtId = m_targetId;
        m_pFstData->m_targetEast = m_east;
        m_pFstData->m_targetNorth = m_north;
        m_pFstData->m_targetHeight = m_height;
        pCmd->setValue(VALUE_USE);
        break;
    case SK_BACK:
        pCmd->setValue(VALUE_BACK);
        break;
    default:
        return;
    }
    pCmd->setSender(this);
}

void FstTargetDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() == &m_reflHeightAdg) {
        answerNop(io_rpCmd);
        // The height goes into the model before the control is called, as that call itself passes
        // no height.
        m_pMeasMdl->m_reflHeight = m_reflHeight;
        m_pMeasCtrl->setReflectorHeight(nullptr);
        return;
    }
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_LIST_ALL:
        // Searches with the star pattern, whatever the id field holds.
        startSearch(io_rpCmd, WStringC("*"), false);
        break;
    case SK_SEARCH:
        m_pFstData->m_targetPtId = m_targetId;
        startSearch(io_rpCmd, m_targetId, false);
        break;
    case SK_ENTER_COORDINATES:
        startSearch(io_rpCmd, m_targetId, true);
        break;
    default:
        // Only the three keys above were given s_userCmd, so another id means that the constructor
        // and this switch no longer agree.
        QUARLO_ASSERT(false);
        break;
    }
}

void FstTargetDlgC::startSearch(CommandC*& io_rpCmd, const WStringC& i_pattern, bool i_bEntryMode)
{
    // The softkey's command is owned here and gives way to an application command for the search
    // to fill in. The pattern is not part of the old command, so it outlives the delete.
    delete io_rpCmd;
    io_rpCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    m_pFstData->m_ptSrchResult.startPointSearch(io_rpCmd, i_pattern, FstDataC::APPL_ID_FREE_STATION, CHECK_CHOSEN_ID,
                                                SEARCH_KIND, i_bEntryMode);
    if (io_rpCmd != nullptr) {
        io_rpCmd->setSender(this);
    }
    // Set for all three search keys, so the shared data shows that a search was started from this
    // dialog.
    m_pFstData->m_bPtSearchPending = true;
}
