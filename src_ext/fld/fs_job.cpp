#include "lib_fld/fs_job.h"

#include <cmath>
#include <cstring>

#include "plat/debug.h"

// ---------------------------------------------------------------------------
// FSJobInfoC

FSJobInfoC::FSJobInfoC() : FSItemC(FS_JOB_INFO) {}

FSJobInfoC::~FSJobInfoC() = default;

bool FSJobInfoC::store()
{
    return storeInFile(m_szJobName, m_nFileTag);
}

bool FSJobInfoC::write(FSStreamC& io_stream) const
{
    return writeType(io_stream) && io_stream.putText(m_szJobName) && io_stream.putText(m_szOperator) &&
           io_stream.putLong(m_creationTime.getValue()) && io_stream.putLong(m_nFileTag) && io_stream.putText(m_szNotes[0]) &&
           io_stream.putText(m_szNotes[1]);
}

bool FSJobInfoC::read(FSStreamC& io_stream)
{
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

void FSJobInfoC::setJobName(const char* i_pName)
{
    setModified();
    copyText(m_szJobName, i_pName);
}

void FSJobInfoC::setOperator(const char* i_pOperator)
{
    setModified();
    copyText(m_szOperator, i_pOperator);
}

void FSJobInfoC::setNote(int i_nIndex, const char* i_pNote)
{
    if (i_nIndex < 0 || i_nIndex > 1) {
        return;
    }
    setModified();
    copyText(m_szNotes[i_nIndex], i_pNote);
}

const char* FSJobInfoC::getNote(int i_nIndex) const
{
    return i_nIndex >= 0 && i_nIndex <= 1 ? m_szNotes[i_nIndex] : nullptr;
}

void FSJobInfoC::setCreationDate(DateTimeC i_time)
{
    setModified();
    m_creationTime = i_time;
}

bool FSJobInfoC::setFileTag(std::uint32_t i_nTag)
{
    if (i_nTag != MEASUREMENT && i_nTag != FIXEDPOINT) {
        return false;
    }
    setModified();
    m_nFileTag = i_nTag;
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
    m_nClass = static_cast<std::uint8_t>(pointClass);
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    copyText(m_szJobName, pFBM != nullptr ? pFBM->getFileName(getRecId()) : nullptr);
    return true;
}

void FSFixedPointC::setPtId(const char* i_pPtId)
{
    setModified();
    copyText(m_szPtId, i_pPtId);
}

void FSFixedPointC::setCode(const char* i_pCode)
{
    setModified();
    copyText(m_szCode, i_pCode);
}

void FSFixedPointC::setEast(double i_dEast)
{
    setModified();
    m_dEast = i_dEast;
}

void FSFixedPointC::setNorth(double i_dNorth)
{
    setModified();
    m_dNorth = i_dNorth;
}

void FSFixedPointC::setHeight(double i_dHeight)
{
    setModified();
    m_dHeight = i_dHeight;
}

void FSFixedPointC::setClass(std::uint32_t i_nClass)
{
    setModified();
    m_nClass = i_nClass;
}

bool FSFixedPointC::setJobName(const char* i_pName)
{
    setModified();
    copyText(m_szJobName, i_pName);
    return m_szJobName[0] != '\0';
}

// ---------------------------------------------------------------------------
// FSCodeListInfoC

FSCodeListInfoC::FSCodeListInfoC() : FSItemC(FS_CODELIST_NAME) {}

FSCodeListInfoC::~FSCodeListInfoC() = default;

bool FSCodeListInfoC::store()
{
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

void FSCodeListInfoC::setName(const char* i_pName)
{
    setModified();
    copyText(m_szName, i_pName);
}

// ---------------------------------------------------------------------------
// FSJobC

namespace {

bool findFirstOfType(const char* i_pJobName, std::uint32_t i_nTag, std::uint8_t i_nType, FSAddressC& o_address)
{
    FlashFileRecordIteratorC records(i_pJobName, i_nTag);
    records.setTypeFilter(i_nType);
    return records.first(o_address);
}

bool hasName(const char* i_pJobName)
{
    return i_pJobName != nullptr && i_pJobName[0] != '\0';
}

} // namespace

bool FSJobC::findJobRecId(const char* i_pJobName, FSAddressC& o_address)
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    o_address.setInvalid();
    if (!QUARLO_ASSERT(pFBM!=0) || !hasName(i_pJobName)) {
        return false;
    }
    return findFirstOfType(i_pJobName, FSItemC::MEASUREMENT, FSItemC::FS_JOB_INFO, o_address) ||
           findFirstOfType(i_pJobName, FSItemC::FIXEDPOINT, FSItemC::FS_JOB_INFO, o_address);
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
    if (!findJobRecId(i_pJobName, address)) {
        return nullptr;
    }
    FSJobInfoC* pJobInfo = new FSJobInfoC();
    if (pJobInfo == nullptr) {
        return nullptr;
    }
    if (!pJobInfo->restore(address)) {
        delete pJobInfo;
        return nullptr;
    }
    return pJobInfo;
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
    return m_fileFilter.isValid() && m_position >= 0 && (m_count < 0 || m_position <= m_count);
}

bool FSJobIteratorC::isLoneFixpFile(const FlashBlockC* i_pBlock) const
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    return pFBM != nullptr && pFBM->findFirstBlock(i_pBlock->getFileName(), FSItemC::MEASUREMENT) == nullptr;
}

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
    m_bWrap = false;
    int counted = 0;
    first(false);
    while (m_position != 0) {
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
    clearJobName();
    FSItemIteratorC::start(i_bAtEnd);
}

void FSJobItemIteratorC::init(const char* i_pJobName, bool i_bAtEnd)
{
    setJobName(i_pJobName);
    FSItemIteratorC::start(i_bAtEnd);
}

// ---------------------------------------------------------------------------
// FSFixPtIteratorC

FSFixPtIteratorC::FSFixPtIteratorC()
{
    setFileType(FSItemC::FIXEDPOINT);
    addTypeFilter(FSItemC::FS_FIXED_POINT);
}

void FSFixPtIteratorC::configure(const char* i_pJobName, const char* i_pPattern, std::uint8_t i_nType)
{
    setFileType(FSItemC::FIXEDPOINT);
    if (i_pJobName != nullptr) {
        setJobName(i_pJobName);
    } else {
        clearJobName();
    }
    setPtIdFilter(i_pPattern);
    clearTypeFilter();
    addTypeFilter(i_nType);
}

void FSFixPtIteratorC::start(bool i_bAtEnd)
{
    configure(nullptr, nullptr, FSItemC::FS_FIXED_POINT);
    FSItemIteratorC::start(i_bAtEnd);
}

void FSFixPtIteratorC::initJob(const char* i_pJobName)
{
    initJob(i_pJobName, FSItemC::FS_FIXED_POINT);
}

void FSFixPtIteratorC::initJob(const char* i_pJobName, std::uint8_t i_nType)
{
    configure(i_pJobName, nullptr, i_nType);
    FSItemIteratorC::start(false);
}

void FSFixPtIteratorC::initPtId(const char* i_pPattern)
{
    initPtId(i_pPattern, FSItemC::FS_FIXED_POINT);
}

void FSFixPtIteratorC::initPtId(const char* i_pPattern, std::uint8_t i_nType)
{
    configure(nullptr, i_pPattern, i_nType);
    FSItemIteratorC::start(false);
}

void FSFixPtIteratorC::findPtId(const char* i_pJobName, const char* i_pPattern)
{
    findPtId(i_pJobName, i_pPattern, FSItemC::FS_FIXED_POINT);
}

void FSFixPtIteratorC::findPtId(const char* i_pJobName, const char* i_pPattern, std::uint8_t i_nType)
{
    configure(i_pJobName, i_pPattern, i_nType);
    FSItemIteratorC::start(false);
}

void FSFixPtIteratorC::setPtIdFilter(const char* i_pPattern)
{
    std::memset(m_szPattern, 0, sizeof m_szPattern);
    if (i_pPattern != nullptr) {
        std::memcpy(m_szPattern, i_pPattern, strnlen(i_pPattern, FSItemC::MAX_TEXT));
    }
    invalidate();
}

void FSFixPtIteratorC::clearPtIdFilter()
{
    setPtIdFilter(nullptr);
}

bool FSFixPtIteratorC::accept(const FSAddressC& i_address) const
{
    if (!FSItemIteratorC::accept(i_address)) {
        return false;
    }
    if (m_szPattern[0] == '\0') {
        return true;
    }
    char ptId[FSItemC::TEXT_SIZE];
    return FSItemC::readStoredText(i_address, PTID_OFFSET, ptId) && matchId(m_szPattern, ptId, -1) == 0;
}

// ---------------------------------------------------------------------------
// Lookups

bool findLastFixedPoint(const char* i_pJobName, const char* i_pPtId, FSAddressC& o_address)
{
    FSFixPtIteratorC points;
    points.setFileType(FSItemC::FIXEDPOINT);
    if (i_pJobName != nullptr) {
        points.setJobName(i_pJobName);
    }
    points.setPtIdFilter(i_pPtId);
    points.restart(true);
    o_address = points.current();
    return o_address.isValid();
}

FSFixedPointC* loadLastFixedPoint(const char* i_pPtId, const char* i_pJobName)
{
    FSAddressC address;
    if (!findLastFixedPoint(i_pJobName, i_pPtId, address)) {
        return nullptr;
    }
    FSFixedPointC* pPoint = new FSFixedPointC();
    if (pPoint == nullptr) {
        return nullptr;
    }
    if (!pPoint->restore(address)) {
        delete pPoint;
        return nullptr;
    }
    return pPoint;
}
