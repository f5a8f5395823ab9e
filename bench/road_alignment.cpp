// bench-libs: appl mmi_os simcore mmi mmi_os quarlo_test_support
// The chainage and offset of a measured point on a road alignment: the
// element records of the job are walked once, with the busy indicator drawn,
// and kept sorted by chainage while the job does not change; each pass of the
// iteration then finds the elements around its chainage by a binary search.
// A short alignment of three elements is the baseline for one of several
// hundred. Stepping the chainage along the whole alignment at 1 m finds the
// elements around each chainage reached the same way, so 4x the length costs
// about 4x: the growth figures step 1, 4 and 16 km (goal x16/4 <= 5, and the
// 16 km under 0.5 s; it was about 16x and 6 s while each step walked every
// element record).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "figures.h"

#include "appl/rod/rod_glob.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/yantel.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace {

constexpr double ELEMENT_LENGTH = 50.0;
constexpr double RADIUS = 500.0;

void storeElement(double i_chainage, int i_type, double i_radius, double i_north, double i_east)
{
    char key[32];
    std::snprintf(key, sizeof key, "%.3lf", i_chainage);
    FSRoadElementC element;
    element.setJobName("BENCH");
    element.setPtId(key);
    element.setElementType(i_type);
    element.setRadius(i_radius);
    element.setNorth(i_north);
    element.setEast(i_east);
    element.store();
}

// Straights and curves of 50 m in turn, the curves bending right and left
// in turn, closed by the end point; the start points follow the geometry.
void storeAlignment(int i_elements)
{
    double north = 0.0;
    double east = 0.0;
    double bearing = 0.3;
    for (int i = 0; i < i_elements; ++i) {
        const double chainage = i * ELEMENT_LENGTH;
        if (i % 2 == 0) {
            storeElement(chainage, FSRoadElementC::ELEM_STRAIGHT, 99999999.999, north, east);
            north += ELEMENT_LENGTH * std::cos(bearing);
            east += ELEMENT_LENGTH * std::sin(bearing);
        } else {
            const double turn = (i % 4 == 1) ? 1.0 : -1.0;
            storeElement(chainage, FSRoadElementC::ELEM_CURVE, turn * RADIUS, north, east);
            const double angle = ELEMENT_LENGTH / RADIUS;
            const double chord = 2.0 * RADIUS * std::sin(angle / 2.0);
            north += chord * std::cos(bearing + turn * angle / 2.0);
            east += chord * std::sin(bearing + turn * angle / 2.0);
            bearing += turn * angle;
        }
    }
    storeElement(i_elements * ELEMENT_LENGTH, FSRoadElementC::ELEM_END_POINT, 0.0, north, east);
}

class RoadSetup {
public:
    explicit RoadSetup(int i_elements)
    {
        unsetenv("QUARLO_DEBUG");
        YantelC::startUp();
        support::PackageBuilder builder;
        builder.addDialog(RoadDataC::ADG_BUSY,
                          support::DialogLayout(RoadDataC::ADG_BUSY)
                              .page()
                              .leaf(WidgetC::WDG_BUSY_STATE, RoadDataC::ADG_BUSY, 123, 56, 0, 0)
                              .bytes());
        m_package = builder.build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
        FSStorageC::shutDown();
        FSStorageC::startUp();
        olmetSetSysString(913, "BENCH");
        storeAlignment(i_elements);
    }
    ~RoadSetup()
    {
        FSStorageC::shutDown();
        YantelC::shutDown();
        MmiC::loadUIDescription(nullptr, 0);
    }

private:
    std::vector<std::uint8_t> m_package;
};

void BM_ChainageOffset(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    RoadSetup setup(elements);
    RoadDataC road;
    road.loadChainageRange();
    // A point 3 m right of the middle of the alignment's middle curve.
    const double chainage = (elements / 2 | 1) * ELEMENT_LENGTH + ELEMENT_LENGTH / 2.0;
    const RoadPosC point = road.pointAtChainage(chainage, 3.0, RoadDataC::PI_2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(road.calcChainageOffset(point.m_north, point.m_east));
    }
    if (std::fabs(road.m_resChainage - chainage) > 0.001) {
        state.SkipWithError("the point was not found at its chainage");
    }
    state.counters["elements"] = elements;
}
BENCHMARK(BM_ChainageOffset)->Arg(3)->Arg(400)->Unit(benchmark::kMillisecond);

// Steps from the start of the alignment to its end at 1 m: the number of
// steps, and the seconds they took.
std::pair<int, double> stepAlong(int i_elements)
{
    RoadSetup setup(i_elements);
    RoadDataC road;
    road.loadChainageRange();
    road.m_chainage = road.m_startChainage;
    road.m_interval = 1;
    int steps = 0;
    WStringC name;
    const double seconds = benchfig::secondsOf([&] {
        for (double before = road.m_chainage - 1.0; road.m_chainage != before; ++steps) {
            before = road.m_chainage;
            road.nextChainage(name);
        }
    });
    return {road.m_chainage == road.m_endChainage ? steps - 1 : -1, seconds};
}

void BM_ChainageStepping(benchmark::State& io_state)
{
    std::vector<std::pair<int, double>> series;
    for (auto _ : io_state) {
        series.clear();
        for (int km : {1, 4, 16}) {
            const auto [steps, seconds] = stepAlong(static_cast<int>(km * 1000 / ELEMENT_LENGTH));
            // One step a metre, and one more at each curve's midpoint.
            if (steps < km * 1000) {
                io_state.SkipWithError("the stepping stopped before the end of the alignment");
                return;
            }
            series.emplace_back(km, seconds);
        }
    }
    benchfig::reportGrowth(io_state, series, "km");
    io_state.counters["x16/4 goal"] = 5.0;
}
BENCHMARK(BM_ChainageStepping)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

namespace {

// The alignment check looks up the elements on both sides of each record:
// with the elements sorted once, its cost grows with their number (times
// its logarithm). The three-element alignment is the baseline of the same
// run.
void BM_AlignmentCheck(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    RoadSetup setup(elements);
    RoadDataC road;
    double angle = 0.0;
    double length = 0.0;
    for (auto _ : state) {
        road.checkAlignment(angle, length);
        benchmark::DoNotOptimize(angle);
        benchmark::DoNotOptimize(length);
    }
    state.counters["elements"] = elements;
}
BENCHMARK(BM_AlignmentCheck)->Arg(3)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
