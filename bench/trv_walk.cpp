// bench-libs: appl mmi_os simcore mmi
// The walk that closing and adjusting a traverse run station by station:
// each station's record, its left angle from its two reduced observations,
// the turn and the next point, over traverses of 5, 20 and 80 stations in a
// job that holds every station's raw observations as well. The finders look
// the records up in an index of the job built in one walk, so the work grows
// with the stations (4x the stations: 4x the time, and a little more for the
// index's one walk over 4x the records). Baseline in the same run: finding
// the station records alone; the growth figures show both in one loop.
//
// The adjustment itself, TrvClosureResultDlgC::computeAdjustment, over a
// traverse closed on known points at both ends (every station and its two
// reduced observations, as measuring leaves them): each call walks the
// stations, distributes the misclosures and stores an adjusted point per
// station and an adjusted observation per target. It runs without the
// display: the "computing" box and the hourglass it shows first find none
// here and return at once, so the time is that of the walk and the stores.
// Each call gets a freshly filled job, so that the results stored by the
// call before do not lengthen its walks. Each station's finders, and the
// search for an earlier result of each target to replace, ask the job's
// index, which grows with the records the adjustment stores; the growth
// x80/20 has the goal 5 (it was about 12..15 while each of them walked the
// job from its oldest record).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "figures.h"

#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_pools.h"
#include "appl/trv/trv_result.h"
#include "appl/trv/trv_walk.h"
#include "lib_appl/Trv/trv_model.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/userappl.h"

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

// The walk's job; the adjustment replaces it with its own.
bool s_bWalkJobBuilt = false;

struct StationIdsS {
    char m_id[MAX_STATIONS + 2][8];
    StationIdsS()
    {
        for (int i = 0; i < MAX_STATIONS + 2; ++i) {
            std::snprintf(m_id[i], sizeof m_id[i], "P%d", i);
        }
    }
};

void emptyJob()
{
    FSStorageC::shutDown();
    FSStorageC::startUp();
    olmetSetSysString(913, JOB);
}

// Station i_sStnNo of a zigzag traverse with its record, looking back at
// P<i_sStnNo> and on to P<i_sStnNo + 2>.
void storeStation(std::int16_t i_sStnNo, const StationIdsS& i_ids)
{
    const auto& ids = i_ids.m_id;
    FSTrvStationInfoC stn;
    stn.clear();
    stn.setJobName(JOB);
    stn.setTrvNo(0);
    stn.setStnNo(i_sStnNo);
    stn.setStnId(ids[i_sStnNo + 1]);
    stn.setBkSgtId(ids[i_sStnNo]);
    stn.setForeSgtId(ids[i_sStnNo + 2]);
    stn.addTgId(ids[i_sStnNo]);
    stn.addTgId(ids[i_sStnNo + 2]);
    stn.setInstrHeight(1.5);
    stn.store();
}

void storeReduced(std::int16_t i_sStnNo, const StationIdsS& i_ids)
{
    storeMeas(i_sStnNo, 0, i_ids.m_id[i_sStnNo], TrvMeasC::MEAS_STN_ADJ_RES, 0.0);
    storeMeas(i_sStnNo, 1, i_ids.m_id[i_sStnNo + 2], TrvMeasC::MEAS_STN_ADJ_RES, i_sStnNo % 2 == 0 ? 2.9 : 3.4);
}

// A zigzag traverse of MAX_STATIONS stations, built once.
void buildJob()
{
    if (s_bWalkJobBuilt) {
        return;
    }
    s_bWalkJobBuilt = true;
    emptyJob();
    const StationIdsS stationIds;
    const auto& ids = stationIds.m_id;
    for (std::int16_t s = 0; s < MAX_STATIONS; ++s) {
        storeStation(s, stationIds);
        for (int r = 0; r < RAW_PER_STATION; ++r) {
            storeMeas(s, static_cast<std::int16_t>(r % 2), ids[s + (r % 2) * 2],
                      (r / 2) % 2 == 0 ? TrvMeasC::MEAS_MEASURED_1 : TrvMeasC::MEAS_MEASURED_2, 0.1 * r);
        }
        storeReduced(s, stationIds);
    }
}

// A point known in the job, as it is given to the traverse.
FSPointDataC knownPoint(const char* i_pId, double i_dEast, double i_dNorth)
{
    FSFixedPointC fixed;
    fixed.setJobName(JOB);
    fixed.setPtId(i_pId);
    fixed.setEast(i_dEast);
    fixed.setNorth(i_dNorth);
    fixed.setHeight(50.0);
    fixed.store();
    FSPointDataC point;
    point.setPtId(i_pId);
    point.setEast(i_dEast);
    point.setNorth(i_dNorth);
    point.setHeight(50.0);
    return point;
}

// A traverse of i_n stations known at both ends, closed with a few
// centimetres of misclosure, in an empty job; its traverse and closure
// records.
struct AdjustJobS {
    FSAddressC m_trv;
    FSAddressC m_closure;
};

AdjustJobS buildAdjustJob(std::int16_t i_n)
{
    s_bWalkJobBuilt = false;
    emptyJob();
    const StationIdsS ids;
    FSTrvInformationC trv;
    trv.setJobName(JOB);
    trv.setTrvNo(0);
    trv.setTrvId("T1");
    trv.setFstStnPt(knownPoint(ids.m_id[1], 1000.0, 2000.0));
    trv.setFstStnCrdValid(true);
    trv.setBkSgtPt(knownPoint(ids.m_id[0], 950.0, 2000.0));
    trv.setBkSgtCrdValid(true);
    trv.setNumCycles(1);
    trv.setStartAzimuth(1.0);
    trv.store();
    for (std::int16_t s = 0; s < i_n; ++s) {
        storeStation(s, ids);
        storeReduced(s, ids);
    }
    FSTrvClosureResultC closure;
    closure.setJobName(JOB);
    closure.setTrvNo(0);
    closure.setTrvId("T1");
    closure.setNumStations(i_n);
    closure.setFnlStnPt(knownPoint(ids.m_id[i_n], 1000.0 + 140.0 * i_n, 2000.0));
    closure.setFnlStnCrdValid(true);
    closure.setForeSgtPt(knownPoint(ids.m_id[i_n + 1], 1100.0 + 140.0 * i_n, 2000.0));
    closure.setForeSgtCrdValid(true);
    closure.setEndAzimuth(1.5);
    closure.setAziMisCl(0.0002);
    closure.setMisClE(0.03);
    closure.setMisClN(-0.02);
    closure.setLinearMisCl(0.036);
    closure.store();
    return {trv.getRecId(), closure.getRecId()};
}

// The program's pools, which the root brings up on the instrument.
void startPools()
{
    static bool s_bStarted = false;
    if (!s_bStarted) {
        s_bStarted = true;
        UserApplicationC::s_pool.start();
        UserDialogAdgC::s_pool.start();
        trvStartPools();
    }
}

// One adjustment on the traverse of i_job, timed alone; its code in o_rc.
double timeAdjustment(const AdjustJobS& i_job, TrvRcT& o_rc)
{
    auto* const pAppl = new TraverseApplC();
    TrvGlobalC* const pGlob = pAppl->getTrvGlobal();
    pGlob->init();
    pGlob->m_recIdCurrTrv = i_job.m_trv;
    pGlob->m_recIdCurrTrvResult = i_job.m_closure;
    pGlob->m_sCurrTrvNr = 0;
    double seconds = 0.0;
    {
        TrvClosureResultDlgC dlg(pAppl);
        dlg.onActivate();
        seconds = benchfig::secondsOf([&dlg, &o_rc] { o_rc = dlg.computeAdjustment(); });
        dlg.onDeactivate();
    }
    delete pAppl;
    return seconds;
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

// The adjustment's growth from 5 to 20 to 80 stations: the mean of calls
// repeated, each on a fresh job, until 50 ms of adjusting have passed.
void BM_AdjustmentGrowth(benchmark::State& io_state)
{
    startPools();
    std::vector<std::pair<int, double>> adjustments;
    for (auto _ : io_state) {
        adjustments.clear();
        for (std::int16_t n : {5, 20, 80}) {
            double total = 0.0;
            int calls = 0;
            do {
                const AdjustJobS job = buildAdjustJob(n);
                TrvRcT rc = TRV_RC_OK;
                total += timeAdjustment(job, rc);
                ++calls;
                if (rc != TRV_RC_OK) {
                    io_state.SkipWithError(("adjustment failed: " + std::to_string(rc)).c_str());
                    return;
                }
            } while (total < 0.05 || calls < 3);
            adjustments.emplace_back(n, total / calls);
        }
    }
    benchfig::reportGrowth(io_state, adjustments, "stn");
    io_state.counters["x80/20 goal"] = 5.0;
}

} // namespace

BENCHMARK(BM_TraverseWalk)->Arg(5)->Arg(20)->Arg(MAX_STATIONS);
BENCHMARK(BM_StationRecordsOnly)->Arg(5)->Arg(20)->Arg(MAX_STATIONS);
BENCHMARK(BM_TraverseGrowth)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_AdjustmentGrowth)->Unit(benchmark::kMillisecond)->Iterations(2);
