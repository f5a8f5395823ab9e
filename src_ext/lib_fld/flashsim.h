// Simulated NOR flash: 26 sectors of 32 KB in a heap block, with the erase
// and program primitives of the instrument's flash driver. Nothing is saved:
// the field data lives as long as the process.
#pragma once

#include <cstdint>
#include <memory>

#include "lib_mmi/memmng.h"
#include "lib_mmi/retcodes.h"

// Driver result codes beside RC_OK.
constexpr RcT FLASH_RC_BAD_ADDRESS = 2;   // outside the flash, or erase refused
constexpr RcT FLASH_RC_VERIFY = 0x2829;   // a programmed byte differs from the data

// Told of every program and erase call that reaches the flash, in order: a
// test lists the calls of a run with it before it tears them one by one.
class FlashCallObserverC {
public:
    virtual ~FlashCallObserverC() = default;
    virtual void onProgram(std::uint32_t i_nLength) = 0;
    virtual void onErase() = 0;
};

class FlashROMSimC {
public:
    static constexpr std::uint32_t SECTOR_SIZE = 0x8000;
    static constexpr int SECTOR_COUNT = 26;
    static constexpr std::uint32_t FLASH_SIZE = SECTOR_SIZE * SECTOR_COUNT;
    // One sector more than the flash, so that an aligned flash always fits.
    static constexpr std::uint32_t SURROGATE_SIZE = FLASH_SIZE + SECTOR_SIZE;

    // The one flash of the process, made on first use from its pool.
    static FlashROMSimC* get();
    // Deletes the flash and all data in it; the next get makes a fresh one.
    static void release();
    // The flash that get makes next has this many sectors, 1 .. SECTOR_COUNT
    // (the instrument's own size, the default); others are refused. A host
    // fills a small flash in seconds to try what the programs do when it is
    // full. The flash already made keeps its size.
    static bool setSectorCount(int i_nCount);
    // Brings the pool up before first use, and down (with the flash) at exit.
    static void startUp();
    static void shutDown();

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;

    FlashROMSimC(const FlashROMSimC&) = delete;
    FlashROMSimC& operator=(const FlashROMSimC&) = delete;
    virtual ~FlashROMSimC();

    virtual bool isValid() const;

    std::uint8_t* getBase() const { return m_pFlashBase; }
    std::uint32_t getSize() const { return m_nFlashSize; }
    int getSectorCount() const { return static_cast<int>(m_nFlashSize / SECTOR_SIZE); }

    // Sector 0 .. getSectorCount() - 1 holding the address, or -1 outside the flash.
    int sectorOf(const std::uint8_t* i_pAddress) const;
    bool eraseSector(int i_nSector);
    // Programs by AND, as flash can only clear bits. Every byte is written
    // even after a mismatch; false when any byte differs from the data.
    bool program(std::uint8_t* i_pDst, const std::uint8_t* i_pSrc, std::uint32_t i_nCount);

    // A worn cell or a power drop while programming, for the tests of the
    // layers above: the i_nCall-th program from now on (1: the next) writes
    // only its first i_nBytesKept bytes and fails to verify. 0 switches the
    // fault off; it fires once.
    void failProgram(int i_nCall, std::uint32_t i_nBytesKept);
    // The same for an erase that stops part way: the i_nCall-th erase from
    // now on erases only the i_nCount bytes from i_nFrom of its sector, the
    // rest keeps its data, and the erase reports failure.
    void failErase(int i_nCall, std::uint32_t i_nFrom, std::uint32_t i_nCount);
    // With the power lost at the fault, every program and erase after the
    // one torn changes nothing and fails, as the instrument goes dark then;
    // switching it off again is the power coming back.
    void setPowerLostAtFault(bool i_bLost);
    bool isPowerLost() const { return m_bPowerLost; }

    // Back to a fresh flash in place: every sector erased, no fault armed,
    // the power on and no call counted. For a test that starts many runs;
    // the block manager must scan the flash anew afterwards.
    void wipe();

    // Program and erase calls since the flash was made or wiped, the refused and the
    // torn ones included: what the fault counts refer to.
    std::uint32_t getProgramCount() const { return m_nPrograms; }
    std::uint32_t getEraseCount() const { return m_nErases; }
    // None stops telling.
    void setObserver(FlashCallObserverC* i_pObserver) { m_pObserver = i_pObserver; }

private:
    FlashROMSimC();

    std::unique_ptr<std::uint8_t[]> m_pFlashSurrogate;
    std::uint8_t* m_pFlashBase = nullptr;
    std::uint32_t m_nFlashSize = 0;
    int m_nProgramsToFault = 0;
    std::uint32_t m_nFaultBytesKept = 0;
    int m_nErasesToFault = 0;
    std::uint32_t m_nFaultEraseFrom = 0;
    std::uint32_t m_nFaultEraseCount = 0;
    bool m_bLoseAtFault = false;
    bool m_bPowerLost = false;
    std::uint32_t m_nPrograms = 0;
    std::uint32_t m_nErases = 0;
    FlashCallObserverC* m_pObserver = nullptr;

    static FlashROMSimC* s_pTheFlashROMSim;
    static int s_nSectorCount;
};

// Driver interface in the style of the instrument's flash driver. Sectors are
// named by id = sector number + 4; the device number is always 1.
RcT flashGetInfo(std::uint8_t*& o_pBase, std::uint32_t& o_nSize);
RcT flashGetSectorId(std::uint16_t& o_nDevice, std::uint16_t& o_nSectorId, const std::uint8_t* i_pAddress);
RcT flashProgram(const std::uint8_t* i_pSrc, std::uint8_t* i_pDst, std::uint32_t i_nLength);
RcT flashEraseSector(std::uint16_t i_nSectorId);
// Three entries of the driver interface that this flash has no use for:
// they do nothing and answer RC_OK, so that a real driver can take the
// simulation's place entry for entry.
RcT flashReserved0();
RcT flashReserved2(std::uint32_t i_nArg1, std::uint32_t i_nArg2);
RcT flashReserved3(std::uint32_t i_nArg1, std::uint32_t i_nArg2, std::uint32_t i_nArg3);
