// A job with room for a few records: every other block of the flash taken
// by jobs F0, F1, ... (one fixed point each) and the job's own block filled
// with deleted records. Deleting job F0 makes room again.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "lib_fld/blockman.h"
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

// Every record the job's measurement file holds, deleted ones too.
inline int storedRecords(const char* i_pcJob)
{
    return FlashBlockManagerC::get()->getRecordCount(i_pcJob, FSItemC::MEASUREMENT);
}

inline void makeRoom()
{
    ASSERT_TRUE(FSJobC::deleteJob("F0"));
}

} // namespace roomtest
