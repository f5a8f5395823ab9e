// A job with room for a few records: every other block of the flash taken
// by jobs F0, F1, ... (one fixed point each) and the job's own block filled
// with deleted records. Deleting job F0 makes room again.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib_fld/block.h"
#include "lib_fld/blockman.h"
#include "lib_fld/flashsim.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"

namespace roomtest {

// The job must hold its measurement file already (its header).
inline void leaveRoom(const char* i_pcJob, int i_nBytes)
{
    for (int i = 0; FSItemC::getFreeBlockCount() > 0; ++i) {
        FSFixedPointC point;
        point.setJobName(("F" + std::to_string(i)).c_str());
        point.setPtId("P");
        ASSERT_TRUE(point.store());
    }
    FSMeasurementC filler;
    filler.setJobName(i_pcJob);
    filler.setPtId("FILL");
    const int length = filler.storedLength() + FlashBlockC::ENTRY_SIZE;
    while (FlashBlockManagerC::get()->getFileFreeSpace(i_pcJob, FSItemC::MEASUREMENT) > i_nBytes + length) {
        ASSERT_TRUE(filler.store());
        ASSERT_TRUE(filler.logDelete());
    }
}

// The room a recording of records of these lengths takes in a block, as
// the block counts it: each record its bytes and an index entry, the last
// one's entry inside the block's reserve.
inline int roomFor(const std::vector<int>& i_lengths)
{
    int room = 0;
    for (const int length : i_lengths) {
        room += length + FlashBlockC::ENTRY_SIZE;
    }
    return i_lengths.empty() ? 0 : room - FlashBlockC::ENTRY_SIZE;
}

// As leaveRoom, to the byte: deleted attribute records, whose texts make up
// any length between their shortest and longest, take what leaveRoom left
// over.
inline void leaveExactRoom(const char* i_pcJob, int i_nBytes)
{
    FSCodeAttributesC shortest;
    shortest.setJobName(i_pcJob);
    const int nMin = shortest.storedLength();
    const int nMax = nMin + FSCodeAttributesC::MAX_ATTRIBUTES * (FSItemC::TEXT_SIZE - 2);
    constexpr int E = FlashBlockC::ENTRY_SIZE;
    ASSERT_GE(nMax - nMin - E, nMin) << "two records cover every length past the longest";
    leaveRoom(i_pcJob, i_nBytes + 2 * (nMax + E));
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    for (int excess = pFBM->getFileFreeSpace(i_pcJob, FSItemC::MEASUREMENT) - i_nBytes; excess > 0;
         excess = pFBM->getFileFreeSpace(i_pcJob, FSItemC::MEASUREMENT) - i_nBytes) {
        // The last one takes what is left; before it, one that leaves the
        // last at least its shortest.
        int length = excess - E;
        if (length > nMax) {
            length = std::min(nMax, excess - E - (nMin + E));
        }
        ASSERT_GE(length, nMin) << excess << " bytes cannot be taken";
        FSCodeAttributesC filler;
        filler.setJobName(i_pcJob);
        for (int i = 0, left = length - nMin; left > 0; ++i) {
            const int n = std::min(left, FSItemC::TEXT_SIZE - 2);
            filler.setAttribute(static_cast<unsigned>(i), std::string(static_cast<std::size_t>(n), 'X').c_str());
            left -= n;
        }
        ASSERT_EQ(length, filler.storedLength());
        ASSERT_TRUE(filler.store());
        ASSERT_TRUE(filler.logDelete());
    }
    ASSERT_EQ(i_nBytes, pFBM->getFileFreeSpace(i_pcJob, FSItemC::MEASUREMENT));
}

// Every record the job's measurement file holds, deleted ones too.
inline int storedRecords(const char* i_pcJob)
{
    return FlashBlockManagerC::get()->getRecordCount(i_pcJob, FSItemC::MEASUREMENT);
}

inline void makeRoom()
{
    ASSERT_TRUE(FSJobC::deleteJob("F0"));
}

// Runs i_record with the i_nWrite-th write of a record's bytes it makes
// failing, none of them kept, as a worn cell fails while the job has room;
// true when i_record made that many. (Index entries and flags are shorter.)
inline bool withFailingRecordWrite(int i_nWrite, const std::function<void()>& i_record)
{
    struct FaultAtRecordS : FlashCallObserverC {
        int m_nLeft = 0;
        void onProgram(std::uint32_t i_nLength) override
        {
            if (i_nLength > FlashBlockC::ENTRY_SIZE && m_nLeft > 0 && --m_nLeft == 0) {
                FlashROMSimC::get()->failProgram(1, 0);
            }
        }
        void onErase() override {}
    } fault;
    fault.m_nLeft = i_nWrite;
    FlashROMSimC* const pFlash = FlashROMSimC::get();
    pFlash->setObserver(&fault);
    i_record();
    pFlash->setObserver(nullptr);
    pFlash->failProgram(0, 0);
    return fault.m_nLeft == 0;
}

} // namespace roomtest
