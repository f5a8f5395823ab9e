#include "appl/cog/cog_sto.h"

#include <cmath>

#include "appl/cog/cog_appl.h"
#include "appl/cog/cog_mea.h"
#include "appl/cog/cog_msg.h"
#include "appl/cog/cog_res.h"
#include "appl/com/com_angle.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_ppm.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/esu/esu_appl.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr AdgetC::IdT ADG_BUSY = 21;

// Direction texts: farther (also level), nearer, turn left, turn right;
// for the height, fill (the point lies above the measured one, or level)
// and cut.
constexpr UIDescriptionC::TxtIdT TXT_AWAY = 14;
constexpr UIDescriptionC::TxtIdT TXT_NEAR = 15;
constexpr UIDescriptionC::TxtIdT TXT_LEFT = 16;
constexpr UIDescriptionC::TxtIdT TXT_RIGHT = 17;
constexpr UIDescriptionC::TxtIdT TXT_FILL = 18;
constexpr UIDescriptionC::TxtIdT TXT_CUT = 19;
// Differences below this count as negative.
constexpr double NEGATIVE = -0.000001;
// The task names of the two-solution tasks.
constexpr UIDescriptionC::TxtIdT TXT_BEARING_DISTANCE = 150;
constexpr UIDescriptionC::TxtIdT TXT_DISTANCE_DISTANCE = 151;

constexpr int TASK_BD = 3;
constexpr int TASK_DD = 4;

UserCmdC* stoCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return &s_cmd;
}

double retried(std::int16_t i_id, std::int16_t i_mode = READ_MODE_STORED)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    return getDoubleValueRetry(i_id, i_mode, &display, &value) == RC_OK ? value : HUGE_VAL;
}

double read(std::uint16_t i_id)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    const RcT rc = olmetGetSysDouble(i_id, READ_MODE_STORED, &display, &value);
    QUARLO_ASSERT(RC_OK==rc);
    return rc == RC_OK ? value : HUGE_VAL;
}

WStringC directionText(double i_dDiff, UIDescriptionC::TxtIdT i_positive, UIDescriptionC::TxtIdT i_negative)
{
    if (!isSet(i_dDiff)) {
        return WStringC("---");
    }
    return RStringC(i_dDiff < NEGATIVE ? i_negative : i_positive);
}

} // namespace

COGOStoDlgC::COGOStoDlgC(COGOApplC* i_pAppl)
    : DispatchC(DLG_ID),
      m_appl(i_pAppl),
      m_points(ADG_POINTS),
      m_dReflHeight(HUGE_VAL),
      m_dTargetHeight(HUGE_VAL),
      m_dHzDiff(HUGE_VAL),
      m_dShownDist(HUGE_VAL),
      m_dHeightDiff(HUGE_VAL),
      m_reflHeightAdg(ADG_REFL_HEIGHT, &m_dReflHeight, stoCmd()),
      m_targetHeightAdg(ADG_TARGET_HEIGHT, &m_dTargetHeight, stoCmd()),
      m_hzDiffAdg(11235, &m_dHzDiff, nullptr),
      m_shownDistAdg(ADG_SHOWN_DIST, &m_dShownDist, nullptr),
      m_heightDiffAdg(11237, &m_dHeightDiff, nullptr),
      m_hzTextAdg(11238, &m_hzText, nullptr),
      m_distTextAdg(11239, &m_distText, nullptr),
      m_heightTextAdg(11240, &m_heightText, nullptr),
      m_softkeys(ADG_SOFTKEYS),
      m_dTargetEast(HUGE_VAL),
      m_dTargetNorth(HUGE_VAL),
      m_dStationEast(HUGE_VAL),
      m_dStationNorth(HUGE_VAL),
      m_dHz(HUGE_VAL),
      m_dV(HUGE_VAL),
      m_dHorDist(HUGE_VAL),
      m_dHeight(HUGE_VAL),
      m_bFaceOne(true),
      m_bShowPointDist(true),
      m_dBearing(HUGE_VAL),
      m_dCorrDist(HUGE_VAL),
      m_dPointDist(HUGE_VAL),
      m_dDistDiff(HUGE_VAL)
{
    QUARLO_ASSERT(true == isValid());
    for (const SoftkeysAdgC::SoftkeyIdT softkey : {SK_MEASURE_RECORD, SK_EDM, SK_BACK, SK_DIST_ONLY, SK_RECORD}) {
        m_softkeys.addSoftkey(softkey, stoCmd());
    }
    clearDistance();
    m_dTargetHeight = 0.0;
}

COGOStoDlgC::~COGOStoDlgC() = default;

bool COGOStoDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_reflHeightAdg.isValid() && m_targetHeightAdg.isValid() &&
           m_hzDiffAdg.isValid() && m_shownDistAdg.isValid() && m_heightDiffAdg.isValid() && m_softkeys.isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG;
}

void COGOStoDlgC::onActivate()
{
    if (!QUARLO_ASSERT(m_appl)) {
        return;
    }
    m_points.setString(0, &m_appl->m_resPtId1, stoCmd());
    const WStringC taskName = m_appl->getTaskName();
    if (taskName == WStringC(RStringC(TXT_BEARING_DISTANCE)) || taskName == WStringC(RStringC(TXT_DISTANCE_DISTANCE))) {
        m_points.setString(1, &m_appl->m_resPtId2, stoCmd());
    }
    m_dReflHeight = read(SYS_REFLECTOR_HEIGHT);
    std::int16_t face = 0;
    olmetGetSysShort(STA_FACE_OF_ORIENTATION, &face);
    if (face == 0 || face == 1) {
        m_bFaceOne = face == 0;
    } else {
        QUARLO_ASSERT(false);
    }
    // Back from the EDM set-up, the distance it ended leaves no
    // differences: dashes, and REC refuses until the next distance.
    refreshStakeout();
}

void COGOStoDlgC::chooseTarget()
{
    const COGOApplC& task = *m_appl;
    switch (task.getCurrentTask()) {
    case 1:
        m_dTargetEast = task.m_dE2;
        m_dTargetNorth = task.m_dN2;
        return;
    case TASK_BD:
    case TASK_DD: {
        const WStringC* const pChosen = m_points.getCurrentString();
        const bool bFirst = pChosen != nullptr && *pChosen == task.m_resPtId1;
        m_dTargetEast = bFirst ? task.m_dE3 : task.m_dE4;
        m_dTargetNorth = bFirst ? task.m_dN3 : task.m_dN4;
        return;
    }
    case 5:
        m_dTargetEast = task.m_dE5;
        m_dTargetNorth = task.m_dN5;
        return;
    case 6:
        m_dTargetEast = task.m_dE4;
        m_dTargetNorth = task.m_dN4;
        return;
    case 2:
    case 7:
    case 8:
        m_dTargetEast = task.m_dE3;
        m_dTargetNorth = task.m_dN3;
        return;
    default:
        return;
    }
}

void COGOStoDlgC::refreshStakeout()
{
    chooseTarget();
    m_dHz = retried(SYS_HZ);
    m_dV = retried(SYS_V);
    m_dHorDist = retried(SYS_HORIZ_DIST);
    m_dHeight = retried(SYS_TARGET_HEIGHT);
    double display = HUGE_VAL;
    RcT rc = getDoubleValueRetry(SYS_STATION_EAST, READ_MODE_STORED, &display, &m_dStationEast);
    QUARLO_ASSERT(RC_OK==rc);
    rc = getDoubleValueRetry(SYS_STATION_NORTH, READ_MODE_STORED, &display, &m_dStationNorth);
    QUARLO_ASSERT(RC_OK==rc);

    const double dE = m_dTargetEast - m_dStationEast;
    const double dN = m_dTargetNorth - m_dStationNorth;
    const bool bPositions = isSet(m_dTargetEast) && isSet(m_dTargetNorth) && isSet(m_dStationEast) &&
                            isSet(m_dStationNorth);
    m_dBearing = bPositions ? std::atan2(dE, dN) : HUGE_VAL;
    m_dPointDist = bPositions ? std::sqrt(dE * dE + dN * dN) : HUGE_VAL;
    // The measured distance is before the ppm, the points' distance carries
    // it. The factor is read at every refresh, so a ppm set over the line
    // while the page is up counts from the next sight on.
    const double factor = ppmFactorInForce();
    m_dCorrDist = isSet(m_dHorDist) && isSet(factor) ? m_dHorDist * factor : HUGE_VAL;

    m_dHzDiff = turnToPoint(m_dHz, m_dV);
    m_dDistDiff = isSet(m_dPointDist) && isSet(m_dCorrDist) ? m_dPointDist - m_dCorrDist : HUGE_VAL;
    m_dHeightDiff = isSet(m_dTargetHeight) && isSet(m_dHeight) ? m_dTargetHeight - m_dHeight : HUGE_VAL;

    if (m_bShowPointDist) {
        m_dDistDiff = m_dPointDist;
    }
    m_dShownDist = m_dDistDiff;
    m_hzText = RStringC(isSet(m_dHzDiff) && m_dHzDiff < NEGATIVE ? TXT_LEFT : TXT_RIGHT);
    m_distText = directionText(m_dDistDiff, TXT_AWAY, TXT_NEAR);
    m_heightText = directionText(m_dHeightDiff, TXT_FILL, TXT_CUT);
}

double COGOStoDlgC::turnToPoint(double i_dHz, double i_dV) const
{
    // The telescope's direction in face I terms.
    const bool bFaceTwo = isSet(i_dV) && i_dV > EXACT_PI;
    double hz = i_dHz;
    if (isSet(hz) && bFaceTwo == m_bFaceOne) {
        hz += EXACT_PI;
    }
    if (!isSet(m_dBearing) || !isSet(hz)) {
        return HUGE_VAL;
    }
    double r = std::fmod(m_dBearing - hz + EXACT_FOUR_PI, EXACT_TWO_PI);
    if (r > EXACT_PI) {
        r -= EXACT_TWO_PI;
    } else if (r < -EXACT_PI) {
        r += EXACT_TWO_PI;
    }
    return r;
}

double COGOStoDlgC::turnOfLastDistance() const
{
    // The angles the instrument keeps with its last distance: the telescope
    // may have turned since, and the page's live turn would then pair a new
    // pointing with the old distance.
    return turnToPoint(retried(SYS_HZ, READ_MODE_PLAIN), retried(SYS_V, READ_MODE_PLAIN));
}

bool COGOStoDlgC::recordStakeout(double i_dHzDiff)
{
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    const WStringC* const pChosen = m_points.getCurrentString();
    return COGOTaskDataC::recordStakeout(pChosen != nullptr ? *pChosen : WStringC(), m_dTargetHeight, m_dReflHeight,
                                         m_dDistDiff, i_dHzDiff, m_dHeightDiff);
}

void COGOStoDlgC::handleMeasurementEvt(MeasurementEvtC* i_e, CommandC*& io_rpCmd)
{
    const bool b = i_e != nullptr && i_e->getType() == EventC::EVT_MEASUREMENT;
    QUARLO_ASSERT(true == b);
    if (io_rpCmd != nullptr) {
        return;
    }
    refreshStakeout();
    answerNopUnlessAnswered(io_rpCmd);
    QUARLO_ASSERT(NULL != io_rpCmd);
}

void COGOStoDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY)) {
        return;
    }
    const KeyEvtC::CodeT code = i_e->getCode();
    if (io_rpCmd != nullptr) {
        // Another point of the list is chosen.
        if ((code == KeyEvtC::KC_LEFT || code == KeyEvtC::KC_RIGHT) && io_rpCmd->getSender() == &m_points) {
            refreshStakeout();
        }
        return;
    }
    if (code == KeyEvtC::KC_ESC) {
        backToResult(io_rpCmd);
    } else if (code == KeyEvtC::KC_USER && cogRunUserKey(io_rpCmd)) {
        // The mode brings its own reflector height (none without a prism):
        // the field shows the one in force.
        m_dReflHeight = read(SYS_REFLECTOR_HEIGHT);
        refreshStakeout();
    }
}

void COGOStoDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER) || !QUARLO_ASSERT(m_appl)) {
        return;
    }
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_reflHeightAdg) {
        const RcT retval = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_dReflHeight, 0);
        QUARLO_ASSERT(RC_OK == retval);
        refreshStakeout();
        return;
    }
    if (pSender == &m_targetHeightAdg) {
        refreshStakeout();
        return;
    }
    if (pSender != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_MEASURE_RECORD:
        m_bShowPointDist = false;
        QUARLO_ASSERT(true == isValid ());
        if (measureDistance(0)) {
            // The record keeps the differences of this distance.
            refreshStakeout();
            if (recordStakeout(m_dHzDiff)) {
                CogMsg11090C box;
                box.runModal();
            }
        }
        return;
    case SK_EDM:
        answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd);
        return;
    case SK_BACK:
        backToResult(io_rpCmd);
        return;
    case SK_DIST_ONLY:
        m_bShowPointDist = false;
        QUARLO_ASSERT(true == isValid ());
        // The differences of the new distance at once: REC after DIST
        // records them, not those of the sight before.
        if (measureDistance(0)) {
            refreshStakeout();
        }
        return;
    case SK_RECORD: {
        // A sight that failed leaves no differences: a record of them would
        // be a stake-out of nothing. The record is the sight of the last
        // distance, whose distance and height it keeps; the page goes on
        // showing the live turn.
        const double hzDiff = turnOfLastDistance();
        if (!isSet(m_dDistDiff) || !isSet(m_dHzDiff) || !isSet(hzDiff)) {
            ErrMsg6070C box;
            box.runModal();
            return;
        }
        if (recordStakeout(hzDiff)) {
            CogMsg11090C box;
            box.runModal();
        }
        return;
    }
    default:
        return;
    }
}

void COGOStoDlgC::backToResult(CommandC*& io_rpCmd)
{
    const int task = m_appl->getCurrentTask();
    if (task < 1 || task > 8) {
        answerNop(io_rpCmd);
        return;
    }
    cogAnswerDlg(COGOResDlgC::makeAgain(m_appl, task, m_taskName), DlgCmdC::MD_REPLACE, io_rpCmd);
}
