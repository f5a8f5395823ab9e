// bench-libs: simcore mmi_os mmi plat
// What the simulator adds to one key press and to one value read: a key
// goes from the host thread through its queue and the multi-wait of the
// simulated OS to the worker, which answers back; a Hz read converts into
// the display unit.
#include <benchmark/benchmark.h>

#include <memory>

#include "plat/clock.h"
#include "plat/sync.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/simcls.h"
#include "quarlo/splsimul.h"
#include "sim/theosim.h"

static void BM_KeyRoundTrip(benchmark::State& state)
{
    CSimulatorCore* pCore = CSimulatorCore::getInstance();
    plat::VirtualClock clock;
    pCore->setClock(&clock);
    plat::Event answered(plat::Event::Reset::AUTO);
    TheoSimSetRootRun([&answered] {
        for (;;) {
            std::uint16_t key = BMM_SOURCE_WANTED, serial = BMM_SOURCE_NOT_WANTED, cmd = serial, reserved = serial,
                          control = BMM_SOURCE_WANTED, measurement = serial, timer = serial;
            BMM_WaitForEvents(-1, false, key, serial, cmd, reserved, control, measurement, timer);
            std::uint16_t value = 0;
            if (control == BMM_SOURCE_READY && BMM_ReadControl(value) == RC_OK && value == 12) {
                return 0;
            }
            if (key == BMM_SOURCE_READY && BMM_ReadKey(0, value) == RC_OK) {
                answered.set();
            }
        }
    });
    pCore->start();
    for (auto _ : state) {
        pCore->post(std::make_unique<CKeyRecord>(60));
        answered.wait(plat::WAIT_FOREVER);
    }
    pCore->stop(3000);
    TheoSimSetRootRun(nullptr);
    pCore->setClock(nullptr);
}
BENCHMARK(BM_KeyRoundTrip)->UseRealTime();

static void BM_HzReadInDegreesMinutesSeconds(benchmark::State& state)
{
    SPL_SetStaValue(40, 2);
    double display = 0.0;
    double value = 0.0;
    for (auto _ : state) {
        SPL_GetSysValue(21, 23, display, value);
        benchmark::DoNotOptimize(display);
    }
    SPL_SetStaValue(40, 0);
}
BENCHMARK(BM_HzReadInDegreesMinutesSeconds);
