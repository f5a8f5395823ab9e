/*
 * Simulates sector-erased flash in RAM: erasing sets bytes to 0xFF and programming can only clear
 * bits. The free functions at the end obtain the single object through get(), turn sector ids and
 * addresses into calls on it and map its bool results to RcT codes. Erase and program calls are
 * counted, reported to an optional observer and can be made to fail at a chosen call, optionally
 * leaving the power lost. The sector count is read when the object is built, so setSectorCount()
 * has to come before the first get().
 */
#include "lib_fld/flashsim.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "plat/debug.h"

namespace {

// Sector ids seen by callers are the zero-based index plus 4, so index 0 is id 4 and index 3 is id
// 7.
constexpr std::uint16_t FIRST_SECTOR_ID = 4;
constexpr std::uint16_t FLASH_DEVICE = 1;

// Deletes the flash at process exit; the data is lost then, as on the
// instrument when the simulator ends.
struct FlashROMSimReaperT {
    ~FlashROMSimReaperT() { FlashROMSimC::release(); }
};

alignas(std::max_align_t) unsigned char s_aucFlashROMSimChunk[MemoryManagerC::storageSize(sizeof(FlashROMSimC), 1)];

} // namespace

constinit ClassPoolC FlashROMSimC::s_pool{"FlashROMSimC", s_aucFlashROMSimChunk, sizeof(FlashROMSimC), 1};

FlashROMSimC* FlashROMSimC::s_pTheFlashROMSim = nullptr;
int FlashROMSimC::s_nSectorCount = FlashROMSimC::SECTOR_COUNT;

// An existing flash keeps its size; a new count sizes the next one constructed. A value outside 1
// to SECTOR_COUNT leaves the old count in force.
bool FlashROMSimC::setSectorCount(int i_nCount)
{
    if (i_nCount < 1 || i_nCount > SECTOR_COUNT) {
        return false;
    }
    s_nSectorCount = i_nCount;
    return true;
}

// Being noexcept, a null result makes the new expression skip the constructor and yield null,
// which is why the flash functions test get().
void* FlashROMSimC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void FlashROMSimC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

void FlashROMSimC::startUp()
{
    QUARLO_ASSERT(0==FlashROMSimC::s_pTheFlashROMSim);
    if (!s_pool.isUp()) {
        s_pool.start();
    }
}

void FlashROMSimC::shutDown()
{
    // The object lives in the pool's storage and is freed through it, so it must go before the
    // pool stops.
    release();
    s_pool.stop();
}

FlashROMSimC* FlashROMSimC::get()
{
    if (s_pTheFlashROMSim == nullptr) {
        // Constructed once, on the first creation; flashes created again after release() are
        // covered by the same reaper.
        static FlashROMSimReaperT s_reaper;
        s_pTheFlashROMSim = new FlashROMSimC();
        QUARLO_ASSERT(s_pTheFlashROMSim!=0);
    }
    return s_pTheFlashROMSim;
}

void FlashROMSimC::release()
{
    delete s_pTheFlashROMSim;
    s_pTheFlashROMSim = nullptr;
}

FlashROMSimC::FlashROMSimC()
    : m_pFlashSurrogate(new (std::nothrow) std::uint8_t[SURROGATE_SIZE])
{
    if (!QUARLO_ASSERT(m_pFlashSurrogate!=0)) {
        return;
    }
    const auto surrogate = reinterpret_cast<std::uintptr_t>(m_pFlashSurrogate.get());
    // Rounds up to a sector boundary. With a sector of 0x100, address 0x1234 gives 0x100 - 0x34 =
    // 0xCC and a base of 0x1300; the outer modulo turns a full sector into 0 when the address is
    // already aligned.
    const std::uintptr_t offset = (SECTOR_SIZE - surrogate % SECTOR_SIZE) % SECTOR_SIZE;
    m_pFlashBase = m_pFlashSurrogate.get() + offset;
    m_nFlashSize = SECTOR_SIZE * static_cast<std::uint32_t>(s_nSectorCount);
    std::memset(m_pFlashSurrogate.get(), 0x00, SURROGATE_SIZE);
    std::memset(m_pFlashBase, 0xFF, m_nFlashSize);
}

FlashROMSimC::~FlashROMSimC() = default;

bool FlashROMSimC::isValid() const
{
    return s_pool.isInUse(this) && m_pFlashBase != nullptr;
}

// Compares integers because ordering pointers into different arrays is unspecified. The address
// just past the flash yields -1.
int FlashROMSimC::sectorOf(const std::uint8_t* i_pAddress) const
{
    const auto address = reinterpret_cast<std::uintptr_t>(i_pAddress);
    const auto base = reinterpret_cast<std::uintptr_t>(m_pFlashBase);
    if (m_pFlashBase == nullptr || address < base || address - base >= m_nFlashSize) {
        return -1;
    }
    return static_cast<int>((address - base) / SECTOR_SIZE);
}

bool FlashROMSimC::eraseSector(int i_nSector)
{
    if (m_pFlashBase == nullptr || i_nSector < 0 || i_nSector >= getSectorCount()) {
        return false;
    }
    // Attempts are counted and reported even while power is lost; only a bad sector index goes
    // uncounted.
    ++m_nErases;
    if (m_pObserver != nullptr) {
        m_pObserver->onErase();
    }
    if (m_bPowerLost) {
        return false;
    }
    std::uint8_t* const pSector = m_pFlashBase + static_cast<std::uint32_t>(i_nSector) * SECTOR_SIZE;
    // A countdown of 3 lets two erases pass and fails the third. Zero means no fault is armed.
    if (m_nErasesToFault > 0 && --m_nErasesToFault == 0) {
        // Both clamps keep the partial erase inside this sector: with a sector of 0x100, from 0xF0
        // and count 0x40 erase only 0x10 bytes.
        const std::uint32_t from = std::min(m_nFaultEraseFrom, SECTOR_SIZE);
        std::memset(pSector + from, 0xFF, std::min(m_nFaultEraseCount, SECTOR_SIZE - from));
        m_bPowerLost = m_bLoseAtFault;
        return false;
    }
    std::memset(pSector, 0xFF, SECTOR_SIZE);
    return true;
}

bool FlashROMSimC::program(std::uint8_t* i_pDst, const std::uint8_t* i_pSrc, std::uint32_t i_nCount)
{
    const auto dst = reinterpret_cast<std::uintptr_t>(i_pDst);
    const auto base = reinterpret_cast<std::uintptr_t>(m_pFlashBase);
    // The offset is checked first so that the subtraction after it cannot wrap; comparing the
    // count with the remaining room avoids overflow in an end address.
    if (m_pFlashBase == nullptr || dst < base || dst - base > m_nFlashSize ||
        i_nCount > m_nFlashSize - (dst - base)) {
        return false;
    }
    ++m_nPrograms;
    if (m_pObserver != nullptr) {
        m_pObserver->onProgram(i_nCount);
    }
    if (m_bPowerLost) {
        return false;
    }
    bool bVerified = true;
    if (m_nProgramsToFault > 0 && --m_nProgramsToFault == 0) {
        bVerified = false;
        // Only the leading bytes are written, and the call fails even if the kept length covers
        // the whole request.
        i_nCount = std::min(i_nCount, m_nFaultBytesKept);
        m_bPowerLost = m_bLoseAtFault;
    }
    for (std::uint32_t i = 0; i < i_nCount; ++i) {
        // Programming 0x3C over 0xF0 leaves 0x30, so verification fails; over 0xFF it leaves 0x3C
        // and passes. A mismatch does not stop the remaining bytes.
        const std::uint8_t newByte = static_cast<std::uint8_t>(i_pDst[i] & i_pSrc[i]);
        i_pDst[i] = newByte;
        if (newByte != i_pSrc[i]) {
            bVerified = false;
        }
    }
    return bVerified;
}

void FlashROMSimC::failProgram(int i_nCall, std::uint32_t i_nBytesKept)
{
    m_nProgramsToFault = i_nCall > 0 ? i_nCall : 0;
    m_nFaultBytesKept = i_nBytesKept;
}

// Returns to the erased state in place, so the base address and size stay the same. Armed faults,
// lost power and both counters are cleared, but the observer stays attached.
void FlashROMSimC::wipe()
{
    if (m_pFlashBase != nullptr) {
        std::memset(m_pFlashBase, 0xFF, m_nFlashSize);
    }
    failProgram(0, 0);
    failErase(0, 0, 0);
    setPowerLostAtFault(false);
    m_nPrograms = 0;
    m_nErases = 0;
}

void FlashROMSimC::failErase(int i_nCall, std::uint32_t i_nFrom, std::uint32_t i_nCount)
{
    m_nErasesToFault = i_nCall > 0 ? i_nCall : 0;
    m_nFaultEraseFrom = i_nFrom;
    m_nFaultEraseCount = i_nCount;
}

// Passing true takes effect only when a fault fires; passing false also ends an outage already in
// progress.
void FlashROMSimC::setPowerLostAtFault(bool i_bLost)
{
    m_bLoseAtFault = i_bLost;
    if (!i_bLost) {
        m_bPowerLost = false;
    }
}

RcT flashGetInfo(std::uint8_t*& o_pBase, std::uint32_t& o_nSize)
{
    FlashROMSimC* pFlash = FlashROMSimC::get();
    o_pBase = pFlash != nullptr ? pFlash->getBase() : nullptr;
    // The result is RC_OK either way, so callers recognise an absent flash by a null base and size
    // 0.
    o_nSize = pFlash != nullptr ? pFlash->getSize() : 0;
    return RC_OK;
}

RcT flashGetSectorId(std::uint16_t& o_nDevice, std::uint16_t& o_nSectorId, const std::uint8_t* i_pAddress)
{
    o_nDevice = FLASH_DEVICE;
    FlashROMSimC* pFlash = FlashROMSimC::get();
    const int sector = pFlash != nullptr ? pFlash->sectorOf(i_pAddress) : -1;
    if (sector < 0) {
        return FLASH_RC_BAD_ADDRESS;
    }
    o_nSectorId = static_cast<std::uint16_t>(sector + FIRST_SECTOR_ID);
    return RC_OK;
}

RcT flashProgram(const std::uint8_t* i_pSrc, std::uint8_t* i_pDst, std::uint32_t i_nLength)
{
    FlashROMSimC* pFlash = FlashROMSimC::get();
    if (pFlash == nullptr || i_nLength == 0 || pFlash->sectorOf(i_pDst) < 0) {
        return FLASH_RC_BAD_ADDRESS;
    }
    // The last byte must lie in the flash too (computed without forming a
    // pointer beyond it).
    const auto offset = reinterpret_cast<std::uintptr_t>(i_pDst) -
                        reinterpret_cast<std::uintptr_t>(pFlash->getBase());
    if (i_nLength > pFlash->getSize() - offset) {
        return FLASH_RC_BAD_ADDRESS;
    }
    // The range was checked above, so false here means an injected fault, lost power or bits that
    // could not be set.
    return pFlash->program(i_pDst, i_pSrc, i_nLength) ? RC_OK : FLASH_RC_VERIFY;
}

RcT flashReserved0()
{
    return RC_OK;
}

RcT flashReserved2(std::uint32_t /*i_nArg1*/, std::uint32_t /*i_nArg2*/)
{
    return RC_OK;
}

RcT flashReserved3(std::uint32_t /*i_nArg1*/, std::uint32_t /*i_nArg2*/, std::uint32_t /*i_nArg3*/)
{
    return RC_OK;
}

// An injected fault or lost power is reported with the same code as an unknown id.
RcT flashEraseSector(std::uint16_t i_nSectorId)
{
    FlashROMSimC* pFlash = FlashROMSimC::get();
    if (pFlash == nullptr || i_nSectorId < FIRST_SECTOR_ID ||
        !pFlash->eraseSector(i_nSectorId - FIRST_SECTOR_ID)) {
        return FLASH_RC_BAD_ADDRESS;
    }
    return RC_OK;
}
