/*
 * Keeps a numbered table of the instrument's jobs in memory and answers the serial line's job
 * commands from it. jobTableRefresh rebuilds the table from the file system, and the lookups
 * trigger that build on first use. The file-level s_table is shared by both halves: its entries
 * hold name, state and the two counts, and it also holds the current job, which is mirrored in the
 * system string SYS_CURRENT_JOB. JobC refreshes the table and holds the serial busy setting for
 * its lifetime. JobOneC owns that JobC, takes number and names from SerialIOApplicationC, calls
 * the table functions and sends a job line or a reply code.
 */
#include "ioa/jobtable.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "appl/com/com_busy.h"
#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_fld/blockman.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::size_t NAME_SIZE = 18;

// USED has a job behind it; FREE can take a new one, as a file block is left for it; UNAVAILABLE
// has neither and counts as an invalid number.
enum StateT { STATE_FREE = 0, STATE_USED = 1, STATE_UNAVAILABLE = 2 };

// One job number. The name outlives a change to UNAVAILABLE, which lets a refresh give a job its
// old number back; the counts are a cache, not a live view.
struct EntryS {
    char name[NAME_SIZE];
    std::int16_t number;
    int state;
    std::int16_t measCount;
    std::int16_t fixCount;
};

struct TableS {
    EntryS entries[JOB_TABLE_SIZE] = {};
    // Cleared inside jobTableRefresh before that function calls any lookup, otherwise
    // buildOnFirstUse would recurse into the refresh.
    bool bFirstUse = true;
    // One-based like all job numbers here; 0 means no current job.
    std::int16_t currentNo = 0;
    char currentName[FSItemC::TEXT_SIZE] = {};
    std::int16_t searchCursor = 0;
    // True when fixed points and measurements live in separate files, each with its own copy of
    // the job record.
    bool bTwoFiles = false;
};

TableS s_table;

// Cuts names to 16 characters, so two names that differ only after the 16th are the same job to
// the table. Null gives an empty name. The target needs room for NAME_SIZE bytes.
void copyName(char* o_pName, const char* i_pName)
{
    std::snprintf(o_pName, NAME_SIZE, "%.16s", i_pName != nullptr ? i_pName : "");
}

// Does no range check: i_n must be 1 to JOB_TABLE_SIZE, so test it before calling.
EntryS& entry(std::int16_t i_n)
{
    return s_table.entries[i_n - 1];
}

// Leaves the number field alone, since that belongs to the position and is set once on first use.
void clearEntry(EntryS& o_entry, int i_state)
{
    o_entry.name[0] = '\0';
    o_entry.measCount = 0;
    o_entry.fixCount = 0;
    o_entry.state = i_state;
}

void buildOnFirstUse()
{
    if (s_table.bFirstUse) {
        jobTableRefresh();
    }
}

// Clamps to the 16-bit range instead of wrapping: 40000 records are reported as 32767, a negative
// total as 0.
std::int16_t toCount(int i_n)
{
    return static_cast<std::int16_t>(i_n < 0 ? 0 : (i_n > INT16_MAX ? INT16_MAX : i_n));
}

std::int16_t readShort(std::uint16_t i_id, std::int16_t i_default)
{
    std::int16_t value = i_default;
    return olmetGetSysShort(i_id, &value) == RC_OK ? value : i_default;
}

// A failed read counts as no current job, so an older name cannot linger in the table.
void readCurrentName()
{
    char text[64] = {};
    if (olmetGetSysString(SYS_CURRENT_JOB, text) != RC_OK) {
        text[0] = '\0';
    }
    copyName(s_table.currentName, text);
}

// Counts deleted records as well. The refresh only asks whether the result is 0.
int countCodeListRecords()
{
    FSItemIteratorC it;
    it.setFileType(FSItemC::CODELIST);
    it.addTypeFilter(FSItemC::FS_CODELIST_ENTRY);
    it.addTypeFilter(FSItemC::FS_CODELIST_NAME);
    it.setDeletedFilter(FSItemIteratorC::SHOW_ALL);
    it.setWrap(false);
    it.start(false);
    return it.total();
}

bool hasFirstRecord(const char* i_pName)
{
    FSAddressC address;
    return FSJobC::findJobRecId(i_pName, address);
}

std::unique_ptr<FSJobInfoC> loadJob(const char* i_pName)
{
    return std::unique_ptr<FSJobInfoC>(FSJobC::loadJobInfo(i_pName));
}

// The tag picks the file the record goes to, so the same object can be stored in both files by
// calling this twice with different tags.
bool storeJobRecord(FSJobInfoC& io_job, std::uint32_t i_nTag)
{
    return io_job.setFileTag(i_nTag) && io_job.store();
}

// What every erase does first: an invalid number fails, a number without
// a job has nothing to erase, else the job record is loaded.
enum class EraseStartT { FAILED, NOTHING, LOADED };

EraseStartT startErase(std::int16_t i_n, std::unique_ptr<FSJobInfoC>& o_pJob);

} // namespace

std::int16_t jobCountMeasRecords(const char* i_pName)
{
    FSJobItemIteratorC it;
    it.setFileType(FSItemC::MEASUREMENT);
    it.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    it.setWrap(false);
    it.init(i_pName);
    return toCount(it.total());
}

std::int16_t jobCountFixedPoints(const char* i_pName)
{
    FSFixPtIteratorC it;
    it.setWrap(false);
    it.initJob(i_pName);
    return toCount(it.total());
}

// Leaves "name,number,fixed points,measurements" in sioLineBuffer, for example "SITE1,3,12,40".
// Counts are taken fresh from the files; a job without a record gets zeros.
void jobTableFormatJobLine(const char* i_pName, std::int16_t i_n)
{
    char name[NAME_SIZE];
    copyName(name, i_pName);
    std::int16_t fixCount = 0;
    std::int16_t measCount = 0;
    if (name[0] != '\0' && hasFirstRecord(name)) {
        fixCount = jobCountFixedPoints(name);
        measCount = jobCountMeasRecords(name);
        // The fresh counts are written back to the table too, so later cached reads agree with the
        // line just sent.
        for (EntryS& e : s_table.entries) {
            if (e.state == STATE_USED && std::strcmp(e.name, name) == 0) {
                e.fixCount = fixCount;
                e.measCount = measCount;
            }
        }
    }
    std::snprintf(sioLineBuffer, SIO_LINE_BUFFER_SIZE, "%s,%d,%d,%d", name, i_n, fixCount, measCount);
}

// Rebuilds states and counts while keeping each known job on its number: mark everything
// unavailable, match the stored jobs by name, then turn as many leftovers into free numbers as
// there are blocks for.
bool jobTableRefresh()
{
    FSJobIteratorC jobs;
    s_table.currentNo = 0;
    s_table.bTwoFiles = readShort(STA_SINGLE_FILE_JOBS, 1) == 0;

    // One block is held back while no code list record exists. A new job takes two blocks in
    // two-file mode, hence the halving: 7 free blocks without a code list give 6, then 3 free
    // numbers. The value may become -1, which the loop below treats as none.
    int nFree = FSItemC::getFreeBlockCount() - (countCodeListRecords() == 0 ? 1 : 0);
    if (s_table.bTwoFiles) {
        nFree /= 2;
    }
    if (s_table.bFirstUse) {
        s_table.bFirstUse = false;
        for (std::int16_t i = 0; i < JOB_TABLE_SIZE; ++i) {
            s_table.entries[i].number = static_cast<std::int16_t>(i + 1);
            clearEntry(s_table.entries[i], STATE_UNAVAILABLE);
        }
    }
    // Only the state is reset. Wiping the names here would renumber the jobs on every refresh.
    for (EntryS& e : s_table.entries) {
        e.state = STATE_UNAVAILABLE;
    }

    bool bMore = jobs.first(false);
    for (int walked = 0; bMore && walked < JOB_TABLE_SIZE; ++walked) {
        const char* pName = jobs.getName();
        // A job counts only when its record is found and can also be loaded; otherwise it gets no
        // number.
        if (pName != nullptr && hasFirstRecord(pName) && loadJob(pName) != nullptr) {
            char name[NAME_SIZE];
            copyName(name, pName);
            EntryS* pEntry = nullptr;
            // Look for the name first and take an empty entry only if that fails, or a known job
            // could end up in the table twice.
            for (EntryS& e : s_table.entries) {
                if (e.name[0] != '\0' && std::strcmp(e.name, name) == 0) {
                    pEntry = &e;
                    break;
                }
            }
            for (EntryS& e : s_table.entries) {
                // The pEntry test doubles as the loop's stop: once the first nameless entry is
                // taken, the rest are passed over.
                if (pEntry == nullptr && e.name[0] == '\0') {
                    pEntry = &e;
                    std::memcpy(e.name, name, NAME_SIZE);
                }
            }
            if (pEntry != nullptr) {
                pEntry->state = STATE_USED;
                pEntry->measCount = jobCountMeasRecords(pEntry->name);
                pEntry->fixCount = jobCountFixedPoints(pEntry->name);
            }
        }
        bMore = !jobs.isAtEnd() && jobs.next();
    }

    // Each pass frees the lowest unavailable number and wipes the name and counts left from a job
    // that is gone.
    for (; nFree > 0; --nFree) {
        for (EntryS& e : s_table.entries) {
            if (e.state == STATE_UNAVAILABLE) {
                clearEntry(e, STATE_FREE);
                break;
            }
        }
    }
    // Has to come last, as the lookup by name accepts only entries already marked USED.
    readCurrentName();
    s_table.currentNo = jobTableFindByName(s_table.currentName);
    return true;
}

// True for free numbers as well as used ones. The range test stands before entry() so that a bad
// number never indexes the array.
bool jobTableIsValidNo(std::int16_t i_n)
{
    buildOnFirstUse();
    return i_n >= 1 && i_n <= JOB_TABLE_SIZE && entry(i_n).state != STATE_UNAVAILABLE;
}

bool jobTableIsUsed(std::int16_t i_n)
{
    return jobTableIsValidNo(i_n) && entry(i_n).state == STATE_USED;
}

// A free number succeeds with an empty name; callers that need a job must also check the name. On
// failure the output is emptied.
bool jobTableGetName(char* o_pName, std::int16_t i_n)
{
    if (!jobTableIsValidNo(i_n)) {
        copyName(o_pName, "");
        return false;
    }
    copyName(o_pName, entry(i_n).name);
    return true;
}

std::int16_t jobTableGetMeasCount(std::int16_t i_n)
{
    return jobTableIsUsed(i_n) ? entry(i_n).measCount : 0;
}

std::int16_t jobTableGetFixCount(std::int16_t i_n)
{
    return jobTableIsUsed(i_n) ? entry(i_n).fixCount : 0;
}

// The search includes io_n itself, so pass the last hit plus one to go on. Values below 1 start at
// 1. When nothing is found, io_n becomes 0 and the name empty.
bool jobTableFindUsed(char* o_pName, std::int16_t& io_n)
{
    buildOnFirstUse();
    for (s_table.searchCursor = io_n < 1 ? 1 : io_n; s_table.searchCursor <= JOB_TABLE_SIZE; ++s_table.searchCursor) {
        if (jobTableIsUsed(s_table.searchCursor)) {
            io_n = s_table.searchCursor;
            copyName(o_pName, entry(io_n).name);
            return true;
        }
    }
    io_n = 0;
    copyName(o_pName, "");
    return false;
}

// Returns 0 for a null, empty or unknown name. The argument is cut the same way as the stored
// names before comparing, so a longer spelling still matches.
std::int16_t jobTableFindByName(const char* i_pName)
{
    buildOnFirstUse();
    if (i_pName == nullptr || i_pName[0] == '\0') {
        return 0;
    }
    char name[NAME_SIZE];
    copyName(name, i_pName);
    for (std::int16_t n = 1; n <= JOB_TABLE_SIZE; ++n) {
        if (entry(n).state == STATE_USED && std::strcmp(entry(n).name, name) == 0) {
            return n;
        }
    }
    return 0;
}

// Trusts the system string over the table, since the current job can be changed elsewhere. If the
// name is unknown it refreshes once, then falls back to the lowest used number and makes that job
// current. False means there is no job at all.
bool jobTableGetCurrent(char* o_pName)
{
    readCurrentName();
    std::int16_t n = jobTableFindByName(s_table.currentName);
    if (n == 0) {
        jobTableRefresh();
        n = jobTableFindByName(s_table.currentName);
    }
    if (n == 0) {
        std::int16_t first = 1;
        char name[NAME_SIZE];
        if (!jobTableFindUsed(name, first)) {
            copyName(o_pName, "");
            return false;
        }
        olmetSetSysString(SYS_CURRENT_JOB, name);
        copyName(s_table.currentName, name);
        n = first;
    }
    s_table.currentNo = n;
    copyName(o_pName, s_table.currentName);
    return true;
}

std::int16_t jobTableGetCurrentNo()
{
    char name[NAME_SIZE];
    return jobTableGetCurrent(name) ? s_table.currentNo : 0;
}

// Overwrites the cached fixed point count of the current job; with no current job (0) the validity
// test makes it a no-op.
void jobTableSetCurrentWord(std::int16_t i_value)
{
    if (jobTableIsValidNo(s_table.currentNo)) {
        entry(s_table.currentNo).fixCount = i_value;
    }
}

// Makes the job current only if its record can really be loaded. Otherwise the table may be stale,
// so it refreshes and tries again; the second call passes true, which limits the recursion to one
// level.
bool jobTableSelect(std::int16_t i_n, bool i_bNoRefresh)
{
    char name[NAME_SIZE];
    if (!jobTableGetName(name, i_n)) {
        return false;
    }
    if (name[0] != '\0' && hasFirstRecord(name) && loadJob(name) != nullptr) {
        olmetSetSysString(SYS_CURRENT_JOB, name);
        copyName(s_table.currentName, name);
        s_table.currentNo = i_n;
        return true;
    }
    if (i_bNoRefresh) {
        return false;
    }
    jobTableRefresh();
    return jobTableSelect(i_n, true);
}

bool jobTableCreateJob(const char* i_pName, std::int16_t i_n, const char* i_pOperator, const char* i_pNote1,
                       const char* i_pNote2)
{
    if (i_pName == nullptr || i_pName[0] == '\0') {
        return false;
    }
    // Creating a job that already exists is accepted under its own number, where it is just
    // selected, and refused under another one.
    const std::int16_t existing = jobTableFindByName(i_pName);
    if (existing != 0) {
        return existing == i_n && jobTableSelect(i_n, false);
    }
    if (!jobTableIsValidNo(i_n) || entry(i_n).state == STATE_USED) {
        return false;
    }
    std::unique_ptr<FSJobInfoC> pJob(new FSJobInfoC());
    if (pJob == nullptr) {
        return false;
    }
    pJob->setCreationDate(getCurrentDateTime());
    pJob->setJobName(i_pName);
    pJob->setOperator(i_pOperator != nullptr ? i_pOperator : "");
    pJob->setNote(0, i_pNote1 != nullptr ? i_pNote1 : "");
    pJob->setNote(1, i_pNote2 != nullptr ? i_pNote2 : "");
    // The record goes to the fixed point file in both modes; two-file mode adds a second copy in
    // the measurement file.
    bool bOk = storeJobRecord(*pJob, FSItemC::FIXEDPOINT);
    if (bOk && s_table.bTwoFiles) {
        bOk = storeJobRecord(*pJob, FSItemC::MEASUREMENT);
        if (!bOk) {
            // Without its measurement half the job would be incomplete, so the first half is
            // removed again.
            FSJobC::deleteFixpFile(pJob->getJobName());
        } else {
            // The new job is made current before recordCorrections runs, which gets no job name of
            // its own.
            olmetSetSysString(SYS_CURRENT_JOB, pJob->getJobName());
            bOk = recordCorrections('d', 0, false);
        }
    }
    if (!bOk) {
        return false;
    }
    EntryS& e = entry(i_n);
    e.state = STATE_USED;
    // The name is taken back from the record, so the table holds what was stored and not what was
    // asked for.
    copyName(e.name, pJob->getJobName());
    e.fixCount = jobCountFixedPoints(e.name);
    e.measCount = jobCountMeasRecords(e.name);
    s_table.currentNo = i_n;
    return jobTableSelect(i_n, false);
}

// Erasing a free number counts as success. Since deleteJob's outcome is not used, success is
// judged by whether the job's record can still be found.
bool jobTableEraseJob(std::int16_t i_n)
{
    std::unique_ptr<FSJobInfoC> pJob;
    const EraseStartT start = startErase(i_n, pJob);
    if (start != EraseStartT::LOADED) {
        return start == EraseStartT::NOTHING;
    }
    char name[NAME_SIZE];
    copyName(name, entry(i_n).name);
    pJob->deleteJob();
    if (hasFirstRecord(name)) {
        return false;
    }
    selectValidCurrentJob();
    clearEntry(entry(i_n), STATE_FREE);
    return true;
}

// Deletes the measurement file but keeps the job. The record loaded by startErase is needed
// afterwards, because the deletion may take the stored copy with it.
bool jobTableEraseObservations(std::int16_t i_n)
{
    std::unique_ptr<FSJobInfoC> pJob;
    const EraseStartT start = startErase(i_n, pJob);
    if (start != EraseStartT::LOADED) {
        return start == EraseStartT::NOTHING;
    }
    EntryS& e = entry(i_n);
    e.fixCount = jobCountFixedPoints(e.name);
    FSJobC::deleteMeasFile(e.name);
    if (!hasFirstRecord(e.name) || s_table.bTwoFiles) {
        // In one-file mode nothing of the job is left at this point, so its record is written anew
        // to the fixed point file and both counts are 0.
        if (!s_table.bTwoFiles) {
            e.fixCount = 0;
            e.measCount = 0;
            return storeJobRecord(*pJob, FSItemC::FIXEDPOINT);
        }
        e.measCount = 0;
        const bool bOk = storeJobRecord(*pJob, FSItemC::MEASUREMENT);
        if (bOk) {
            jobTableSelect(i_n, true);
            olmetSetSysString(SYS_CURRENT_JOB, e.name);
            // Set to 1 directly after the record is stored again, without a recount.
            e.measCount = 1;
        }
        return bOk;
    }
    // One-file mode with the job still present: the erase succeeded only if no visible measurement
    // remains.
    e.measCount = jobCountMeasRecords(e.name);
    return e.measCount == 0;
}

// A free block is enough. Without one, a sample point with 16-character id and code is serialised
// to a buffer and its byte count compared with the space left in the job's fixed point file; an
// exact fit is accepted.
bool jobTableHasRoomForFixedPoint(std::int16_t i_n)
{
    if (!jobTableIsValidNo(i_n) || !jobTableIsUsed(i_n)) {
        return false;
    }
    if (FSItemC::getFreeBlockCount() > 0) {
        return true;
    }
    FSFixedPointC longest;
    const char* const pName = entry(i_n).name;
    longest.setJobName(pName);
    longest.setPtId("0123456789ABCDEF");
    longest.setCode("0123456789ABCDEF");
    std::uint8_t buffer[FSItemC::FSMaxFSItemSize];
    FSStreamC out = FSStreamC::writer(buffer, sizeof buffer);
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    return longest.write(out) && out.good() && pFBM != nullptr &&
           pFBM->getFileFreeSpace(pName, FSItemC::FIXEDPOINT) >= out.count();
}

// Counterpart of jobTableEraseObservations for fixed points. With i_bKeepFile the job record goes
// straight back into the fixed point file in either mode.
bool jobTableEraseCoordinates(std::int16_t i_n, bool i_bKeepFile)
{
    std::unique_ptr<FSJobInfoC> pJob;
    const EraseStartT start = startErase(i_n, pJob);
    if (start != EraseStartT::LOADED) {
        return start == EraseStartT::NOTHING;
    }
    EntryS& e = entry(i_n);
    e.measCount = jobCountMeasRecords(e.name);
    FSJobC::deleteFixpFile(e.name);
    if (i_bKeepFile) {
        e.fixCount = 0;
        return storeJobRecord(*pJob, FSItemC::FIXEDPOINT);
    }
    if (!hasFirstRecord(e.name) || s_table.bTwoFiles) {
        if (!s_table.bTwoFiles) {
            e.fixCount = 0;
            e.measCount = 0;
            // Here the one-file job is kept alive through the measurement file, as the fixed point
            // file was the one deleted.
            const bool bOk = storeJobRecord(*pJob, FSItemC::MEASUREMENT);
            if (bOk) {
                olmetSetSysString(SYS_CURRENT_JOB, e.name);
            }
            return bOk;
        }
        e.fixCount = 0;
        return storeJobRecord(*pJob, FSItemC::FIXEDPOINT);
    }
    e.fixCount = jobCountFixedPoints(e.name);
    return e.fixCount == 0;
}

namespace {

// Fills o_pJob only on the way to LOADED; a used number whose record cannot be loaded is FAILED,
// so nothing gets deleted without a record to write back.
EraseStartT startErase(std::int16_t i_n, std::unique_ptr<FSJobInfoC>& o_pJob)
{
    if (!jobTableIsValidNo(i_n)) {
        return EraseStartT::FAILED;
    }
    if (!jobTableIsUsed(i_n)) {
        return EraseStartT::NOTHING;
    }
    o_pJob = loadJob(entry(i_n).name);
    return o_pJob != nullptr ? EraseStartT::LOADED : EraseStartT::FAILED;
}

} // namespace

// ---------------------------------------------------------------------------
// JobC

namespace {

// Raw storage for the pool's chunks, aligned for any object type because JobC instances are built
// in it.
alignas(std::max_align_t) unsigned char s_aucJobChunks[MemoryManagerC::storageSize(sizeof(JobC),
                                                                                    JobC::NOF_POOL_CHUNKS)];
alignas(std::max_align_t) unsigned char s_aucJobOneChunks[MemoryManagerC::storageSize(sizeof(JobOneC),
                                                                                       JobOneC::NOF_POOL_CHUNKS)];

} // namespace

// constinit guarantees static initialisation, so the pool is ready before any constructor of a
// global object runs.
constinit ClassPoolC JobC::s_pool{"JobC", s_aucJobChunks, sizeof(JobC), JobC::NOF_POOL_CHUNKS};
constinit ClassPoolC JobOneC::s_pool{"JobOneC", s_aucJobOneChunks, sizeof(JobOneC), JobOneC::NOF_POOL_CHUNKS};

JobC::JobC()
{
    jobTableRefresh();
    // The earlier value is kept and put back by the destructor, rather than a plain 0, so a busy
    // state set by someone else survives.
    m_sSaved188 = readShort(STA_SERIAL_BUSY, 0);
    olmetSetSysShort(STA_SERIAL_BUSY, 1);
}

JobC::~JobC()
{
    olmetSetSysShort(STA_SERIAL_BUSY, m_sSaved188);
}

// ---------------------------------------------------------------------------
// JobOneC

JobOneC::JobOneC()
{
    // Only one JobC may exist at a time; its creation refreshes the table before a command handler
    // reads it.
    if (QUARLO_ASSERT(SerialIOApplicationC::s_pTheJob == nullptr)) {
        SerialIOApplicationC::s_pTheJob = new JobC();
    }
}

JobOneC::~JobOneC()
{
    delete SerialIOApplicationC::s_pTheJob;
    SerialIOApplicationC::s_pTheJob = nullptr;
}

// Empties name and counts first, so a failed load leaves no data of the previous job; m_sNo
// changes only on success. A free number loads with an empty name and zero counts.
bool JobOneC::load(std::int16_t i_n)
{
    copyName(m_szName, "");
    m_sMeasCount = 0;
    m_sFixCount = 0;
    if (!jobTableGetName(m_szName, i_n)) {
        return false;
    }
    m_sNo = i_n;
    m_sMeasCount = jobTableGetMeasCount(i_n);
    m_sFixCount = jobTableGetFixCount(i_n);
    return true;
}

void JobOneC::sendLine(const char* i_pName, std::int16_t i_n)
{
    jobTableFormatJobLine(i_pName, i_n);
    sioSendBuffer();
}

std::int16_t JobOneC::requestedNumber()
{
    return SerialIOApplicationC::s_bNumberGiven != 0 ? SerialIOApplicationC::getTokenNumber(1)
                                                     : jobTableGetCurrentNo();
}

void JobOneC::setByNumber()
{
    const std::int16_t n = SerialIOApplicationC::getTokenNumber(1);
    m_sNo = n;
    jobTableSelect(n, false);
    // The answer depends on reading the current job back, not on the select's result. The number
    // must be compared as well, because jobTableGetCurrent may fall back to another job.
    if (jobTableGetCurrent(m_szName) && s_table.currentNo == n) {
        sendLine(m_szName, n);
    } else {
        sioSendReply(SIO_REPLY_REFUSED);
    }
}

void JobOneC::confCurrent()
{
    if (load(jobTableGetCurrentNo())) {
        sendLoadedLine();
    } else {
        sioSendReply(SIO_REPLY_REFUSED);
    }
}

void JobOneC::setByName()
{
    const std::int16_t n = SerialIOApplicationC::getTokenNumber(1);
    m_sNo = n;
    if (!jobTableIsValidNo(n)) {
        sioSendReply(SIO_REPLY_REFUSED);
        return;
    }
    // The names stand before the number; the last one named is name 1.
    const int nofNames = SerialIOApplicationC::getSerialIOMode() - (SerialIOApplicationC::ACCEPTED + 32) + 1;
    const char* names[4] = {};
    for (int i = 0; i < nofNames && i < 4; ++i) {
        // Reverses the token order: with 3 names, names[0] is token 3, the job name, then token 2
        // the operator and token 1 the first note. Missing ones stay null, and names beyond four
        // are ignored.
        names[i] = SerialIOApplicationC::getTokenName(static_cast<std::int16_t>(nofNames - i));
    }
    if (jobTableCreateJob(names[0], n, names[1], names[2], names[3])) {
        jobTableGetCurrent(m_szName);
        sendLine(m_szName, n);
    } else {
        sioSendReply(4);
    }
}

void JobOneC::eraseJob()
{
    const std::int16_t n = requestedNumber();
    LongBusyC busy;
    // The load after the erase succeeds because the number is now free, and it yields an empty
    // name with zero counts.
    if (jobTableEraseJob(n) && load(n)) {
        sendLoadedLine();
    } else {
        sioSendReply(SIO_REPLY_REFUSED);
    }
}

void JobOneC::eraseCoordinates()
{
    const std::int16_t n = requestedNumber();
    LongBusyC busy;
    if (!jobTableEraseCoordinates(n, false)) {
        sioSendReply(SIO_REPLY_REFUSED);
    } else if (SerialIOApplicationC::s_bNumberGiven != 0 && load(n)) {
        sendLoadedLine();
    } else {
        sioSendReply(SIO_REPLY_OK);
    }
}

void JobOneC::eraseObservations()
{
    const std::int16_t n = requestedNumber();
    LongBusyC busy;
    if (!jobTableEraseObservations(n)) {
        sioSendReply(SIO_REPLY_REFUSED);
    } else if (SerialIOApplicationC::s_bNumberGiven != 0 && load(n)) {
        sendLoadedLine();
    } else {
        sioSendReply(SIO_REPLY_OK);
    }
}

// Goes to the file system directly and needs no number; a valid current job is chosen before the
// reply goes out.
void JobOneC::eraseAll()
{
    LongBusyC busy;
    FSJobC::deleteAllJobs();
    selectValidCurrentJob();
    sioSendReply(SIO_REPLY_OK);
}
