// Filling the simulated flash, for the tests of what a full job does.
#pragma once

#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"

namespace filltest {

// Stores fixed points "FILL" in the job until the flash takes no more or
// i_nMax are stored; the number stored. The flash lays records out the same
// way every time, so a first fill tells how many fit after a restart.
inline int fillWithFixedPoints(const char* i_pcJob, int i_nMax = 1000000)
{
    int n = 0;
    for (; n < i_nMax; ++n) {
        FSFixedPointC filler;
        filler.setJobName(i_pcJob);
        filler.setPtId("FILL");
        if (!filler.store()) {
            break;
        }
    }
    return n;
}

// The same with measurements "FILL", which take more room than a fixed
// point: the measurement file takes no more of them afterwards.
inline int fillWithMeasurements(const char* i_pcJob, int i_nMax = 1000000)
{
    int n = 0;
    for (; n < i_nMax; ++n) {
        FSMeasurementC filler;
        filler.setJobName(i_pcJob);
        filler.setPtId("FILL");
        if (!filler.store()) {
            break;
        }
    }
    return n;
}

} // namespace filltest
