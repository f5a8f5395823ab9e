// Every storage test starts on a freshly erased flash with the storage's
// pools up, and leaves neither flash nor record objects behind.
#pragma once

#include <cstdint>
#include <vector>

#include "lib_fld/blockman.h"
#include "lib_fld/flashsim.h"
#include "lib_fld/fs_item.h"
#include "support/debug_fixture.h"

namespace fldtest {

class FlashTest : public support::QuietTest {
protected:
    void SetUp() override
    {
        support::QuietTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
    }
    void TearDown() override
    {
        const MemoryManagerC* pPool = FSItemC::s_pool.getManager();
        EXPECT_TRUE(pPool == nullptr || pPool->getUsed() == 0) << "record objects left on the heap";
        FSStorageC::shutDown();
    }

    // Starts again on a fresh flash within a test.
    static void dropFlash()
    {
        FlashBlockManagerC::release();
        FlashROMSimC::release();
    }

    // Restarts the block manager over the same flash, as after a power cycle.
    static FlashBlockManagerC* rescan()
    {
        FlashBlockManagerC::release();
        return FlashBlockManagerC::get();
    }

    static std::uint8_t* base() { return FlashROMSimC::get()->getBase(); }
    static std::uint8_t* sector(int i_nSector)
    {
        return base() + static_cast<std::uint32_t>(i_nSector) * FlashROMSimC::SECTOR_SIZE;
    }
    static std::uint32_t u32At(const std::uint8_t* i_p)
    {
        return std::uint32_t(i_p[0]) | std::uint32_t(i_p[1]) << 8 | std::uint32_t(i_p[2]) << 16 |
               std::uint32_t(i_p[3]) << 24;
    }
    static std::uint16_t u16At(const std::uint8_t* i_p) { return std::uint16_t(i_p[0] | i_p[1] << 8); }
};

} // namespace fldtest
