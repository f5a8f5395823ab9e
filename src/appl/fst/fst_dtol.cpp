/*
 * Shows the deviations of a computed station and turns the user's answer into a report. The
 * constructor copies the deviations and the station id out of the result, while refresh formats
 * the target count after an activation. Softkey commands are given their value in
 * handleUserDlgCmd, ESC gets a command of its own in handleKeyEvt, and both go out with the dialog
 * as sender.
 */
#include "appl/fst/fst_dtol.h"

#include "appl/com/com_leavekey.h"
#include "appl/fst/fst_data.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t ANGLE_KIND_PLAIN = 0;

// The constructor's initialisers call this before any assertion in its body has run, so null data
// must yield a result here. The empty one is static because a reference to it is returned.
const FreeStationProcResultC& resultOf(const FstDataC* i_pFstData)
{
    static const FreeStationProcResultC s_noResult;
    return i_pFstData != nullptr ? i_pFstData->m_procResult : s_noResult;
}

} // namespace

FstExceedToleranceDlgC::FstExceedToleranceDlgC(FstDataC* i_pFstData)
    : DispatchC(DIALOG_ID), m_pFstData(i_pFstData), m_sigmaEast(resultOf(i_pFstData).getSigmaEast()),
      m_sigmaNorth(resultOf(i_pFstData).getSigmaNorth()), m_sigmaHeight(resultOf(i_pFstData).getSigmaHeight()),
      m_sigmaOrientation(resultOf(i_pFstData).getSigmaOrientation()), m_cmd(DIALOG_ID, VALUE_NONE),
      m_terminateCmd(CommandC::ID_UNKNOWN), m_softkeys(ADG_SOFTKEYS),
      m_stationId(resultOf(i_pFstData).getStationId()), m_stationIdAdg(ADG_STATION_ID, &m_stationId, nullptr),
      m_sigmaEastAdg(ADG_SIGMA_EAST, &m_sigmaEast, nullptr), m_sigmaNorthAdg(ADG_SIGMA_NORTH, &m_sigmaNorth, nullptr),
      m_sigmaHeightAdg(ADG_SIGMA_HEIGHT, &m_sigmaHeight, nullptr),
      m_sigmaOrientationAdg(ADG_SIGMA_ORIENTATION, &m_sigmaOrientation, nullptr, ANGLE_KIND_PLAIN),
      m_numTargetsAdg(ADG_NUM_TARGETS, &m_numTargets, nullptr),
      m_secondTextAdg(ADG_SECOND_TEXT, &m_secondText, nullptr)
{
    QUARLO_ASSERT(NULL != m_pFstData);
    QUARLO_ASSERT(m_pFstData == nullptr || true == m_pFstData->isValid ());
    m_terminateCmd.setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    m_terminateCmd.setSender(this);
    // Both softkeys are given the same m_cmd, so handleUserDlgCmd has to ask m_softkeys which one
    // was pressed.
    m_softkeys.addSoftkey(SK_BACK, &m_cmd);
    m_softkeys.addSoftkey(SK_RESULTS, &m_cmd);
    QUARLO_ASSERT(true == isValid ());
}

FstExceedToleranceDlgC::~FstExceedToleranceDlgC() = default;

bool FstExceedToleranceDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_stationIdAdg.isValid() &&
           m_sigmaEastAdg.isValid() && m_sigmaNorthAdg.isValid() && m_sigmaHeightAdg.isValid() &&
           m_sigmaOrientationAdg.isValid() && m_numTargetsAdg.isValid() && m_pFstData != nullptr &&
           m_pFstData->isValid();
}

void FstExceedToleranceDlgC::refresh()
{
    m_numTargets.format("%d", m_pFstData != nullptr ? m_pFstData->m_targMeasSet.getNumTargets() : 0);
    // What the second text is meant to count is open: it shows 0.
    m_secondText.format("%d", 0);
    m_bFirstActivation = false;
    m_bRefresh = false;
}

std::span<const CmdRouteS<FstExceedToleranceDlgC>> FstExceedToleranceDlgC::cmdRoutes()
{
    // Static, as the returned span refers to the table after the call has ended.
    static constexpr CmdRouteS<FstExceedToleranceDlgC> ROUTES[] = {
        {CommandC::CMD_APPL, "CMD_APPL", "handleApplCmd", &FstExceedToleranceDlgC::handleApplCmd},
        {UserCmdC::CMD_USERDLG, "CMD_USERDLG", "handleUserDlgCmd", &FstExceedToleranceDlgC::handleUserDlgCmd},
    };
    return ROUTES;
}

void FstExceedToleranceDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A command already under way is kept; overwriting the pointer would lose it.
    if (io_rpCmd != nullptr) {
        return;
    }
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_ESC) {
        UserDlgCmdC* const pCmd = new UserDlgCmdC(DIALOG_ID, VALUE_NONE);
        if (QUARLO_ASSERT(pCmd)) {
            pCmd->setValue(VALUE_ESC);
            pCmd->setSender(this);
            io_rpCmd = pCmd;
        }
    } else if (isLeavingKey(code)) {
        olmetBeepAlarm();
        // m_cmd was built with VALUE_NONE, -1; a clone goes out because the member itself belongs
        // to the dialog.
        io_rpCmd = m_cmd.clone();
    }
}

void FstExceedToleranceDlgC::handleApplCmd(CommandC*& /*io_rpCmd*/)
{
}

void FstExceedToleranceDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    // The dialog's own ESC report is a user-dialog command too; its sender is the dialog, so it
    // passes here with value 2 intact.
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    auto* const pCmd = static_cast<UserDlgCmdC*>(io_rpCmd);
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_BACK:
        pCmd->setValue(VALUE_BACK);
        break;
    case SK_RESULTS:
        pCmd->setValue(VALUE_RESULTS);
        break;
    default:
        break;
    }
    // For SK_RESULTS the application thus receives value 3 from this dialog, not from the
    // softkeys.
    pCmd->setSender(this);
}
