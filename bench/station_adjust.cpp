// bench-libs: appl
// The free-station computation on the instrument: the robust start search
// and the two adjustment runs. Three targets against ten show how the
// trial search grows with the pairs and triples it tries; the station-given
// case (orientation only, no search) is the floor of one adjustment. The
// growth figures run 2, 5 and 10 targets, position and height, in one loop:
// the start search tries pairs and triples of targets, so the position
// grows faster than the targets do. The kernel takes at most 10 targets; 20
// are refused at once (too many), which the figure shows as refused@20.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "figures.h"

#include "appl/stnset/stnadj.h"

namespace {

namespace K = StationAdjustKernel;
using K::UNSET;

struct Case {
    K::StationTarget targets[K::MAX_TARGETS];
    K::StationObs obs[K::MAX_TARGETS];
    K::StationRawMeas raw[K::MAX_TARGETS];
    std::int16_t n;
};

// Targets around the station (1000, 2000) at orientation 0.3, observed with
// millimetre-sized errors so that the adjustment iterates.
Case makeCase(std::int16_t i_n)
{
    Case c{};
    c.n = i_n;
    for (std::int16_t i = 0; i < i_n; ++i) {
        const double a = 0.61 * i + 0.2;
        const double d = 80.0 + 13.0 * i;
        K::StationTarget& t = c.targets[i];
        t.east = 1000.0 + d * std::sin(a);
        t.north = 2000.0 + d * std::cos(a);
        t.height = UNSET;
        double hz = a - 0.3 + ((i % 3) - 1) * 2e-5;
        if (hz < 0.0) {
            hz += K::TWO_PI;
        }
        c.obs[i] = {hz, d + ((i % 2) ? 0.002 : -0.002), UNSET};
    }
    return c;
}

std::int16_t adjustPosition(Case c, bool i_stationGiven)
{
    K::StationEstimate east{i_stationGiven ? 1000.0 : UNSET, 0.0};
    K::StationEstimate north{i_stationGiven ? 2000.0 : UNSET, 0.0};
    K::StationEstimate orientation{UNSET, 0.0};
    K::StationEstimate second[3] = {};
    K::StationEstimate scale{1.0, 0.0};
    K::StationResidual directions[K::MAX_TARGETS];
    K::StationResidual distances[K::MAX_TARGETS];
    const std::int16_t rc =
        K::stationAdjustPosition(1, c.raw, c.obs, c.targets, c.n, &east, &north, &orientation, &second[0], &second[1],
                                 &second[2], &scale, directions, distances, 0.025, 0);
    benchmark::DoNotOptimize(east.value);
    return rc;
}

void run(benchmark::State& io_state, bool i_stationGiven)
{
    const Case base = makeCase(static_cast<std::int16_t>(io_state.range(0)));
    for (auto _ : io_state) {
        if (adjustPosition(base, i_stationGiven) != K::RC_ADJUSTED) {
            io_state.SkipWithError("adjustment failed");
            break;
        }
    }
}

void BM_FreeStation(benchmark::State& io_state)
{
    run(io_state, false);
}

void BM_OrientationOnly(benchmark::State& io_state)
{
    run(io_state, true);
}

BENCHMARK(BM_FreeStation)->Arg(2)->Arg(3)->Arg(5)->Arg(10);
BENCHMARK(BM_OrientationOnly)->Arg(3)->Arg(10);

// The station height from raw measurements: with the station given it is
// one reduction and a short mean; without one it runs the whole position
// search first, which is what the free station pays when it asks for the
// height alone.
Case makeHeightCase(std::int16_t i_n)
{
    Case base = makeCase(i_n);
    for (std::int16_t i = 0; i < base.n; ++i) {
        base.targets[i].height = 300.0 + 0.5 * i;
        const double hd = base.obs[i].hd;
        const double zenith = std::atan2(hd, 0.5 * i + 1.8 - 1.55);
        base.raw[i] = {base.obs[i].hz, zenith, hd / std::sin(zenith), 1.55, 1.8, 0, 0.13, 0.0, 0.0};
        base.obs[i] = {UNSET, UNSET, UNSET};
    }
    return base;
}

std::int16_t adjustHeight(Case c, bool i_stationGiven)
{
    K::StationEstimate height{UNSET, UNSET};
    K::StationResidual residuals[K::MAX_TARGETS];
    const std::int16_t rc =
        K::stationAdjustHeight(0, c.raw, c.obs, c.targets, c.n, i_stationGiven ? 1000.0 : UNSET,
                               i_stationGiven ? 2000.0 : UNSET, &height, residuals, 0.025, 0);
    benchmark::DoNotOptimize(height.value);
    return rc;
}

void runHeight(benchmark::State& io_state, bool i_stationGiven)
{
    const Case base = makeHeightCase(static_cast<std::int16_t>(io_state.range(0)));
    for (auto _ : io_state) {
        if (adjustHeight(base, i_stationGiven) != K::RC_ADJUSTED) {
            io_state.SkipWithError("height adjustment failed");
            break;
        }
    }
}

void BM_HeightWithStation(benchmark::State& io_state)
{
    runHeight(io_state, true);
}

void BM_HeightWithoutStation(benchmark::State& io_state)
{
    runHeight(io_state, false);
}

BENCHMARK(BM_HeightWithStation)->Arg(3)->Arg(10);
BENCHMARK(BM_HeightWithoutStation)->Arg(3)->Arg(10);

// The growth from one number of targets to the next, free station: the
// position (with its start search) and the height (which runs the position
// first). Each iteration measures every size.
template <class AdjustT>
void growth(benchmark::State& io_state, Case (*i_make)(std::int16_t), AdjustT i_adjust)
{
    std::vector<std::pair<int, double>> series;
    for (auto _ : io_state) {
        series.clear();
        for (std::int16_t n : {2, 5, 10}) {
            const Case base = i_make(n);
            if (i_adjust(base) != K::RC_ADJUSTED) {
                io_state.SkipWithError("adjustment failed");
                return;
            }
            series.emplace_back(n, benchfig::secondsPerCall([&] { i_adjust(base); }, 0.02));
        }
    }
    benchfig::reportGrowth(io_state, series, "tg");
    Case tooMany = i_make(K::MAX_TARGETS);
    tooMany.n = 20;
    io_state.counters["refused@20"] = i_adjust(tooMany) == K::RC_FAILED ? 1 : 0;
}

void BM_PositionGrowth(benchmark::State& io_state)
{
    growth(io_state, makeCase, [](const Case& i_case) { return adjustPosition(i_case, false); });
}
BENCHMARK(BM_PositionGrowth)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HeightGrowth(benchmark::State& io_state)
{
    growth(io_state, makeHeightCase, [](const Case& i_case) { return adjustHeight(i_case, false); });
}
BENCHMARK(BM_HeightGrowth)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
