/*
 * Takes one point of a line or an arc: measures it, keeps its values in three sets and records it,
 * or starts a search for it in the job. A measurement sets m_bMeasured, and refreshB and refreshA
 * then fill the sets; record takes its position from set 1, so the refresh has to come before it.
 * Key, measurement, system-value and softkey events lead into these same methods. The outcome is
 * left in flags and members for the owner of the dialog.
 */
#include "appl/rli/rli_ptdlg.h"

#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/cse_data.h"
#include "appl/esu/esu_appl.h"
#include "appl/rli/rli_data.h"
#include "appl/rli/rli_dlgbase.h"
#include "appl/rli/rli_sysval.h"
#include "lib_fld/fs_rli.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_applCmd(UserCmdC::CMD_USER, 0);

constexpr char APPL_ID = 's';
constexpr int INPUT_OPTION_NO_WILDCARD = 1;
// The tracking EDM modes measure with every measurement event.
constexpr std::int16_t EDM_TRACKING = 5;
constexpr std::int16_t EDM_TRACKING_REFLECTORLESS = 9;
// The values of a set, in the order of ValueE.
constexpr std::uint16_t VALUE_IDS[] = {31, 32, 33, 81, 82, 83};

void readSet(double* o_pSet, std::int16_t i_mode)
{
    for (int i = 0; i < RLiBasPtDlgC::NOF_VALUES; ++i) {
        o_pSet[i] = RLi_readMeasured(VALUE_IDS[i], i_mode);
    }
}

void unsetSet(double* o_pSet)
{
    for (int i = 0; i < RLiBasPtDlgC::NOF_VALUES; ++i) {
        o_pSet[i] = HUGE_VAL;
    }
}

} // namespace

// Adget ids are the dialog id plus a fixed offset: in dialog 5500 the softkey bar is 5530 and the
// slope distance of set 1 is 5505.
RLiBasPtDlgC::RLiBasPtDlgC(IdT i_id)
    : DispatchC(i_id),
      m_sDlgId(static_cast<std::int16_t>(i_id)),
      m_softkeys(static_cast<IdT>(i_id + ADG_SOFTKEYS)),
      m_ptIdAdg(static_cast<IdT>(i_id + ADG_POINT_ID), &m_sPtId, &s_applCmd),
      m_hzAdg(static_cast<IdT>(i_id + ADG_HZ), &m_dHz, nullptr, AngleAdgC::KIND_HZ),
      m_vAdg(static_cast<IdT>(i_id + ADG_V), &m_dV, nullptr, AngleAdgC::KIND_V),
      m_aDistAdg{
          {static_cast<IdT>(i_id + 4), &m_adValues[SET_2][SLOPE], nullptr},
          {static_cast<IdT>(i_id + 5), &m_adValues[SET_1][SLOPE], nullptr},
          {static_cast<IdT>(i_id + 6), &m_adValues[SET_3][SLOPE], nullptr},
          {static_cast<IdT>(i_id + 7), &m_adValues[SET_2][HORIZ], nullptr},
          {static_cast<IdT>(i_id + 8), &m_adValues[SET_1][HORIZ], nullptr},
          {static_cast<IdT>(i_id + 9), &m_adValues[SET_3][HORIZ], nullptr},
          {static_cast<IdT>(i_id + 10), &m_adValues[SET_2][HDIFF], nullptr},
          {static_cast<IdT>(i_id + 11), &m_adValues[SET_1][HDIFF], nullptr},
          {static_cast<IdT>(i_id + 12), &m_adValues[SET_3][HDIFF], nullptr},
      },
      m_aCoordAdg{
          {static_cast<IdT>(i_id + 13), &m_adValues[SET_1][EAST], nullptr},
          {static_cast<IdT>(i_id + 14), &m_adValues[SET_1][NORTH], nullptr},
          {static_cast<IdT>(i_id + 15), &m_adValues[SET_1][HEIGHT], nullptr},
          {static_cast<IdT>(i_id + 16), &m_adValues[SET_2][EAST], nullptr},
          {static_cast<IdT>(i_id + 17), &m_adValues[SET_2][NORTH], nullptr},
          {static_cast<IdT>(i_id + 18), &m_adValues[SET_2][HEIGHT], nullptr},
          {static_cast<IdT>(i_id + 19), &m_adValues[SET_3][EAST], nullptr},
          {static_cast<IdT>(i_id + 20), &m_adValues[SET_3][NORTH], nullptr},
          {static_cast<IdT>(i_id + 21), &m_adValues[SET_3][HEIGHT], nullptr},
      },
      m_reflHeightAdg(static_cast<IdT>(i_id + ADG_REFLECTOR_HEIGHT), &m_dReflHeight, &s_applCmd)
{
    // m_adValues has no initialiser of its own, so its numbers are indeterminate until this loop
    // unsets them.
    for (double* pSet : m_adValues) {
        unsetSet(pSet);
    }
    // Relies on SK_SEARCH to SK_RECORD being consecutive: in dialog 5500 this adds softkeys 5531
    // to 5537.
    for (SoftkeysAdgC::SoftkeyIdT softkey = SK_SEARCH; softkey <= SK_RECORD; ++softkey) {
        m_softkeys.addSoftkey(static_cast<SoftkeysAdgC::SoftkeyIdT>(i_id + softkey), &s_applCmd);
    }
    m_ptIdAdg.setInputOption(INPUT_OPTION_NO_WILDCARD);
    // In a constructor the virtual call stops at this class, so the extra adget of RLiBasPt2DlgC
    // is not checked here.
    QUARLO_ASSERT(true == isValid());
}

RLiBasPtDlgC::~RLiBasPtDlgC() = default;

bool RLiBasPtDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_ptIdAdg.isValid() &&
           m_reflHeightAdg.isValid() && m_softkeys.isValid();
}

void RLiBasPtDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    RLi_readPointId(m_sPtId);
    m_dReflHeight = RLi_readMeasured(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
    if (RLi_readShort(STA_DISTANCE_AVAILABLE) == 0) {
        m_bMeasured = false;
    }
    olmetMeasStub();
    // Passing true rereads set 3 as well, so the dialog opens with the distance the system has,
    // even one not measured here.
    refreshB(true);
    refreshA();
}

// The angles are read in any case. The distance values need both a distance in the system and one
// measured here; otherwise set 1 goes unset, and getEast, getNorth and getHeight with it.
void RLiBasPtDlgC::refreshA()
{
    m_dHz = RLi_readMeasured(SYS_HZ, READ_MODE_STORED);
    m_dV = RLi_readMeasured(SYS_V, READ_MODE_STORED);
    if (RLi_readShort(STA_DISTANCE_AVAILABLE) == 1 && m_bMeasured) {
        readSet(m_adValues[SET_1], READ_MODE_STORED);
    } else {
        unsetSet(m_adValues[SET_1]);
    }
}

// Set 2 holds the current distance, set 3 the last one. With available 1 and m_bMeasured true,
// both get the same fresh values. With m_bMeasured false, set 2 is unset and i_bReadKept decides
// on set 3: false leaves it alone, true reads it when available is not 0 and unsets it when it is
// 0.
void RLiBasPtDlgC::refreshB(bool i_bReadKept)
{
    const std::int16_t available = RLi_readShort(STA_DISTANCE_AVAILABLE);
    if (available == 1 && m_bMeasured) {
        readSet(m_adValues[SET_2], READ_MODE_PLAIN);
        for (int i = 0; i < NOF_VALUES; ++i) {
            m_adValues[SET_3][i] = m_adValues[SET_2][i];
        }
        return;
    }
    unsetSet(m_adValues[SET_2]);
    if (!i_bReadKept) {
        return;
    }
    if (available != 0) {
        readSet(m_adValues[SET_3], READ_MODE_PLAIN);
    } else {
        unsetSet(m_adValues[SET_3]);
    }
}

// A failed measurement clears the flag, so sets 1 and 2 go unset while set 3 keeps the values from
// before.
void RLiBasPtDlgC::measure()
{
    m_bMeasured = measureDistance(0);
    refreshB(false);
    refreshA();
}

// Stores the measurement and the base point together. The early returns leave m_bRecorded as it
// was; it is set only after both stores have succeeded.
void RLiBasPtDlgC::record()
{
    if (!RLi_mayRecord(m_bMeasured)) {
        return;
    }
    RLiDataC* const pData = RLiDataC::getInstance();
    if (!QUARLO_ASSERT(NULL != pData)) {
        return;
    }
    RLiPointC point;
    point.RLiPointC::reset();
    point.setPtId(m_sPtId);
    point.setEast(getEast());
    point.setNorth(getNorth());
    point.setHeight(getHeight());
    // The measurement, its code and the base point's record are one
    // recording: asked whole before the first write, and a base point the
    // job refused is no base point, its measurement gone with it. The base
    // point's record stays in the job whatever the record destination.
    RecordingPlanC basePoint;
    basePoint.setInJob();
    {
        FSRefLinePointC record;
        RLiDataC::fillPointRecord(point, record);
        basePoint.addRecord(record);
    }
    CseDataC* const pCode = ownPendingCode(APPL_ID);
    // Noted before the recording, because recordMeasurement may use up the pending code and a
    // failed store has to restore it.
    const bool bCodePending = pCode != nullptr && pCode->isCodePending();
    const bool bToJob = RLi_readShort(STA_RECORD_DESTINATION) == 0;
    // Asked here, so that a measurement that still does not go into the job
    // is a store that failed: nested in this recording, its box is ours.
    if (!refuseUnlessFits(measurementPlan(APPL_ID, m_bMeasured, NarrowTextS(m_sPtId).m_sz, basePoint))) {
        RLi_writePointId(m_sPtId);
        return;
    }
    WholeRecordingC recording;
    // recordMeasurement gets a copy to move on, so that m_sPtId still names the recorded point on
    // success.
    WStringC nextId = m_sPtId;
    if (!recordMeasurement(APPL_ID, 0, false, nextId, nullptr, false, m_bMeasured, true, true, &basePoint)) {
        // A line the interface did not take was told by its own box.
        if (bToJob) {
            recording.failed();
        }
        RLi_writePointId(m_sPtId);
        return;
    }
    // Example: P7 was measured and nextId is P8. A failure here writes back P7 when the
    // destination is the job and P8 when it is the interface.
    if (!pData->storeMeasuredPoint(pData->getCurrPt(), point)) {
        if (bToJob) {
            // Nothing of the point stays, so its code waits for it.
            if (bCodePending) {
                pCode->setCodePending(true);
            }
        } else {
            // What went out to the interface stays out: the id moves on.
            m_sPtId = nextId;
        }
        recording.failed();
        RLi_writePointId(m_sPtId);
        return;
    }
    m_bRecorded = true;
}

void RLiBasPtDlgC::measureAndRecord()
{
    // A failed measurement records nothing: the distance it would carry is
    // gone.
    if (!measureDistance(0)) {
        refreshB(false);
        refreshA();
        return;
    }
    // The flag and both refreshes must come before record, which checks the flag and takes the
    // position from set 1.
    m_bMeasured = true;
    refreshB(false);
    refreshA();
    record();
}

void RLiBasPtDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // Both steps stay in the dialog.
    RLi_handleMeasKeys(
        i_pEvt, io_rpCmd, [this] { measure(); },
        [this] {
            measureAndRecord();
            return false;
        });
}

void RLiBasPtDlgC::handleMeasurementEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    refreshA();
    const std::int16_t edmMode = RLi_readShort(STA_EDM_MODE);
    // refreshA has run whatever the mode; sets 2 and 3 follow only in the two tracking modes, and
    // get new values only while m_bMeasured is true.
    if (edmMode == EDM_TRACKING || edmMode == EDM_TRACKING_REFLECTORLESS) {
        refreshB(false);
    }
    answerNopUnlessAnswered(io_rpCmd);
}

void RLiBasPtDlgC::handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (RLi_isSystemValueEvt(*i_pEvt, SYS_POINT_ID)) {
        RLi_takeChangedPointId(m_sPtId);
    } else if (RLi_isSystemValueEvt(*i_pEvt, SYS_REFLECTOR_HEIGHT)) {
        m_dReflHeight = RLi_readMeasured(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
        refreshB(false);
    } else if (RLi_isStatusValueEvt(*i_pEvt, STA_DISTANCE_AVAILABLE)) {
        // The flag follows the system status. When the distance is dropped the status is 0 and all
        // three sets go unset; set 3 does so because true is passed.
        m_bMeasured = RLi_readShort(STA_DISTANCE_AVAILABLE) != 0;
        refreshB(true);
        refreshA();
    } else {
        return;
    }
    answerNop(io_rpCmd);
}

// Only starts the search. Unlike the measuring dialogs, this one does not collect the result on
// activation: it sets a flag and leaves m_ptSrchResult to the owner.
void RLiBasPtDlgC::searchPoint(CommandC*& io_rpCmd, const WStringC& i_pattern, bool i_bEntry)
{
    RLi_startPointSearch(m_ptSrchResult, io_rpCmd, i_pattern, i_bEntry);
    QUARLO_ASSERT(io_rpCmd != 0);
    m_bSearchStarted = true;
}

void RLiBasPtDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
    const auto* const pSender = dynamic_cast<const AdgetC*>(io_rpCmd->getSender());
    // Turning the sender's id into an offset lets one switch serve the whole family: 5530 - 5500
    // and 11750 - 11720 both give 30, the softkey bar. A sender that is no adget gives 0, which
    // matches no case.
    const int n = pSender != nullptr ? pSender->getId() - getId() : 0;
    switch (n) {
    case ADG_POINT_ID:
        RLi_writePointId(m_sPtId);
        return;
    case ADG_REFLECTOR_HEIGHT:
        RLi_writeReflectorHeight(m_dReflHeight);
        refreshB(false);
        return;
    case ADG_SOFTKEYS:
        break;
    default:
        return;
    }
    // The sender has been evaluated, so the command can go. The empty slot is then filled again:
    // the searches and the EDM setup put in their own command, and the other cases end in
    // answerNop.
    delete io_rpCmd;
    io_rpCmd = nullptr;
    switch (m_softkeys.getLastSoftkeyId() - getId()) {
    case SK_SEARCH:
        searchPoint(io_rpCmd, m_sPtId, false);
        return;
    case SK_MEASURE_RECORD:
        measureAndRecord();
        break;
    case SK_MEASURE:
        measure();
        break;
    case SK_SEARCH_ALL:
        searchPoint(io_rpCmd, WStringC("*"), false);
        return;
    case SK_SEARCH_ENTRY:
        searchPoint(io_rpCmd, m_sPtId, true);
        return;
    case SK_EDM_SETUP:
        QUARLO_ASSERT(answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd));
        return;
    case SK_RECORD:
        record();
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
    answerNop(io_rpCmd);
}

// Adget 5573 is offset 23 in dialog 5550, between the base's last field at 22 and its softkey bar
// at 30. The id of base point 1 is read once, here, and a later change to it does not reach this
// copy.
RLiBasPt2DlgC::RLiBasPt2DlgC() : RLiBasPtDlgC(DIALOG_ID), m_basePt1Adg(ADG_BASE_PT1, &m_sBasePt1Id, nullptr)
{
    if (RLiDataC* const pData = RLiDataC::getInstance()) {
        m_sBasePt1Id = WStringC(pData->m_aBasePt[RLiDataC::PT1].getPtId());
    }
}

bool RLiBasPt2DlgC::isValid() const
{
    return RLiBasPtDlgC::isValid() && m_basePt1Adg.isValid();
}
