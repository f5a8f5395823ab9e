// bench-libs: appl mmi_os simcore mmi
// The station a traverse view shows with an observation: the search back
// from the job's last station-information record for the traverse and
// station numbers, here for the job's first station, which walks every
// station record. Baseline in the same run: the bare backward walk of the
// iterator over the same records.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "appl/dam/dam_appl.h"
#include "appl/dam/dam_trv.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

constexpr const char* JOB = "TRVBENCH";
constexpr int TRAVERSES = 20;
constexpr int STATIONS = 30;
constexpr int SHOTS_PER_STATION = 4;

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
    for (int t = 0; t < TRAVERSES; ++t) {
        for (int s = 0; s < STATIONS; ++s) {
            FSTrvStationInfoC station;
            station.clear();
            station.setJobName(JOB);
            station.setTrvNo(static_cast<std::int16_t>(t));
            station.setStnNo(static_cast<std::int16_t>(s));
            std::snprintf(id, sizeof id, "T%dS%d", t, s);
            station.setStnId(id);
            station.store();
            for (int m = 0; m < SHOTS_PER_STATION; ++m) {
                FSTrvMeasC meas;
                meas.setJobName(JOB);
                meas.setTrvNo(static_cast<std::int16_t>(t));
                meas.setStnNo(static_cast<std::int16_t>(s));
                meas.store();
            }
        }
    }
}

void BM_BareStationWalk(benchmark::State& io_state)
{
    buildJob();
    for (auto _ : io_state) {
        FSTrvStationInfoIteratorC stations;
        stations.start(JOB, true);
        const int total = stations.total();
        for (int i = 0; i < total; ++i) {
            stations.prev();
        }
        benchmark::DoNotOptimize(stations.current());
    }
}

void BM_FindFirstStation(benchmark::State& io_state)
{
    buildJob();
    DamApplC appl(DamApplC::LAYOUT_DATA_MANAGER);
    std::snprintf(appl.m_szMeasJobName, sizeof appl.m_szMeasJobName, "%s", JOB);
    for (auto _ : io_state) {
        FSTrvStationInfoC station;
        const bool bFound = damFindTrvStation(&appl, 0, 0, station);
        benchmark::DoNotOptimize(bFound);
    }
}

} // namespace

BENCHMARK(BM_BareStationWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFirstStation)->Unit(benchmark::kMillisecond);
