/*
 * Keeps a current job on the flash and writes single records into jobs. The current job's name is
 * held in the system text and not in a variable here, so a function that makes a job sets that
 * text first and createJob reads it back. createJob builds the header and leaves the storing, and
 * the clearing up after a failure, to createJobFiles. The record writers at the end work apart
 * from the current job: each fills a record from its arguments, the job name included, and
 * finishes in storedOrShown.
 */
#include "appl/com/com_curjob.h"

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "lib_fld/blockman.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr UIDescriptionC::TxtIdT TXT_DEFAULT_JOB = 1;
constexpr AdgetC::IdT ADG_BUSY = 21;

bool jobExists(const char* i_pcName)
{
    // The loaded header belongs to this function. Only its presence matters, so it is deleted
    // straight away.
    FSJobInfoC* const pHeader = FSJobC::loadJobInfo(i_pcName);
    delete pHeader;
    return pHeader != nullptr;
}

void setCurrentJobName(const char* i_pcName)
{
    writeTextValue(SYS_CURRENT_JOB, i_pcName);
}

// Records of the code list, deleted ones included: each holds the block.
int countCodeListRecords()
{
    FSItemIteratorC records;
    records.setFileType(FSItemC::CODELIST);
    records.setJobName(FSCodeListC::getCodeListName());
    records.addTypeFilter(FSItemC::FS_CODELIST_NAME);
    records.addTypeFilter(FSItemC::FS_CODELIST_ENTRY);
    records.setDeletedFilter(FSItemIteratorC::SHOW_ALL);
    return records.total();
}

// The end of every writer: stored, or shown as not stored. Inside a
// recording that goes in whole the failure is the recording's to show, once.
FSAddressC storedOrShown(FSItemC& io_record)
{
    if (!io_record.store() && !WholeRecordingC::isRunning()) {
        ErrMsg6040C box;
        box.runModal();
    }
    // The address is returned after a failed store as well; the caller gets no separate sign of
    // the failure.
    return io_record.getRecId();
}

} // namespace

bool ensureCurrentJob()
{
    const SysTextS name(SYS_CURRENT_JOB);
    if (jobExists(name.m_sz)) {
        return true;
    }
    // createJob takes the name from the same text, so the lost job comes back under it, with empty
    // notes and the present time as its creation date.
    if (name.m_sz[0] != '\0') {
        return createJob(WStringC(""), WStringC(""), getCurrentDateTime());
    }
    return selectDefaultJob(false);
}

bool selectDefaultJob(bool i_bWithCorrections)
{
    const NarrowTextS defaultName{RStringC(TXT_DEFAULT_JOB)};
    // The name has to be set before createJob, which reads it from the system text. It stays set
    // when the creation fails.
    setCurrentJobName(defaultName.m_sz);
    const bool bDone = jobExists(defaultName.m_sz) || createJob(WStringC(""), WStringC(""), getCurrentDateTime());
    // The corrections follow for a default job that was already there as well as for a new one.
    if (bDone && i_bWithCorrections) {
        recordCorrections(ApplIdMeasRec, 0, false);
    }
    return bDone;
}

bool createJob(const WStringC& i_note1, const WStringC& i_note2, const DateTimeC& i_created)
{
    if (readStatusValue(STA_RECORD_DESTINATION) != 0) {
        return true;
    }
    FSJobInfoC header;
    header.setJobName(SysTextS(SYS_CURRENT_JOB).m_sz);
    header.setOperator(SysTextS(SYS_OPERATOR).m_sz);
    header.setNote(0, NarrowTextS(i_note1).m_sz);
    header.setNote(1, NarrowTextS(i_note2).m_sz);
    header.setCreationDate(i_created);
    // The tag counts only when jobs have a single file; otherwise createJobFiles stores both files
    // whatever is passed.
    const bool bCreated = createJobFiles(header, FSItemC::MEASUREMENT);
    if (!bCreated) {
        ErrMsg6040C box;
        box.runModal();
    }
    return bCreated;
}

bool createJobFiles(FSJobInfoC& io_header, std::uint32_t i_tag)
{
    QUARLO_ASSERT(i_tag==FSItemC::MEASUREMENT || i_tag==FSItemC::FIXEDPOINT);
    const std::int16_t measFileOnly = readStatusValue(STA_SINGLE_FILE_JOBS);
    // Tested before anything is stored, so a refusal for lack of room needs no clearing up.
    if (getFreeJobCount() <= 0) {
        return false;
    }
    bool bStored = false;
    switch (measFileOnly) {
    case 1:
        bStored = io_header.setFileTag(i_tag) && io_header.store();
        break;
    case 0:
        // One header is stored twice with its tag changed in between. If the first store succeeds
        // and the second fails, bStored is false and the job is deleted below.
        bStored = io_header.setFileTag(FSItemC::MEASUREMENT) && io_header.store() &&
                  io_header.setFileTag(FSItemC::FIXEDPOINT) && io_header.store();
        break;
    default:
        QUARLO_ASSERT(false);
        return false;
    }
    if (!bStored) {
        // No half job stays behind.
        io_header.deleteJob();
    }
    return bStored;
}

short getFreeJobCount()
{
    // With 9 free blocks, no code list record and two files per job this gives 9 - 1 = 8, then 8 /
    // 2 = 4. With no free block and no code list record, single-file jobs give -1, so callers have
    // to test for <= 0 and not for 0.
    int nFree = FSItemC::getFreeBlockCount();
    if (countCodeListRecords() == 0) {
        --nFree;
    }
    if (readStatusValue(STA_SINGLE_FILE_JOBS) == 0) {
        nFree /= 2;
    }
    return static_cast<short>(nFree);
}

void selectValidCurrentJob()
{
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    const SysTextS name(SYS_CURRENT_JOB);
    if (name.m_sz[0] != '\0' && jobExists(name.m_sz)) {
        return;
    }
    // The job list names first the jobs with a measurement file.
    FSJobIteratorC jobs;
    // The loop below ends when next() answers false, so the iterator must not start again at the
    // first job.
    jobs.setWrap(false);
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    for (bool bAt = jobs.first(false); bAt && QUARLO_ASSERT(pFBM != nullptr); bAt = jobs.next()) {
        const char* const pcName = jobs.getName();
        // A fixed-point file alone is not enough, and neither is a measurement block whose job
        // header cannot be loaded.
        if (pcName != nullptr && pFBM->findFirstBlock(pcName, FSItemC::MEASUREMENT) != nullptr &&
            jobExists(pcName)) {
            setCurrentJobName(pcName);
            return;
        }
    }
    // With an empty name the next ensureCurrentJob turns to the default job.
    setCurrentJobName("");
}

FSAddressC storeFixedPoint(const WStringC& i_pointId, const WStringC& i_jobName, double i_east, double i_north,
                           double i_height, const WStringC& i_code)
{
    FSFixedPointC point;
    point.setJobName(NarrowTextS(i_jobName).m_sz);
    point.setPtId(NarrowTextS(i_pointId).m_sz);
    point.setEast(i_east);
    point.setNorth(i_north);
    point.setHeight(i_height);
    point.setCode(NarrowTextS(i_code).m_sz);
    point.setClass(FSFixedPointC::CLASS_MEASURED);
    return storedOrShown(point);
}

// North comes before east here, the reverse of storeFixedPoint. Both are doubles, so the compiler
// does not notice swapped arguments.
FSAddressC storeRoadElement(const WStringC& i_key, const WStringC& i_jobName, int i_elementType, double i_radius,
                            double i_north, double i_east, short i_word)
{
    FSRoadElementC element;
    element.setJobName(NarrowTextS(i_jobName).m_sz);
    element.setPtId(NarrowTextS(i_key).m_sz);
    element.setElementType(i_elementType);
    element.setRadius(i_radius);
    element.setNorth(i_north);
    element.setEast(i_east);
    element.setValue4(i_word);
    return storedOrShown(element);
}

FSAddressC storeRoadStakeoutResult(const WStringC& i_pointId, const WStringC& i_jobName, double i_a, double i_b,
                                   double i_c, const WStringC& i_text)
{
    FSRoadStakeoutResultC result;
    result.setJobName(NarrowTextS(i_jobName).m_sz);
    result.setPtId(NarrowTextS(i_pointId).m_sz);
    result.setValue2(i_a);
    result.setValue1(i_b);
    result.setValue3(i_c);
    result.setText(NarrowTextS(i_text).m_sz);
    return storedOrShown(result);
}

FSAddressC storeRoadCrossResult(const WStringC& i_pointId, const WStringC& i_jobName, double i_value)
{
    FSRoadCrossResultC result;
    result.setJobName(NarrowTextS(i_jobName).m_sz);
    result.setPtId(NarrowTextS(i_pointId).m_sz);
    result.setValue(i_value);
    return storedOrShown(result);
}
