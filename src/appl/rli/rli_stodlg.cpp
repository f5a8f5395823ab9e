/*
 * Takes the wanted point of a stake-out, guides the user to it against a line or an arc, and
 * records it. The definition dialog collects the wanted values; the measure dialogs read theirs
 * from RLiDataC and compute the stake target in their constructors. From then on calcStakeValues
 * does the work: computeOffsets leaves the measured point's values behind RLi_getAlong,
 * RLi_getOffset and RLi_getHeightDiff, and their differences from the wanted ones become the
 * numbers and direction words shown. recordPoint plans its records before it writes the first.
 */
#include "appl/rli/rli_stodlg.h"

#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_ppm.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/rli_math.h"
#include "appl/esu/esu_appl.h"
#include "appl/rli/rli_data.h"
#include "appl/rli/rli_msg.h"
#include "appl/rli/rli_sysval.h"
#include "lib_fld/fs_rli.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_stoDefCmd(UserCmdC::CMD_USER, 0);
UserCmdC s_stoMeaCmd(UserCmdC::CMD_USER, 0);
UserCmdC s_arcStoMeaCmd(UserCmdC::CMD_USER, 0);

constexpr char APPL_ID = 's';
// A difference at or above this counts as not negative.
constexpr double NEGATIVE_BELOW = -1e-6;

// i_dWanted - i_dMeasured; unset when either is.
double toGo(double i_dWanted, double i_dMeasured)
{
    // Without the test an unset measured value would give minus infinity, and two unset values
    // NaN.
    return RLi_isSet(i_dWanted) && RLi_isSet(i_dMeasured) ? i_dWanted - i_dMeasured : HUGE_VAL;
}

// The direction word of a difference; "---" for an unset one unless it
// has none.
void directionText(WStringC& o_text, double i_dValue, UIDescriptionC::TxtIdT i_notNegative,
                   UIDescriptionC::TxtIdT i_negative, bool i_bUnsetShown = true)
{
    if (i_bUnsetShown && !RLi_isSet(i_dValue)) {
        o_text = WStringC("---");
        return;
    }
    // A rest of -0.0000005 still takes the word for not negative, so rounding around 0 does not
    // swap the words; -0.001 takes the negative one.
    o_text = RStringC(i_dValue >= NEGATIVE_BELOW || !RLi_isSet(i_dValue) ? i_notNegative : i_negative);
}

} // namespace

RLiStoDefDlgC::RLiStoDefDlgC()
    : DispatchC(DIALOG_ID),
      m_ptIdAdg(ADG_POINT_ID, &m_sPtId, nullptr),
      m_alongAdg(ADG_ALONG, &m_dAlong, nullptr),
      m_offsetAdg(ADG_OFFSET, &m_dOffset, nullptr),
      m_heightDiffAdg(ADG_HEIGHT_DIFF, &m_dHeightDiff, nullptr),
      m_reflHeightAdg(ADG_REFLECTOR_HEIGHT, &m_dReflHeight, &s_stoDefCmd),
      m_softkeys(ADG_SOFTKEYS),
      m_pData(RLiDataC::getInstance())
{
    for (SoftkeysAdgC::SoftkeyIdT softkey = SK_DEFINITION; softkey <= SK_SEARCH_ENTRY; ++softkey) {
        m_softkeys.addSoftkey(softkey, &s_stoDefCmd);
    }
    if (!QUARLO_ASSERT(NULL != m_pData)) {
        return;
    }
    RLiDataC& data = *m_pData;
    data.m_station.reset();
    RLi_defineLine(&data.m_aBasePt[RLiDataC::PT1], &data.m_aBasePt[RLiDataC::PT2], &data.m_station,
                   data.m_dRotation, data.m_dShiftAlong, data.m_dShiftAcross, data.m_dHeightOffset);
    RLi_resetLineOffsets();
    RLi_resetHeightDiff();
    // A single missing base height already rules out a height difference, while the line
    // definition drops its offset only when both are missing. The value in RLiDataC is unset too,
    // so the kept values below cannot bring back an old one.
    const bool bNoHeight = !RLi_isSet(data.m_aBasePt[RLiDataC::PT1].getHeight()) ||
                           !RLi_isSet(data.m_aBasePt[RLiDataC::PT2].getHeight());
    if (bNoHeight) {
        m_heightDiffAdg.setFocusSkipped(true);
        data.m_dHeightDiff = HUGE_VAL;
    }
    if (data.m_bStakeValuesSet) {
        m_dAlong = data.m_dAlong;
        m_dOffset = data.m_dOffset;
        m_dHeightDiff = data.m_dHeightDiff;
    } else {
        m_dAlong = 0.0;
        m_dOffset = 0.0;
        m_dHeightDiff = bNoHeight ? HUGE_VAL : 0.0;
    }
}

RLiStoDefDlgC::~RLiStoDefDlgC() = default;

bool RLiStoDefDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_ptIdAdg.isValid() &&
           m_alongAdg.isValid() && m_offsetAdg.isValid() && m_heightDiffAdg.isValid() && m_reflHeightAdg.isValid() &&
           m_softkeys.isValid();
}

void RLiStoDefDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY);
}

void RLiStoDefDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    RLi_readPointId(m_sPtId);
    m_dReflHeight = RLi_readMeasured(SYS_REFLECTOR_HEIGHT);
}

void RLiStoDefDlgC::handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_POOLDATA);
    if (RLi_takeChangedValue(*i_pEvt, m_sPtId, m_dReflHeight)) {
        answerNop(io_rpCmd);
    }
}

// Serves the three search keys, which differ in pattern and i_bEntry. The flag is set once the
// search is started, whatever it finds, and stays until clearSearchStarted.
void RLiStoDefDlgC::searchPoint(CommandC*& io_rpCmd, const WStringC& i_pattern, bool i_bEntry)
{
    RLi_startPointSearch(m_ptSrchResult, io_rpCmd, i_pattern, i_bEntry);
    m_bSearchStarted = true;
}

void RLiStoDefDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    // The reflector height is the one field built with a command, so its entry arrives here and is
    // written on at once.
    if (pSender == &m_reflHeightAdg) {
        RLi_writeReflectorHeight(m_dReflHeight);
        return;
    }
    if (pSender != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_ZERO:
        m_dAlong = 0.0;
        m_dOffset = 0.0;
        m_dHeightDiff = 0.0;
        answerNop(io_rpCmd);
        return;
    case SK_SEARCH_ALL:
        searchPoint(io_rpCmd, WStringC("*"), false);
        return;
    case SK_SEARCH:
        searchPoint(io_rpCmd, m_sPtId, false);
        return;
    case SK_SEARCH_ENTRY:
        searchPoint(io_rpCmd, m_sPtId, true);
        return;
    default:
        // On to the line definition or the measurement: the application's.
        return;
    }
}

// Both measure dialogs share one adget layout, with ids counted from the dialog id: ADG_TURN is 4,
// which gives 5694 for the line and 11979 for the arc. The highest offset, 12, gives 11987 for the
// arc, right below its softkeys adget 11988, so a further adget needs that id moved.
RLiStoMeaBaseDlgC::RLiStoMeaBaseDlgC(IdT i_dialogId, IdT i_softkeysId, CommandC* i_pCmd)
    : DispatchC(i_dialogId, i_softkeysId, NOF_SOFTKEYS, i_pCmd),
      m_turnTextAdg(static_cast<IdT>(i_dialogId + ADG_TURN_TEXT), &m_sTurnText, nullptr),
      m_turnAdg(static_cast<IdT>(i_dialogId + ADG_TURN), &m_dTurn, nullptr, 0),
      m_distAdg(static_cast<IdT>(i_dialogId + ADG_DISTANCE), &m_dDistToGo, nullptr),
      m_heightAdg(static_cast<IdT>(i_dialogId + ADG_HEIGHT), &m_dHeightToGo, nullptr),
      m_alongAdg(static_cast<IdT>(i_dialogId + ADG_ALONG), &m_dAlongToGo, nullptr),
      m_offsetAdg(static_cast<IdT>(i_dialogId + ADG_OFFSET), &m_dOffsetToGo, nullptr),
      m_distTextAdg(static_cast<IdT>(i_dialogId + ADG_DISTANCE_TEXT), &m_sDistText, nullptr),
      m_heightTextAdg(static_cast<IdT>(i_dialogId + ADG_HEIGHT_TEXT), &m_sHeightText, nullptr),
      m_alongTextAdg(static_cast<IdT>(i_dialogId + ADG_ALONG_TEXT), &m_sAlongText, nullptr),
      m_offsetTextAdg(static_cast<IdT>(i_dialogId + ADG_OFFSET_TEXT), &m_sOffsetText, nullptr)
{
    QUARLO_ASSERT(true == isValid());
}

RLiStoMeaBaseDlgC::~RLiStoMeaBaseDlgC() = default;

bool RLiStoMeaBaseDlgC::isValid() const
{
    return RLiMeasDlgC::isValid() && m_turnAdg.isValid() && m_distAdg.isValid() && m_heightAdg.isValid() &&
           m_alongAdg.isValid() && m_offsetAdg.isValid() && m_turnTextAdg.isValid() && m_distTextAdg.isValid() &&
           m_heightTextAdg.isValid() && m_alongTextAdg.isValid() && m_offsetTextAdg.isValid();
}

void RLiStoMeaBaseDlgC::calcStakeValues()
{
    const double dHz = RLi_readMeasured(SYS_HZ);
    // An available distance counts only while m_bMeasured holds; otherwise one taken for the point
    // before could be shown for the new one.
    const bool bDistance = RLi_readShort(STA_DISTANCE_AVAILABLE) == 1 && m_bMeasured;
    double dHorizDist = 0.0;
    if (bDistance) {
        // The distance to the wanted point is on the grid; the measured HD
        // is before the ppm.
        const double dMeasured = RLi_readMeasured(SYS_HORIZ_DIST);
        const double dFactor = ppmFactorInForce();
        // For example, 200.000 with a factor of 1.00002 becomes 200.004. If either is missing the
        // distance is unset, not left uncorrected.
        dHorizDist = isSet(dMeasured) && isSet(dFactor) ? dMeasured * dFactor : HUGE_VAL;
        // Must run before the three lines below, whose getters return what this call left. With a
        // wanted offset of 2.000 and a measured one of 1.700, 0.300 to the right remains.
        computeOffsets(RLi_readMeasured(SYS_TARGET_EAST), RLi_readMeasured(SYS_TARGET_NORTH), RLi_readMeasured(SYS_TARGET_HEIGHT));
        m_dOffsetToGo = toGo(m_pData->m_dOffset, RLi_getOffset());
        m_dAlongToGo = toGo(m_pData->m_dAlong, RLi_getAlong());
        m_dHeightToGo = toGo(m_pData->m_dHeightDiff, RLi_getHeightDiff());
    } else {
        m_dOffsetToGo = HUGE_VAL;
        m_dAlongToGo = HUGE_VAL;
        m_dHeightToGo = HUGE_VAL;
    }
    // Called with or without a distance, as the turn is wanted before the first measurement too;
    // bDistance tells whether dHorizDist, 0.0 without one, means anything.
    RLi_calcStakeDiffs(&m_dTurn, &m_dDistToGo, dHorizDist, dHz, bDistance);
    // The mode starts true and is cleared by measureDist and measureAndRecord. Until then the
    // distance passes through RLi_calcTargetDistHeight; the height that call may deliver is
    // dropped, so the height shows as unset.
    if (m_bTargetDistMode) {
        RLi_calcTargetDistHeight(RLi_readMeasured(SYS_V), &m_dDistToGo, &m_dHeightToGo);
        m_dHeightToGo = HUGE_VAL;
    }
    directionText(m_sTurnText, m_dTurn, TXT_RIGHT, TXT_LEFT, false);
    directionText(m_sAlongText, m_dAlongToGo, TXT_AHEAD, TXT_BEHIND);
    directionText(m_sOffsetText, m_dOffsetToGo, TXT_RIGHT, TXT_LEFT);
    directionText(m_sDistText, m_dDistToGo, TXT_AHEAD, TXT_BEHIND);
    directionText(m_sHeightText, m_dHeightToGo, TXT_FILL, TXT_CUT);
}

void RLiStoMeaBaseDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    RLi_readPointId(m_sPtId);
    m_dReflHeight = RLi_readMeasured(SYS_REFLECTOR_HEIGHT);
    // Once the id has moved on and no measurement is running, the last distance belongs to the
    // recorded point. The flag has to fall before calcStakeValues, which would otherwise still use
    // that distance.
    if (RLi_readShort(STA_MEASURING) == 0 && m_bPtIdAdvanced) {
        m_bMeasured = false;
    }
    calcStakeValues();
    olmetMeasStub();
}

void RLiStoMeaBaseDlgC::measureDist()
{
    m_bTargetDistMode = false;
    // A failed measurement clears the flag, and the recalculation then replaces the earlier
    // differences by unset ones.
    m_bMeasured = measureDistance(0);
    calcStakeValues();
}

bool RLiStoMeaBaseDlgC::measureAndRecord()
{
    m_bTargetDistMode = false;
    // A failed measurement records nothing (the measurement told why): an
    // earlier distance is no distance of this point.
    // A point the job refused (its box shown) keeps the page on it.
    m_bMeasured = measureDistance(0);
    const bool bRecorded = m_bMeasured && recordPoint();
    calcStakeValues();
    return bRecorded;
}

// The order is fixed: permission, plan, check that the plan fits, wanted point, measurement,
// result, and only then the message and the next id. A refusal before WholeRecordingC exists has
// written nothing; after that every failure leaves through failed() or undo(). True means that all
// three steps succeeded.
bool RLiStoMeaBaseDlgC::recordPoint()
{
    if (!RLi_mayRecord(m_bMeasured)) {
        return false;
    }
    // recordMeasurement is handed m_sPtId and may move it on; the result still has to carry the id
    // of the point just recorded.
    const WStringC recordedId = m_sPtId;
    const NarrowTextS id(recordedId);
    // The wanted point, the measurement with its code and the result go in
    // whole or not at all; the wanted point and the result go into the job
    // whatever the record destination. The result's values do not change
    // its length.
    RecordingPlanC own;
    own.setInJob();
    // The same method later writes the record, so plan and job get the same content. Both calls
    // come before recordMeasurement, while m_sPtId is still this point's id.
    storeWantedPoint(&own);
    {
        FSRliResultC result;
        result.setJobName(SysTextS(SYS_CURRENT_JOB).m_sz);
        result.setPtId(id.m_sz);
        own.addRecord(result);
    }
    if (!refuseUnlessFits(measurementPlan(APPL_ID, m_bMeasured, id.m_sz, own))) {
        return false;
    }
    const bool bToJob = readStatusValue(STA_RECORD_DESTINATION) == 0;
    WholeRecordingC recording;
    if (!storeWantedPoint(nullptr)) {
        return recording.failed();
    }
    if (!recordMeasurement(APPL_ID, 0, false, m_sPtId, nullptr, false, m_bMeasured, true)) {
        // A point the interface did not take was told by its own box.
        if (!bToJob) {
            recording.undo();
            return false;
        }
        return recording.failed();
    }
    // The result holds the differences still to go, not the measured offsets, so they are brought
    // up to date first.
    calcStakeValues();
    if (!storeResult(recordedId, m_dAlongToGo, m_dOffsetToGo, m_dHeightToGo)) {
        // Taken back from the job, the point keeps its id; one that went
        // out keeps the next.
        if (bToJob) {
            m_sPtId = recordedId;
        }
        return recording.failed();
    }
    RLiMsg5740C box;
    box.runModal();
    if (m_sPtId != recordedId) {
        m_bPtIdAdvanced = true;
    }
    if (RLi_readShort(STA_MEASURING) == 0 && m_bPtIdAdvanced) {
        m_bMeasured = false;
    }
    // onActivate reads the id back through RLi_readPointId, so the next one has to be written
    // there.
    RLi_writePointId(m_sPtId);
    return true;
}

void RLiStoMeaBaseDlgC::handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_MEASUREMENT);
    calcStakeValues();
    answerNopUnlessAnswered(io_rpCmd);
}

// takeUserCmd gives the softkey's place in the bar, counted from the id after the softkeys adget:
// for the line, 5711 is SK_MEASURE and 5715 is SK_BACK. SK_BACK and SK_NEXT reach the default
// branch and stay with the application.
void RLiStoMeaBaseDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    switch (takeUserCmd(io_rpCmd)) {
    case SK_MEASURE:
        measureDist();
        answerNop(io_rpCmd);
        return;
    case SK_RECORD:
        // Recorded: on to the next point, which the application offers.
        if (!recordPoint()) {
            answerNop(io_rpCmd);
        } else {
            calcStakeValues();
        }
        return;
    case SK_MEASURE_RECORD:
        // Answered here only on failure, which keeps the page; after a success the command is left
        // for the application to move on.
        if (!measureAndRecord()) {
            answerNop(io_rpCmd);
        }
        return;
    case SK_EDM_SETUP:
        QUARLO_ASSERT(answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd));
        return;
    default:
        return;
    }
}

RLiStoMeaDlgC::RLiStoMeaDlgC() : RLiStoMeaBaseDlgC(DIALOG_ID, ADG_SOFTKEYS, &s_stoMeaCmd)
{
    RLiDataC& data = *m_pData;
    RLi_defineLine(&data.m_aBasePt[RLiDataC::PT1], &data.m_aBasePt[RLiDataC::PT2], &data.m_station,
                   data.m_dRotation, data.m_dShiftAlong, data.m_dShiftAcross, data.m_dHeightOffset);
    // RLi_calcStakeTarget is handed only the base points, so the wanted values are set before it.
    // The resets must come after it: earlier they would wipe these values, and later the same
    // places take those of the measured point.
    RLi_setOffset(data.m_dOffset);
    RLi_setAlong(data.m_dAlong);
    RLi_setHeightDiff(data.m_dHeightDiff);
    RLi_calcStakeTarget(&data.m_aBasePt[RLiDataC::PT1], &data.m_aBasePt[RLiDataC::PT2]);
    RLi_resetLineOffsets();
    RLi_resetHeightDiff();
}

void RLiStoMeaDlgC::computeOffsets(double i_dEast, double i_dNorth, double i_dHeight)
{
    // The two calls together renew all three values that calcStakeValues reads; the arc does it in
    // one.
    RLi_calcLineOffsets(&m_pData->m_aBasePt[RLiDataC::PT1], i_dEast, i_dNorth);
    RLi_calcHeightDiff(&m_pData->m_aBasePt[RLiDataC::PT1], &m_pData->m_aBasePt[RLiDataC::PT2], i_dHeight);
}

namespace {

// The record into the job, or into the plan.
bool storeOrPlan(FSRecordC& io_record, RecordingPlanC* o_pPlan)
{
    if (o_pPlan == nullptr) {
        return RLiDataC::storeRecord(io_record);
    }
    // A planned record gets the current job's name, as the result record in recordPoint does.
    // Planning itself cannot fail; whether the plan fits is decided by refuseUnlessFits.
    io_record.setJobName(SysTextS(SYS_CURRENT_JOB).m_sz);
    o_pPlan->addRecord(io_record);
    return true;
}

} // namespace

bool RLiStoMeaDlgC::storeWantedPoint(RecordingPlanC* o_pPlan)
{
    FSRliOffsetC record;
    record.setPtId(NarrowTextS(m_sPtId).m_sz);
    record.setValue1(m_pData->m_dAlong);
    record.setValue2(m_pData->m_dOffset);
    record.setValue3(m_pData->m_dHeightDiff);
    return storeOrPlan(record, o_pPlan);
}

RArcStoMeaDlgC::RArcStoMeaDlgC(RefLineApplC* i_pAppl)
    : RLiStoMeaBaseDlgC(DIALOG_ID, ADG_SOFTKEYS, &s_arcStoMeaCmd), m_pAppl(i_pAppl)
{
    RLiDataC& data = *m_pData;
    // The arc has no wanted height difference of its own, so it is 0 in the shared data: a
    // measured difference of 0.150 leaves -0.150 to go, shown as cut.
    data.m_dHeightDiff = 0.0;
    // Along value and offset go in as arguments, so nothing has to be set beforehand as for the
    // line.
    RLi_calcArcStakeTarget(&data.m_aBasePt[RLiDataC::PT1], &data.m_aBasePt[RLiDataC::PT2], &data.m_station,
                           data.getRadius(), data.m_dAlong, data.m_dOffset);
    RLi_resetLineOffsets();
    RLi_resetHeightDiff();
}

void RArcStoMeaDlgC::computeOffsets(double i_dEast, double i_dNorth, double i_dHeight)
{
    RLi_calcArcOffsets(m_pData->m_aBasePt[RLiDataC::PT1], m_pData->m_aBasePt[RLiDataC::PT2], m_pData->getRadius(),
                       i_dEast, i_dNorth, i_dHeight);
}

namespace {

// The records of the stepped methods: the point, the distribution, the
// wanted chainage and offset, and the method's step.
template <class RecordT>
bool storeStepped(const RLiDataC& i_data, const WStringC& i_ptId, double i_dStep, RecordingPlanC* o_pPlan)
{
    // RecordT may be any record with these five setters; only the meaning of the third value
    // changes with the method.
    RecordT record;
    record.setPtId1(NarrowTextS(i_ptId).m_sz);
    record.setText2(NarrowTextS(i_data.m_sListText).m_sz);
    record.setValue1(i_data.m_dAlong);
    record.setValue2(i_data.m_dOffset);
    record.setValue3(i_dStep);
    return storeOrPlan(record, o_pPlan);
}

} // namespace

bool RArcStoMeaDlgC::storeWantedPoint(RecordingPlanC* o_pPlan)
{
    const RLiDataC& data = *m_pData;
    switch (data.getStakeMethod()) {
    // Not a case for storeStepped: the stake point's value comes second here and the offset third,
    // and there is no distribution text.
    case RLiDataC::STAKE_BY_POINT: {
        FSRarStakePtC record;
        record.setPtId(NarrowTextS(m_sPtId).m_sz);
        record.setValue1(data.m_dAlong);
        record.setValue2(data.m_dStakePtValue);
        record.setValue3(data.m_dOffset);
        return storeOrPlan(record, o_pPlan);
    }
    case RLiDataC::STAKE_BY_ARC_LENGTH:
        return storeStepped<FSRarStakeArcC>(data, m_sPtId, data.m_dStakeArcLength, o_pPlan);
    case RLiDataC::STAKE_BY_CHORD:
        return storeStepped<FSRarStakeChordC>(data, m_sPtId, data.m_dStakeChord, o_pPlan);
    case RLiDataC::STAKE_BY_ANGLE:
        return storeStepped<FSRarStakeAngleC>(data, m_sPtId, data.m_dStakeAngle, o_pPlan);
    default:
        // Another method has no record of its own; false would make recordPoint treat the
        // recording as failed.
        return true;
    }
}
