// The COGO tasks written into the current job: the input and result
// records, and the question before a computed point replaces a fixed point
// of the same id.
#include <cstdio>

#include "appl/cog/cog_calc.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "lib_fld/fs_cogo.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t STA_RECORD_DESTINATION = 76;
constexpr std::int16_t DESTINATION_JOB = 0;
constexpr std::uint16_t SYS_JOB_NAME = 913;
constexpr unsigned SYS_TEXT_SIZE = 18;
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

void currentJob(char (&o_jobName)[SYS_TEXT_SIZE])
{
    const RcT retval = olmetGetSysString(SYS_JOB_NAME, o_jobName);
    QUARLO_ASSERT(RC_OK == retval);
}

// The common header, the current job, and the store; a record that cannot
// be stored is reported.
bool storeRecord(FSRecordC& io_record)
{
    io_record.setDateTime(getCurrentDateTime());
    io_record.setApplicationId(ApplIdCogo);
    io_record.setSubApplicationId(0);
    io_record.setFlag100(false);
    char jobName[SYS_TEXT_SIZE] = {};
    currentJob(jobName);
    io_record.setJobName(jobName);
    if (!io_record.store()) {
        ErrMsg6040C box;
        box.runModal();
        return false;
    }
    return true;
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
    char jobName[SYS_TEXT_SIZE] = {};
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
