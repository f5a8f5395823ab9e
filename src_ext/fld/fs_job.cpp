/*
 * Stores job headers, fixed points and code list names as records in flash files, and finds,
 * counts, erases and walks the jobs they form. A job is a name shared by up to two files, one
 * tagged MEASUREMENT and one FIXEDPOINT, and its header may lie in either. Lookups by name go
 * through findJobRecId, which asks a static table of remembered header positions, kept in step
 * with the block manager's counters. FSJobIteratorC works on file blocks instead: it passes the
 * measurement files first, then the fixed-point files whose job has no measurement file, so a job
 * with both is met once.
 */
#include "lib_fld/fs_job.h"

#include <array>
#include <cmath>
#include <cstring>

#include "lib_fld/fs_index.h"
#include "plat/debug.h"

// ---------------------------------------------------------------------------
// FSJobInfoC

FSJobInfoC::FSJobInfoC() : FSItemC(FS_JOB_INFO) {}

FSJobInfoC::~FSJobInfoC() = default;

bool FSJobInfoC::store()
{
    // The tag decides which of the job's two files takes the header, so setFileTag has to come
    // before this if the header belongs in the other one.
    return storeInFile(m_szJobName, m_nFileTag);
}

bool FSJobInfoC::write(FSStreamC& io_stream) const
{
    // The order of the fields is the record layout; read must take them in the same order.
    return writeType(io_stream) && io_stream.putText(m_szJobName) && io_stream.putText(m_szOperator) &&
           io_stream.putLong(m_creationTime.getValue()) && io_stream.putLong(m_nFileTag) && io_stream.putText(m_szNotes[0]) &&
           io_stream.putText(m_szNotes[1]);
}

bool FSJobInfoC::read(FSStreamC& io_stream)
{
    // Read into a local first, so the time member changes only when the whole record was read. The
    // other fields are filled directly and may be partly overwritten after a failure.
    std::uint32_t creationTime = 0;
    if (!readType(io_stream) || !io_stream.getText(m_szJobName) || !io_stream.getText(m_szOperator) ||
        !io_stream.getLong(creationTime) || !io_stream.getLong(m_nFileTag) || !io_stream.getText(m_szNotes[0]) ||
        !io_stream.getText(m_szNotes[1])) {
        return false;
    }
    // As stored, valid or not (see FSRecordC::read).
    m_creationTime.setValue(creationTime);
    return true;
}

void FSJobInfoC::setNote(int i_nIndex, const char* i_pNote)
{
    // There are two notes, 0 and 1. Another index is ignored here without a report, while getNote
    // answers it with a null pointer.
    if (i_nIndex < 0 || i_nIndex > 1) {
        return;
    }
    setTextField(m_szNotes[i_nIndex], i_pNote);
}

const char* FSJobInfoC::getNote(int i_nIndex) const
{
    return i_nIndex >= 0 && i_nIndex <= 1 ? m_szNotes[i_nIndex] : nullptr;
}

bool FSJobInfoC::setFileTag(std::uint32_t i_nTag)
{
    // A header can lie in a measurement or a fixed-point file only, as findJobRecId searches no
    // others. A refused tag leaves the old one in place.
    if (i_nTag != MEASUREMENT && i_nTag != FIXEDPOINT) {
        return false;
    }
    setField(m_nFileTag, i_nTag);
    return true;
}

bool FSJobInfoC::deleteMeasFile()
{
    return FSJobC::deleteMeasFile(m_szJobName);
}

bool FSJobInfoC::deleteFixpFile()
{
    return FSJobC::deleteFixpFile(m_szJobName);
}

bool FSJobInfoC::deleteJob()
{
    return FSJobC::deleteJob(m_szJobName);
}

int FSJobInfoC::getMeasCount() const
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    return QUARLO_ASSERT(pFBM!=0) ? pFBM->getRecordCount(m_szJobName, MEASUREMENT) : 0;
}

int FSJobInfoC::getFixpCount() const
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    return QUARLO_ASSERT(pFBM!=0) ? pFBM->getRecordCount(m_szJobName, FIXEDPOINT) : 0;
}

// ---------------------------------------------------------------------------
// FSFixedPointC

FSFixedPointC::FSFixedPointC()
    : FSItemC(FS_FIXED_POINT), m_dEast(HUGE_VAL), m_dNorth(HUGE_VAL), m_dHeight(HUGE_VAL)
{
}

FSFixedPointC::~FSFixedPointC() = default;

bool FSFixedPointC::store()
{
    return storeInFile(m_szJobName, FIXEDPOINT);
}

bool FSFixedPointC::write(FSStreamC& io_stream) const
{
    // The job name is not part of the record, since the file's name already holds it; read gets it
    // back from there. The class takes one byte, so it has to lie in 0 to 255 to survive the round
    // trip.
    return writeType(io_stream) && io_stream.putText(m_szPtId) &&
           io_stream.putByte(static_cast<char>(m_nClass & 0xFF)) && io_stream.putDouble(m_dEast) &&
           io_stream.putDouble(m_dNorth) && io_stream.putDouble(m_dHeight) && io_stream.putText(m_szCode);
}

bool FSFixedPointC::read(FSStreamC& io_stream)
{
    char pointClass = 0;
    if (!readType(io_stream) || !io_stream.getText(m_szPtId) || !io_stream.getByte(pointClass) ||
        !io_stream.getDouble(m_dEast) || !io_stream.getDouble(m_dNorth) || !io_stream.getDouble(m_dHeight) ||
        !io_stream.getText(m_szCode)) {
        return false;
    }
    // Going through an unsigned byte keeps classes above 127 positive where char is signed: 200 is
    // stored as 0xC8, which would otherwise come back as -56.
    m_nClass = static_cast<std::uint8_t>(pointClass);
    copyFileName(m_szJobName);
    return true;
}

bool FSFixedPointC::setJobName(const char* i_pName)
{
    // The field is set before the check, so an empty name returns false but has still replaced the
    // old one.
    setTextField(m_szJobName, i_pName);
    return m_szJobName[0] != '\0';
}

// ---------------------------------------------------------------------------
// FSCodeListInfoC

FSCodeListInfoC::FSCodeListInfoC() : FSItemC(FS_CODELIST_NAME) {}

FSCodeListInfoC::~FSCodeListInfoC() = default;

bool FSCodeListInfoC::store()
{
    // Code list names belong to no job and share one file with a fixed name and tag.
    return storeInFile(CODELIST_FILE, CODELIST);
}

bool FSCodeListInfoC::write(FSStreamC& io_stream) const
{
    return writeType(io_stream) && io_stream.putText(m_szName);
}

bool FSCodeListInfoC::read(FSStreamC& io_stream)
{
    return readType(io_stream) && io_stream.getText(m_szName);
}

// ---------------------------------------------------------------------------
// FSJobC

namespace {

// Where a file's first job header lies, remembered between lookups: every
// recorded point asks for its job's header, and a job made over the serial
// line or by an import has its header in the fixed-point file, so a plain
// lookup would walk every measurement first. The block manager's counters
// tell what changed since: records added at the end are walked on from the
// last one seen; anything else (a record deleted or written over, a file
// erased, the flash scanned anew) forgets what was found.
class HeaderLookupC {
public:
    bool isValid() const { return m_bUsed || (!m_bWalked && !m_header.isValid()); }

    bool isFile(const char* i_pName, std::uint32_t i_nTag) const
    {
        // Compares no more characters than setFile keeps, so a name longer than MAX_NAME still
        // matches its shortened copy. An unused slot matches nothing.
        return m_bUsed && m_nTag == i_nTag && std::strncmp(m_szName, i_pName, FlashBlockC::MAX_NAME) == 0;
    }

    void setFile(const char* i_pName, std::uint32_t i_nTag)
    {
        // The array has one byte more than strncpy may fill, so the cleared last byte ends the
        // name even at full length.
        std::memset(m_szName, 0, sizeof m_szName);
        std::strncpy(m_szName, i_pName, FlashBlockC::MAX_NAME);
        m_nTag = i_nTag;
        m_bUsed = true;
        forget();
    }

    // Answers from memory where it can, else walks the file. Example: a file with three
    // measurements and no header is walked once and the third record remembered. If a header is
    // then appended, the change count differs but the rewrite count does not, so the search
    // resumes after the third record and finds the fourth.
    bool find(FSAddressC& o_address)
    {
        if (m_nRewrites != FlashBlockManagerC::rewriteCount()) {
            forget();
        }
        // Records added at the end cannot come before a header found.
        if (m_header.isValid() || (m_bWalked && m_nChanges == FlashBlockManagerC::changeCount())) {
            o_address = m_header;
            return m_header.isValid();
        }
        // Both counters are taken before the walk, so a change counted during it makes the next
        // call look again instead of being missed.
        m_nRewrites = FlashBlockManagerC::rewriteCount();
        m_nChanges = FlashBlockManagerC::changeCount();
        FlashFileRecordIteratorC headers(m_szName, m_nTag);
        headers.setTypeFilter(FSItemC::FS_JOB_INFO);
        bool bFound = false;
        // Resuming needs an earlier walk that ended on a record. If the file was empty then, or
        // the position can't be set, the search starts from the first record.
        if (m_bWalked && m_lastSeen.isValid() && headers.setTo(m_lastSeen)) {
            bFound = headers.next(m_header);
        } else {
            bFound = headers.first(m_header);
        }
        m_bWalked = true;
        if (!bFound) {
            m_header.setInvalid();
            // A second iterator without the type filter is needed here, because the last record is
            // of some other type than a header.
            FlashFileRecordIteratorC records(m_szName, m_nTag);
            if (!records.last(m_lastSeen)) {
                m_lastSeen.setInvalid();
            }
        }
        o_address = m_header;
        return bFound;
    }

private:
    void forget()
    {
        m_bWalked = false;
        m_header.setInvalid();
        m_lastSeen.setInvalid();
    }

    char m_szName[FlashBlockC::MAX_NAME + 1] = {};
    std::uint32_t m_nTag = 0;
    bool m_bUsed = false;
    bool m_bWalked = false;
    std::uint32_t m_nRewrites = 0;
    std::uint32_t m_nChanges = 0;
    FSAddressC m_header;
    // The file's last record when no header was found (invalid: the file
    // had none).
    FSAddressC m_lastSeen;
};

// Searches the table for the file and, if it is new, takes over a slot in turn: with eight slots
// in use, the ninth different file replaces the one in slot 0. Name and tag together make the key,
// so one job can occupy two slots. A replaced file costs a new walk and nothing else.
bool findFirstHeader(const char* i_pJobName, std::uint32_t i_nTag, FSAddressC& o_address)
{
    // The current job's two files, and room for a job list walked meanwhile.
    static std::array<HeaderLookupC, 8> s_lookups;
    static std::size_t s_nNext = 0;
    for (HeaderLookupC& lookup : s_lookups) {
        if (lookup.isFile(i_pJobName, i_nTag)) {
            return lookup.find(o_address);
        }
    }
    HeaderLookupC& lookup = s_lookups[s_nNext];
    s_nNext = (s_nNext + 1) % s_lookups.size();
    lookup.setFile(i_pJobName, i_nTag);
    return lookup.find(o_address);
}

bool hasName(const char* i_pJobName)
{
    return i_pJobName != nullptr && i_pJobName[0] != '\0';
}

} // namespace

bool FSJobC::findJobRecId(const char* i_pJobName, FSAddressC& o_address)
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    // Cleared before any check, so that a failed call leaves an invalid address; getJobRecId
    // relies on this when it ignores the result.
    o_address.setInvalid();
    if (!QUARLO_ASSERT(pFBM!=0) || !hasName(i_pJobName)) {
        return false;
    }
    // The measurement file is asked first, so its header wins when both files have one.
    return findFirstHeader(i_pJobName, FSItemC::MEASUREMENT, o_address) ||
           findFirstHeader(i_pJobName, FSItemC::FIXEDPOINT, o_address);
}

FSAddressC FSJobC::getJobRecId(const char* i_pJobName)
{
    FSAddressC address;
    findJobRecId(i_pJobName, address);
    return address;
}

FSJobInfoC* FSJobC::loadJobInfo(const char* i_pJobName)
{
    FSAddressC address;
    return findJobRecId(i_pJobName, address) ? FSItemC::restoreNew<FSJobInfoC>(address) : nullptr;
}

bool FSJobC::deleteMeasFile(const char* i_pJobName)
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    // Without a name the erase would take every job's file.
    return QUARLO_ASSERT(pFBM!=0) && hasName(i_pJobName) && pFBM->eraseFiles(i_pJobName, FSItemC::MEASUREMENT);
}

bool FSJobC::deleteFixpFile(const char* i_pJobName)
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    return QUARLO_ASSERT(pFBM!=0) && hasName(i_pJobName) && pFBM->eraseFiles(i_pJobName, FSItemC::FIXEDPOINT);
}

bool FSJobC::deleteJob(const char* i_pJobName)
{
    // Both erases run before the results are combined. Joining the calls with && would leave the
    // fixed-point file alone whenever the first erase failed.
    const bool bMeasErased = deleteMeasFile(i_pJobName);
    const bool bFixpErased = deleteFixpFile(i_pJobName);
    return bMeasErased && bFixpErased;
}

bool FSJobC::deleteAllWithTag(std::uint32_t i_nTag)
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    // Tag 0 would erase the code list too.
    return QUARLO_ASSERT(pFBM!=0) && i_nTag != 0 && pFBM->eraseFiles(nullptr, i_nTag);
}

bool FSJobC::deleteAllJobs()
{
    const bool bMeasErased = deleteAllWithTag(FSItemC::MEASUREMENT);
    const bool bFixpErased = deleteAllWithTag(FSItemC::FIXEDPOINT);
    return bMeasErased && bFixpErased;
}

// ---------------------------------------------------------------------------
// FSJobIteratorC

FSJobIteratorC::FSJobIteratorC()
{
    m_fileFilter.setSequenceFilter(0);
    count();
}

FSJobIteratorC::~FSJobIteratorC() = default;

bool FSJobIteratorC::isValid() const
{
    // Position 0 means no current job, and jobs are numbered from 1. A negative count means not
    // counted yet, so there is no upper limit to check.
    return m_fileFilter.isValid() && m_position >= 0 && (m_count < 0 || m_position <= m_count);
}

// Tells whether a fixed-point file stands for a job by itself. One with a measurement file beside
// it was already met in the first pass.
bool FSJobIteratorC::isLoneFixpFile(const FlashBlockC* i_pBlock) const
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    return pFBM != nullptr && pFBM->findFirstBlock(i_pBlock->getFileName(), FSItemC::MEASUREMENT) == nullptr;
}

// Points the block filter at one kind of file and goes to the first or last job of that pass,
// skipping fixed-point files that don't stand alone. Returns false when the pass holds no job.
bool FSJobIteratorC::startPass(PassT i_pass, bool i_bAtEnd)
{
    m_pass = i_pass;
    m_fileFilter.setTagFilter(i_pass == PASS_MEAS ? FSItemC::MEASUREMENT : FSItemC::FIXEDPOINT);
    FlashBlockC* pBlock = i_bAtEnd ? m_fileFilter.last() : m_fileFilter.first();
    while (pBlock != nullptr && i_pass == PASS_FIXP_ONLY && !isLoneFixpFile(pBlock)) {
        pBlock = i_bAtEnd ? m_fileFilter.prev() : m_fileFilter.next();
    }
    return pBlock != nullptr;
}

// Moves within the current pass only; next and prev switch to the other pass when this returns
// false.
bool FSJobIteratorC::stepPass(bool i_bForward)
{
    FlashBlockC* pBlock = i_bForward ? m_fileFilter.next() : m_fileFilter.prev();
    while (pBlock != nullptr && m_pass == PASS_FIXP_ONLY && !isLoneFixpFile(pBlock)) {
        pBlock = i_bForward ? m_fileFilter.next() : m_fileFilter.prev();
    }
    return pBlock != nullptr;
}

bool FSJobIteratorC::first(bool i_bAtEnd)
{
    // The count must be known first, since counting moves the same filter and position, and a
    // start at the end takes its position from it.
    if (m_count < 0) {
        count();
    }
    m_position = 0;
    if (!i_bAtEnd) {
        if (startPass(PASS_MEAS, false) || startPass(PASS_FIXP_ONLY, false)) {
            m_position = 1;
        }
    } else if (startPass(PASS_FIXP_ONLY, true) || startPass(PASS_MEAS, true)) {
        m_position = m_count;
    }
    return m_position != 0;
}

bool FSJobIteratorC::next()
{
    if (m_position == 0) {
        return false;
    }
    // With measurement files A and B and fixed-point files B and C, the jobs are A=1, B=2 and C=3:
    // after B the first pass is used up, and the second skips its B and stops at C.
    if (stepPass(true) || (m_pass == PASS_MEAS && startPass(PASS_FIXP_ONLY, false))) {
        ++m_position;
        return true;
    }
    m_position = 0;
    return m_bWrap && first(false);
}

bool FSJobIteratorC::prev()
{
    if (m_position == 0) {
        return false;
    }
    // Position 1 is the first job in either pass, so there is nothing before it to search for and
    // only wrapping can go on.
    if (m_position == 1) {
        m_position = 0;
        return m_bWrap && first(true);
    }
    if (stepPass(false) || (m_pass == PASS_FIXP_ONLY && startPass(PASS_MEAS, true))) {
        --m_position;
        return true;
    }
    // Only reached when the jobs changed under the iterator.
    QUARLO_ASSERT(0);
    m_position = 0;
    return m_bWrap && first(true);
}

const char* FSJobIteratorC::getName() const
{
    const FlashBlockC* pBlock = m_position != 0 ? m_fileFilter.current() : nullptr;
    return pBlock != nullptr ? pBlock->getFileName() : nullptr;
}

int FSJobIteratorC::total()
{
    if (m_count < 0) {
        count();
    }
    return m_count;
}

void FSJobIteratorC::count()
{
    // Counting walks with first and next; a known count keeps first from
    // counting again.
    m_count = 0;
    const bool bWrap = m_bWrap;
    // Wrapping must be off here: next would otherwise return to position 1 after the last job and
    // the loop would not end.
    m_bWrap = false;
    int counted = 0;
    first(false);
    while (m_position != 0) {
        // Saved before each step, because next sets the position to 0 on running past the last
        // job. The iterator is thus left without a current job, and first or another start is
        // needed before next or prev.
        counted = m_position;
        next();
    }
    m_bWrap = bWrap;
    m_count = counted;
}

// ---------------------------------------------------------------------------
// FSJobItemIteratorC

FSJobItemIteratorC::FSJobItemIteratorC()
{
    setFileType(FSItemC::MEASUREMENT);
}

void FSJobItemIteratorC::start(bool i_bAtEnd)
{
    // Drops a name left by an earlier init, which would otherwise still apply to this walk.
    clearJobName();
    FSItemIteratorC::start(i_bAtEnd);
}

void FSJobItemIteratorC::init(const char* i_pJobName, bool i_bAtEnd)
{
    setJobName(i_pJobName);
    FSItemIteratorC::start(i_bAtEnd);
}

bool FSJobItemIteratorC::acceptKey(std::string& io_key) const
{
    io_key += 'J';
    return true;
}

int FSJobItemIteratorC::acceptFromIndex(const FSFileIndexC& i_index, int i_nOrdinal, std::uint16_t i_nFlags) const
{
    // Decides from the type held in the index and the flags passed in, without reading the record
    // itself.
    return acceptsType(i_index.type(i_nOrdinal)) && acceptsState(i_nFlags) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// FSFixPtIteratorC

FSFixPtIteratorC::FSFixPtIteratorC() : FSPtIdFilterIteratorC(FSItemC::FIXEDPOINT, RECORD_TYPE, PTID_OFFSET) {}

// ---------------------------------------------------------------------------
// Lookups

bool findLastFixedPoint(const char* i_pJobName, const char* i_pPtId, FSAddressC& o_address)
{
    FSFixPtIteratorC points;
    // Takes the last match in the file, so a point stored again under the same ID takes the place
    // of the earlier one.
    return points.findLast(i_pJobName, i_pPtId, o_address);
}

// Takes the point ID first and the job name second, the reverse of findLastFixedPoint; both are
// plain strings, so the compiler won't notice a swap. Returns null when no point matches.
FSFixedPointC* loadLastFixedPoint(const char* i_pPtId, const char* i_pJobName)
{
    FSAddressC address;
    return findLastFixedPoint(i_pJobName, i_pPtId, address) ? FSItemC::restoreNew<FSFixedPointC>(address) : nullptr;
}
