// The COGO tasks written into the current job: the input and result
// records, and the question before a computed point replaces a fixed point
// of the same id.
#include <cstdio>

#include "appl/cog/cog_calc.h"
#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_pendcode.h"
#include "appl/com/cse_data.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/dam/dam_d80.h"
#include "lib_fld/blockman.h"
#include "lib_fld/fs_cogo.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// Records hold texts of at most 16 characters.
constexpr unsigned RECORD_TEXT_SIZE = 17;
// Deleted and flagged records are no points of the job.
constexpr int HIDE_DELETED_AND_FLAGGED = 3;

// A text of the task data as a record takes it.
class RecordTextC {
public:
    explicit RecordTextC(const WStringC& i_text)
    {
        char buffer[WStringC::MAXLEN + 1] = {};
        if (!i_text.getString(buffer, sizeof buffer)) {
            buffer[0] = '\0';
        }
        std::snprintf(m_text, sizeof m_text, "%s", buffer);
    }
    operator const char*() const { return m_text; }

private:
    char m_text[RECORD_TEXT_SIZE] = {};
};

void currentJob(char (&o_jobName)[SysTextS::SIZE])
{
    const RcT retval = olmetGetSysString(SYS_CURRENT_JOB, o_jobName);
    QUARLO_ASSERT(RC_OK == retval);
}

// The common header, the current job, and the store; a record that cannot
// be stored is reported (by the recording it belongs to, when one runs).
// With a plan the record is only counted there.
bool storeRecord(FSRecordC& io_record, COGOTaskDataC::TaskPlanS* o_pPlan = nullptr)
{
    char jobName[SysTextS::SIZE] = {};
    currentJob(jobName);
    if (o_pPlan != nullptr) {
        setRecordHeader(io_record, jobName, ApplIdCogo, 0);
        o_pPlan->m_records.addRecord(io_record);
        return true;
    }
    if (!storeWithHeader(io_record, jobName, ApplIdCogo, 0)) {
        if (!WholeRecordingC::isRunning()) {
            ErrMsg6040C box;
            box.runModal();
        }
        return false;
    }
    return true;
}

// The length of a computed point's fixed-point record, with the code it
// will be given (the one taken through COGO's FNC coding, else i_code).
int fixedPointLength(const WStringC& i_ptId, const WStringC& i_code)
{
    const CseDataC* const pCode = ownPendingCode(ApplIdCogo);
    const bool bTakesCode = pCode != nullptr && pCode->getCodeText()[0] != '\0';
    FSFixedPointC point;
    point.setPtId(RecordTextC(i_ptId));
    point.setCode(bTakesCode ? pCode->getCodeText() : static_cast<const char*>(RecordTextC(i_code)));
    return point.storedLength();
}

// The one-point tasks, told by the text of their task name, in the order
// in which they are tried: the computed point and the note text stored
// with it. The one-solution intersections only with a computed point id.
struct OnePointTaskS {
    std::uint16_t m_taskTextId;
    double COGOTaskDataC::*m_pEast;
    double COGOTaskDataC::*m_pNorth;
    std::uint16_t m_noteTextId;
    bool m_bNeedsId;
};

constexpr OnePointTaskS ONE_POINT_TASKS[] = {
    {148, &COGOTaskDataC::m_dE2, &COGOTaskDataC::m_dN2, 10607, false},
    {149, &COGOTaskDataC::m_dE3, &COGOTaskDataC::m_dN3, 10608, false},
    {152, &COGOTaskDataC::m_dE5, &COGOTaskDataC::m_dN5, 10611, false},
    {153, &COGOTaskDataC::m_dE3, &COGOTaskDataC::m_dN3, 10613, false},
    {154, &COGOTaskDataC::m_dE3, &COGOTaskDataC::m_dN3, 10614, false},
    {150, &COGOTaskDataC::m_dE3, &COGOTaskDataC::m_dN3, 10609, true},
    {151, &COGOTaskDataC::m_dE3, &COGOTaskDataC::m_dN3, 10610, true},
};

constexpr std::uint16_t TXT_TASK_BEARING_DISTANCE = 150;
constexpr std::uint16_t TXT_TASK_DISTANCE_DISTANCE = 151;
constexpr std::uint16_t TXT_NOTE_BEARING_DISTANCE = 10609;
constexpr std::uint16_t TXT_NOTE_DISTANCE_DISTANCE = 10610;

WStringC currentJobName()
{
    char jobName[SysTextS::SIZE] = {};
    currentJob(jobName);
    return WStringC(jobName);
}

} // namespace

bool COGOTaskDataC::pointExistsInJob(FSAddressC& o_address, const WStringC& i_ptId)
{
    char jobName[SysTextS::SIZE] = {};
    currentJob(jobName);
    FSFixPtIteratorC points;
    points.setDeletedFilter(HIDE_DELETED_AND_FLAGGED);
    points.findPtId(jobName, RecordTextC(i_ptId));
    o_address = points.current();
    return points.total() > 0;
}

bool COGOTaskDataC::recordInverse(TaskPlanS* o_pPlan)
{
    FSCogoInverseC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setText2(RecordTextC(m_ptId2));
    record.setText3(RecordTextC(m_gradeText));
    record.setValue1(m_dDist);
    record.setValue2(m_dSlopeDist);
    record.setValue3(m_dHeightDiff);
    record.setValue4(m_dBearing1);
    return storeRecord(record, o_pPlan);
}

bool COGOTaskDataC::recordTraverseInput(TaskPlanS* o_pPlan)
{
    FSCogoTraverseInC record;
    record.setPtId(RecordTextC(m_ptId1));
    record.setValue1(m_dBearing1);
    record.setValue2(m_dDist);
    record.setValue3(m_dOffset);
    return storeRecord(record, o_pPlan);
}

bool COGOTaskDataC::recordBBInput(TaskPlanS* o_pPlan)
{
    FSCogoBrgBrgInC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setValue1(m_dBearing1);
    record.setText2(RecordTextC(m_ptId2));
    record.setValue2(m_dBearing2);
    return storeRecord(record, o_pPlan);
}

bool COGOTaskDataC::recordBDInput(TaskPlanS* o_pPlan)
{
    FSCogoBrgDistInC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setValue1(m_dBearing1);
    record.setText2(RecordTextC(m_ptId2));
    record.setValue2(m_dDist2);
    return storeRecord(record, o_pPlan);
}

bool COGOTaskDataC::recordDDInput(TaskPlanS* o_pPlan)
{
    FSCogoDistDistInC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setValue1(m_dDist1);
    record.setText2(RecordTextC(m_ptId2));
    record.setValue2(m_dDist2);
    return storeRecord(record, o_pPlan);
}

bool COGOTaskDataC::recordFPInput(TaskPlanS* o_pPlan)
{
    FSCogoLineLineInC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setText2(RecordTextC(m_ptId2));
    record.setText3(RecordTextC(m_ptId3));
    record.setText4(RecordTextC(m_ptId4));
    return storeRecord(record, o_pPlan);
}

bool COGOTaskDataC::recordDOInput(TaskPlanS* o_pPlan)
{
    FSCogoDistOffsetInC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setText2(RecordTextC(m_ptId2));
    record.setText3(RecordTextC(m_ptId3));
    return storeRecord(record, o_pPlan);
}

bool COGOTaskDataC::recordSPDOInput(TaskPlanS* o_pPlan)
{
    FSCogoSetPtDistOffsetInC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setText2(RecordTextC(m_ptId2));
    record.setValue1(m_dDist);
    record.setValue2(m_dOffset);
    return storeRecord(record, o_pPlan);
}

bool COGOTaskDataC::recordExtenInput(TaskPlanS* o_pPlan)
{
    FSCogoExtensionInC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setText2(RecordTextC(m_ptId2));
    record.setText3(RecordTextC(m_extenPtId));
    record.setValue1(m_dDist);
    return storeRecord(record, o_pPlan);
}

bool COGOTaskDataC::mayReplacePoint(const WStringC& i_ptId, FSAddressC& o_replaced)
{
    o_replaced = FSAddressC();
    FSAddressC address;
    FSFixedPointC old;
    if (i_ptId.isEmpty() || !pointExistsInJob(address, i_ptId) || !old.restore(address)) {
        return true;
    }
    DamOverwritePtDlgC question;
    if (question.runModal() != MsgBoxAdgC::RESULT_FIRST) {
        return false;
    }
    o_replaced = address;
    return true;
}

void COGOTaskDataC::deletePoint(const FSAddressC& i_address)
{
    FSFixedPointC point;
    if (i_address.isValid() && point.restore(i_address)) {
        point.logDelete();
    }
}

FSAddressC COGOTaskDataC::storeComputedFixedPoint(const WStringC& i_ptId, double i_dEast, double i_dNorth,
                                                  const WStringC& i_code)
{
    return storeFixedPoint(i_ptId, currentJobName(), i_dEast, i_dNorth, HUGE_VAL, i_code);
}

bool COGOTaskDataC::computedPointStep(TaskPlanS* o_pPlan)
{
    const OnePointTaskS* pTask = nullptr;
    for (const OnePointTaskS& task : ONE_POINT_TASKS) {
        if (m_taskName == RStringC(task.m_taskTextId) && (!task.m_bNeedsId || !m_resPtId1.isEmpty())) {
            pTask = &task;
            break;
        }
    }
    if (!QUARLO_ASSERT(pTask != NULL)) {
        return false;
    }
    const WStringC note = RStringC(pTask->m_noteTextId);
    const double east = this->*pTask->m_pEast;
    const double north = this->*pTask->m_pNorth;
    FSCogoPointXYC record;
    record.setPtId1(RecordTextC(note));
    record.setText2(RecordTextC(m_resPtId1));
    record.setValue1(east);
    record.setValue2(north);
    if (o_pPlan != nullptr) {
        o_pPlan->m_fixedPoints.push_back(fixedPointLength(m_resPtId1, note));
        return mayReplacePoint(m_resPtId1, m_replaced1) && storeRecord(record, o_pPlan);
    }
    // A point that was not stored gets no result record that would report
    // it stored, and the point it would have replaced stays.
    if (!storeFixedPointWithCode(ApplIdCogo, note, [&](const WStringC& i_code) {
             return storeComputedFixedPoint(m_resPtId1, east, north, i_code);
         }).isValid()) {
        return false;
    }
    deletePoint(m_replaced1);
    return storeRecord(record);
}

bool COGOTaskDataC::computedPointsStep(TaskPlanS* o_pPlan)
{
    WStringC note;
    if (m_taskName == RStringC(TXT_TASK_BEARING_DISTANCE)) {
        note = RStringC(TXT_NOTE_BEARING_DISTANCE);
    } else if (m_taskName == RStringC(TXT_TASK_DISTANCE_DISTANCE)) {
        note = RStringC(TXT_NOTE_DISTANCE_DISTANCE);
    }
    FSCogo2PointXYC record;
    record.setPtId1(RecordTextC(note));
    record.setText2(RecordTextC(m_resPtId1));
    record.setValue1(m_dE3);
    record.setValue2(m_dN3);
    record.setText3(RecordTextC(m_resPtId2));
    record.setValue3(m_dE4);
    record.setValue4(m_dN4);
    if (o_pPlan != nullptr) {
        // Both questions first: a point is deleted only when it is replaced.
        o_pPlan->m_fixedPoints.push_back(fixedPointLength(m_resPtId1, note));
        FSFixedPointC second;
        second.setPtId(RecordTextC(m_resPtId2));
        second.setCode(RecordTextC(note));
        o_pPlan->m_fixedPoints.push_back(second.storedLength());
        return mayReplacePoint(m_resPtId1, m_replaced1) && mayReplacePoint(m_resPtId2, m_replaced2) &&
               storeRecord(record, o_pPlan);
    }
    // Both solutions or neither: the job keeps what it held when the
    // second cannot be stored, and a code taken through COGO's FNC coding
    // stays pending then. The first solution is the next point stored.
    const FSAddressC first = storeFixedPointWithCode(ApplIdCogo, note, [&](const WStringC& i_code) {
        const FSAddressC stored = storeComputedFixedPoint(m_resPtId1, m_dE3, m_dN3, i_code);
        if (!stored.isValid()) {
            return FSAddressC();
        }
        if (!storeComputedFixedPoint(m_resPtId2, m_dE4, m_dN4, note).isValid()) {
            deletePoint(stored);
            return FSAddressC();
        }
        return stored;
    });
    if (!first.isValid()) {
        return false;
    }
    deletePoint(m_replaced1);
    deletePoint(m_replaced2);
    return storeRecord(record);
}

bool COGOTaskDataC::distanceOffsetStep(TaskPlanS* o_pPlan)
{
    FSCogoDistOffsetC record;
    record.setPtId(RecordTextC(m_resPtId1));
    record.setValue1(m_dE4);
    record.setValue2(m_dN4);
    record.setValue3(m_dDist);
    record.setValue4(m_dOffset);
    if (o_pPlan != nullptr) {
        o_pPlan->m_fixedPoints.push_back(fixedPointLength(m_resPtId1, WStringC()));
        return mayReplacePoint(m_resPtId1, m_replaced1) && storeRecord(record, o_pPlan);
    }
    if (!storeFixedPointWithCode(ApplIdCogo, WStringC(), [&](const WStringC& i_code) {
             return storeComputedFixedPoint(m_resPtId1, m_dE4, m_dN4, i_code);
         }).isValid()) {
        return false;
    }
    deletePoint(m_replaced1);
    return storeRecord(record);
}

bool COGOTaskDataC::storeComputedPoint()
{
    return recordWhole(nullptr, &COGOTaskDataC::computedPointStep);
}

bool COGOTaskDataC::storeComputedPoints()
{
    return recordWhole(nullptr, &COGOTaskDataC::computedPointsStep);
}

bool COGOTaskDataC::recordDistanceOffset()
{
    return recordWhole(nullptr, &COGOTaskDataC::distanceOffsetStep);
}

bool COGOTaskDataC::recordWhole(RecordStepT i_input, RecordStepT i_points)
{
    m_replaced1 = FSAddressC();
    m_replaced2 = FSAddressC();
    const auto step = [this](RecordStepT i_step, TaskPlanS* o_pPlan) {
        return i_step == nullptr || (this->*i_step)(o_pPlan);
    };
    TaskPlanS plan;
    // The points first: their questions come before anything is written.
    if (!step(i_points, &plan) || !step(i_input, &plan)) {
        return false;
    }
    const SysTextS job(SYS_CURRENT_JOB);
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    const bool bFixedPointsFit =
        plan.m_fixedPoints.empty() ||
        (pFBM != nullptr && pFBM->hasRoomForRecords(job.m_sz, FSItemC::FIXEDPOINT, plan.m_fixedPoints));
    if (!bFixedPointsFit || !plan.m_records.fitsInJob()) {
        ErrMsg6040C box;
        box.runModal();
        return false;
    }
    WholeRecordingC recording;
    if (!step(i_input, nullptr) || !step(i_points, nullptr)) {
        return recording.failed();
    }
    return true;
}

bool COGOTaskDataC::recordStakeout(const WStringC& i_ptId, double i_dTargetHeight, double i_dReflHeight,
                                   double i_dDistDiff, double i_dHzDiff, double i_dHeightDiff)
{
    // A code taken through COGO's FNC coding goes right after the result,
    // in the job with it whatever the record destination.
    FSCogoStakeoutC record;
    record.setPtId(RecordTextC(i_ptId));
    record.setValue1(i_dTargetHeight);
    record.setValue2(i_dReflHeight);
    record.setValue3(i_dDistDiff);
    record.setValue4(i_dHzDiff);
    record.setValue5(i_dHeightDiff);
    // The result and its code, whole or not at all.
    TaskPlanS plan;
    plan.m_records.setInJob();
    storeRecord(record, &plan);
    plan.m_records.addCode(ownPendingCode(ApplIdCogo), RecordTextC(i_ptId));
    if (!WholeRecordingC::run(plan.m_records, [&] {
            return storeRecord(record) && recordCodeAfterPoint(ApplIdCogo, 0, i_ptId, nullptr, true);
        })) {
        return false;
    }
    olmetBeepLong();
    return true;
}
