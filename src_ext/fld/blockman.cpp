#include "lib_fld/blockman.h"

#include <algorithm>
#include <cstring>

#include "plat/debug.h"

namespace {

struct FlashBlockManagerReaperT {
    ~FlashBlockManagerReaperT() { FlashBlockManagerC::release(); }
};

bool namesEqual(const char* i_pA, const char* i_pB)
{
    return std::strncmp(i_pA, i_pB, FlashBlockC::MAX_NAME) == 0;
}

// A format that stopped before the header was complete, or an assignment
// that stopped before the block was the file's, with no failure recorded.
bool isCutShort(const FlashBlockC& i_block)
{
    const std::uint32_t status = i_block.getStatus();
    if ((status & FlashBlockC::BLK_FAILED) != 0) {
        return false;
    }
    return (status & FlashBlockC::BLK_FORMATTED) == 0 ||
           ((status & FlashBlockC::BLK_ALLOCATING) != 0 && (status & FlashBlockC::BLK_ALLOCATED) == 0);
}

alignas(std::max_align_t) unsigned char
    s_aucFlashBlockManagerChunk[MemoryManagerC::storageSize(sizeof(FlashBlockManagerC), 1)];

} // namespace

constinit ClassPoolC FlashBlockManagerC::s_pool{"FlashBlockManagerC", s_aucFlashBlockManagerChunk,
                                                sizeof(FlashBlockManagerC), 1};

FlashBlockManagerC* FlashBlockManagerC::s_pTheFlashBlockManager = nullptr;
std::uint32_t FlashBlockManagerC::s_nChanges = 0;
std::uint32_t FlashBlockManagerC::s_nFlagChanges = 0;
std::uint32_t FlashBlockManagerC::s_nRewrites = 0;

void* FlashBlockManagerC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void FlashBlockManagerC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

void FlashBlockManagerC::startUp()
{
    QUARLO_ASSERT(0==FlashBlockManagerC::s_pTheFlashBlockManager);
    if (!s_pool.isUp()) {
        s_pool.start();
    }
}

void FlashBlockManagerC::shutDown()
{
    release();
    s_pool.stop();
}

FlashBlockManagerC* FlashBlockManagerC::create()
{
    if (s_pTheFlashBlockManager == nullptr) {
        static FlashBlockManagerReaperT s_reaper;
        s_pTheFlashBlockManager = new FlashBlockManagerC();
        QUARLO_ASSERT(s_pTheFlashBlockManager!=0);
    }
    return s_pTheFlashBlockManager;
}

void FlashBlockManagerC::release()
{
    delete s_pTheFlashBlockManager;
    s_pTheFlashBlockManager = nullptr;
    // The flash may change before the next manager scans it.
    noteChange(true);
}

FlashBlockManagerC::FlashBlockManagerC()
{
    noteChange(true);
    std::uint8_t* pBase = nullptr;
    std::uint32_t blockSize = 0;
    int blockCount = 0;
    if (!getFlashLayout(pBase, blockSize, blockCount)) {
        m_nBlockCount = 0;
        return;
    }
    m_nBlockCount = std::min(blockCount, MAX_BLOCKS);
    for (int i = 0; i < m_nBlockCount; ++i) {
        m_blockTable[i] = {pBase + static_cast<std::uint32_t>(i) * blockSize, blockSize, 1};
    }
    // Blocks with a valid header keep their data; all others become free,
    // and so do blocks whose format or assignment was cut short before it
    // failed or finished (the power went): they hold no record. A block
    // marked failed stays out.
    for (int i = 0; i < m_nBlockCount; ++i) {
        scanBlock(i);
    }
}

bool FlashBlockManagerC::scanBlock(int i_nBlock)
{
    FlashBlockC& block = m_blocks[i_nBlock];
    if (block.attach(m_blockTable[i_nBlock].m_pAddress) && !isCutShort(block)) {
        return true;
    }
    return reformatBlock(i_nBlock);
}

FlashBlockManagerC::~FlashBlockManagerC() = default;

bool FlashBlockManagerC::isValid() const
{
    return s_pool.isInUse(this) && m_nBlockCount >= 0 && m_nBlockCount <= MAX_BLOCKS;
}

std::uint32_t FlashBlockManagerC::blockOffset(int i_nBlock) const
{
    return static_cast<std::uint32_t>(i_nBlock) * m_blockTable[0].m_nSize;
}

int FlashBlockManagerC::indexOfBlock(const FlashBlockC* i_pBlock) const
{
    for (int i = 0; i < m_nBlockCount; ++i) {
        if (&m_blocks[i] == i_pBlock) {
            return i;
        }
    }
    return -1;
}

bool FlashBlockManagerC::allocateRecord(const char* i_pName, std::uint32_t i_nTag, int i_nLength,
                                        FSAddressC& o_address)
{
    o_address.setInvalid();
    if (i_pName == nullptr || i_pName[0] == '\0' || i_nLength <= 0) {
        return false;
    }
    noteChange(false);
    FlashBlockC* const pLast = lastBlockOfFile(i_pName, i_nTag);
    const int highestSequence = pLast != nullptr ? pLast->getSequence() : -1;
    int index = -1;
    if (pLast != nullptr && (pLast->getStatus() & FlashBlockC::BLK_FULL) == 0) {
        if (pLast->allocateRecord(i_nLength, index)) {
            m_nLastAllocated = indexOfBlock(pLast);
            o_address = FSAddressC(static_cast<std::int16_t>(m_nLastAllocated), static_cast<std::int16_t>(index));
            return true;
        }
        pLast->addStatus(FlashBlockC::BLK_FULL);
    }
    FlashBlockC* pFree = findFreeBlock();
    if (pFree == nullptr || highestSequence >= 0xFFFF) {
        return false;
    }
    // From here the file's last block is the new one, even when the record
    // does not get into it; and after an assignment that failed it may be:
    // a torn status write can leave the block the file's all the same. The
    // next allocation then looks the file's blocks up, so that no second
    // block is given the same sequence number, which a walk would never read.
    const bool bAssigned = pFree->assignFile(i_pName, i_nTag, static_cast<std::uint16_t>(highestSequence + 1));
    m_nLastAllocated = bAssigned ? indexOfBlock(pFree) : -1;
    if (!bAssigned || !pFree->allocateRecord(i_nLength, index)) {
        return false;
    }
    o_address = FSAddressC(static_cast<std::int16_t>(m_nLastAllocated), static_cast<std::int16_t>(index));
    return true;
}

FlashBlockC* FlashBlockManagerC::lastBlockOfFile(const char* i_pName, std::uint32_t i_nTag)
{
    // Records go to the file's last block, so that the walk in sequence
    // order meets them in the order they were stored.
    FlashBlockFilterC files;
    files.setStatusFilter(true, FlashBlockC::BLK_ALLOCATING | FlashBlockC::BLK_ALLOCATED,
                          FlashBlockC::BLK_EXCLUDED | FlashBlockC::BLK_FAILED);
    files.setNameFilter(i_pName);
    files.setTagFilter(i_nTag);
    FlashBlockC* const pCached = getBlock(m_nLastAllocated);
    if (pCached != nullptr && files.accept(pCached)) {
        return pCached;
    }
    // Another file than the last record's: its blocks are looked up.
    FlashBlockC* pLast = nullptr;
    for (FlashBlockC* pBlock = files.first(); pBlock != nullptr; pBlock = files.next()) {
        if (pLast == nullptr || pBlock->getSequence() > pLast->getSequence()) {
            pLast = pBlock;
        }
    }
    return pLast;
}

bool FlashBlockManagerC::hasRoomForRecord(const char* i_pName, std::uint32_t i_nTag, int i_nLength)
{
    if (i_pName == nullptr || i_pName[0] == '\0' || i_nLength <= 0) {
        return false;
    }
    const FlashBlockC* const pLast = lastBlockOfFile(i_pName, i_nTag);
    // A full block reports no free space.
    if (pLast != nullptr && pLast->getFreeSpace() >= i_nLength) {
        return true;
    }
    const int highestSequence = pLast != nullptr ? pLast->getSequence() : -1;
    return highestSequence < 0xFFFF && getFreeBlockCount() > 0;
}

bool FlashBlockManagerC::hasRoomForRecords(const char* i_pName, std::uint32_t i_nTag,
                                           const std::vector<int>& i_lengths)
{
    if (i_pName == nullptr || i_pName[0] == '\0') {
        return false;
    }
    const FlashBlockC* const pLast = lastBlockOfFile(i_pName, i_nTag);
    // A full block reports no free space.
    int room = pLast != nullptr ? pLast->getFreeSpace() : 0;
    int sequence = pLast != nullptr ? pLast->getSequence() : -1;
    // The blocks a new file could take, in the order findFreeBlock takes
    // them: the free ones, then those taken back. A block taken back is
    // formatted anew, so it offers what an empty block does.
    int nextFree = 0;
    int nextReclaimable = 0;
    auto takeBlock = [&]() {
        for (; nextFree < m_nBlockCount; ++nextFree) {
            if (m_blocks[nextFree].isFree()) {
                return m_blocks[nextFree++].getFreeSpace();
            }
        }
        for (; nextReclaimable < m_nBlockCount; ++nextReclaimable) {
            if (!m_blocks[nextReclaimable].isFree() && isReclaimable(nextReclaimable)) {
                ++nextReclaimable;
                return static_cast<int>(m_blockTable[0].m_nSize) - FlashBlockC::INDEX_OFFSET -
                       FlashBlockC::RECORD_OVERHEAD;
            }
        }
        return -1;
    };
    for (const int length : i_lengths) {
        if (length <= 0) {
            return false;
        }
        if (length > room) {
            // allocateRecord closes the last block and gives the file a new one.
            room = sequence < 0xFFFF ? takeBlock() : -1;
            ++sequence;
            if (length > room) {
                return false;
            }
        }
        // Each record takes its bytes and its index entry.
        room -= length + FlashBlockC::ENTRY_SIZE;
    }
    return true;
}

bool FlashBlockManagerC::writeRecord(const FSAddressC& i_address, const std::uint8_t* i_pData, int i_nLength)
{
    FlashBlockC* pBlock = blockOf(i_address);
    if (pBlock == nullptr) {
        return false;
    }
    // A record is written right after its room was allocated, as its block's
    // last entry; any other is written into the middle of its file.
    noteChange(i_address.getIndex() != pBlock->getRecordCount() - 1);
    return pBlock->writeRecord(i_address.getIndex(), i_pData, i_nLength);
}

bool FlashBlockManagerC::addRecordFlags(const FSAddressC& i_address, std::uint16_t i_nBits)
{
    FlashBlockC* pBlock = blockOf(i_address);
    std::uint16_t before = 0;
    if (pBlock == nullptr || !pBlock->getRecordFlags(i_address.getIndex(), before)) {
        return false;
    }
    const std::uint16_t raised = static_cast<std::uint16_t>(i_nBits & ~before);
    noteChange((raised & ~FlashBlockC::REC_MARKED) != 0);
    // The index flags a record takes when stored change what no state
    // filter reads.
    s_nFlagChanges += (raised & (FlashBlockC::REC_MARKED | FlashBlockC::REC_DELETED)) != 0 ? 1 : 0;
    return pBlock->addRecordFlags(i_address.getIndex(), i_nBits);
}

bool FlashBlockManagerC::getRecordData(const FSAddressC& i_address, const std::uint8_t*& o_pData)
{
    FlashBlockC* pBlock = blockOf(i_address);
    o_pData = pBlock != nullptr ? pBlock->getRecordData(i_address.getIndex()) : nullptr;
    return o_pData != nullptr;
}

bool FlashBlockManagerC::getRecordSize(const FSAddressC& i_address, int& o_nLength)
{
    FlashBlockC* pBlock = blockOf(i_address);
    o_nLength = pBlock != nullptr && i_address.getIndex() < pBlock->getRecordCount()
                    ? pBlock->getRecordSize(i_address.getIndex())
                    : -1;
    return o_nLength >= 0;
}

bool FlashBlockManagerC::getRecord(const FSAddressC& i_address, const std::uint8_t*& o_pData, int& o_nLength)
{
    // One block lookup for both answers: the searches read every record of
    // a job this way.
    FlashBlockC* pBlock = blockOf(i_address);
    if (pBlock == nullptr) {
        o_pData = nullptr;
        o_nLength = 0;
        return false;
    }
    return pBlock->getRecord(i_address.getIndex(), o_pData, o_nLength);
}

bool FlashBlockManagerC::getRecord(const FSAddressC& i_address, const std::uint8_t*& o_pData, int& o_nLength,
                                   std::uint16_t& o_nFlags)
{
    FlashBlockC* pBlock = blockOf(i_address);
    if (pBlock == nullptr || !pBlock->getRecordFlags(i_address.getIndex(), o_nFlags)) {
        o_pData = nullptr;
        o_nLength = 0;
        return false;
    }
    return pBlock->getRecord(i_address.getIndex(), o_pData, o_nLength);
}

const char* FlashBlockManagerC::getFileName(const FSAddressC& i_address)
{
    FlashBlockC* pBlock = blockOf(i_address);
    return pBlock != nullptr ? pBlock->getFileName() : nullptr;
}

std::uint32_t FlashBlockManagerC::getFileTag(const FSAddressC& i_address)
{
    FlashBlockC* pBlock = blockOf(i_address);
    return pBlock != nullptr && pBlock->getFileName() != nullptr ? pBlock->getFileTag() : 0;
}

bool FlashBlockManagerC::eraseFiles(const char* i_pName, std::uint32_t i_nTag)
{
    FlashBlockFilterC files;
    files.setNameFilter(i_pName);
    if (i_nTag != 0) {
        files.setTagFilter(i_nTag);
    }
    // A file's blocks go from its last to its first: an erase cut short then
    // leaves the file's first blocks, which a walk still reaches, never later
    // ones whose file lost its beginning. Those no walk would reach, and the
    // records stored into the file again would land behind the gap.
    int order[MAX_BLOCKS];
    int count = 0;
    for (FlashBlockC* pBlock = files.first(); pBlock != nullptr && count < MAX_BLOCKS; pBlock = files.next()) {
        order[count++] = indexOfBlock(pBlock);
    }
    std::stable_sort(order, order + count,
                     [this](int i_a, int i_b) { return m_blocks[i_a].getSequence() > m_blocks[i_b].getSequence(); });
    bool bAllErased = true;
    for (int k = 0; k < count; ++k) {
        const bool bErased = reformatBlock(order[k]);
        if (!bErased && k == 0) {
            return false;
        }
        bAllErased = bAllErased && bErased;
    }
    return bAllErased;
}

int FlashBlockManagerC::getRecordCount(const char* i_pName, std::uint32_t i_nTag)
{
    FlashBlockFilterC files;
    files.setNameFilter(i_pName);
    files.setTagFilter(i_nTag);
    int count = 0;
    for (FlashBlockC* pBlock = files.first(); pBlock != nullptr; pBlock = files.next()) {
        count += pBlock->getRecordCount();
    }
    return count;
}

FlashBlockC* FlashBlockManagerC::findFirstBlock(const char* i_pName, std::uint32_t i_nTag)
{
    if (i_pName == nullptr) {
        return nullptr;
    }
    FlashBlockFilterC files;
    files.setNameFilter(i_pName);
    files.setTagFilter(i_nTag);
    files.setSequenceFilter(0);
    return files.first();
}

FlashBlockC* FlashBlockManagerC::findFreeBlock()
{
    for (int i = 0; i < m_nBlockCount; ++i) {
        if (m_blocks[i].isFree()) {
            return &m_blocks[i];
        }
    }
    // A write that failed without marking its block failed (an erase, the
    // last status word of a format or an assignment) leaves the block out
    // until the next start-up scan, which the simulator, whose flash lives
    // only as long as it runs, never makes. Taken back only now, when it is
    // needed, so that a block whose erase keeps failing costs an erase per
    // new block of a file, not one per record.
    for (int i = 0; i < m_nBlockCount; ++i) {
        if (isReclaimable(i) && scanBlock(i) && m_blocks[i].isFree()) {
            return &m_blocks[i];
        }
    }
    return nullptr;
}

bool FlashBlockManagerC::isReclaimable(int i_nBlock) const
{
    if (i_nBlock < 0 || i_nBlock >= m_nBlockCount) {
        return false;
    }
    if (m_blocks[i_nBlock].isAttached()) {
        return isCutShort(m_blocks[i_nBlock]);
    }
    // A format that failed leaves the handle empty: the flash tells whether
    // it marked the block failed, or got as far as a free block after all.
    FlashBlockC probe;
    return !probe.attach(m_blockTable[i_nBlock].m_pAddress) || isCutShort(probe) || probe.isFree();
}

int FlashBlockManagerC::getFreeBlockCount() const
{
    int count = 0;
    for (int i = 0; i < m_nBlockCount; ++i) {
        count += m_blocks[i].isFree() || isReclaimable(i) ? 1 : 0;
    }
    return count;
}

bool FlashBlockManagerC::reformatBlock(int i_nBlock)
{
    if (i_nBlock < 0 || i_nBlock >= m_nBlockCount) {
        return false;
    }
    noteChange(true);
    m_blocks[i_nBlock].clear();
    return formatBlock(m_blockTable[i_nBlock].m_pAddress, blockOffset(i_nBlock), m_blockTable[i_nBlock].m_nSize) &&
           m_blocks[i_nBlock].attach(m_blockTable[i_nBlock].m_pAddress);
}

int FlashBlockManagerC::getFileFreeSpace(const char* i_pName, std::uint32_t i_nTag)
{
    FlashBlockFilterC files;
    files.setNameFilter(i_pName);
    files.setTagFilter(i_nTag);
    int space = 0;
    for (FlashBlockC* pBlock = files.first(); pBlock != nullptr; pBlock = files.next()) {
        space += pBlock->getFreeSpace();
    }
    return space;
}

// ---------------------------------------------------------------------------
// FlashBlockIteratorC

FlashBlockIteratorC::FlashBlockIteratorC() : m_pManager(FlashBlockManagerC::get())
{
    QUARLO_ASSERT(m_pManager!=0);
}

bool FlashBlockIteratorC::isValid() const
{
    return m_pManager != nullptr && m_nCurrent >= -1 && m_nCurrent < m_pManager->getBlockCount();
}

bool FlashBlockIteratorC::accept(const FlashBlockC* i_pBlock) const
{
    // A block that could not be attached has no header to read.
    return i_pBlock != nullptr && i_pBlock->isAttached();
}

FlashBlockC* FlashBlockIteratorC::seek(int i_nFrom, int i_nStep)
{
    const int count = m_pManager != nullptr ? m_pManager->getBlockCount() : 0;
    for (int i = i_nFrom; i >= 0 && i < count; i += i_nStep) {
        FlashBlockC* pBlock = m_pManager->getBlock(i);
        if (accept(pBlock)) {
            m_nCurrent = i;
            return pBlock;
        }
    }
    m_nCurrent = -1;
    return nullptr;
}

FlashBlockC* FlashBlockIteratorC::first()
{
    return seek(0, 1);
}

FlashBlockC* FlashBlockIteratorC::next()
{
    return m_nCurrent < 0 ? nullptr : seek(m_nCurrent + 1, 1);
}

FlashBlockC* FlashBlockIteratorC::last()
{
    return seek(m_pManager != nullptr ? m_pManager->getBlockCount() - 1 : -1, -1);
}

FlashBlockC* FlashBlockIteratorC::prev()
{
    return m_nCurrent < 0 ? nullptr : seek(m_nCurrent - 1, -1);
}

FlashBlockC* FlashBlockIteratorC::current() const
{
    return m_pManager != nullptr ? m_pManager->getBlock(m_nCurrent) : nullptr;
}

bool FlashBlockIteratorC::setTo(FlashBlockC* i_pBlock)
{
    const int index = m_pManager != nullptr ? m_pManager->indexOfBlock(i_pBlock) : -1;
    if (index < 0) {
        return false;
    }
    m_nCurrent = index;
    return true;
}

bool FlashBlockIteratorC::any() const
{
    const int count = m_pManager != nullptr ? m_pManager->getBlockCount() : 0;
    for (int i = 0; i < count; ++i) {
        if (accept(m_pManager->getBlock(i))) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// FlashBlockFilterC

FlashBlockFilterC::FlashBlockFilterC() = default;

void FlashBlockFilterC::setStatusFilter(bool i_bOn, std::uint32_t i_nMustHave, std::uint32_t i_nMustNot)
{
    m_bStatusFilter = i_bOn;
    m_nMustHave = i_nMustHave;
    m_nMustNot = i_nMustNot;
}

void FlashBlockFilterC::setNameFilter(const char* i_pName)
{
    m_bNameFilter = i_pName != nullptr;
    std::memset(m_szName, 0, sizeof m_szName);
    if (i_pName != nullptr) {
        std::strncpy(m_szName, i_pName, FlashBlockC::MAX_NAME);
    }
}

void FlashBlockFilterC::setTagFilter(std::uint32_t i_nTag)
{
    m_bTagFilter = true;
    m_nTag = i_nTag;
}

void FlashBlockFilterC::setSequenceFilter(std::uint16_t i_nSequence)
{
    m_bSequenceFilter = true;
    m_nSequence = i_nSequence;
}

bool FlashBlockFilterC::accept(const FlashBlockC* i_pBlock) const
{
    if (!FlashBlockIteratorC::accept(i_pBlock)) {
        return false;
    }
    if (m_bStatusFilter) {
        const std::uint32_t status = i_pBlock->getStatus();
        if ((status & m_nMustHave) != m_nMustHave || (status & m_nMustNot) != 0) {
            return false;
        }
    }
    if (m_bNameFilter) {
        const char* pName = i_pBlock->getFileName();
        if (pName == nullptr || !namesEqual(pName, m_szName)) {
            return false;
        }
    }
    if (m_bTagFilter && i_pBlock->getFileTag() != m_nTag) {
        return false;
    }
    if (m_bSequenceFilter && i_pBlock->getSequence() != m_nSequence) {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// FlashFileBlockIteratorC

FlashBlockC* FlashFileBlockIteratorC::findSequence(int i_nSequence)
{
    if (i_nSequence < 0 || i_nSequence > 0xFFFF) {
        return nullptr;
    }
    setSequenceFilter(static_cast<std::uint16_t>(i_nSequence));
    FlashBlockC* pBlock = FlashBlockFilterC::first();
    if (pBlock != nullptr) {
        m_nSequence = i_nSequence;
    }
    return pBlock;
}

FlashBlockC* FlashFileBlockIteratorC::first()
{
    return findSequence(0);
}

FlashBlockC* FlashFileBlockIteratorC::next()
{
    return current() != nullptr ? findSequence(m_nSequence + 1) : nullptr;
}

FlashBlockC* FlashFileBlockIteratorC::prev()
{
    if (current() == nullptr || m_nSequence <= 0) {
        m_nCurrent = -1;
        return nullptr;
    }
    return findSequence(m_nSequence - 1);
}

FlashBlockC* FlashFileBlockIteratorC::last()
{
    int sequence = 0;
    while (findSequence(sequence) != nullptr) {
        ++sequence;
    }
    return findSequence(sequence - 1);
}

bool FlashFileBlockIteratorC::setTo(FlashBlockC* i_pBlock)
{
    if (!FlashBlockFilterC::setTo(i_pBlock) || !i_pBlock->isAttached()) {
        m_nCurrent = -1;
        return false;
    }
    m_nSequence = i_pBlock->getSequence();
    return true;
}

// ---------------------------------------------------------------------------
// FlashFileRecordIteratorC

FlashFileRecordIteratorC::FlashFileRecordIteratorC(const char* i_pName, std::uint32_t i_nTag)
{
    setFile(i_pName, i_nTag);
}

bool FlashFileRecordIteratorC::isValid() const
{
    return m_blocks.isValid() && m_records.isValid();
}

void FlashFileRecordIteratorC::setFile(const char* i_pName, std::uint32_t i_nTag)
{
    m_blocks.setNameFilter(i_pName);
    m_blocks.setTagFilter(i_nTag);
    m_records.setBlock(nullptr);
}

bool FlashFileRecordIteratorC::report(int i_nIndex, FSAddressC& o_address) const
{
    const FlashBlockC* pBlock = m_blocks.current();
    if (pBlock == nullptr || i_nIndex < 0 || i_nIndex >= pBlock->getRecordCount()) {
        o_address.setInvalid();
        return false;
    }
    o_address = FSAddressC(static_cast<std::int16_t>(m_blocks.currentNumber()), static_cast<std::int16_t>(i_nIndex));
    return true;
}

bool FlashFileRecordIteratorC::enterBlock(FlashBlockC* i_pBlock, FSAddressC& o_address)
{
    m_records.setBlock(i_pBlock);
    if (i_pBlock == nullptr) {
        o_address.setInvalid();
        return false;
    }
    return true;
}

bool FlashFileRecordIteratorC::isWalking(FSAddressC& o_address) const
{
    if (m_records.getBlock() == nullptr || m_blocks.current() == nullptr) {
        o_address.setInvalid();
        return false;
    }
    return true;
}

bool FlashFileRecordIteratorC::walk(int i_nIndex, bool i_bForward, FSAddressC& o_address)
{
    while (i_nIndex < 0) {
        if (!enterBlock(i_bForward ? m_blocks.next() : m_blocks.prev(), o_address)) {
            return false;
        }
        i_nIndex = i_bForward ? m_records.first() : m_records.last();
    }
    return report(i_nIndex, o_address);
}

bool FlashFileRecordIteratorC::first(FSAddressC& o_address)
{
    return enterBlock(m_blocks.first(), o_address) && walk(m_records.first(), true, o_address);
}

bool FlashFileRecordIteratorC::next(FSAddressC& o_address)
{
    return isWalking(o_address) && walk(m_records.next(), true, o_address);
}

bool FlashFileRecordIteratorC::last(FSAddressC& o_address)
{
    return enterBlock(m_blocks.last(), o_address) && walk(m_records.last(), false, o_address);
}

bool FlashFileRecordIteratorC::prev(FSAddressC& o_address)
{
    return isWalking(o_address) && walk(m_records.prev(), false, o_address);
}

bool FlashFileRecordIteratorC::current(FSAddressC& o_address) const
{
    if (m_records.getBlock() == nullptr) {
        o_address.setInvalid();
        return false;
    }
    return report(m_records.getIndex(), o_address);
}

bool FlashFileRecordIteratorC::setTo(const FSAddressC& i_address)
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    if (!QUARLO_ASSERT(pFBM!=0) || !i_address.isValid()) {
        return false;
    }
    FlashBlockC* pBlock = pFBM->getBlock(i_address.getBlock());
    if (pBlock == nullptr || !pBlock->isAttached() || i_address.getIndex() > pBlock->getRecordCount() ||
        !m_blocks.setTo(pBlock)) {
        return false;
    }
    m_records.setBlock(pBlock);
    return m_records.setIndex(i_address.getIndex());
}
