/*
 * Checks the simulated flash through two doors: the driver calls, which take addresses and sector
 * ids, and FlashROMSimC itself, which takes bare sector numbers. The tests program bytes, read
 * them back straight through the memory pointer and compare the return codes with what is stored.
 * Faults are armed on the simulator first and hit by a later driver call, so the number and order
 * of calls in between matter. Sector count, call counters and armed faults are state that outlasts
 * a single call.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "lib_fld/block.h"

namespace {

using FlashSimTest = fldtest::FlashTest;

TEST_F(FlashSimTest, FreshFlashIsErasedEverywhereAndSectorAligned)
{
    std::uint8_t* pBase = nullptr;
    std::uint32_t size = 0;
    ASSERT_EQ(RC_OK, flashGetInfo(pBase, size));
    ASSERT_EQ(0xD0000u, size);
    EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(pBase) % 0x8000);
    for (std::uint32_t i = 0; i < size; ++i) {
        ASSERT_EQ(0xFF, pBase[i]) << "offset " << i;
    }
}

// A host may start on a smaller flash; the driver's bounds follow it, and
// the block manager formats only the sectors there are.
TEST_F(FlashSimTest, SmallerFlashEndsAtItsLastSector)
{
    // The sector count is static, so the destructor puts the full size back even when a failed
    // ASSERT leaves the test early; otherwise later flashes would be made with three sectors.
    struct FullSizeAgainT {
        ~FullSizeAgainT() { FlashROMSimC::setSectorCount(FlashROMSimC::SECTOR_COUNT); }
    } fullSizeAgain;
    // Zero sectors and one more than the 26 of the full flash are both refused.
    EXPECT_FALSE(FlashROMSimC::setSectorCount(0));
    EXPECT_FALSE(FlashROMSimC::setSectorCount(27));
    ASSERT_TRUE(FlashROMSimC::setSectorCount(3));
    // Without this the flash already made would keep its 26 sectors and the checks below would
    // fail.
    dropFlash();
    std::uint8_t* pBase = nullptr;
    std::uint32_t size = 0;
    ASSERT_EQ(RC_OK, flashGetInfo(pBase, size));
    EXPECT_EQ(3 * 0x8000u, size);
    EXPECT_EQ(3, FlashROMSimC::get()->getSectorCount());
    EXPECT_EQ(3, FlashBlockManagerC::get()->getBlockCount());
    const std::uint8_t data = 0x5A;
    EXPECT_EQ(RC_OK, flashProgram(&data, pBase + size - 1, 1));
    EXPECT_EQ(FLASH_RC_BAD_ADDRESS, flashProgram(&data, pBase + size, 1));
    // Id 6 is sector 2, the last of three; id 7 would be sector 3.
    EXPECT_EQ(RC_OK, flashEraseSector(2 + 4));
    EXPECT_EQ(FLASH_RC_BAD_ADDRESS, flashEraseSector(3 + 4));
    // The simulator's own call takes the sector number without the offset of 4.
    EXPECT_FALSE(FlashROMSimC::get()->eraseSector(3));

    // The size holds for the next flash made, not for the one there is.
    ASSERT_TRUE(FlashROMSimC::setSectorCount(FlashROMSimC::SECTOR_COUNT));
    EXPECT_EQ(3, FlashROMSimC::get()->getSectorCount());
    dropFlash();
    EXPECT_EQ(FlashROMSimC::FLASH_SIZE, FlashROMSimC::get()->getSize());
}

TEST_F(FlashSimTest, ProgrammingOnlyClearsBitsAndReportsWhatDidNotVerify)
{
    struct Case {
        std::uint8_t old;
        std::uint8_t data;
        std::uint8_t stored;
        RcT rc;
    };
    // The stored byte is old AND data, and the program verifies when that equals data: 0xF0 with
    // 0x0F leaves 0x00, which is not 0x0F, while 0xF0 with 0x00 leaves 0x00 as asked.
    const Case cases[] = {
        {0xF0, 0x0F, 0x00, FLASH_RC_VERIFY},
        {0xF0, 0x00, 0x00, RC_OK},
        {0xFF, 0xA5, 0xA5, RC_OK},
        {0xA5, 0xA5, 0xA5, RC_OK},
        {0x00, 0xFF, 0x00, FLASH_RC_VERIFY},
    };
    std::uint8_t* pByte = sector(3) + 17;
    for (const Case& c : cases) {
        // Programming cannot set a bit again, so each case needs an erase to get rid of the byte
        // left by the case before.
        ASSERT_EQ(RC_OK, flashEraseSector(3 + 4));
        if (c.old != 0xFF) {
            ASSERT_EQ(RC_OK, flashProgram(&c.old, pByte, 1));
        }
        EXPECT_EQ(c.rc, flashProgram(&c.data, pByte, 1)) << int(c.old) << " <- " << int(c.data);
        EXPECT_EQ(c.stored, *pByte) << int(c.old) << " <- " << int(c.data);
    }
}

TEST_F(FlashSimTest, FailedVerifyStillProgramsEveryByteOfTheRange)
{
    std::uint8_t* pDst = sector(0) + 100;
    const std::uint8_t zero = 0x00;
    // With this byte at zero, 0x11 cannot be stored there, so the first byte of the next program
    // is the one that fails.
    ASSERT_EQ(RC_OK, flashProgram(&zero, pDst, 1));
    const std::uint8_t data[4] = {0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(FLASH_RC_VERIFY, flashProgram(data, pDst, 4));
    EXPECT_EQ(0x00, pDst[0]);
    EXPECT_EQ(0x22, pDst[1]);
    EXPECT_EQ(0x33, pDst[2]);
    EXPECT_EQ(0x44, pDst[3]);
}

// The fault the block-format tests rest on: it hits the counted program
// only, keeps the first bytes of it and reports the verify failure.
TEST_F(FlashSimTest, InjectedFaultTearsTheCountedProgramOnce)
{
    std::uint8_t* pDst = sector(1);
    const std::uint8_t data[4] = {0x11, 0x22, 0x33, 0x44};
    // The second program from here is hit and keeps 1 of its 4 bytes.
    FlashROMSimC::get()->failProgram(2, 1);
    EXPECT_EQ(RC_OK, flashProgram(data, pDst, 4));
    EXPECT_EQ(FLASH_RC_VERIFY, flashProgram(data, pDst + 4, 4));
    EXPECT_EQ(RC_OK, flashProgram(data, pDst + 8, 4));
    const std::uint8_t expected[12] = {0x11, 0x22, 0x33, 0x44, 0x11, 0xFF, 0xFF, 0xFF, 0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(0, std::memcmp(expected, pDst, sizeof expected));
}

// An erase cut short: the counted erase leaves the part of its sector that
// it did not reach as it was, reports failure, and the next erase is whole.
TEST_F(FlashSimTest, InjectedFaultStopsTheCountedErasePartWay)
{
    // Zeros over the whole sector tell the bytes the erase reached (0xFF) from those it did not
    // (0x00).
    const std::uint8_t zeros[0x8000] = {};
    struct Case {
        std::uint32_t from;
        std::uint32_t count;
    };
    // The last two cases are edges: 0x7000 + 0x2000 runs past the sector and is cut at 0x8000, and
    // a count of 0 erases nothing yet still reports failure.
    for (const Case c : {Case{0, 0x4000}, Case{0x4000, 0x4000}, Case{0x7000, 0x2000}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.from << "+" << c.count);
        ASSERT_EQ(RC_OK, flashProgram(zeros, sector(5), sizeof zeros));
        FlashROMSimC::get()->failErase(2, c.from, c.count);
        ASSERT_EQ(RC_OK, flashEraseSector(9 + 4)) << "the first erase is not the counted one";
        EXPECT_EQ(FLASH_RC_BAD_ADDRESS, flashEraseSector(5 + 4));
        const std::uint32_t end = std::min<std::uint32_t>(c.from + c.count, 0x8000);
        for (std::uint32_t i = 0; i < 0x8000; ++i) {
            ASSERT_EQ(i >= c.from && i < end ? 0xFF : 0x00, sector(5)[i]) << "offset " << i;
        }
        ASSERT_EQ(RC_OK, flashEraseSector(5 + 4)) << "the fault fires once";
        EXPECT_EQ(0xFF, sector(5)[0]);
    }
}

// A power drop at the torn call: nothing after it reaches the flash until
// the power is back. Every call is counted, refused ones included.
TEST_F(FlashSimTest, LostPowerRefusesEveryCallAfterTheFaultUntilItIsBack)
{
    FlashROMSimC* pFlash = FlashROMSimC::get();
    // The counters may already stand above zero, so the later checks use differences.
    const std::uint32_t programs = pFlash->getProgramCount();
    const std::uint32_t erases = pFlash->getEraseCount();
    const std::uint8_t data[4] = {0x11, 0x22, 0x33, 0x44};
    pFlash->setPowerLostAtFault(true);
    pFlash->failProgram(1, 2);
    EXPECT_EQ(FLASH_RC_VERIFY, flashProgram(data, sector(2), 4));
    EXPECT_TRUE(pFlash->isPowerLost());
    // This range is still erased, so the verify failure comes from the missing power and not from
    // bits already cleared.
    EXPECT_EQ(FLASH_RC_VERIFY, flashProgram(data, sector(2) + 4, 4));
    EXPECT_EQ(FLASH_RC_BAD_ADDRESS, flashEraseSector(2 + 4));
    const std::uint8_t expected[8] = {0x11, 0x22, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(0, std::memcmp(expected, sector(2), sizeof expected));
    // The torn program and the refused one both count, and so does the refused erase.
    EXPECT_EQ(programs + 2, pFlash->getProgramCount());
    EXPECT_EQ(erases + 1, pFlash->getEraseCount());

    // Turning the setting off also brings the power back.
    pFlash->setPowerLostAtFault(false);
    EXPECT_FALSE(pFlash->isPowerLost());
    EXPECT_EQ(RC_OK, flashProgram(data, sector(2) + 4, 4));
    pFlash->failErase(1, 0, 4);
    EXPECT_EQ(FLASH_RC_BAD_ADDRESS, flashEraseSector(2 + 4));
    EXPECT_FALSE(pFlash->isPowerLost()) << "a fault without the power cut leaves the flash working";
    EXPECT_EQ(RC_OK, flashEraseSector(2 + 4));
}

TEST_F(FlashSimTest, WipeGivesAFreshFlashInPlace)
{
    FlashROMSimC* pFlash = FlashROMSimC::get();
    std::uint8_t* const pBase = base();
    const std::uint8_t zeros[16] = {};
    // These are the last 16 bytes of the flash, so a wipe that stops short shows.
    ASSERT_EQ(RC_OK, flashProgram(zeros, sector(25) + 0x7FF0, sizeof zeros));
    // A power cut and both faults are armed and left unused, so that wipe has something to clear.
    pFlash->setPowerLostAtFault(true);
    pFlash->failProgram(1, 0);
    pFlash->failErase(1, 0, 0);
    pFlash->wipe();
    EXPECT_EQ(pBase, base());
    EXPECT_EQ(0u, pFlash->getProgramCount());
    EXPECT_EQ(0u, pFlash->getEraseCount());
    EXPECT_EQ(0xFF, sector(25)[0x7FFF]);
    EXPECT_EQ(RC_OK, flashProgram(zeros, sector(0), sizeof zeros)) << "no fault is left armed";
    EXPECT_EQ(RC_OK, flashEraseSector(0 + 4));
    EXPECT_FALSE(pFlash->isPowerLost());
}

TEST_F(FlashSimTest, ReservedDriverEntriesDoNothing)
{
    const std::uint8_t mark = 0x5A;
    ASSERT_EQ(RC_OK, flashProgram(&mark, sector(4) + 9, 1));
    EXPECT_EQ(RC_OK, flashReserved0());
    EXPECT_EQ(RC_OK, flashReserved2(1, 2));
    EXPECT_EQ(RC_OK, flashReserved3(1, 2, 3));
    EXPECT_TRUE(callFlashReserved0());
    EXPECT_TRUE(callFlashReserved2(0, 0));
    EXPECT_TRUE(callFlashReserved3(0, 0, 0));
    // One marked byte in an otherwise erased flash shows a stray program as well as a stray erase.
    for (std::uint32_t i = 0; i < FlashROMSimC::FLASH_SIZE; ++i) {
        ASSERT_EQ(i == 4 * FlashROMSimC::SECTOR_SIZE + 9 ? mark : 0xFF, base()[i]) << "offset " << i;
    }
}

TEST_F(FlashSimTest, ProgramRangeMustLieInsideTheFlash)
{
    const std::uint8_t data[3] = {0x12, 0x34, 0x56};
    std::uint8_t* pNearEnd = base() + 0xD0000 - 2;
    EXPECT_EQ(FLASH_RC_BAD_ADDRESS, flashProgram(data, pNearEnd, 3));
    // A range that does not fit is refused whole; the two bytes that would fit stay erased.
    EXPECT_EQ(0xFF, pNearEnd[0]);
    EXPECT_EQ(0xFF, pNearEnd[1]);
    EXPECT_FALSE(FlashROMSimC::get()->program(pNearEnd, data, 3));
    EXPECT_EQ(0xFF, pNearEnd[0]);

    EXPECT_EQ(RC_OK, flashProgram(data, pNearEnd, 2));
    EXPECT_EQ(0x12, pNearEnd[0]);
    EXPECT_EQ(0x34, pNearEnd[1]);  // the last byte of the flash
    EXPECT_EQ(FLASH_RC_BAD_ADDRESS, flashProgram(data, base() - 1, 1));
    EXPECT_EQ(FLASH_RC_BAD_ADDRESS, flashProgram(data, base() + 0xD0000, 1));
}

TEST_F(FlashSimTest, SectorIdsAreSectorNumbersPlusFour)
{
    std::uint16_t device = 0;
    std::uint16_t id = 0;
    ASSERT_EQ(RC_OK, flashGetSectorId(device, id, sector(25)));
    EXPECT_EQ(29, id);
    EXPECT_EQ(1, device);
    ASSERT_EQ(RC_OK, flashGetSectorId(device, id, sector(0) + 0x7FFF));
    EXPECT_EQ(4, id);
    EXPECT_EQ(FLASH_RC_BAD_ADDRESS, flashGetSectorId(device, id, base() + 0xD0000));
    // Outside the flash sectorOf answers -1, since 0 is a real sector.
    EXPECT_EQ(-1, FlashROMSimC::get()->sectorOf(base() - 1));
}

TEST_F(FlashSimTest, ErasingIdsOutsideTheFlashIsRefused)
{
    // Valid ids run from 4 to 29, so 3 and 30 are the nearest ones outside.
    for (std::uint16_t id : {0, 3, 30, 0xFFFF}) {
        EXPECT_EQ(FLASH_RC_BAD_ADDRESS, flashEraseSector(id)) << id;
    }
    EXPECT_FALSE(FlashROMSimC::get()->eraseSector(26));
    EXPECT_FALSE(FlashROMSimC::get()->eraseSector(-1));
}

TEST_F(FlashSimTest, ErasingASectorLeavesItsNeighboursAlone)
{
    const std::uint8_t zeros[0x8000] = {};
    // The neighbours are filled with zeros because erasing too much would not show on bytes that
    // are already 0xFF.
    for (int s : {6, 7, 8}) {
        ASSERT_EQ(RC_OK, flashProgram(zeros, sector(s), sizeof zeros));
    }
    ASSERT_EQ(RC_OK, flashEraseSector(7 + 4));
    for (std::uint32_t i = 0; i < 0x8000; ++i) {
        ASSERT_EQ(0xFF, sector(7)[i]);
        ASSERT_EQ(0x00, sector(6)[i]);
        ASSERT_EQ(0x00, sector(8)[i]);
    }
}

} // namespace
