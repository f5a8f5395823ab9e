// Every storage test starts on a freshly erased flash with the storage's
// pools up, and leaves neither flash nor record objects behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib_fld/blockman.h"
#include "lib_fld/flashsim.h"
#include "lib_fld/fs_item.h"
#include "support/debug_fixture.h"

namespace fldtest {

// Blocks that the running storage has neither among those a new file could
// take (as it counts them for the programs) nor in a file nor marked failed,
// by their status on the flash: room it would only get back at the next
// start-up.
inline int blocksLeftOut()
{
    const FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    int accounted = FSItemC::getFreeBlockCount();
    for (int i = 0; i < pFBM->getBlockCount(); ++i) {
        FlashBlockC probe;
        if (probe.attach(FlashROMSimC::get()->getBase() + static_cast<std::uint32_t>(i) * FlashROMSimC::SECTOR_SIZE)) {
            const std::uint32_t status = probe.getStatus();
            const bool bInFile =
                (status & FlashBlockFilterC::FILE_MUST_HAVE) == FlashBlockFilterC::FILE_MUST_HAVE;
            accounted += (status & FlashBlockC::BLK_FAILED) != 0 || bInFile ? 1 : 0;
        }
    }
    return pFBM->getBlockCount() - accounted;
}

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

    // Allocates and writes a record of the file; invalid when either fails.
    static FSAddressC storeRecord(const char* i_pName, std::uint32_t i_nTag, const std::string& i_data)
    {
        FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
        FSAddressC address;
        const int length = static_cast<int>(i_data.size());
        if (!pFBM->allocateRecord(i_pName, i_nTag, length, address) ||
            !pFBM->writeRecord(address, reinterpret_cast<const std::uint8_t*>(i_data.data()), length)) {
            return FSAddressC();
        }
        return address;
    }

    // The record's bytes as text, "<none>" when there is no record to read.
    static std::string recordAt(const FSAddressC& i_address)
    {
        const std::uint8_t* pData = nullptr;
        int length = 0;
        if (!FlashBlockManagerC::get()->getRecord(i_address, pData, length)) {
            return "<none>";
        }
        return std::string(reinterpret_cast<const char*>(pData), static_cast<std::size_t>(length));
    }

    // The texts of the file's records, as the file's walk meets them.
    static std::vector<std::string> walkFile(const char* i_pName, std::uint32_t i_nTag)
    {
        std::vector<std::string> texts;
        FlashFileRecordIteratorC records(i_pName, i_nTag);
        FSAddressC address;
        for (bool bFound = records.first(address); bFound; bFound = records.next(address)) {
            texts.push_back(recordAt(address));
        }
        return texts;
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
