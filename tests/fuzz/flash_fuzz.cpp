// Fuzz entry for the flash storage over arbitrary flash contents, as a
// damaged or foreign flash would hold them: the block manager's scan at
// start-up, the record factory on every index entry it finds, a record
// stored into what the scan made of it, and new files until the storage
// refuses one (the count of free blocks, and the blocks taken back when none
// is free). Nothing may be read or written outside the flash, and no record
// may claim bytes beyond its block.
//
// Input: pieces laid over an erased flash, each a sector (one byte, taken
// modulo the sector count), an offset in it and a length (two bytes each,
// little-endian; cut to the sector) and that many bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "lib_fld/blockman.h"
#include "lib_fld/flashsim.h"
#include "lib_fld/fs_fact.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_item.h"

namespace {

void layPieces(std::uint8_t* io_pFlash, const std::uint8_t* i_pData, std::size_t i_size)
{
    constexpr std::size_t PIECE_HEADER = 5;
    std::size_t position = 0;
    while (i_size - position >= PIECE_HEADER) {
        const std::uint8_t* p = i_pData + position;
        const std::uint32_t sector = p[0] % FlashROMSimC::SECTOR_COUNT;
        const std::uint32_t offset = (p[1] | p[2] << 8) % FlashROMSimC::SECTOR_SIZE;
        const std::size_t length = std::min<std::size_t>({static_cast<std::size_t>(p[3] | p[4] << 8),
                                                          FlashROMSimC::SECTOR_SIZE - offset,
                                                          i_size - position - PIECE_HEADER});
        std::memcpy(io_pFlash + sector * FlashROMSimC::SECTOR_SIZE + offset, p + PIECE_HEADER, length);
        position += PIECE_HEADER + length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* i_pData, std::size_t i_size)
{
    static const bool s_bUp = FSStorageC::startUp();
    (void)s_bUp;
    // Switched off and on again over the new contents.
    FlashBlockManagerC::release();
    FlashROMSimC* const pFlash = FlashROMSimC::get();
    std::memset(pFlash->getBase(), 0xFF, pFlash->getSize());
    layPieces(pFlash->getBase(), i_pData, i_size);

    FlashBlockManagerC* const pManager = FlashBlockManagerC::get();
    for (int block = 0; block < pManager->getBlockCount(); ++block) {
        const FlashBlockC* const pBlock = pManager->getBlock(block);
        const int records = pBlock != nullptr ? pBlock->getRecordCount() : 0;
        for (int index = 0; index < records; ++index) {
            std::unique_ptr<FSItemC> pItem(
                FSRecordFactoryC::create(FSAddressC(static_cast<std::int16_t>(block), static_cast<std::int16_t>(index))));
        }
    }

    FSMeasurementC measurement;
    measurement.setJobName("FUZZ");
    measurement.setPtId("P1");
    measurement.setHz(1.0);
    measurement.store();
    const int free = FSItemC::getFreeBlockCount();
    for (int n = 0; n <= free; ++n) {
        const char name[] = {'N', static_cast<char>('A' + n), '\0'};
        measurement.setJobName(name);
        if (!measurement.store()) {
            break;
        }
    }
    return 0;
}
