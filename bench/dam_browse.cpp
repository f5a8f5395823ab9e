// bench-libs: appl mmi_os simcore mmi
// The data manager's record browser over a full job: setting up the browse
// set and stepping through every record, once where every record is shown
// and once where the station pattern admits none (the walk before "no data
// found", one pass and no more). Baseline in the same run: the bare walk of
// the iterator over the same records.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "appl/dam/dam_appl.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/ptiditer.h"

namespace {

constexpr const char* JOB = "BENCH";
constexpr int STATIONS = 10;
constexpr int MEAS_PER_STATION = 99;

void buildJob()
{
    static bool s_bBuilt = false;
    if (s_bBuilt) {
        return;
    }
    s_bBuilt = true;
    FSStorageC::shutDown();
    FSStorageC::startUp();
    olmetSetSysString(913, JOB);
    char id[16];
    for (int s = 0; s < STATIONS; ++s) {
        FSStationC station;
        station.setJobName(JOB);
        std::snprintf(id, sizeof id, "S%d", s);
        station.setPtId(id);
        station.setApplicationId('d');
        station.store();
        for (int m = 0; m < MEAS_PER_STATION; ++m) {
            FSMeasurementC meas;
            meas.setJobName(JOB);
            std::snprintf(id, sizeof id, "P%d", s * MEAS_PER_STATION + m);
            meas.setPtId(id);
            meas.setApplicationId('d');
            meas.store();
        }
    }
}

void BM_BareIteratorWalk(benchmark::State& io_state)
{
    buildJob();
    for (auto _ : io_state) {
        FSPointIdIteratorC records;
        records.setJobName(JOB);
        records.addTypeFilter(FSItemC::FS_STATION);
        records.addTypeFilter(FSItemC::FS_MEASUREMENT);
        records.start(false);
        const int total = records.total();
        for (int i = 0; i < total; ++i) {
            records.next();
        }
        benchmark::DoNotOptimize(records.current());
    }
}

// The station test of every step, no view made: the pattern admits none.
void BM_BrowseNoStationMatches(benchmark::State& io_state)
{
    buildJob();
    for (auto _ : io_state) {
        DamApplC appl(DamApplC::LAYOUT_DATA_MANAGER);
        DamApplC* const pAppl = &appl;
        std::snprintf(pAppl->m_szMeasJobName, sizeof pAppl->m_szMeasJobName, "%s", JOB);
        std::snprintf(pAppl->m_szStationPattern, sizeof pAppl->m_szStationPattern, "%s", "X*");
        std::snprintf(pAppl->m_szPointIdPattern, sizeof pAppl->m_szPointIdPattern, "%s", "*");
        CommandC* pCmd = nullptr;
        const bool bShown = pAppl->initRecordIterator(false) && pAppl->stepRecord(pCmd, false);
        benchmark::DoNotOptimize(bShown);
        delete pCmd;
    }
}

} // namespace

BENCHMARK(BM_BareIteratorWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseNoStationMatches)->Unit(benchmark::kMillisecond);
