/*
 * Stores, restores and looks up road records that are filed by point id. Each record writes a
 * common head of type and point id, then its own fields, and reads them back in the same order.
 * Lookups by id set up an iterator with file, job, pattern and type, take the last match as an
 * address and restore a new object from it. The road iterator funnels its start variants through
 * one selection step, and tests the id on the stored bytes, which ties it to the layout of the
 * head.
 */
#include "lib_fld/fs_road.h"

namespace {

// The last record of the iterator's kind in the job's file (every job's
// without a name) whose point id matches the pattern: the newest wins.
template <class IteratorT>
bool findLastByPtId(std::uint32_t i_nTag, std::uint8_t i_nType, const char* i_pJobName, const char* i_pPattern,
                    FSAddressC& o_address)
{
    IteratorT records;
    records.setFileType(i_nTag);
    if (i_pJobName != nullptr) {
        records.setJobName(i_pJobName);
    } else {
        records.clearJobName();
    }
    records.setIdFilter(i_pPattern);
    records.addTypeFilter(i_nType);
    // Starts at the end, so current() is the newest match. The job, id and type filters have to be
    // in place before this call, as it picks the record by them.
    records.restart(true);
    o_address = records.current();
    return o_address.isValid();
}

} // namespace

// ---------------------------------------------------------------------------
// FSRoadRecordC

FSRoadRecordC::FSRoadRecordC(std::uint8_t i_nType, std::uint32_t i_nFileTag)
    : FSRecordC(i_nType), m_nFileTag(i_nFileTag)
{
}

FSRoadRecordC::~FSRoadRecordC() = default;

// Files the record under its own job name and the file tag given at construction. The findByPtId
// functions search by that same tag, so the two must stay in step.
bool FSRoadRecordC::store()
{
    return storeInFile(m_szOwnJobName, m_nFileTag);
}

// Returns whether a non-empty name is held afterwards. An empty result is reported as false, but
// the field has been set all the same.
bool FSRoadRecordC::setJobName(const char* i_pName)
{
    setTextField(m_szOwnJobName, i_pName);
    return m_szOwnJobName[0] != '\0';
}

// The point id directly follows the type. FSRoadRecordIteratorC::accept reads it at PTID_OFFSET
// without restoring the record, so a field put in between would break id filtering as well as
// readHead.
bool FSRoadRecordC::writeHead(FSStreamC& io_stream) const
{
    return writeType(io_stream) && io_stream.putText(m_szPtId);
}

bool FSRoadRecordC::readHead(FSStreamC& io_stream)
{
    return readType(io_stream) && io_stream.getText(m_szPtId);
}

// ---------------------------------------------------------------------------
// FSRoadElementC

FSRoadElementC::FSRoadElementC() : FSRoadRecordC(FS_ROAD_ELEMENT, FIXEDPOINT) {}

FSRoadElementC::~FSRoadElementC() = default;

bool FSRoadElementC::write(FSStreamC& io_stream) const
{
    return writeHead(io_stream) && io_stream.putByte(static_cast<char>(m_nElementType)) &&
           io_stream.putDouble(m_dEast) && io_stream.putDouble(m_dNorth) && io_stream.putDouble(m_dRadius) &&
           io_stream.putShort(m_sNumber);
}

bool FSRoadElementC::read(FSStreamC& io_stream)
{
    // getByte delivers a plain char, whose sign depends on the platform. The later cast to signed
    // char makes a stored byte 0xFF come out as -1 everywhere.
    char elementType = 0;
    if (!readHead(io_stream) || !io_stream.getByte(elementType) || !io_stream.getDouble(m_dEast) ||
        !io_stream.getDouble(m_dNorth) || !io_stream.getDouble(m_dRadius) || !io_stream.getShort(m_sNumber)) {
        // The chain stops at the first failed read, so fields ahead of it already hold new data
        // and the job name is not taken over.
        return false;
    }
    m_nElementType = static_cast<signed char>(elementType);
    takeJobNameFromFile();
    return true;
}

bool FSRoadElementC::findByPtId(const char* i_pJobName, const char* i_pPattern, FSAddressC& o_address)
{
    return findLastByPtId<FSRoadElementIteratorC>(FIXEDPOINT, FS_ROAD_ELEMENT, i_pJobName, i_pPattern, o_address);
}

// Returns null when nothing matches. The pattern comes first here but the job name comes first in
// findByPtId; both are const char*, so the compiler will not notice a swap.
FSRoadElementC* FSRoadElementC::createByPtId(const char* i_pPattern, const char* i_pJobName)
{
    FSAddressC address;
    return findByPtId(i_pJobName, i_pPattern, address) ? restoreNew<FSRoadElementC>(address) : nullptr;
}

// ---------------------------------------------------------------------------
// FSRoadStakeoutResultC

FSRoadStakeoutResultC::FSRoadStakeoutResultC() : FSRoadRecordC(FS_ROAD_STAKEOUT_RESULT, MEASUREMENT) {}

FSRoadStakeoutResultC::~FSRoadStakeoutResultC() = default;

bool FSRoadStakeoutResultC::write(FSStreamC& io_stream) const
{
    return writeHead(io_stream) && io_stream.putDouble(m_dEast) && io_stream.putDouble(m_dNorth) &&
           io_stream.putDouble(m_dHeight) && io_stream.putText(m_szCode);
}

bool FSRoadStakeoutResultC::read(FSStreamC& io_stream)
{
    if (!readHead(io_stream) || !io_stream.getDouble(m_dEast) || !io_stream.getDouble(m_dNorth) ||
        !io_stream.getDouble(m_dHeight) || !io_stream.getText(m_szCode)) {
        return false;
    }
    takeJobNameFromFile();
    return true;
}

bool FSRoadStakeoutResultC::findByPtId(const char* i_pJobName, const char* i_pPattern, FSAddressC& o_address)
{
    return findLastByPtId<FSRoadStakeoutResultIteratorC>(MEASUREMENT, FS_ROAD_STAKEOUT_RESULT, i_pJobName,
                                                         i_pPattern, o_address);
}

// A null job name searches the measurements of every job, and the newest match is the one
// restored.
FSRoadStakeoutResultC* FSRoadStakeoutResultC::createByPtId(const char* i_pPattern, const char* i_pJobName)
{
    FSAddressC address;
    return findByPtId(i_pJobName, i_pPattern, address) ? restoreNew<FSRoadStakeoutResultC>(address) : nullptr;
}

// ---------------------------------------------------------------------------
// FSRoadCrossResultC

FSRoadCrossResultC::FSRoadCrossResultC() : FSRoadRecordC(FS_ROAD_CROSS_RESULT, MEASUREMENT) {}

FSRoadCrossResultC::~FSRoadCrossResultC() = default;

bool FSRoadCrossResultC::write(FSStreamC& io_stream) const
{
    return writeHead(io_stream) && io_stream.putDouble(m_dValue);
}

bool FSRoadCrossResultC::read(FSStreamC& io_stream)
{
    // The single value follows the head, mirroring write; the job name is taken from the file only
    // once both have been read.
    if (!readHead(io_stream) || !io_stream.getDouble(m_dValue)) {
        return false;
    }
    takeJobNameFromFile();
    return true;
}

bool FSRoadCrossResultC::findByPtId(const char* i_pJobName, const char* i_pPattern, FSAddressC& o_address)
{
    return findLastByPtId<FSRoadCrossResultIteratorC>(MEASUREMENT, FS_ROAD_CROSS_RESULT, i_pJobName, i_pPattern,
                                                      o_address);
}

FSRoadCrossResultC* FSRoadCrossResultC::createByPtId(const char* i_pPattern, const char* i_pJobName)
{
    FSAddressC address;
    return findByPtId(i_pJobName, i_pPattern, address) ? restoreNew<FSRoadCrossResultC>(address) : nullptr;
}

// ---------------------------------------------------------------------------
// FSRoadRecordIteratorC

FSRoadRecordIteratorC::FSRoadRecordIteratorC(std::uint8_t i_nType, std::uint32_t i_nFileTag)
    : m_nType(i_nType), m_nFileTag(i_nFileTag)
{
}

FSRoadRecordIteratorC::~FSRoadRecordIteratorC() = default;

// Sets every criterion afresh, so nothing from an earlier start carries over. A null job name
// means all jobs.
void FSRoadRecordIteratorC::select(const char* i_pJobName, const char* i_pPattern, std::uint8_t i_nType)
{
    setFileType(m_nFileTag);
    if (i_pJobName != nullptr) {
        setJobName(i_pJobName);
    } else {
        clearJobName();
    }
    setIdFilter(i_pPattern);
    // Only the type asked for now, whatever an earlier start walked.
    clearTypeFilter();
    addTypeFilter(i_nType);
}

void FSRoadRecordIteratorC::start(bool i_bAtEnd)
{
    select(nullptr, nullptr, m_nType);
    // The call must name the base class: a plain start(i_bAtEnd) would be this same function and
    // recurse without end.
    FSItemIteratorC::start(i_bAtEnd);
}

void FSRoadRecordIteratorC::start(const char* i_pPattern)
{
    select(nullptr, i_pPattern, m_nType);
    // An unqualified start(false) would pick the bool overload above, which selects again with a
    // null pattern and so drops the filter just set.
    FSItemIteratorC::start(false);
}

// Needs a name of its own because start with a single text already takes it as an id pattern.
void FSRoadRecordIteratorC::startJob(const char* i_pJobName)
{
    select(i_pJobName, nullptr, m_nType);
    FSItemIteratorC::start(false);
}

void FSRoadRecordIteratorC::start(const char* i_pJobName, const char* i_pPattern)
{
    select(i_pJobName, i_pPattern, m_nType);
    FSItemIteratorC::start(false);
}

// i_nType holds for this walk only. m_nType is left alone, so a later start without a type returns
// to the iterator's own kind.
void FSRoadRecordIteratorC::start(const char* i_pJobName, const char* i_pPattern, std::uint8_t i_nType)
{
    select(i_pJobName, i_pPattern, i_nType);
    FSItemIteratorC::start(false);
}

void FSRoadRecordIteratorC::start(const char* i_pPattern, std::uint8_t i_nType)
{
    select(nullptr, i_pPattern, i_nType);
    FSItemIteratorC::start(false);
}

void FSRoadRecordIteratorC::setIdFilter(const char* i_pPattern)
{
    invalidate();
    m_nFilterLength = copyPattern(m_szFilter, i_pPattern);
    // A pattern of length 0 switches the filter off, so every id passes rather than none.
    m_bFilter = m_nFilterLength > 0;
}

void FSRoadRecordIteratorC::clearIdFilter()
{
    invalidate();
    // The old pattern text stays in m_szFilter, but accept looks at the flag first and never reads
    // it.
    m_bFilter = false;
}

// The base class's tests come first, so the stored id is compared only for records that have
// passed them.
bool FSRoadRecordIteratorC::accept(const FSAddressC& i_address) const
{
    return FSItemIteratorC::accept(i_address) &&
           (!m_bFilter || storedTextMatches(i_address, FSRoadRecordC::PTID_OFFSET, m_szFilter, m_nFilterLength));
}
