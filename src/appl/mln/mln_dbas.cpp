/*
 * Does the work behind the measuring dialogs: each key, softkey, edited field or measurement event
 * ends in a handler that leaves its answer in io_rpCmd, a NOP when nothing further is to happen.
 * ALL and REC check the dialog's own id and meet in takeTarget, which stores the record, passes
 * the point to the line's data and answers with the next dialog. The fields are bound to members
 * of the dialog, which the refresh methods fill from the instrument. The data are fetched once, in
 * the constructor, so the program must be the active one by then.
 */
#include "appl/mln/mln_dbas.h"

#include "appl/com/com_fncdlg.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_ukey.h"
#include "appl/esu/esu_appl.h"
#include "appl/mln/mln_appl.h"
#include "appl/mln/mln_dmbx.h"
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

// Fields and softkeys send copies of it; the sender tells them apart.
UserCmdC s_applCmd(UserCmdC::CMD_USER, 0);

// Keeps '*' out of the characters the id fields offer.
constexpr int INPUT_OPTION_NO_WILDCARD = 1;
// The tracking modes, which measure all the time.
constexpr std::int16_t EDM_MODE_TRACKING = 5;
constexpr std::int16_t EDM_MODE_TRACKING_RL = 9;

bool distanceAvailable()
{
    return readStatusValue(STA_DISTANCE_AVAILABLE) == 1;
}

} // namespace

// A command already in io_rpCmd means the key has been answered, so no question is asked. Refused
// (0), the NOP left there also stops the caller's own key handling; confirmed, io_rpCmd stays null
// and ESC passes on.
void mlnAskBeforeLeaving(UserDialogAdgC* i_pDlg, const KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (i_e == nullptr || i_e->getCode() != KeyEvtC::KC_ESC || io_rpCmd != nullptr) {
        return;
    }
    InfoMsg6520C box;
    if (box.runModal() == 0) {
        answerNop(io_rpCmd);
        io_rpCmd->setSender(i_pDlg);
    }
}

// The ids and the reflector height get a command, so that an edit reaches handleUserCmd; the
// measured values get none. With dialog id 4610 the point fields are 4611 and 4612, the bar 4622
// and the softkeys 4623 to 4630.
MlnMeasBaseDlgC::MlnMeasBaseDlgC(IdT i_dialogId, int i_nOwnPoint)
    : DispatchC(i_dialogId),
      m_pMlnData(MlnApplC::activeMlnData()),
      m_nOwnPoint(i_nOwnPoint),
      m_ptId1Adg(i_dialogId + FLD_POINT_1, &m_ptId1, &s_applCmd),
      m_ptId2Adg(i_dialogId + FLD_POINT_2, &m_ptId2, &s_applCmd),
      m_reflHeightAdg(i_dialogId + FLD_REFLECTOR_HEIGHT, &m_dReflHeight, &s_applCmd),
      m_horizDistAdg(i_dialogId + FLD_HORIZ_DIST, &m_dHorizDist, nullptr),
      m_slopeDistAdg(i_dialogId + FLD_SLOPE_DIST, &m_dSlopeDist, nullptr),
      m_heightDiffAdg(i_dialogId + FLD_HEIGHT_DIFF, &m_dHeightDiff, nullptr),
      m_horizDist2Adg(i_dialogId + FLD_HORIZ_DIST_2, &m_dHorizDist2, nullptr),
      m_slopeDist2Adg(i_dialogId + FLD_SLOPE_DIST_2, &m_dSlopeDist2, nullptr),
      m_heightDiff2Adg(i_dialogId + FLD_HEIGHT_DIFF_2, &m_dHeightDiff2, nullptr),
      m_vAdg(i_dialogId + FLD_V, &m_dV, nullptr, AngleAdgC::KIND_V),
      m_hzAdg(i_dialogId + FLD_HZ, &m_dHz, nullptr, AngleAdgC::KIND_HZ),
      m_softkeys(i_dialogId + SOFTKEYS)
{
    QUARLO_ASSERT(true == isValid ());
    // Every dialog starts without a distance: REC needs a fresh one.
    clearDistance();
    // Relies on the softkey offsets being contiguous, 13 to 20: one outside SK_DIST to SK_REC
    // would not get onto the bar.
    for (IdT softkey = SK_DIST; softkey <= SK_REC; ++softkey) {
        m_softkeys.addSoftkey(static_cast<SoftkeysAdgC::SoftkeyIdT>(i_dialogId + softkey), &s_applCmd);
    }
    QUARLO_ASSERT(NULL != m_pMlnData);
    m_ptId1Adg.setInputOption(INPUT_OPTION_NO_WILDCARD);
    m_ptId2Adg.setInputOption(INPUT_OPTION_NO_WILDCARD);
}

MlnMeasBaseDlgC::~MlnMeasBaseDlgC() = default;

bool MlnMeasBaseDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_ptId1Adg.isValid() && m_ptId2Adg.isValid() && m_reflHeightAdg.isValid() &&
           m_horizDistAdg.isValid() && m_slopeDistAdg.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

// The same object can be activated again after another program, which may have changed the
// reflector height or the distance, so nothing read earlier is relied on.
void MlnMeasBaseDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    olmetMeasStub();
    m_dReflHeight = readMeasured(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
    refreshDistances();
}

// Notes the point id as the dialog is left; the second-point dialogs compare with it in
// takeChanged when they are activated again.
void MlnMeasBaseDlgC::onDeactivate()
{
    m_idHold.hold();
    UserDialogAdgC::onDeactivate();
}

void MlnMeasBaseDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY)) {
        return;
    }
    if (m_nOwnPoint == 2) {
        mlnAskBeforeLeaving(this, i_e, io_rpCmd);
    }
    // Covers both a command that came in with the event and the NOP of a refused ESC; going on
    // would start a second action for one key.
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_e->getCode()) {
    case KeyEvtC::KC_USER:
        runUserKey(io_rpCmd);
        return;
    case KeyEvtC::KC_MEAS:
        measureDist(io_rpCmd);
        return;
    case KeyEvtC::KC_MEAS_REC:
        measureAndRecord(io_rpCmd);
        return;
    case KeyEvtC::KC_FNC:
        openFncDlg(io_rpCmd);
        return;
    default:
        return;
    }
}

// Angles are read at each event, the plain distances just in modes 5 and 9, where new ones keep
// coming without a key press.
void MlnMeasBaseDlgC::handleMeasurementEvt(MeasurementEvtC* /*i_e*/, CommandC*& io_rpCmd)
{
    refreshAngles();
    const std::int16_t edmMode = readStatusValue(STA_EDM_MODE);
    if (edmMode == EDM_MODE_TRACKING_RL || edmMode == EDM_MODE_TRACKING) {
        refreshDistances();
    }
    answerNop(io_rpCmd);
}

// The sender is compared by address with the dialog's own fields. An edited id, of either point,
// becomes the instrument's current point id, and an edited height its reflector height; a command
// from another sender is left as it is.
void MlnMeasBaseDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_ptId1Adg || pSender == &m_ptId2Adg) {
        const NarrowTextS ptId(pSender == &m_ptId1Adg ? m_ptId1 : m_ptId2);
        const RcT rc = olmetSetSysString(SYS_POINT_ID, ptId.m_sz);
        QUARLO_ASSERT(RC_OK == rc);
        answerNop(io_rpCmd);
    } else if (pSender == &m_reflHeightAdg) {
        const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_dReflHeight, 0);
        QUARLO_ASSERT(RC_OK == rc);
        answerNop(io_rpCmd);
    } else if (pSender == &m_softkeys) {
        handleSoftkey(io_rpCmd);
    }
}

// Taking off the dialog id gives the offset: softkey 4654 in dialog 4640 is 14, SK_ALL. ALL, REC
// and back are decided by the subclass.
void MlnMeasBaseDlgC::handleSoftkey(CommandC*& io_rpCmd)
{
    switch (m_softkeys.getLastSoftkeyId() - getId()) {
    case SK_DIST:
        measureDist(io_rpCmd);
        return;
    case SK_ALL:
        measureAndRecord(io_rpCmd);
        return;
    case SK_BACK:
        goBack(io_rpCmd);
        return;
    case SK_SEARCH:
        searchPoint(false, false, io_rpCmd);
        return;
    case SK_SEARCH_ENTRY:
        searchPoint(true, false, io_rpCmd);
        return;
    case SK_SEARCH_ALL:
        searchPoint(false, true, io_rpCmd);
        return;
    case SK_EDM_SETUP:
        startEdmSetup(io_rpCmd);
        return;
    case SK_REC:
        recordPoint(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

// The fields are refreshed whether or not the measurement succeeded, so they never keep a distance
// the instrument no longer has.
void MlnMeasBaseDlgC::measureDist(CommandC*& io_rpCmd)
{
    answerNop(io_rpCmd);
    measureDistance(MlnApplC::APPL_ID);
    refreshDistances();
}

const WStringC& MlnMeasBaseDlgC::ownPtId() const
{
    return m_nOwnPoint == 1 ? m_ptId1 : m_ptId2;
}

// The id is checked first, and the && keeps the instrument from measuring for an id that is
// refused. Each path leaves a command: takeTarget answers on success and on refusal, the else
// branch with a NOP.
void MlnMeasBaseDlgC::measureAndRecordPoint(NewDlgFn i_pfnNext, CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = nullptr;
    if (isPointIdValid(ownPtId(), true) && measureDistance(MlnApplC::APPL_ID)) {
        takeTarget(i_pfnNext, io_rpCmd);
    } else {
        refreshDistances();
        answerNop(io_rpCmd);
    }
    QUARLO_ASSERT(NULL != io_rpCmd);
}

// Unlike ALL this starts no measurement: the distance must already be available, and the point is
// then taken from it.
void MlnMeasBaseDlgC::recordMeasuredPoint(NewDlgFn i_pfnNext, CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = nullptr;
    const bool bDistance = distanceAvailable();
    if (isPointIdValid(ownPtId(), true) && bDistance) {
        takeTarget(i_pfnNext, io_rpCmd);
        return;
    }
    MlnMsg4780C box;
    box.runModal();
    refreshDistances();
    answerNop(io_rpCmd);
}

// The coordinates go into locals and reach the line's data after the record is stored, so a
// refusal leaves the data untouched. nextId goes in as the own id and comes back as the one to
// propose next: if 7 is recorded and 8 comes back, the data keep 7 and the instrument gets 8.
void MlnMeasBaseDlgC::takeTarget(NewDlgFn i_pfnNext, CommandC*& io_rpCmd)
{
    double display = 0.0;
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    // The target's position as the instrument computes it from the station.
    readMeasuredValue(SYS_TARGET_EAST, READ_MODE_STORED, &display, &east);
    readMeasuredValue(SYS_TARGET_NORTH, READ_MODE_STORED, &display, &north);
    readMeasuredValue(SYS_TARGET_HEIGHT, READ_MODE_STORED, &display, &height);
    // The line goes on only from a point stored: refused, the page stays as
    // it was. Point 2 brings the line's record with it.
    WStringC nextId = ownPtId();
    const RecordingPlanC result = m_pMlnData->resultPlan(ownPtId());
    if (!recordMeasurement(MlnApplC::APPL_ID, 0, false, nextId, nullptr, false, true, true, true,
                           m_nOwnPoint == 2 ? &result : nullptr)) {
        refreshDistances();
        answerNop(io_rpCmd);
        return;
    }
    m_pMlnData->setPoint(m_nOwnPoint, ownPtId(), east, north, height);
    const RcT rc = olmetSetSysString(SYS_POINT_ID, NarrowTextS(nextId).m_sz);
    QUARLO_ASSERT(RC_OK == rc);
    // Last, because the next dialog is built here and works on the data that setPoint has just
    // filled.
    replaceBy(i_pfnNext, io_rpCmd);
}

void MlnMeasBaseDlgC::replaceBy(NewDlgFn i_pfnNew, CommandC*& io_rpCmd)
{
    answerDlgCmd(i_pfnNew(), DlgCmdC::MD_REPLACE, io_rpCmd);
}

// Searches for the dialog's own id, or with i_bAll for "*", which matches every id: with 12 in the
// field, SK_SEARCH looks for 12 and SK_SEARCH_ALL for all points. The pending flag records that a
// search was started from here.
void MlnMeasBaseDlgC::searchPoint(bool i_bEntry, bool i_bAll, CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    QUARLO_ASSERT(NULL != io_rpCmd);
    m_pMlnData->m_ptSrchResult.startPointSearch(io_rpCmd, i_bAll ? WStringC("*") : ownPtId(), MlnApplC::APPL_ID,
                                                true, PtSrchResultC::KIND_MEAS_HIDDEN, i_bEntry);
    if (io_rpCmd != nullptr) {
        io_rpCmd->setSender(this);
    }
    m_pMlnData->m_bPtSearchPending = true;
}

// Starts a program rather than a dialog; on return onActivate reads the height and the distances
// again.
void MlnMeasBaseDlgC::startEdmSetup(CommandC*& io_rpCmd)
{
    answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd);
}

void MlnMeasBaseDlgC::runUserKey(CommandC*& io_rpCmd)
{
    const std::int16_t function = readStatusValue(STA_USER_KEY);
    if (!runUserKeyFunction(function, MlnApplC::APPL_ID, io_rpCmd)) {
        // Answered, so that the root does not sound its own alarm as well.
        olmetBeepAlarm();
        answerNop(io_rpCmd);
        return;
    }
    // The function ran but left no command of its own; the key still needs an answer.
    if (io_rpCmd == nullptr) {
        answerNop(io_rpCmd);
    }
    // A switched EDM mode measures otherwise and brings its own reflector
    // height (none without a prism): the page shows the one in force.
    if (function == FN_EDM_MODE) {
        m_dReflHeight = readMeasured(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
        refreshDistances();
    }
}

// Opened on top, not as a replacement: this dialog stays beneath and is activated again
// afterwards.
void MlnMeasBaseDlgC::openFncDlg(CommandC*& io_rpCmd)
{
    answerDlgCmd(new FncDlgC(MlnApplC::APPL_ID, MlnApplC::APPL_ID), DlgCmdC::MD_OPEN, io_rpCmd);
}

// HUGE_VAL stands for "no value", so an old distance does not stay on the page. The second set of
// distances follows through refreshAngles.
void MlnMeasBaseDlgC::refreshDistances()
{
    if (distanceAvailable()) {
        m_dSlopeDist = readMeasured(SYS_SLOPE_DIST, READ_MODE_PLAIN);
        m_dHorizDist = readMeasured(SYS_HORIZ_DIST, READ_MODE_PLAIN);
        m_dHeightDiff = readMeasured(SYS_HEIGHT_DIFF, READ_MODE_PLAIN);
    } else {
        m_dSlopeDist = HUGE_VAL;
        m_dHorizDist = HUGE_VAL;
        m_dHeightDiff = HUGE_VAL;
    }
    refreshAngles();
}

// Also reads the second set of distances, in the stored mode, so those are renewed at each
// measurement event, even outside tracking.
void MlnMeasBaseDlgC::refreshAngles()
{
    m_dHz = readMeasured(SYS_HZ, READ_MODE_STORED);
    m_dV = readMeasured(SYS_V, READ_MODE_STORED);
    if (distanceAvailable()) {
        m_dSlopeDist2 = readMeasured(SYS_SLOPE_DIST, READ_MODE_STORED);
        m_dHorizDist2 = readMeasured(SYS_HORIZ_DIST, READ_MODE_STORED);
        m_dHeightDiff2 = readMeasured(SYS_HEIGHT_DIFF, READ_MODE_STORED);
    } else {
        m_dSlopeDist2 = HUGE_VAL;
        m_dHorizDist2 = HUGE_VAL;
        m_dHeightDiff2 = HUGE_VAL;
    }
}
