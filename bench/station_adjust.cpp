// bench-libs: appl
// The free-station computation on the instrument: the robust start search
// and the two adjustment runs. Three targets against ten show how the
// trial search grows with the pairs and triples it tries; the station-given
// case (orientation only, no search) is the floor of one adjustment.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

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

void run(benchmark::State& io_state, bool i_stationGiven)
{
    const Case base = makeCase(static_cast<std::int16_t>(io_state.range(0)));
    for (auto _ : io_state) {
        Case c = base;
        K::StationEstimate east{i_stationGiven ? 1000.0 : UNSET, 0.0};
        K::StationEstimate north{i_stationGiven ? 2000.0 : UNSET, 0.0};
        K::StationEstimate orientation{UNSET, 0.0};
        K::StationEstimate second[3] = {};
        K::StationEstimate scale{1.0, 0.0};
        K::StationResidual directions[K::MAX_TARGETS];
        K::StationResidual distances[K::MAX_TARGETS];
        const std::int16_t rc = K::stationAdjustPosition(1, c.raw, c.obs, c.targets, c.n, &east, &north, &orientation,
                                                         &second[0], &second[1], &second[2], &scale, directions,
                                                         distances, 0.025, 0);
        if (rc != K::RC_ADJUSTED) {
            io_state.SkipWithError("adjustment failed");
            break;
        }
        benchmark::DoNotOptimize(east.value);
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

BENCHMARK(BM_FreeStation)->Arg(3)->Arg(5)->Arg(10);
BENCHMARK(BM_OrientationOnly)->Arg(3)->Arg(10);

// The station height from raw measurements: with the station given it is
// one reduction and a short mean; without one it runs the whole position
// search first, which is what the free station pays when it asks for the
// height alone.
void runHeight(benchmark::State& io_state, bool i_stationGiven)
{
    Case base = makeCase(static_cast<std::int16_t>(io_state.range(0)));
    for (std::int16_t i = 0; i < base.n; ++i) {
        base.targets[i].height = 300.0 + 0.5 * i;
        const double hd = base.obs[i].hd;
        const double zenith = std::atan2(hd, 0.5 * i + 1.8 - 1.55);
        base.raw[i] = {base.obs[i].hz, zenith, hd / std::sin(zenith), 1.55, 1.8, 0, 0.13, 0.0, 0.0};
        base.obs[i] = {UNSET, UNSET, UNSET};
    }
    for (auto _ : io_state) {
        Case c = base;
        K::StationEstimate height{UNSET, UNSET};
        K::StationResidual residuals[K::MAX_TARGETS];
        const std::int16_t rc = K::stationAdjustHeight(0, c.raw, c.obs, c.targets, c.n,
                                                       i_stationGiven ? 1000.0 : UNSET,
                                                       i_stationGiven ? 2000.0 : UNSET, &height, residuals, 0.025, 0);
        if (rc != K::RC_ADJUSTED) {
            io_state.SkipWithError("height adjustment failed");
            break;
        }
        benchmark::DoNotOptimize(height.value);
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

} // namespace
