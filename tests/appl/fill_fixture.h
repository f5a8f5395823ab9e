// Filling the simulated flash, for the tests of what a full job does.
#pragma once

#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"

namespace filltest {

// Stores records of the kind, point id "FILL", in the job until the flash
// takes no more or i_nMax are stored; the number stored. The flash lays
// records out the same way every time, so a first fill tells how many fit
// after a restart.
template <class RecordT>
int fillWith(const char* i_pcJob, int i_nMax)
{
    int n = 0;
    for (; n < i_nMax; ++n) {
        RecordT filler;
        filler.setJobName(i_pcJob);
        filler.setPtId("FILL");
        if (!filler.store()) {
            break;
        }
    }
    return n;
}

inline int fillWithFixedPoints(const char* i_pcJob, int i_nMax = 1000000)
{
    return fillWith<FSFixedPointC>(i_pcJob, i_nMax);
}

// Measurements take more room than fixed points: the measurement file takes
// no more of them afterwards.
inline int fillWithMeasurements(const char* i_pcJob, int i_nMax = 1000000)
{
    return fillWith<FSMeasurementC>(i_pcJob, i_nMax);
}

} // namespace filltest
