// bench-libs: plat
// Cost of the handler trace when debug output is off: every dispatch formats
// a line, so this bounds what tracing adds to a key press.
#include <benchmark/benchmark.h>

#include "plat/debug.h"

static void BM_DebugPrintfSilent(benchmark::State& state)
{
    int dummy = 0;
    for (auto _ : state) {
        plat::debugPrintf("%s (%p) processes EVT_KEY (%p) using %s::handleKeyEvt()", "DialogAdgC",
                          static_cast<void*>(&dummy), static_cast<void*>(&dummy), "DialogAdgC");
    }
}
BENCHMARK(BM_DebugPrintfSilent);
