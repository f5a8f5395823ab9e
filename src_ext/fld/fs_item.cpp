#include "lib_fld/fs_item.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "lib_fld/flashsim.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_cogo.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_index.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_rdin.h"
#include "lib_fld/fs_rli.h"
#include "lib_fld/fs_road.h"
#include "lib_fld/fs_stn.h"
#include "lib_fld/fs_trv.h"
#include "plat/debug.h"

namespace {

// The address most recently handed out by storeInFile, for deleteLastStored.
FSAddressC s_lastStored;
std::vector<FSAddressC>* s_pStoreLog = nullptr;

// A chunk holds the largest record class; every record class made with new
// belongs in this list.
constexpr std::uint32_t FS_ITEM_CHUNK_SIZE = largestSizeOf<
    // Jobs, fixed points, code list
    FSJobInfoC, FSFixedPointC, FSCodeListInfoC, FSCodeListEntryC,
    // Field book and station set-up
    FSStationC, FSFstPointC, FSFstResultC, FSFstResidualC, FSOriTargetC, FSOrientationResultC, FSOriResidualC,
    FSCorrectionsC, FSMeasurementC, FSApplResultC,
    // Codes and measuring programs
    FSCodeAttributesC, FSCodeC, FSCodeExtC, FSStakeoutPointC, FSStakeoutResultC, FSAreaResultC,
    FSRemoteHeightResultC, FSMissingLineResultC,
    // Reference line and arc
    FSRefLinePointC, FSRliLineC, FSRliOffsetC, FSRarRadiusC, FSRarResultC, FSRarStakePtC, FSRarStakeArcC,
    FSRarStakeChordC, FSRarStakeAngleC, FSRliResultC,
    // Road entries and results
    FSRoadStartChainageC, FSRoadMeasChainageC, FSRoadStakeParamC, FSRoadStakeResultC, FSRoadCurveC, FSRoadSpiralC,
    // COGO
    FSCogoInverseC, FSCogoPointXYC, FSCogo2PointXYC, FSCogoDistOffsetC, FSCogoStakeoutC, FSCogoTraverseInC,
    FSCogoBrgBrgInC, FSCogoBrgDistInC, FSCogoDistDistInC, FSCogoLineLineInC, FSCogoDistOffsetInC,
    FSCogoSetPtDistOffsetInC, FSCogoExtensionInC,
    // Reserved, height transfer, hidden point
    FSReserved52C, FSReserved53C, FSReserved54C, FSReserved55C, FSReserved56C, FSReserved57C, FSReserved58C,
    FSReserved59C, FSReserved60C, FSHgtPointC, FSHgtResultC, FSHgtResidualC, FSHiddenPointTargetC,
    // Road and traverse
    FSRoadElementC, FSRoadStakeoutResultC, FSRoadCrossResultC, FSTrvInformationC, FSTrvClosureResultC,
    FSTrvStationInfoC, FSTrvMeasC, FSTrvSideShotMeasC>();

alignas(std::max_align_t) unsigned char
    s_aucItemChunks[MemoryManagerC::storageSize(FS_ITEM_CHUNK_SIZE, FSItemC::NOF_POOL_CHUNKS)];

} // namespace

constinit ClassPoolC FSItemC::s_pool{"FSItemC", s_aucItemChunks, FS_ITEM_CHUNK_SIZE, FSItemC::NOF_POOL_CHUNKS};

// ---------------------------------------------------------------------------
// FSStorageC

bool FSStorageC::s_bUp = false;

bool FSStorageC::startUp()
{
    if (s_bUp) {
        return false;
    }
    FlashROMSimC::startUp();
    FlashBlockManagerC::startUp();
    FSItemC::s_pool.start();
    // A new flash: no address of the old one is the last stored.
    s_lastStored.setInvalid();
    s_bUp = true;
    return true;
}

void FSStorageC::shutDown()
{
    if (!s_bUp) {
        return;
    }
    FSItemC::s_pool.stop();
    FlashBlockManagerC::shutDown();
    FlashROMSimC::shutDown();
    s_bUp = false;
}

// ---------------------------------------------------------------------------
// FSItemC

FSItemC::FSItemC(std::uint8_t i_nType) : m_type(i_nType)
{
    QUARLO_ASSERT(isRecordType(i_nType));
}

FSItemC::~FSItemC() = default;

void* FSItemC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void FSItemC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

bool FSItemC::isValid() const
{
    // Record objects on the stack are valid too; one from the pool only
    // while its chunk is handed out.
    const MemoryManagerC* pPool = s_pool.getManager();
    const bool bFromPool = pPool != nullptr && pPool->controls(this);
    return isRecordType(m_type) && (!bFromPool || pPool->isInUse(this));
}

void FSItemC::copyText(char* o_pDst, const char* i_pSrc)
{
    std::memset(o_pDst, 0, TEXT_SIZE);
    if (i_pSrc != nullptr) {
        std::memcpy(o_pDst, i_pSrc, strnlen(i_pSrc, MAX_TEXT));
    }
}

void FSItemC::copyFileName(char* o_pName) const
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    copyText(o_pName, pFBM != nullptr ? pFBM->getFileName(m_address) : nullptr);
}

bool FSItemC::storeIfModified()
{
    return m_bStored || store();
}

bool FSItemC::storeInFile(const char* i_pFileName, std::uint32_t i_nTag)
{
    s_lastStored.setInvalid();
    if (i_pFileName == nullptr || i_pFileName[0] == '\0') {
        return false;
    }
    static_assert(400 >= FSItemC::FSMaxFSItemSize);
    std::uint8_t buffer[400];
    FSStreamC out = FSStreamC::writer(buffer, sizeof buffer);
    if (!write(out) || !out.good()) {
        return false;
    }
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    FSAddressC address;
    if (!QUARLO_ASSERT(pFBM!=0) || !pFBM->allocateRecord(i_pFileName, i_nTag, out.count(), address)) {
        return false;
    }
    s_lastStored = address;
    if (!pFBM->writeRecord(address, buffer, out.count())) {
        return false;
    }
    // The object now describes the new record, which is neither deleted nor
    // marked whatever the copy it was restored from was.
    m_address = address;
    m_bStored = true;
    m_bDeleted = false;
    pFBM->getRecordFlags(address, m_nIndexFlags);
    FSFileIndexC::keepUp(i_pFileName, i_nTag);
    if (s_pStoreLog != nullptr) {
        s_pStoreLog->push_back(address);
    }
    return true;
}

int FSItemC::storedLength() const
{
    std::uint8_t buffer[FSMaxFSItemSize];
    FSStreamC out = FSStreamC::writer(buffer, sizeof buffer);
    return write(out) && out.good() ? out.count() : -1;
}

std::vector<FSAddressC>* FSItemC::setStoreLog(std::vector<FSAddressC>* i_pLog)
{
    std::vector<FSAddressC>* const pBefore = s_pStoreLog;
    s_pStoreLog = i_pLog;
    return pBefore;
}

bool FSItemC::hasRoomInFile(const char* i_pFileName, std::uint32_t i_nTag) const
{
    std::uint8_t buffer[FSMaxFSItemSize];
    FSStreamC out = FSStreamC::writer(buffer, sizeof buffer);
    if (i_pFileName == nullptr || i_pFileName[0] == '\0' || !write(out) || !out.good()) {
        return false;
    }
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    return QUARLO_ASSERT(pFBM!=0) && pFBM->hasRoomForRecord(i_pFileName, i_nTag, out.count());
}

bool FSItemC::restore(const FSAddressC& i_address)
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    std::uint16_t flags = 0;
    if (!QUARLO_ASSERT(pFBM!=0) || !pFBM->getRecordFlags(i_address, flags)) {
        return false;
    }
    // A record whose bytes never made it to flash holds nothing to read.
    if ((flags & FlashBlockC::REC_WRITTEN) == 0 || (flags & FlashBlockC::REC_BAD) != 0) {
        return false;
    }
    const std::uint8_t* pData = nullptr;
    int length = 0;
    m_nIndexFlags = flags;
    m_address = i_address;
    if (pFBM->getRecord(i_address, pData, length) && load(pData, length)) {
        m_bStored = true;
        return true;
    }
    // Never leave the object pointing at a record it does not hold: a later
    // delete or mark would hit someone else's record.
    m_address.setInvalid();
    m_nIndexFlags = 0;
    m_bDeleted = false;
    m_bStored = false;
    return false;
}

bool FSItemC::load(const std::uint8_t* i_pAddress, int i_nLength)
{
    if (!QUARLO_ASSERT(i_pAddress!=0 && i_nLength>0)) {
        return false;
    }
    const std::uint8_t type = i_pAddress[0];
    if (!QUARLO_ASSERT(type==m_type)) {
        return false;
    }
    FSStreamC in = FSStreamC::reader(i_pAddress, i_nLength);
    return read(in) && in.good();
}

bool FSItemC::writeType(FSStreamC& io_stream) const
{
    return io_stream.putByte(static_cast<char>(m_type));
}

bool FSItemC::readType(FSStreamC& io_stream)
{
    char type = 0;
    if (!io_stream.getByte(type) || static_cast<std::uint8_t>(type) != m_type) {
        return false;
    }
    m_bDeleted = (m_nIndexFlags & FlashBlockC::REC_DELETED) != 0;
    return true;
}

bool FSItemC::write(FSStreamC& io_stream) const
{
    return writeType(io_stream);
}

bool FSItemC::read(FSStreamC& io_stream)
{
    return readType(io_stream);
}

bool FSItemC::logDelete()
{
    if (!m_address.isValid()) {
        return false;
    }
    m_bDeleted = true;
    return updateFlags();
}

bool FSItemC::updateFlags()
{
    if (!m_address.isValid()) {
        return false;
    }
    if (m_bDeleted) {
        addIndexFlags(FlashBlockC::REC_DELETED);
    }
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    std::uint16_t flags = 0;
    if (!QUARLO_ASSERT(pFBM!=0) || !pFBM->getRecordFlags(m_address, flags)) {
        return false;
    }
    return pFBM->addRecordFlags(m_address, static_cast<std::uint16_t>(flags | m_nIndexFlags));
}

std::uint8_t FSItemC::getItemType(const FSAddressC& i_address)
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    const std::uint8_t* pData = nullptr;
    if (!QUARLO_ASSERT(pFBM!=0) || !pFBM->getRecordData(i_address, pData)) {
        return 0;
    }
    return isRecordType(pData[0]) ? pData[0] : 0;
}

int FSItemC::getFreeBlockCount()
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    if (!QUARLO_ASSERT(pFBM!=0)) {
        return 0;
    }
    return pFBM->getFreeBlockCount();
}

FSAddressC FSItemC::getLastStoredRecId()
{
    return s_lastStored;
}

bool FSItemC::deleteLastStored()
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    if (!QUARLO_ASSERT(pFBM!=0) || !s_lastStored.isValid()) {
        return false;
    }
    const bool bDeleted = pFBM->addRecordFlags(s_lastStored, FlashBlockC::REC_DELETED);
    s_lastStored.setInvalid();
    return bDeleted;
}

// ---------------------------------------------------------------------------
// FSRecordC

FSRecordC::FSRecordC(std::uint8_t i_nType) : FSItemC(i_nType) {}

FSRecordC::~FSRecordC() = default;

bool FSRecordC::store()
{
    return storeInFile(m_szJobName, MEASUREMENT);
}

bool FSRecordC::write(FSStreamC& io_stream) const
{
    return writeType(io_stream) && io_stream.putLong(m_timeStamp.getValue()) &&
           io_stream.putByte(static_cast<char>(m_nApplicationId)) &&
           io_stream.putByte(static_cast<char>(m_nSubApplicationId));
}

bool FSRecordC::read(FSStreamC& io_stream)
{
    std::uint32_t timeStamp = 0;
    char applicationId = 0;
    char subApplicationId = 0;
    if (!readType(io_stream) || !io_stream.getLong(timeStamp) || !io_stream.getByte(applicationId) ||
        !io_stream.getByte(subApplicationId)) {
        return false;
    }
    // Taken as stored, valid or not, so that storing the record again
    // writes the same stamp.
    m_timeStamp.setValue(timeStamp);
    m_nApplicationId = static_cast<std::uint8_t>(applicationId);
    m_nSubApplicationId = static_cast<std::uint8_t>(subApplicationId);
    m_bMarked = (getIndexFlags() & FlashBlockC::REC_MARKED) != 0;
    copyFileName(m_szJobName);
    return true;
}

bool FSRecordC::updateFlags()
{
    if (m_bMarked) {
        addIndexFlags(FlashBlockC::REC_MARKED);
    }
    return FSItemC::updateFlags();
}

void FSRecordC::setFlag100(bool i_bValue)
{
    setField(m_bMarked, i_bValue);
    if (i_bValue) {
        updateFlags();
    }
}

bool FSRecordC::setJobName(const char* i_pName)
{
    setTextField(m_szJobName, i_pName);
    return m_szJobName[0] != '\0';
}

// ---------------------------------------------------------------------------
// FSItemIteratorC

FSItemIteratorC::FSItemIteratorC() : m_records(nullptr, 0)
{
    // Only the first block of each file, so that every file is met once.
    m_fileFilter.setSequenceFilter(0);
}

FSItemIteratorC::~FSItemIteratorC() = default;

bool FSItemIteratorC::isValid() const
{
    return m_fileFilter.isValid() && m_filtercount >= 0 && m_filtercount <= MAXNUM_TYPE_FILTER &&
           m_nStateMode >= SHOW_ALL && m_nStateMode <= HIDE_DELETED_AND_MARKED;
}

void FSItemIteratorC::setFileType(std::uint32_t i_nTag)
{
    m_fileFilter.setTagFilter(i_nTag);
    invalidate();
}

void FSItemIteratorC::setJobName(const char* i_pName)
{
    m_fileFilter.setNameFilter(i_pName);
    invalidate();
}

void FSItemIteratorC::clearJobName()
{
    m_fileFilter.setNameFilter(nullptr);
    invalidate();
}

void FSItemIteratorC::setDeletedFilter(int i_nMode)
{
    if (!QUARLO_ASSERT(i_nMode>=SHOW_ALL && i_nMode<=HIDE_DELETED_AND_MARKED)) {
        return;
    }
    m_nStateMode = i_nMode;
    // Another state filter accepts other records: the total must be counted again.
    m_total = -1;
}

void FSItemIteratorC::invalidate()
{
    m_position = 0;
    m_total = -1;
}

void FSItemIteratorC::addTypeFilter(std::uint8_t i_nType)
{
    for (int i = 0; i < m_filtercount; ++i) {
        if (m_typeFilter[i] == i_nType) {
            return;
        }
    }
    if (!QUARLO_ASSERT(m_filtercount < MAXNUM_TYPE_FILTER)) {
        return;
    }
    m_typeFilter[m_filtercount++] = i_nType;
    m_total = -1;
}

void FSItemIteratorC::clearTypeFilter()
{
    m_filtercount = 0;
}

bool FSItemIteratorC::accept(const FSAddressC& i_address) const
{
    if (m_filtercount == 0) {
        return acceptsState(i_address);
    }
    // The type and the flags by one lookup: a walk asks this of every record.
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    const std::uint8_t* pData = nullptr;
    int length = 0;
    std::uint16_t flags = 0;
    const bool bRead = pFBM->getRecord(i_address, pData, length, flags);
    const std::uint8_t type = bRead && FSItemC::isRecordType(pData[0]) ? pData[0] : 0;
    return acceptsType(type) && (bRead ? acceptsState(flags) : acceptsState(i_address));
}

bool FSItemIteratorC::acceptsState(const FSAddressC& i_address) const
{
    return stateAccepts(i_address, m_nStateMode);
}

bool FSItemIteratorC::stateAccepts(const FSAddressC& i_address, int i_nMode)
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    std::uint16_t flags = 0;
    if (!QUARLO_ASSERT(pFBM!=0) || !pFBM->getRecordFlags(i_address, flags)) {
        return false;
    }
    return stateAccepts(flags, i_nMode);
}

bool FSItemIteratorC::openCurrentFile()
{
    const FlashBlockC* pFile = m_fileFilter.current();
    if (pFile == nullptr) {
        return false;
    }
    m_records.setFile(pFile->getFileName(), pFile->getFileTag());
    return true;
}

namespace {

// The ordinal next to i_nOrdinal in an ascending list: the least one after
// it forward, the greatest one before it backward; -1 when there is none.
int nextIn(const std::vector<int>& i_ordinals, int i_nOrdinal, bool i_bForward)
{
    if (i_bForward) {
        const auto it = std::upper_bound(i_ordinals.begin(), i_ordinals.end(), i_nOrdinal);
        return it != i_ordinals.end() ? *it : -1;
    }
    const auto it = std::lower_bound(i_ordinals.begin(), i_ordinals.end(), i_nOrdinal);
    return it != i_ordinals.begin() ? *(it - 1) : -1;
}

// The same over the index's lists of the types: the nearest of their answers.
int nextOfTypes(const FSFileIndexC& i_index, const std::uint8_t* i_pTypes, int i_nTypes, int i_nOrdinal,
                bool i_bForward)
{
    int best = -1;
    for (int t = 0; t < i_nTypes; ++t) {
        const int next = nextIn(i_index.ofType(i_pTypes[t]), i_nOrdinal, i_bForward);
        if (next >= 0 && (best < 0 || (i_bForward ? next < best : next > best))) {
            best = next;
        }
    }
    return best;
}

} // namespace

bool FSItemIteratorC::stepByIndex(bool i_bForward, bool i_bFromFileEnd, FSAddressC& o_address, bool& o_bFound)
{
    // Only for the iterator of one job: a walk over every job's files would
    // push the other jobs' indexes out.
    const char* const pName = m_fileFilter.nameFilter();
    const FlashBlockC* const pFile = m_fileFilter.current();
    if (pName == nullptr || pName[0] == '\0' || pFile == nullptr) {
        return false;
    }
    const FSFileIndexC& index = FSFileIndexC::shared(pFile->getFileName(), pFile->getFileTag());
    const int nBuilds = index.buildCount();
    // The candidates are one point's records, or else the records of the
    // filter's types, stepped through in the index's lists of them where
    // they lie (records stored meanwhile only add to their ends). Without a
    // type filter every record is a candidate: nothing to skip.
    std::vector<int> ordinals;
    const bool bById = candidateOrdinals(index, ordinals);
    if (!bById && m_filtercount == 0) {
        return false;
    }
    int ordinal = i_bForward ? -1 : index.size();
    if (!i_bFromFileEnd) {
        FSAddressC here;
        ordinal = m_records.current(here) ? index.ordinalOf(here) : -1;
        if (ordinal < 0) {
            return false;
        }
    }
    for (;;) {
        // A record restored for the test may look another file up and push
        // this index out (a slot given to another file is built anew): then
        // the records are read one by one from here.
        if (index.buildCount() != nBuilds) {
            return false;
        }
        ordinal = bById ? nextIn(ordinals, ordinal, i_bForward)
                        : nextOfTypes(index, m_typeFilter, m_filtercount, ordinal, i_bForward);
        if (ordinal < 0) {
            break;
        }
        const FSAddressC address = index.address(ordinal);
        if (accept(address) && m_records.setTo(address)) {
            o_address = address;
            o_bFound = true;
            return true;
        }
    }
    // None left in the file: the walk goes on in the next file, or ends.
    o_bFound = false;
    return true;
}

bool FSItemIteratorC::stepForward(bool i_bFromFileStart, FSAddressC& o_address)
{
    bool bFound = false;
    if (!stepByIndex(true, i_bFromFileStart, o_address, bFound)) {
        bFound = i_bFromFileStart ? m_records.first(o_address) : m_records.next(o_address);
    } else if (bFound) {
        return true;
    }
    for (;;) {
        while (bFound) {
            if (accept(o_address)) {
                return true;
            }
            bFound = m_records.next(o_address);
        }
        if (m_fileFilter.next() == nullptr || !openCurrentFile()) {
            return false;
        }
        bFound = m_records.first(o_address);
    }
}

bool FSItemIteratorC::stepBackward(bool i_bFromFileEnd, FSAddressC& o_address)
{
    bool bFound = false;
    if (!stepByIndex(false, i_bFromFileEnd, o_address, bFound)) {
        bFound = i_bFromFileEnd ? m_records.last(o_address) : m_records.prev(o_address);
    } else if (bFound) {
        return true;
    }
    for (;;) {
        while (bFound) {
            if (accept(o_address)) {
                return true;
            }
            bFound = m_records.prev(o_address);
        }
        if (m_fileFilter.prev() == nullptr || !openCurrentFile()) {
            return false;
        }
        bFound = m_records.last(o_address);
    }
}

bool FSItemIteratorC::moveToEnd(bool i_bAtEnd)
{
    m_position = 0;
    m_fileFilter.setSequenceFilter(0);
    if ((i_bAtEnd ? m_fileFilter.last() : m_fileFilter.first()) == nullptr || !openCurrentFile()) {
        return false;
    }
    FSAddressC address;
    if (!(i_bAtEnd ? stepBackward(true, address) : stepForward(true, address))) {
        return false;
    }
    // Toward the end the position is the total; before the total is known it
    // stays uncounted (-1) and only current() means anything.
    m_position = i_bAtEnd ? m_total : 1;
    return true;
}

void FSItemIteratorC::restart(bool i_bAtEnd)
{
    moveToEnd(i_bAtEnd);
}

bool FSItemIteratorC::placeAt(const FSAddressC& i_address, int i_nPosition)
{
    const char* const pName = m_fileFilter.nameFilter();
    if (pName == nullptr || pName[0] == '\0' || i_nPosition < 1 || i_nPosition > m_total ||
        m_fileFilter.current() == nullptr || !accept(i_address)) {
        return false;
    }
    FlashFileRecordIteratorC records = m_records;
    if (!records.setTo(i_address)) {
        return false;
    }
    m_records = records;
    m_position = i_nPosition;
    return true;
}

void FSItemIteratorC::start(bool i_bAtEnd)
{
    // Where the file holds no accepted record the walk to the first would
    // read every record of it for nothing.
    if (total() == 0 && countKept("total", nullptr) == 0) {
        m_position = 0;
        return;
    }
    moveToEnd(i_bAtEnd);
}

FSAddressC FSItemIteratorC::current() const
{
    FSAddressC address;
    if (m_position == 0 || !m_records.current(address)) {
        return FSAddressC();
    }
    return address;
}

bool FSItemIteratorC::next()
{
    if (m_position == 0) {
        return false;
    }
    FSAddressC address;
    if (stepForward(false, address)) {
        if (m_position > 0) {
            ++m_position;
        }
        return true;
    }
    m_position = 0;
    return m_bWrap && moveToEnd(false);
}

bool FSItemIteratorC::prev()
{
    if (m_position == 0) {
        return false;
    }
    if (m_position == 1) {
        m_position = 0;
        return m_bWrap && moveToEnd(true);
    }
    FSAddressC address;
    if (stepBackward(false, address)) {
        if (m_position > 0) {
            --m_position;
        }
        return true;
    }
    m_position = 0;
    return m_bWrap && moveToEnd(true);
}

bool FSItemIteratorC::isAtBeginning() const
{
    return m_position == 1;
}

bool FSItemIteratorC::isAtEnd() const
{
    return m_position == m_total;
}

int FSItemIteratorC::position() const
{
    return m_position;
}

int FSItemIteratorC::total()
{
    if (m_total < 0) {
        const int kept = countKept("total", nullptr);
        if (kept < 0) {
            count();
        } else {
            // Where the counting walk leaves the iterator: past the end.
            m_total = kept;
            m_position = 0;
        }
    }
    return m_total;
}

bool FSItemIteratorC::acceptKey(std::string& /*io_key*/) const
{
    return false;
}

bool FSItemIteratorC::candidateOrdinals(const FSFileIndexC& /*i_index*/, std::vector<int>& /*o_ordinals*/) const
{
    return false;
}

bool FSItemIteratorC::ordinalsWithText(const FSFileIndexC& i_index, int i_nOffset, const char* i_pText,
                                       std::vector<int>& o_ordinals) const
{
    o_ordinals.clear();
    // A wildcard matches other texts than its own: those are read.
    if (m_filtercount == 0 || i_pText == nullptr || i_pText[0] == '\0' || std::strchr(i_pText, '*') != nullptr) {
        return false;
    }
    std::vector<int> ordinals;
    for (int t = 0; t < m_filtercount; ++t) {
        i_index.withText(m_typeFilter[t], i_nOffset, i_pText, ordinals);
        o_ordinals.insert(o_ordinals.end(), ordinals.begin(), ordinals.end());
    }
    if (m_filtercount > 1) {
        std::sort(o_ordinals.begin(), o_ordinals.end());
    }
    return true;
}

namespace {

// A count kept for one filter and one record type (or every type): over
// the first nScanned of the index's records of that type, as long as the
// index was not built anew and no flag was raised.
struct KeptCountT {
    std::string key;
    const FSFileIndexC* pIndex = nullptr;
    int nBuilds = -1;
    std::uint32_t nFlags = 0;
    int nScanned = 0;
    int nCount = 0;
};

// A program asks for a few filters in turn (a search's measurements and
// fixed points, the job's corrections), each of a few types, and a lookup
// by one point id adds its own: the one asked for least recently gives way.
KeptCountT& keptCountOf(const std::string& i_key)
{
    static std::array<KeptCountT, 48> s_counts;
    static std::array<std::uint32_t, 48> s_lastUse = {};
    static std::uint32_t s_nUses = 0;
    ++s_nUses;
    std::size_t oldest = 0;
    for (std::size_t k = 0; k < s_counts.size(); ++k) {
        if (s_counts[k].pIndex != nullptr && s_counts[k].key == i_key) {
            s_lastUse[k] = s_nUses;
            return s_counts[k];
        }
        if (s_lastUse[k] < s_lastUse[oldest]) {
            oldest = k;
        }
    }
    s_lastUse[oldest] = s_nUses;
    KeptCountT& kept = s_counts[oldest];
    kept = KeptCountT();
    kept.key = i_key;
    return kept;
}

} // namespace

int FSItemIteratorC::countKept(const char* i_pPurpose, bool (*i_pQualifies)(const FSAddressC&),
                               QualifiesFromIndexT i_pFromIndex)
{
    const char* const pName = m_fileFilter.nameFilter();
    std::uint32_t nTag = 0;
    if (pName == nullptr || pName[0] == '\0' || !m_fileFilter.tagFilter(nTag)) {
        return -1;
    }
    std::string key(i_pPurpose != nullptr ? i_pPurpose : "");
    key += '\0';
    key += pName;
    key += '\0';
    key.append(reinterpret_cast<const char*>(&nTag), sizeof nTag);
    key += static_cast<char>(m_nStateMode);
    if (!acceptKey(key)) {
        return -1;
    }
    // The predicate's address names it apart from the purpose.
    key.append(reinterpret_cast<const char*>(&i_pQualifies), sizeof i_pQualifies);

    const FSFileIndexC& index = FSFileIndexC::shared(pName, nTag);
    std::vector<int> ordinals;
    if (candidateOrdinals(index, ordinals)) {
        // One point's records: counted afresh from the index's list of them.
        // The addresses are taken first, as a record restored for the test
        // may push this index out.
        std::vector<FSAddressC> addresses;
        for (const int ordinal : ordinals) {
            addresses.push_back(index.address(ordinal));
        }
        int count = 0;
        for (const FSAddressC& address : addresses) {
            count += accept(address) && (i_pQualifies == nullptr || i_pQualifies(address)) ? 1 : 0;
        }
        return count;
    }
    // Kept by type, so that filters of other sets of the same types (one
    // program's search and another's) share what was counted; a record is
    // of one type.
    if (m_filtercount == 0) {
        return countKeptOfType(key + "all", index, -1, i_pQualifies, i_pFromIndex);
    }
    int count = 0;
    for (int t = 0; t < m_filtercount; ++t) {
        const int ofType = countKeptOfType(key + "type" + static_cast<char>(m_typeFilter[t]), index, m_typeFilter[t],
                                           i_pQualifies, i_pFromIndex);
        if (ofType < 0) {
            return -1;
        }
        count += ofType;
    }
    return count;
}

int FSItemIteratorC::acceptFromIndex(const FSFileIndexC& /*i_index*/, int /*i_nOrdinal*/,
                                     std::uint16_t /*i_nFlags*/) const
{
    return -1;
}

int FSItemIteratorC::countKeptOfType(const std::string& i_key, const FSFileIndexC& i_index, int i_nType,
                                     bool (*i_pQualifies)(const FSAddressC&), QualifiesFromIndexT i_pFromIndex)
{
    KeptCountT& kept = keptCountOf(i_key);
    if (kept.pIndex != &i_index || kept.nBuilds != i_index.buildCount() ||
        kept.nFlags != FlashBlockManagerC::flagCount()) {
        kept.pIndex = &i_index;
        kept.nBuilds = i_index.buildCount();
        kept.nFlags = FlashBlockManagerC::flagCount();
        kept.nScanned = 0;
        kept.nCount = 0;
    }
    // The index's list of the type: the same list all along, though it may
    // grow while a record is tested.
    const std::vector<int>* const pOrdinals = i_nType < 0 ? nullptr : &i_index.ofType(static_cast<std::uint8_t>(i_nType));
    const auto records = [&] { return pOrdinals == nullptr ? i_index.size() : static_cast<int>(pOrdinals->size()); };
    for (; kept.nScanned < records(); ++kept.nScanned) {
        const int ordinal = pOrdinals == nullptr ? kept.nScanned : (*pOrdinals)[static_cast<std::size_t>(kept.nScanned)];
        const FSAddressC address = i_index.address(ordinal);
        // The index and the record's flags answer for most records; the
        // record is read where they cannot.
        std::uint16_t flags = 0;
        const bool bFlags = FlashBlockManagerC::get()->getRecordFlags(address, flags);
        const int accepted = bFlags ? acceptFromIndex(i_index, ordinal, flags) : -1;
        if (accepted == 1 || (accepted < 0 && accept(address))) {
            const int qualifies = i_pQualifies != nullptr && bFlags && i_pFromIndex != nullptr
                                      ? i_pFromIndex(i_index, ordinal, flags)
                                      : -1;
            if (i_pQualifies == nullptr || qualifies == 1 || (qualifies < 0 && i_pQualifies(address))) {
                ++kept.nCount;
            }
        }
        // A record restored for the test may look another file up, and the
        // shared index may give way to it (a slot given to another file is
        // built anew): then the file is walked instead.
        if (i_index.buildCount() != kept.nBuilds) {
            kept.pIndex = nullptr;
            return -1;
        }
    }
    return kept.nCount;
}

int FSItemIteratorC::count()
{
    QUARLO_ASSERT(m_position<=1);
    int counted = 0;
    const bool bWrap = m_bWrap;
    m_bWrap = false;
    moveToEnd(false);
    while (m_position > 0) {
        counted = m_position;
        next();
    }
    m_bWrap = bWrap;
    m_total = counted;
    return counted;
}

bool FSItemC::readStoredText(const FSAddressC& i_address, int i_nOffset, char* o_pText)
{
    std::memset(o_pText, 0, TEXT_SIZE);
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    const std::uint8_t* pData = nullptr;
    int length = 0;
    if (!QUARLO_ASSERT(pFBM!=0) || !pFBM->getRecord(i_address, pData, length) || length <= i_nOffset) {
        return false;
    }
    FSStreamC in = FSStreamC::reader(pData + i_nOffset, length - i_nOffset);
    return in.getText(o_pText);
}

int FSItemIteratorC::matchId(const char* i_pPattern, const char* i_pText, int i_nLength, int /*i_nFlag*/)
{
    const char* pPattern = i_pPattern != nullptr ? i_pPattern : "";
    const char* pText = i_pText != nullptr ? i_pText : "";
    // Never look past the pattern's end, whatever length the caller gives.
    const int patternLength = static_cast<int>(std::strlen(pPattern));
    const int n = i_nLength < 0 || i_nLength > patternLength ? patternLength : i_nLength;
    auto upper = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };

    const bool bWildcard = std::memchr(pPattern, '*', static_cast<size_t>(n)) != nullptr;
    if (!bWildcard) {
        const int textLength = static_cast<int>(strnlen(pText, static_cast<size_t>(n) + 1));
        if (textLength > n) {
            return -upper(pText[n]);
        }
        if (textLength < n) {
            return -upper(pPattern[textLength]);
        }
    }
    for (int k = 0; k < n; ++k) {
        const char patternChar = pPattern[k];
        if (pText[k] == '\0') {
            if (patternChar != '*') {
                return -upper(patternChar);
            }
            // The text ended: only wildcards may be left.
            for (int rest = k; rest < n; ++rest) {
                if (pPattern[rest] != '*') {
                    return -upper(pPattern[rest]);
                }
            }
            return 0;
        }
        if (patternChar != '*' && upper(pText[k]) != upper(patternChar)) {
            return upper(pText[k]) - upper(patternChar);
        }
    }
    return 0;
}

int FSItemIteratorC::copyPattern(char* o_pFilter, const char* i_pPattern)
{
    FSItemC::copyText(o_pFilter, i_pPattern);
    return static_cast<int>(std::strlen(o_pFilter));
}

bool FSItemIteratorC::storedTextMatches(const FSAddressC& i_address, int i_nOffset, const char* i_pPattern,
                                        int i_nLength)
{
    char text[FSItemC::TEXT_SIZE];
    return FSItemC::readStoredText(i_address, i_nOffset, text) && matchId(i_pPattern, text, i_nLength) == 0;
}

// ---------------------------------------------------------------------------
// FSPtIdFilterIteratorC

FSPtIdFilterIteratorC::FSPtIdFilterIteratorC(std::uint32_t i_nTag, std::uint8_t i_nType, int i_nPtIdOffset)
    : m_nTag(i_nTag), m_nType(i_nType), m_nPtIdOffset(i_nPtIdOffset)
{
    setFileType(m_nTag);
    addTypeFilter(m_nType);
}

void FSPtIdFilterIteratorC::start(bool i_bAtEnd)
{
    configure(nullptr, nullptr, m_nType);
    FSItemIteratorC::start(i_bAtEnd);
}

void FSPtIdFilterIteratorC::startFiltered(const char* i_pJobName, const char* i_pPattern, std::uint8_t i_nType)
{
    configure(i_pJobName, i_pPattern, i_nType);
    FSItemIteratorC::start(false);
}

void FSPtIdFilterIteratorC::configure(const char* i_pJobName, const char* i_pPattern, std::uint8_t i_nType)
{
    setFileType(m_nTag);
    if (i_pJobName != nullptr) {
        setJobName(i_pJobName);
    } else {
        clearJobName();
    }
    setPtIdFilter(i_pPattern);
    clearTypeFilter();
    addTypeFilter(i_nType);
}

void FSPtIdFilterIteratorC::setPtIdFilter(const char* i_pPattern)
{
    copyPattern(m_szPattern, i_pPattern);
    invalidate();
}

void FSPtIdFilterIteratorC::clearPtIdFilter()
{
    setPtIdFilter(nullptr);
}

bool FSPtIdFilterIteratorC::accept(const FSAddressC& i_address) const
{
    return FSItemIteratorC::accept(i_address) &&
           (m_szPattern[0] == '\0' || storedTextMatches(i_address, m_nPtIdOffset, m_szPattern, -1));
}

int FSPtIdFilterIteratorC::acceptFromIndex(const FSFileIndexC& i_index, int i_nOrdinal, std::uint16_t i_nFlags) const
{
    // accept's tests where the index holds what they read: the type, and for
    // no pattern or one of wildcards alone (any whole text matches it)
    // whether the text is whole.
    if (!acceptsType(i_index.type(i_nOrdinal)) || !acceptsState(i_nFlags)) {
        return 0;
    }
    if (m_szPattern[0] == '\0') {
        return 1;
    }
    if (std::strspn(m_szPattern, "*") != std::strlen(m_szPattern)) {
        return -1;
    }
    return i_index.hasWholeText(i_nOrdinal, m_nPtIdOffset);
}

bool FSPtIdFilterIteratorC::acceptKey(std::string& io_key) const
{
    io_key += 'F';
    io_key.append(reinterpret_cast<const char*>(&m_nPtIdOffset), sizeof m_nPtIdOffset);
    io_key += m_szPattern;
    return true;
}

bool FSPtIdFilterIteratorC::candidateOrdinals(const FSFileIndexC& i_index, std::vector<int>& o_ordinals) const
{
    return ordinalsWithText(i_index, m_nPtIdOffset, m_szPattern, o_ordinals);
}

bool FSPtIdFilterIteratorC::findLast(const char* i_pJobName, const char* i_pPattern, FSAddressC& o_address)
{
    // Every filter is set afresh: a job or type filter left by an earlier
    // search would hide records of the jobs this search asks for.
    configure(i_pJobName, i_pPattern, m_nType);
    restart(true);
    o_address = current();
    return o_address.isValid();
}
