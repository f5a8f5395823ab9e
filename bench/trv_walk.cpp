// bench-libs: appl mmi_os simcore mmi
// The walk that closing and adjusting a traverse run station by station:
// each station's record, its left angle from its two reduced observations,
// the turn and the next point, over traverses of 5, 20 and 80 stations in a
// job that holds every station's raw observations as well. The finders walk
// the job's records from the oldest, so the work grows with the stations
// times the records: about 16x for 4x the stations. Baseline in the same
// run: finding the station records alone, the floor of any walk over this
// storage; the growth figures show both in one loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "figures.h"

#include "appl/trv/trv_walk.h"
#include "lib_appl/Trv/trv_model.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

constexpr const char* JOB = "BENCH";
constexpr int MAX_STATIONS = 80;
// Raw observations a station leaves: 2 targets, 2 faces, 3 cycles.
constexpr int RAW_PER_STATION = 12;

void storeMeas(std::int16_t i_sStnNo, std::int16_t i_sTgNo, const char* i_pId, signed char i_type, double i_hz)
{
    FSTrvMeasC meas;
    meas.setJobName(JOB);
    meas.setIsDifference(i_type == TrvMeasC::MEAS_STN_ADJ_RES);
    meas.setMeasType(i_type);
    meas.setTrvNo(0);
    meas.setStnNo(i_sStnNo);
    meas.setTgNo(i_sTgNo);
    meas.setPtId(i_pId);
    meas.setHz(i_hz);
    meas.setV(1.57);
    meas.setSlopeDist(150.0);
    meas.setReflectorHeight(1.6);
    meas.store();
}

// A zigzag traverse of MAX_STATIONS stations, built once.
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
    char ids[MAX_STATIONS + 2][8];
    for (int i = 0; i < MAX_STATIONS + 2; ++i) {
        std::snprintf(ids[i], sizeof ids[i], "P%d", i);
    }
    for (std::int16_t s = 0; s < MAX_STATIONS; ++s) {
        FSTrvStationInfoC stn;
        stn.clear();
        stn.setJobName(JOB);
        stn.setTrvNo(0);
        stn.setStnNo(s);
        stn.setStnId(ids[s + 1]);
        stn.setBkSgtId(ids[s]);
        stn.setForeSgtId(ids[s + 2]);
        stn.addTgId(ids[s]);
        stn.addTgId(ids[s + 2]);
        stn.setInstrHeight(1.5);
        stn.store();
        for (int r = 0; r < RAW_PER_STATION; ++r) {
            storeMeas(s, static_cast<std::int16_t>(r % 2), ids[s + (r % 2) * 2],
                      (r / 2) % 2 == 0 ? TrvMeasC::MEAS_MEASURED_1 : TrvMeasC::MEAS_MEASURED_2, 0.1 * r);
        }
        storeMeas(s, 0, ids[s], TrvMeasC::MEAS_STN_ADJ_RES, 0.0);
        storeMeas(s, 1, ids[s + 2], TrvMeasC::MEAS_STN_ADJ_RES, s % 2 == 0 ? 2.9 : 3.4);
    }
}

// The walk over the first i_n stations; false when a station or one of its
// observations is missing.
bool walkStations(std::int16_t i_n)
{
    TrvWalkS walk;
    walk.m_angAzi = 1.0;
    walk.m_dEast = 1000.0;
    walk.m_dNorth = 2000.0;
    walk.m_dHeight = 50.0;
    walk.m_dLength = 0.0;
    FSTrvStationInfoC stn;
    for (std::int16_t i = 0; i < i_n; ++i) {
        TrvLegS leg;
        if (!findStationInfo(JOB, 0, i, stn) || trvLegOf(JOB, stn, 0.0, true, leg) != TRV_RC_OK) {
            return false;
        }
        walk.m_angAzi = trvTurn(walk.m_angAzi, leg.m_angLeft);
        trvWalkLeg(trvWalkPoint(walk), stn.getInstrHeight(), leg, walk);
    }
    benchmark::DoNotOptimize(walk.m_dLength);
    return true;
}

void findStations(std::int16_t i_n)
{
    FSTrvStationInfoC stn;
    for (std::int16_t i = 0; i < i_n; ++i) {
        benchmark::DoNotOptimize(findStationInfo(JOB, 0, i, stn));
    }
}

void BM_TraverseWalk(benchmark::State& io_state)
{
    buildJob();
    const auto n = static_cast<std::int16_t>(io_state.range(0));
    for (auto _ : io_state) {
        if (!walkStations(n)) {
            io_state.SkipWithError("station missing");
            return;
        }
    }
}

void BM_StationRecordsOnly(benchmark::State& io_state)
{
    buildJob();
    const auto n = static_cast<std::int16_t>(io_state.range(0));
    for (auto _ : io_state) {
        findStations(n);
    }
}

// The growth from 5 to 20 to 80 stations, of the walk and of its baseline,
// and the walk over the baseline at each size.
void BM_TraverseGrowth(benchmark::State& io_state)
{
    buildJob();
    std::vector<std::pair<int, double>> walks;
    std::vector<std::pair<int, double>> finds;
    for (auto _ : io_state) {
        walks.clear();
        finds.clear();
        for (std::int16_t n : {5, 20, 80}) {
            walks.emplace_back(n, benchfig::secondsPerCall([n] { walkStations(n); }));
            finds.emplace_back(n, benchfig::secondsPerCall([n] { findStations(n); }));
        }
    }
    benchfig::reportGrowth(io_state, walks, "stn");
    for (std::size_t i = 0; i < walks.size(); ++i) {
        io_state.counters["walk/find@" + std::to_string(walks[i].first)] = walks[i].second / finds[i].second;
    }
}

} // namespace

BENCHMARK(BM_TraverseWalk)->Arg(5)->Arg(20)->Arg(MAX_STATIONS);
BENCHMARK(BM_StationRecordsOnly)->Arg(5)->Arg(20)->Arg(MAX_STATIONS);
BENCHMARK(BM_TraverseGrowth)->Unit(benchmark::kMillisecond)->Iterations(2);
