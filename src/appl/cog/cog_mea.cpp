/*
 * Measures a point for a COGO task and carries it into the application's task data. Keys and
 * softkeys end in the same few helpers, which measure, record or take; takeAndReturn then reads
 * the task and point number from the application state and answers with a new input dialog. The
 * fields show member variables through pointers, so the refresh methods just rewrite those
 * members. Measurement events renew the angles, and in two EDM modes the distance as well.
 * onDeactivate and onActivate work as a pair to keep a typed point id while something else is on
 * top.
 */
#include "appl/cog/cog_mea.h"

#include "appl/cog/cog_appl.h"
#include "appl/cog/cog_msg.h"
#include "appl/cog/cog_set.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_ukey.h"
#include "appl/esu/esu_appl.h"
#include "appl/com/com_rec.h"
#include "appl/com/unittext.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr AdgetC::IdT FNC_MENU = 4000;

UserCmdC* meaCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return &s_cmd;
}

std::int16_t statusValue(std::uint16_t i_id)
{
    std::int16_t value = 0;
    const RcT retval = olmetGetSysShort(i_id, &value);
    QUARLO_ASSERT(RC_OK == retval);
    return value;
}

double measured(std::uint16_t i_id, std::int16_t i_mode)
{
    // Both start as HUGE_VAL, the mark for a value not set, so a read that delivers nothing leaves
    // that as the result. The display value is not used.
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    readMeasuredValue(static_cast<std::int16_t>(i_id), i_mode, &display, &value);
    return value;
}

// The distance of the last measurement goes unless one is still running.
void clearDistanceWhenIdle()
{
    std::int16_t measuring = 0;
    const RcT retval = olmetGetSysShort(STA_MEASURING, &measuring);
    QUARLO_ASSERT(retval==RC_OK);
    if (measuring == 0) {
        clearDistance();
    }
}

} // namespace

bool cogRunUserKey(CommandC*& io_rpCmd)
{
    // COGO offers the functions up to the offsets only.
    const int function = statusValue(STA_USER_KEY);
    // The range test comes first, so runUserKeyFunction is not called with a number that COGO does
    // not offer.
    if (function < FN_EDM_MODE || function > FN_OFFSET || !runUserKeyFunction(function, ApplIdCogo, io_rpCmd)) {
        // The key has no function: the alarm, and nobody else answers it.
        olmetBeepAlarm();
        answerNop(io_rpCmd);
        return false;
    }
    // The functions that start a program answer with its start command.
    if (function < FN_HEIGHT_TRANSFER) {
        answerNop(io_rpCmd);
    }
    // With function 2 the key is answered with an empty command and the result is false; with 0 it
    // is true, which tells the caller to read its values again; with 4 io_rpCmd keeps the start
    // command and the result is false.
    return function == FN_EDM_MODE;
}

// The adgets receive the addresses of the values they show. Those members are declared ahead of
// the adgets in the class and so are initialised first; that order has to be kept.
COGOMeaDlgC::COGOMeaDlgC(COGOApplC* i_pAppl)
    : DispatchC(DLG_ID),
      m_appl(i_pAppl),
      m_dReflHeight(HUGE_VAL),
      m_dV(HUGE_VAL),
      m_dHz(HUGE_VAL),
      m_dHorDist(HUGE_VAL),
      m_dHorDist2(HUGE_VAL),
      m_dEastAngle(HUGE_VAL),
      m_dNorthAngle(HUGE_VAL),
      m_dEastDist(HUGE_VAL),
      m_dNorthDist(HUGE_VAL),
      m_ptIdAdg(ADG_POINT_ID, &m_ptId, meaCmd()),
      m_reflHeightAdg(ADG_REFL_HEIGHT, &m_dReflHeight, meaCmd()),
      m_vAdg(11051, &m_dV, nullptr, AngleAdgC::KIND_V),
      m_hzAdg(11052, &m_dHz, nullptr, AngleAdgC::KIND_HZ),
      m_horDistAdg(11053, &m_dHorDist, nullptr),
      m_horDist2Adg(11054, &m_dHorDist2, nullptr),
      m_eastAngleAdg(11055, &m_dEastAngle, nullptr),
      m_northAngleAdg(11056, &m_dNorthAngle, nullptr),
      m_eastDistAdg(11057, &m_dEastDist, nullptr),
      m_northDistAdg(11058, &m_dNorthDist, nullptr),
      m_ppmAdg(11059, &m_ppmText, nullptr),
      m_prismAdg(11060, &m_prismText, nullptr),
      m_constAdg(11061, &m_constText, nullptr),
      m_ppmTermAdg(11062, &m_ppmTermText, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    QUARLO_ASSERT(true == isValid());
    // If the active dialog is the FNC menu, the distance is kept; it is also kept when there is no
    // application or no active dialog to ask.
    if (m_appl != nullptr && m_appl->getActiveDlg() != nullptr && m_appl->getActiveDlg()->getId() != FNC_MENU) {
        clearDistanceWhenIdle();
    }
    for (const SoftkeysAdgC::SoftkeyIdT softkey :
         {SK_MEASURE_TAKE, SK_EDM, SK_TAKE, SK_DIST_ONLY, SK_RECORD_TAKE}) {
        m_softkeys.addSoftkey(softkey, meaCmd());
    }
}

COGOMeaDlgC::~COGOMeaDlgC() = default;

bool COGOMeaDlgC::isValid() const
{
    // A field added to the class has to be added here too, or the constructor's check passes over
    // it.
    return UserDialogAdgC::isValid() && m_ptIdAdg.isValid() && m_reflHeightAdg.isValid() && m_vAdg.isValid() &&
           m_hzAdg.isValid() && m_horDistAdg.isValid() && m_horDist2Adg.isValid() && m_eastAngleAdg.isValid() &&
           m_northAngleAdg.isValid() && m_eastDistAdg.isValid() && m_northDistAdg.isValid() && m_ppmAdg.isValid() &&
           m_prismAdg.isValid() && m_constAdg.isValid() && m_ppmTermAdg.isValid() && m_softkeys.isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG;
}

void COGOMeaDlgC::onActivate()
{
    if (!QUARLO_ASSERT(m_appl)) {
        return;
    }
    m_dReflHeight = measured(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
    // The task point's id is a proposal for the first showing only: an id
    // the surveyor typed since stays through whatever opened on top.
    if (!m_bShown) {
        m_bShown = true;
        // Indexed by the task point number, 1 to 4; slot 0 is a placeholder for a state without a
        // task point. Number 3 proposes m_ptId3.
        const WStringC* const ids[] = {nullptr, &m_appl->m_ptId1, &m_appl->m_ptId2, &m_appl->m_ptId3,
                                       &m_appl->m_ptId4};
        const int point = COGOApplC::taskPointOfState(m_appl->getApplState());
        if (point != 0) {
            m_ptId = *ids[point];
        }
    } else {
        m_idHold.takeChanged(m_ptId);
    }
    m_dHz = measured(SYS_HZ, READ_MODE_STORED);
    formatWholeNumber(measured(SYS_TOTAL_PPM, READ_MODE_STORED), m_ppmText);
    m_prismText = getPrismTypeText();
    formatThousandths(measured(SYS_PRISM_CONSTANT, READ_MODE_STORED), m_constText);
    formatWholeNumber(measured(SYS_SCALE_PPM, READ_MODE_STORED), m_ppmTermText);
    refreshAngles();
    refreshDistance(true);
    // refreshDistance leaves m_dHorDist alone when no distance is available, so an ended one has
    // to be unset separately.
    if (isDistanceEnded()) {
        // A setting changed over the page ended the distance: nothing of it
        // stays shown.
        m_dHorDist = HUGE_VAL;
    }
    olmetMeasStub();
    // Until the flag is set again, as distanceOnly does, SK_TAKE shows the box instead of taking a
    // point.
    m_appl->setDistMeasured(false);
}

void COGOMeaDlgC::onDeactivate()
{
    m_idHold.hold();
}

void COGOMeaDlgC::refreshAngles()
{
    m_dV = measured(SYS_V, READ_MODE_STORED);
    m_dHz = measured(SYS_HZ, READ_MODE_STORED);
    // Target coordinates need a distance; without one an old pair would stay beside the new
    // angles, so both are unset.
    if (statusValue(STA_DISTANCE_AVAILABLE) == 1) {
        m_dEastAngle = measured(SYS_TARGET_EAST, READ_MODE_STORED);
        m_dNorthAngle = measured(SYS_TARGET_NORTH, READ_MODE_STORED);
    } else {
        m_dEastAngle = HUGE_VAL;
        m_dNorthAngle = HUGE_VAL;
    }
}

// With a distance available all four values are read. Without one the coordinates go, m_dHorDist
// stays, and m_dHorDist2 changes only when i_bClear is set. After a distance of 25.0 and then
// status 0, a call with false leaves both distances at 25.0; a call with true unsets m_dHorDist2
// and still leaves m_dHorDist at 25.0.
void COGOMeaDlgC::refreshDistance(bool i_bClear)
{
    const std::int16_t available = statusValue(STA_DISTANCE_AVAILABLE);
    if (available == 1) {
        m_dHorDist = measured(SYS_HORIZ_DIST, READ_MODE_PLAIN);
        m_dHorDist2 = m_dHorDist;
        m_dEastDist = measured(SYS_TARGET_EAST, READ_MODE_PLAIN);
        m_dNorthDist = measured(SYS_TARGET_NORTH, READ_MODE_PLAIN);
        return;
    }
    m_dEastDist = HUGE_VAL;
    m_dNorthDist = HUGE_VAL;
    if (i_bClear) {
        m_dHorDist2 = available == 0 ? HUGE_VAL : measured(SYS_HORIZ_DIST, READ_MODE_PLAIN);
    }
}

void COGOMeaDlgC::handleMeasurementEvt(MeasurementEvtC* i_e, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_MEASUREMENT);
    refreshAngles();
    // Tracking modes bring a distance with every event.
    const std::int16_t edmMode = statusValue(STA_EDM_MODE);
    if (edmMode == 5 || edmMode == 9) {
        // False keeps the last distance on the page when an event comes without a new one.
        refreshDistance(false);
    }
}

void COGOMeaDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    switch (i_e->getCode()) {
    case KeyEvtC::KC_ESC:
        // A negative task means that the state belongs to no task: there is no input dialog to go
        // back to, so ESC is swallowed and the page stays.
        if (COGOApplC::taskOfState(m_appl->getApplState()) < 0) {
            answerNop(io_rpCmd);
            return;
        }
        cogAnswerDlg(COGOSetDlgC::make(m_appl, COGOApplC::taskOfState(m_appl->getApplState())),
                     DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case KeyEvtC::KC_USER:
        if (cogRunUserKey(io_rpCmd)) {
            // The mode brings its own reflector height (none without a
            // prism): the field shows the one in force.
            m_dReflHeight = measured(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
            refreshDistance(false);
            refreshAngles();
        }
        return;
    case KeyEvtC::KC_MEAS:
        distanceOnly();
        answerNop(io_rpCmd);
        return;
    case KeyEvtC::KC_MEAS_REC:
        measureAndTake(io_rpCmd);
        // measureAndTake may already have put the dialog command into io_rpCmd, and an empty
        // answer must not take its place.
        answerNopUnlessAnswered(io_rpCmd);
        return;
    default:
        return;
    }
}

void COGOMeaDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER) || !QUARLO_ASSERT(m_appl)) {
        return;
    }
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_ptIdAdg) {
        setCurrentPointId();
    }
    if (pSender == &m_ptIdAdg || pSender == &m_reflHeightAdg) {
        const RcT retval = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_dReflHeight, 0);
        QUARLO_ASSERT(RC_OK == retval);
        refreshDistance(false);
        return;
    }
    if (pSender != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_MEASURE_TAKE:
        measureAndTake(io_rpCmd);
        answerNopUnlessAnswered(io_rpCmd);
        return;
    case SK_EDM:
        // The setup runs on top of this page; onActivate reads the EDM texts and values again when
        // the page comes back.
        answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd);
        return;
    case SK_TAKE:
        if (m_appl->isDistMeasured()) {
            take(io_rpCmd);
        } else {
            CogMsg11102C box;
            box.runModal();
        }
        return;
    case SK_DIST_ONLY:
        distanceOnly();
        answerNopUnlessAnswered(io_rpCmd);
        return;
    case SK_RECORD_TAKE:
        recordAndTake(io_rpCmd);
        return;
    default:
        return;
    }
}

void COGOMeaDlgC::setCurrentPointId() const
{
    char buffer[WStringC::MAXLEN + 1] = {};
    m_ptId.getString(buffer, sizeof buffer);
    const RcT retval = olmetSetSysString(SYS_POINT_ID, buffer);
    QUARLO_ASSERT(RC_OK == retval);
}

void COGOMeaDlgC::takeAndReturn(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = nullptr;
    const int task = COGOApplC::taskOfState(m_appl->getApplState());
    if (task < 0) {
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    }
    // The point is stored before the new dialog is made, so that the dialog is built with the new
    // position in place.
    m_appl->takeMeasuredPoint(task, static_cast<short>(COGOApplC::taskPointOfState(m_appl->getApplState())));
    cogAnswerDlg(COGOSetDlgC::make(m_appl, task), DlgCmdC::MD_REPLACE, io_rpCmd);
}

void COGOMeaDlgC::measureAndTake(CommandC*& io_rpCmd)
{
    // The id is tested first, so an invalid one starts no measurement. If either test fails,
    // nothing is recorded or taken and the page stays, with its values read again.
    if (!isPointIdValid(WStringC(m_ptId), true) || !measureDistance(0)) {
        answerNop(io_rpCmd);
        refreshAngles();
        refreshDistance(false);
        return;
    }
    // The record layer advances the id once the point is recorded.
    recordMeasurement(ApplIdCogo, 0, false, m_ptId, nullptr, false, true, true);
    takeAndReturn(io_rpCmd);
    // Only now may the distance go: takeAndReturn has already taken the target that rests on it.
    clearDistanceWhenIdle();
    setCurrentPointId();
}

void COGOMeaDlgC::recordAndTake(CommandC*& io_rpCmd)
{
    std::int16_t available = 0;
    const RcT rc = olmetGetSysShort(STA_DISTANCE_AVAILABLE, &available);
    QUARLO_ASSERT(RC_OK==rc);
    if (available == 1) {
        // recordMeasurement gets a copy, so m_ptId itself stays unchanged and is what
        // setCurrentPointId then writes.
        WStringC ptId(m_ptId);
        recordMeasurement(ApplIdCogo, 0, false, ptId, nullptr, false, true, true);
        setCurrentPointId();
    } else {
        CogMsg11102C box;
        box.runModal();
    }
    takeAndReturn(io_rpCmd);
}

void COGOMeaDlgC::take(CommandC*& io_rpCmd)
{
    if (!isPointIdValid(WStringC(m_ptId), true)) {
        answerNop(io_rpCmd);
        return;
    }
    setCurrentPointId();
    takeAndReturn(io_rpCmd);
}

void COGOMeaDlgC::distanceOnly()
{
    measureDistance(0);
    refreshAngles();
    // Outside modes 5 and 9 no measurement event reads the distance, so it is fetched here.
    refreshDistance(false);
    m_appl->setDistMeasured(true);
}
