/*
 * Measures points for the road dialogs and records them, working on the RoadDataC of the
 * application. A measurement sets m_bMeasured, rereads the target values and runs compute;
 * recording first asks mayRecord or mayStorePoint whether there is something valid to keep. Every
 * record then goes through storeReplacing, which asks about a record of the same id, stores the
 * new one and deletes the old one last. Field and softkey commands arrive in handleUserDlgCmd and
 * end as a no-op, an application command or a result for the caller.
 */
#include "appl/rod/rod_dmeas.h"

#include <cstdio>
#include <cstring>

#include "appl/com/com_curjob.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_pendcode.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/cse_data.h"
#include "appl/esu/esu_appl.h"
#include "appl/rod/rod_appl.h"
#include "appl/rod/rod_glob.h"
#include "appl/rod/rod_msg.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// Where the measurement routine reports to: none of the programs' own.
constexpr char MEASURE_ANY = 0;
constexpr double MIN_INTERVAL = 1.0;
constexpr double MAX_INTERVAL = 999.0;
constexpr double START_INTERVAL = 20.0;

template <class BoxT>
void showBox()
{
    BoxT box;
    box.runModal();
}

} // namespace

// The fields given m_cmd report a new value to handleUserDlgCmd; those given nullptr report
// nothing. m_pRoadData points into the application's own data, so the application must outlive the
// dialog.
RodMeasDlgC::RodMeasDlgC(const IdsS& i_ids, RodApplC* i_pAppl)
    : LiteCodingDlgC(i_ids.m_dialog, CODE_FIELD_BASE, false),
      m_pAppl(i_pAppl),
      m_pRoadData(&i_pAppl->getRoadData()),
      m_signText("+"),
      m_cmd(i_ids.m_dialog, -1),
      m_keyPointText(i_pAppl->getRoadData().m_chainageName),
      m_softkeys(i_ids.m_softkeys),
      m_chainageAdg(i_ids.m_chainage, &m_dChainage, &m_cmd),
      m_reflHeightAdg(i_ids.m_reflHeight, &m_dReflHeight, &m_cmd),
      m_measOffsetAdg(i_ids.m_measOffset, &m_dMeasOffset, nullptr),
      m_deltaChainageAdg(i_ids.m_deltaChainage, &m_dDeltaChainage, nullptr),
      m_deltaHzAdg(i_ids.m_deltaHz, &m_dDeltaHz, nullptr),
      m_signAdg(i_ids.m_sign, &m_signText, nullptr),
      m_intervalAdg(i_ids.m_interval, &m_dInterval, &m_cmd),
      m_keyPointAdg(i_ids.m_keyPoint, &m_keyPointText, nullptr),
      m_measureSoftkey(i_ids.m_measure),
      m_edmSoftkey(i_ids.m_edm),
      m_bResumed(i_pAppl->isResuming())
{
    char job[SysTextS::SIZE] = {};
    const RcT retval = olmetGetSysString(SYS_CURRENT_JOB, job);
    QUARLO_ASSERT(RC_OK == retval);
    m_jobName.format("%s", job);
    // The interval field: whole metres from 1 to 999, 20 forward.
    m_intervalAdg.setPrecision(0);
    m_intervalAdg.setRange(MIN_INTERVAL, MAX_INTERVAL);
    m_dInterval = START_INTERVAL;
    // The initializer took the key-point text from the road data; it is kept only when the program
    // resumes and is otherwise emptied.
    if (!m_bResumed) {
        m_keyPointText = WStringC();
    }
    roadData().loadChainageRange();
    roadData().readStationValues();
    roadData().readTargetValues();
}

RodMeasDlgC::~RodMeasDlgC() = default;

bool RodMeasDlgC::isValid() const
{
    return LiteCodingDlgC::isValid() && m_softkeys.isValid() && m_chainageAdg.isValid() &&
           m_reflHeightAdg.isValid() && m_measOffsetAdg.isValid() && m_deltaChainageAdg.isValid() &&
           m_deltaHzAdg.isValid() && m_signAdg.isValid() && m_intervalAdg.isValid() && m_keyPointAdg.isValid();
}

void RodMeasDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY && io_rpCmd == nullptr &&
        static_cast<KeyEvtC*>(i_pEvt)->getCode() == KeyEvtC::KC_SIGN && hasFocusOnShownPage(m_intervalAdg)) {
        // On the interval the sign key is its direction, shown beside it:
        // the whole number itself takes no sign, so the key must not reach
        // it as a refused character, and the digits that follow are the
        // step's length.
        m_signText = WStringC(m_signText == WStringC("+") ? "-" : "+");
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    }
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(className(), "handleKeyEvt", &RodMeasDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_MEASUREMENT) {
        dispatchEvt(className(), "handleMeasEvt", &RodMeasDlgC::handleMeasEvt, i_pEvt, io_rpCmd);
        return;
    }
    LiteCodingDlgC::handleEvent(i_pEvt, io_rpCmd);
}

void RodMeasDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    if (io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd(className(), "CMD_USERDLG", "handleUserDlgCmd", io_rpCmd);
        handleUserDlgCmd(io_rpCmd);
        return;
    }
    LiteCodingDlgC::handleCmd(io_rpCmd);
}

void RodMeasDlgC::onActivate()
{
    QUARLO_ASSERT(true == isValid ());
    // The code page shows the current code and whether it is pending: one
    // taken through FNC coding meanwhile, or gone with a record.
    refreshFields();
    DialogAdgC::onActivate();
}

void RodMeasDlgC::onDeactivate()
{
    QUARLO_ASSERT(true == isValid ());
    UserDialogAdgC::onDeactivate();
}

void RodMeasDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid ());
    if (!QUARLO_ASSERT(NULL != i_pEvt) || !QUARLO_ASSERT(EventC::EVT_KEY == i_pEvt->getType())) {
        return;
    }
    // A command already present means that the key has been used, so neither ESC nor the measuring
    // key acts a second time.
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        answerBack(io_rpCmd);
        break;
    case KeyEvtC::KC_MEAS_REC:
        measure(io_rpCmd);
        break;
    default:
        break;
    }
}

void RodMeasDlgC::handleMeasEvt(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid ());
    if (i_pEvt == nullptr || io_rpCmd != nullptr) {
        return;
    }
    // The angle to turn follows the telescope, not the last distance.
    double display = HUGE_VAL;
    // The first output is dropped and the second goes into the road data. Only the two angles are
    // renewed here: readTargetValues and compute are not called.
    RcT retval = olmetGetSysDouble(SYS_HZ, READ_MODE_STORED, &display, &roadData().m_hz);
    QUARLO_ASSERT(RC_OK == retval);
    retval = olmetGetSysDouble(SYS_V, READ_MODE_STORED, &display, &roadData().m_v);
    QUARLO_ASSERT(RC_OK == retval);
    computeAngleToTurn();
}

bool RodMeasDlgC::hasFocusOnShownPage(const AdgetC& i_adg) const
{
    // Every page keeps a focused field of its own.
    const DialogWdgC* const pWdg = getDialogWdg();
    const PageWdgC* const pPage = pWdg != nullptr ? pWdg->getCurrentPage() : nullptr;
    // Without a widget, a page or a focused leaf the answer is false, and the sign key is then
    // treated like any other key.
    const LeafWdgC* const pFocus = pPage != nullptr ? pPage->getFocusLeaf() : nullptr;
    return pFocus != nullptr && pFocus->getAdget() == &i_adg;
}

// Gives the signed turn from i_hz to i_bearing within -PI to PI, or HUGE_VAL when an input is not
// set. For example, bearing 0.5, i_hz 6.0, i_v 1.5 and direction 0 give -5.5, which becomes about
// 0.783 after adding TWO_PI.
double RodMeasDlgC::angleToTurn(double i_bearing, double i_hz, double i_v, std::int16_t i_hzDirection)
{
    if (!isSet(i_bearing) || !isSet(i_hz) || !isSet(i_v)) {
        return HUGE_VAL;
    }
    double turn = i_bearing - i_hz;
    // A half turn makes up for the telescope's position: direction 0 adds it when i_v is beyond
    // PI, any other direction subtracts it when i_v is below PI. With i_v 4.7 the example above
    // gives -5.5 + PI, about -2.358.
    if (i_hzDirection == 0) {
        if (i_v > RoadDataC::PI) {
            turn += RoadDataC::PI;
        }
    } else if (i_v < RoadDataC::PI) {
        turn -= RoadDataC::PI;
    }
    // One full turn is enough as long as bearing and i_hz lie between 0 and TWO_PI: the value is
    // then at most 3 PI away from zero.
    if (turn > RoadDataC::PI) {
        turn -= RoadDataC::TWO_PI;
    } else if (turn < -RoadDataC::PI) {
        turn += RoadDataC::TWO_PI;
    }
    return turn;
}

// Tells whether chainage and offset fit into a point id. Both limits are exclusive, chainage 0 is
// allowed, and the offset counts by its size on either side.
bool RodMeasDlgC::isIdWritable(double i_chainage, double i_offset)
{
    return i_chainage >= 0.0 && i_chainage < ID_CHAINAGE_LIMIT && std::fabs(i_offset) < ID_OFFSET_LIMIT;
}

void RodMeasDlgC::measure(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid());
    const bool bMeasured = measureDistance(MEASURE_ANY);
    answerNop(io_rpCmd);
    // A failed distance leaves nothing to record (its own box told why): not
    // the point measured before it either.
    m_bMeasured = bMeasured;
    m_bPrism = bMeasured;
    // A new distance is taken with the height now set, so it lifts the block that acceptReflHeight
    // put on recording. After a failed one the block stays.
    if (bMeasured) {
        m_bReflHeightChanged = false;
    }
    // Runs after a failure too, and before compute, which is to work on the values just read.
    roadData().readTargetValues();
    compute();
}

// Adds one condition to mayStorePoint: the reflector height must not have changed since the last
// successful measurement. Measuring again clears m_bReflHeightChanged.
bool RodMeasDlgC::mayRecord(bool i_bComplete)
{
    if (!mayStorePoint(i_bComplete)) {
        return false;
    }
    if (m_bReflHeightChanged) {
        // Nothing is recorded, whatever the answer.
        showBox<RodMsg15325C>();
        return false;
    }
    return true;
}

bool RodMeasDlgC::mayStorePoint(bool i_bComplete)
{
    // The missing measurement is reported first, so at most one box appears for each attempt.
    if (!m_bMeasured) {
        showBox<RodMsg15295C>();
        return false;
    }
    if (!i_bComplete) {
        showBox<RodMsg15275C>();
        return false;
    }
    return true;
}

void RodMeasDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid ());
    QUARLO_ASSERT(UserCmdC::CMD_USERDLG == io_rpCmd->getType ());
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_reflHeightAdg) {
        acceptReflHeight();
    } else if (pSender == &m_intervalAdg) {
        acceptInterval();
    } else if (pSender == &m_softkeys) {
        // handleSoftkey gives its own answer. The no-op at the end of this method would otherwise
        // replace the command that starts the EDM setup.
        handleSoftkey(io_rpCmd);
        return;
    } else if (!handleFieldCmd(pSender)) {
        // The way back, sent by this dialog.
        return;
    }
    answerNop(io_rpCmd);
}

void RodMeasDlgC::handleSoftkey(CommandC*& io_rpCmd)
{
    const SoftkeysAdgC::SoftkeyIdT softkey = m_softkeys.getLastSoftkeyId();
    // The two softkey ids come from the dialog's id set. They are handled before runSoftkey, which
    // sees only the remaining ones; one it does not know leaves the command unanswered.
    if (softkey == m_measureSoftkey) {
        measure(io_rpCmd);
        return;
    }
    if (softkey == m_edmSoftkey) {
        startEdmSetup(io_rpCmd);
        return;
    }
    if (!runSoftkey(softkey)) {
        QUARLO_ASSERT(false);
        return;
    }
    answerNop(io_rpCmd);
}

void RodMeasDlgC::acceptReflHeight()
{
    double display = HUGE_VAL;
    double current = HUGE_VAL;
    RcT retval = olmetGetSysDouble(SYS_REFLECTOR_HEIGHT, READ_MODE_PLAIN, &display, &current);
    QUARLO_ASSERT(RC_OK == retval);
    // Confirming the same height changes nothing, and the measured point can still be recorded.
    // With 1.5 set, typing 1.6 updates the system value and the road data and blocks recording
    // until the next measurement.
    if (current != m_dReflHeight) {
        retval = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_dReflHeight, 0);
        QUARLO_ASSERT(RC_OK == retval);
        m_bReflHeightChanged = true;
        roadData().m_reflectorHeight = m_dReflHeight;
    }
}

void RodMeasDlgC::acceptInterval()
{
    // The field holds only the length and m_signText the direction: "-" with 20 stores -20 in the
    // road data, and the field goes back to 20.
    if (m_signText == WStringC("-")) {
        m_dInterval = -m_dInterval;
    }
    roadData().m_interval = static_cast<int>(m_dInterval);
    m_dInterval = std::fabs(m_dInterval);
}

void RodMeasDlgC::showInterval()
{
    // The reverse of acceptInterval: a stored -20 is shown as "-" beside 20, which keeps the field
    // within its range of 1 to 999.
    m_dInterval = static_cast<double>(roadData().m_interval);
    if (m_dInterval < 0.0) {
        m_signText = WStringC("-");
        m_dInterval = -m_dInterval;
    }
}

void RodMeasDlgC::startEdmSetup(CommandC*& io_rpCmd)
{
    const bool applCmd = answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd);
    QUARLO_ASSERT(applCmd);
}

namespace {

// Walks the iterator's records for a live one whose id is exactly i_pcId
// (case included; the iterator's filter may let more through); the record
// object then holds it.
template <class RecordT>
bool findExact(FSItemIteratorC& io_iter, RecordT& o_record, const char* i_pcId)
{
    BusyStateAdgC busy(RoadDataC::ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    // The number of steps is fixed beforehand, so the loop ends even when records cannot be read.
    const int total = io_iter.total();
    for (int i = 0; i < total; ++i) {
        // An unreadable record uses up its step without moving on.
        if (!o_record.restore(io_iter.current())) {
            continue;
        }
        if (std::strcmp(o_record.getPtId(), i_pcId) == 0 && !o_record.isLogDeleted()) {
            return true;
        }
        io_iter.next();
    }
    return false;
}

// Asks before the live record is replaced and gives its address on "yes".
template <class RecordT>
bool askReplace(FSItemIteratorC& io_iter, const char* i_pcId, FSAddressC& o_replaced)
{
    RecordT record;
    // Without a live record of this id there is nothing to ask. o_replaced stays as the caller set
    // it, which dropReplaced takes as nothing to delete.
    if (!findExact(io_iter, record, i_pcId)) {
        return true;
    }
    RodMsg15270C question;
    if (question.runModal() != 1) {
        return false;
    }
    o_replaced = record.getRecId();
    return true;
}

// The record found by askReplace no longer exists as an object, so it is read again by its
// address; one that cannot be read is left alone.
template <class RecordT>
void deleteAt(const FSAddressC& i_address)
{
    RecordT record;
    if (record.restore(i_address)) {
        record.logDelete();
    }
}

} // namespace

// False means that the surveyor refused. True with an invalid o_replaced means that nothing is
// replaced, and true with a valid one names the record to delete once the new one is stored.
bool RodMeasDlgC::mayReplace(std::uint8_t i_type, const WStringC& i_id, FSAddressC& o_replaced)
{
    o_replaced = FSAddressC();
    std::int16_t destination = 0;
    const RcT retval = olmetGetSysShort(STA_RECORD_DESTINATION, &destination);
    QUARLO_ASSERT(RC_OK == retval);
    // Only destination 0 is searched for a record of the same id; with any other the question is
    // not asked.
    if (destination != 0) {
        return true;
    }
    const NarrowTextS id(i_id);
    const NarrowTextS job(m_jobName);
    if (i_type == FSItemC::FS_ROAD_STAKEOUT_RESULT) {
        FSRoadStakeoutResultIteratorC iter;
        iter.start(job.m_sz, id.m_sz);
        return askReplace<FSRoadStakeoutResultC>(iter, id.m_sz, o_replaced);
    }
    if (i_type == FSItemC::FS_ROAD_CROSS_RESULT) {
        FSRoadCrossResultIteratorC iter;
        iter.start(job.m_sz, id.m_sz);
        return askReplace<FSRoadCrossResultC>(iter, id.m_sz, o_replaced);
    }
    // Every type other than the two road results is searched as a fixed point, and dropReplaced
    // makes the same division.
    FSFixPtIteratorC iter;
    iter.findPtId(job.m_sz, id.m_sz);
    return askReplace<FSFixedPointC>(iter, id.m_sz, o_replaced);
}

void RodMeasDlgC::dropReplaced(std::uint8_t i_type, const FSAddressC& i_replaced)
{
    if (!i_replaced.isValid()) {
        return;
    }
    // The replaced result's code goes with it.
    if (i_type != FSItemC::FS_FIXED_POINT) {
        FSCodeExtC code;
        // The code is found through the address of its result, so it is looked up and deleted
        // while the result is still there.
        if (code.restore(ownPointCode(i_replaced))) {
            code.logDelete();
        }
    }
    if (i_type == FSItemC::FS_ROAD_STAKEOUT_RESULT) {
        deleteAt<FSRoadStakeoutResultC>(i_replaced);
    } else if (i_type == FSItemC::FS_ROAD_CROSS_RESULT) {
        deleteAt<FSRoadCrossResultC>(i_replaced);
    } else {
        deleteAt<FSFixedPointC>(i_replaced);
    }
}

void RodMeasDlgC::storePoint(double i_chainage, double i_north, double i_east, double i_height,
                             const WStringC& i_code)
{
    WStringC id;
    // The id is the chainage alone, with three decimals: 125.5 becomes "125.500". Two points at
    // the same chainage therefore share an id, and the second raises the replace question.
    id.format("%.3lf", i_chainage);
    // A code taken through the road's FNC coding is the stored point's code
    // in place of the key-point text: the point is the next one the road
    // stores.
    storeReplacing(FSItemC::FS_FIXED_POINT, id, [&](const WStringC& i_id) {
        return storeFixedPointWithCode(RodApplC::APPL_ID, i_code, [&](const WStringC& i_pointCode) {
            // storeFixedPoint is given east before north, the reverse of this method's own
            // parameters.
            return storeFixedPoint(i_id, m_jobName, i_east, i_north, i_height, i_pointCode);
        });
    });
}

bool RodMeasDlgC::recordResult(std::uint8_t i_type, double i_chainage, double i_offset, bool i_bComplete,
                               const std::function<FSAddressC(const WStringC&)>& i_store)
{
    // A chainage or offset that does not fit an id is treated like incomplete data and brings up
    // the same box. The check has to come before the id is made.
    if (!mayRecord(i_bComplete && isIdWritable(i_chainage, i_offset))) {
        return false;
    }
    WStringC id;
    RoadDataC::makePointIdFromChainage(i_chainage, i_offset, id);
    return storeReplacing(i_type, id, i_store);
}

// Question, store and delete follow in this order, so a refusal or a failed store leaves the old
// record in place. True is returned only after the new record is stored.
bool RodMeasDlgC::storeReplacing(std::uint8_t i_type, const WStringC& i_id,
                                 const std::function<FSAddressC(const WStringC&)>& i_store)
{
    FSAddressC replaced;
    if (!mayReplace(i_type, i_id, replaced)) {
        return false;
    }
    if (i_type == FSItemC::FS_FIXED_POINT) {
        // A fixed point takes its code as the point's own when it is stored.
        if (!i_store(i_id).isValid()) {
            return false;
        }
    } else if (!storeResultWithCode(i_type, i_id, i_store)) {
        return false;
    }
    // Storing may have used up the pending code, so its marker is brought up to date.
    refreshPendingMarker();
    // Two records of the same id can exist at this moment; deleting by address hits the old one
    // and not the one just stored.
    dropReplaced(i_type, replaced);
    showBox<RodMsg15280C>();
    return true;
}

bool RodMeasDlgC::storeResultWithCode(std::uint8_t i_type, const WStringC& i_id,
                                      const std::function<FSAddressC(const WStringC&)>& i_store)
{
    // A code taken through the road's FNC coding goes right after the
    // stake-out or cross-section result, which the road keeps in the job
    // whatever the record destination; the record's own text stays as it
    // is. Both go in or neither: refused, the code waits for the result.
    CseDataC* const pCode = ownPendingCode(RodApplC::APPL_ID);
    const NarrowTextS id(i_id);
    RecordingPlanC plan;
    plan.setInJob();
    FSRoadStakeoutResultC stakeout;
    FSRoadCrossResultC cross;
    // The cast gives both branches the common type FSRoadRecordC; the two result types alone would
    // not combine. The chosen record carries only job and id for the plan, while i_store writes
    // the real one.
    FSRoadRecordC& result = i_type == FSItemC::FS_ROAD_STAKEOUT_RESULT ? static_cast<FSRoadRecordC&>(stakeout) : cross;
    result.setJobName(NarrowTextS(m_jobName).m_sz);
    result.setPtId(id.m_sz);
    plan.addRecord(result);
    plan.addCode(pCode, id.m_sz);
    return WholeRecordingC::run(plan, [&] {
        // The code is recorded only once i_store has returned a valid address, so it can follow
        // its result. If either step fails, the whole run reports false.
        if (i_store(i_id).isValid() && recordCodeAfterPoint(RodApplC::APPL_ID, 0, i_id, nullptr, true)) {
            return true;
        }
        if (pCode != nullptr) {
            pCode->setCodePending(true);
        }
        return false;
    });
}

void RodMeasDlgC::answerBack(CommandC*& io_rpCmd)
{
    // The pointer is dead after this, so the failure branch below sets it to null instead of
    // handing a deleted command back.
    delete io_rpCmd;
    auto* const pCmd = new UserDlgCmdC(getId(), -1);
    if (!QUARLO_ASSERT(NULL != pCmd)) {
        io_rpCmd = nullptr;
        return;
    }
    pCmd->setValue(RES_BACK);
    // With the dialog as sender, handleUserDlgCmd matches none of its own fields, and the result
    // passes on unless handleFieldCmd claims it.
    pCmd->setSender(this);
    io_rpCmd = pCmd;
}
