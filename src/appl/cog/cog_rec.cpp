// The COGO tasks written into the current job: the input and result
// records, and the question before a computed point replaces a fixed point
// of the same id.
#include <cstdio>

#include "appl/cog/cog_calc.h"
#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_pendcode.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/dam/dam_d80.h"
#include "lib_fld/fs_cogo.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t DESTINATION_JOB = 0;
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
// be stored is reported.
bool storeRecord(FSRecordC& io_record)
{
    char jobName[SysTextS::SIZE] = {};
    currentJob(jobName);
    if (!storeWithHeader(io_record, jobName, ApplIdCogo, 0)) {
        ErrMsg6040C box;
        box.runModal();
        return false;
    }
    return true;
}

// A computed point goes nowhere while records go to the interface: a code
// taken through COGO's FNC coding for it is dropped, as for a stake-out
// result, rather than left for the next point COGO records.
void dropPendingCode(const WStringC& i_ptId)
{
    recordCodeAfterPoint(ApplIdCogo, 0, i_ptId, nullptr);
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

bool COGOTaskDataC::recordsToJob()
{
    std::int16_t destination = DESTINATION_JOB;
    const RcT retval = olmetGetSysShort(STA_RECORD_DESTINATION, &destination);
    QUARLO_ASSERT(RC_OK == retval);
    return destination == DESTINATION_JOB;
}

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

bool COGOTaskDataC::recordInverse()
{
    if (!recordsToJob()) {
        return true;
    }
    FSCogoInverseC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setText2(RecordTextC(m_ptId2));
    record.setText3(RecordTextC(m_gradeText));
    record.setValue1(m_dDist);
    record.setValue2(m_dSlopeDist);
    record.setValue3(m_dHeightDiff);
    record.setValue4(m_dBearing1);
    return storeRecord(record);
}

bool COGOTaskDataC::recordTraverseInput()
{
    if (!recordsToJob()) {
        return true;
    }
    FSCogoTraverseInC record;
    record.setPtId(RecordTextC(m_ptId1));
    record.setValue1(m_dBearing1);
    record.setValue2(m_dDist);
    record.setValue3(m_dOffset);
    return storeRecord(record);
}

bool COGOTaskDataC::recordBBInput()
{
    if (!recordsToJob()) {
        return true;
    }
    FSCogoBrgBrgInC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setValue1(m_dBearing1);
    record.setText2(RecordTextC(m_ptId2));
    record.setValue2(m_dBearing2);
    return storeRecord(record);
}

bool COGOTaskDataC::recordBDInput()
{
    if (!recordsToJob()) {
        return true;
    }
    FSCogoBrgDistInC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setValue1(m_dBearing1);
    record.setText2(RecordTextC(m_ptId2));
    record.setValue2(m_dDist2);
    return storeRecord(record);
}

bool COGOTaskDataC::recordDDInput()
{
    if (!recordsToJob()) {
        return true;
    }
    FSCogoDistDistInC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setValue1(m_dDist1);
    record.setText2(RecordTextC(m_ptId2));
    record.setValue2(m_dDist2);
    return storeRecord(record);
}

bool COGOTaskDataC::recordFPInput()
{
    if (!recordsToJob()) {
        return true;
    }
    FSCogoLineLineInC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setText2(RecordTextC(m_ptId2));
    record.setText3(RecordTextC(m_ptId3));
    record.setText4(RecordTextC(m_ptId4));
    return storeRecord(record);
}

bool COGOTaskDataC::recordDOInput()
{
    if (!recordsToJob()) {
        return true;
    }
    FSCogoDistOffsetInC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setText2(RecordTextC(m_ptId2));
    record.setText3(RecordTextC(m_ptId3));
    return storeRecord(record);
}

bool COGOTaskDataC::recordSPDOInput()
{
    if (!recordsToJob()) {
        return true;
    }
    FSCogoSetPtDistOffsetInC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setText2(RecordTextC(m_ptId2));
    record.setValue1(m_dDist);
    record.setValue2(m_dOffset);
    return storeRecord(record);
}

bool COGOTaskDataC::recordExtenInput()
{
    if (!recordsToJob()) {
        return true;
    }
    FSCogoExtensionInC record;
    record.setPtId1(RecordTextC(m_ptId1));
    record.setText2(RecordTextC(m_ptId2));
    record.setText3(RecordTextC(m_extenPtId));
    record.setValue1(m_dDist);
    return storeRecord(record);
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

bool COGOTaskDataC::storeComputedPoint()
{
    if (!recordsToJob()) {
        dropPendingCode(m_resPtId1);
        return true;
    }
    const OnePointTaskS* pTask = nullptr;
    for (const OnePointTaskS& task : ONE_POINT_TASKS) {
        if (m_taskName == RStringC(task.m_taskTextId) && (!task.m_bNeedsId || !m_resPtId1.isEmpty())) {
            pTask = &task;
            break;
        }
    }
    FSAddressC replaced;
    if (!QUARLO_ASSERT(pTask != NULL) || !mayReplacePoint(m_resPtId1, replaced)) {
        return false;
    }
    const WStringC note = RStringC(pTask->m_noteTextId);
    const double east = this->*pTask->m_pEast;
    const double north = this->*pTask->m_pNorth;
    // A point that was not stored gets no result record that would report
    // it stored, and the point it would have replaced stays.
    if (!storeFixedPointWithCode(ApplIdCogo, note, [&](const WStringC& i_code) {
             return storeComputedFixedPoint(m_resPtId1, east, north, i_code);
         }).isValid()) {
        return false;
    }
    deletePoint(replaced);
    FSCogoPointXYC record;
    record.setPtId1(RecordTextC(note));
    record.setText2(RecordTextC(m_resPtId1));
    record.setValue1(east);
    record.setValue2(north);
    return storeRecord(record);
}

bool COGOTaskDataC::storeComputedPoints()
{
    if (!recordsToJob()) {
        dropPendingCode(m_resPtId1);
        return true;
    }
    // Both questions first: a point is deleted only when it is replaced.
    FSAddressC replaced1;
    FSAddressC replaced2;
    if (!mayReplacePoint(m_resPtId1, replaced1) || !mayReplacePoint(m_resPtId2, replaced2)) {
        return false;
    }
    WStringC note;
    if (m_taskName == RStringC(TXT_TASK_BEARING_DISTANCE)) {
        note = RStringC(TXT_NOTE_BEARING_DISTANCE);
    } else if (m_taskName == RStringC(TXT_TASK_DISTANCE_DISTANCE)) {
        note = RStringC(TXT_NOTE_DISTANCE_DISTANCE);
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
    deletePoint(replaced1);
    deletePoint(replaced2);
    FSCogo2PointXYC record;
    record.setPtId1(RecordTextC(note));
    record.setText2(RecordTextC(m_resPtId1));
    record.setValue1(m_dE3);
    record.setValue2(m_dN3);
    record.setText3(RecordTextC(m_resPtId2));
    record.setValue3(m_dE4);
    record.setValue4(m_dN4);
    return storeRecord(record);
}

bool COGOTaskDataC::recordDistanceOffset()
{
    if (!recordsToJob()) {
        dropPendingCode(m_resPtId1);
        return true;
    }
    FSAddressC replaced;
    if (!mayReplacePoint(m_resPtId1, replaced)) {
        return false;
    }
    if (!storeFixedPointWithCode(ApplIdCogo, WStringC(), [&](const WStringC& i_code) {
             return storeComputedFixedPoint(m_resPtId1, m_dE4, m_dN4, i_code);
         }).isValid()) {
        return false;
    }
    deletePoint(replaced);
    FSCogoDistOffsetC record;
    record.setPtId(RecordTextC(m_resPtId1));
    record.setValue1(m_dE4);
    record.setValue2(m_dN4);
    record.setValue3(m_dDist);
    record.setValue4(m_dOffset);
    return storeRecord(record);
}

bool COGOTaskDataC::recordStakeout(const WStringC& i_ptId, double i_dTargetHeight, double i_dReflHeight,
                                   double i_dDistDiff, double i_dHzDiff, double i_dHeightDiff)
{
    // A code taken through COGO's FNC coding goes right after the result;
    // while records go to the interface, where no result goes, it is
    // dropped.
    if (!recordsToJob()) {
        recordCodeAfterPoint(ApplIdCogo, 0, i_ptId, nullptr);
        return true;
    }
    FSCogoStakeoutC record;
    record.setPtId(RecordTextC(i_ptId));
    record.setValue1(i_dTargetHeight);
    record.setValue2(i_dReflHeight);
    record.setValue3(i_dDistDiff);
    record.setValue4(i_dHzDiff);
    record.setValue5(i_dHeightDiff);
    if (!storeRecord(record)) {
        return false;
    }
    recordCodeAfterPoint(ApplIdCogo, 0, i_ptId, nullptr);
    olmetBeepLong();
    return true;
}
