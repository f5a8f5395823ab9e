/*
 * Shows the computed line between two points and ends the program on its softkey. The dialog
 * computes nothing itself: its fields are bound at construction to the result members of the
 * application, which must be filled before and outlive the dialog. One key code is caught here
 * just to sound the alarm, the softkey's command is swapped for a terminate command, and other
 * events and commands go to the base class.
 */
#include "appl/cht/cht_d1.h"

#include "appl/cht/cht_appl.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// The command of the end softkey.
UserCmdC s_endCmd(UserCmdC::CMD_USER, 0);

// The azimuth shown as a plain angle.
constexpr std::int16_t ANGLE_KIND_PLAIN = 0;

} // namespace

// The command in io_rpCmd is deleted and a terminate command takes its place; an empty slot is
// fine, as deleting null does nothing. The slot is nulled in between, so it holds no dangling
// pointer if no new command comes. Callers must not touch the old command afterwards.
void chtAnswerTerminate(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = nullptr;
    ApplCmdC* const pApplCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    if (QUARLO_ASSERT(pApplCmd)) {
        pApplCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
        io_rpCmd = pApplCmd;
    }
}

ChtDataDlgC::ChtDataDlgC(CheckTieApplC& i_appl)
    : UserDialogAdgC(DIALOG_ID), m_azimuthAdg(ADG_AZIMUTH, &i_appl.m_dAzimuth, nullptr, ANGLE_KIND_PLAIN),
      m_horizDistAdg(ADG_HORIZ_DIST, &i_appl.m_dHorizDist, nullptr),
      m_scaledHorizDistAdg(ADG_SCALED_HORIZ_DIST, &i_appl.m_dScaledHorizDist, nullptr),
      m_slopeDistAdg(ADG_SLOPE_DIST, &i_appl.m_dSlopeDist, nullptr),
      m_deltaEastAdg(ADG_DELTA_EAST, &i_appl.m_dDeltaEast, nullptr),
      m_deltaNorthAdg(ADG_DELTA_NORTH, &i_appl.m_dDeltaNorth, nullptr),
      m_deltaHeightAdg(ADG_DELTA_HEIGHT, &i_appl.m_dDeltaHeight, nullptr),
      m_pointAAdg(ADG_POINT_A, &i_appl.m_ptIdA, nullptr), m_pointBAdg(ADG_POINT_B, &i_appl.m_ptIdB, nullptr),
      m_gradeAdg(ADG_GRADE, &i_appl.m_grade, nullptr), m_softkeys(ADG_SOFTKEYS)
{
    m_softkeys.addSoftkey(SK_END, &s_endCmd);
    QUARLO_ASSERT(true == isValid ());
}

ChtDataDlgC::~ChtDataDlgC() = default;

bool ChtDataDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_azimuthAdg.isValid() && m_horizDistAdg.isValid() &&
           m_scaledHorizDistAdg.isValid() && m_slopeDistAdg.isValid() && m_deltaEastAdg.isValid() &&
           m_deltaNorthAdg.isValid() && m_deltaHeightAdg.isValid() && m_pointAAdg.isValid() &&
           m_pointBAdg.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void ChtDataDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &ChtDataDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void ChtDataDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void ChtDataDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY)) {
        return;
    }
    // The key is looked at only while no command is pending, so an answer given earlier is neither
    // overwritten nor leaked.
    if (io_rpCmd == nullptr && i_pEvt->getCode() == KeyEvtC::KC_AUX_28) {
        // A key without a meaning here: it only sounds the alarm.
        olmetBeepAlarm();
        // A command that does nothing still fills the slot, which marks the key as answered.
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void ChtDataDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    // The sender has to be checked first, since chtAnswerTerminate deletes this command.
    QUARLO_ASSERT(io_rpCmd->getSender() == &m_softkeys && m_softkeys.getLastSoftkeyId() == SK_END);
    chtAnswerTerminate(io_rpCmd);
}
