// bench-libs: appl mmi_os simcore mmi quarlo_test_support
// The point search over a full job: the flash filled with measurements
// under one job, searched for an exact id stored near the end and for a
// pattern with wildcards. Baseline in the same loop: the storage's record
// iterator walking the same records once and comparing the ids, the least
// any search over this storage does. The search counts its candidates on
// one pass and then steps back from the newest to the best one, so its
// floor is the baseline plus the pass over the (empty) fixed-point file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "appl/pse/ptsrchres.h"
#include "figures.h"
#include "lib_fld/blockman.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/yantel.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace {

constexpr const char* JOB = "BENCH";
// The busy indicator the search shows.
constexpr std::int16_t ADG_BUSY = 21;

class FullJob {
public:
    FullJob()
    {
        unsetenv("QUARLO_DEBUG");
        YantelC::startUp();
        support::PackageBuilder builder;
        builder.addDialog(ADG_BUSY, support::DialogLayout(ADG_BUSY)
                                        .page()
                                        .leaf(WidgetC::WDG_BUSY_STATE, ADG_BUSY, 123, 56, 0, 0)
                                        .bytes());
        m_package = builder.build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
        FSStorageC::shutDown();
        FSStorageC::startUp();
        olmetSetSysString(913, JOB);
        FSJobInfoC header;
        header.setJobName(JOB);
        header.store();
        FSMeasurementC meas;
        meas.setJobName(JOB);
        meas.setV(1.5);
        meas.setSlopeDist(12.5);
        meas.setIsDistanceAvailable(true);
        meas.setApplicationId('d');
        char id[16];
        for (;;) {
            std::snprintf(id, sizeof id, "P%d", m_stored);
            meas.setPtId(id);
            meas.setHz(0.001 * m_stored);
            if (!meas.store()) {
                break;
            }
            ++m_stored;
        }
        std::snprintf(m_nearEnd, sizeof m_nearEnd, "P%d", m_stored - 10);
    }
    ~FullJob()
    {
        FSStorageC::shutDown();
        YantelC::shutDown();
        MmiC::loadUIDescription(nullptr, 0);
    }
    int stored() const { return m_stored; }
    const char* nearEnd() const { return m_nearEnd; }

private:
    std::vector<std::uint8_t> m_package;
    int m_stored = 0;
    char m_nearEnd[16] = {};
};

// The plain walk: every measurement record of the job, its id compared.
int walkAndCompare(const char* i_pPattern, bool i_bWildcards)
{
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    FlashFileRecordIteratorC walk(JOB, FS_TAG_MEAS);
    walk.setTypeFilter(FSItemC::FS_MEASUREMENT);
    const int length = static_cast<int>(std::strlen(i_pPattern));
    int matches = 0;
    FSAddressC address;
    for (bool found = walk.first(address); found; found = walk.next(address)) {
        const std::uint8_t* pData = nullptr;
        pFBM->getRecordData(address, pData);
        const auto* pId = reinterpret_cast<const char*>(pData + FSRecordC::HEADER_SIZE);
        if (i_bWildcards ? FSItemIteratorC::matchId(i_pPattern, pId, length) == 0
                         : std::strcmp(i_pPattern, pId) == 0) {
            ++matches;
        }
    }
    return matches;
}

void searchAgainstWalk(benchmark::State& io_state, bool i_bWildcards)
{
    FullJob job;
    // P1203 .. P1293 and the longer ids that begin as they do.
    const char* const pPattern = i_bWildcards ? "P12*3" : job.nearEnd();
    benchfig::Stopwatch watch;
    int found = 0;
    int candidates = 0;
    int matches = 0;
    for (auto _ : io_state) {
        PtSrchResultC result;
        watch.time("search", [&] { result.searchCurrentJob(WStringC(pPattern), PtSrchResultC::KIND_MEAS); });
        found = result.getResult();
        candidates = result.m_fbItemIter.total();
        watch.time("walk", [&] { matches = walkAndCompare(pPattern, i_bWildcards); });
    }
    if (found != PtSrchResultC::SR_MEASUREMENT || matches < 1 || candidates != matches) {
        io_state.SkipWithError("the search and the walk found different records");
    }
    io_state.counters["matches"] = matches;
    watch.reportRatio(io_state, "search", "walk", 2.0);
    watch.reportTimes(io_state);
    io_state.counters["records"] = job.stored();
}

void BM_ExactIdNearTheEnd(benchmark::State& io_state)
{
    searchAgainstWalk(io_state, false);
}
BENCHMARK(BM_ExactIdNearTheEnd)->Unit(benchmark::kMillisecond);

void BM_WildcardPattern(benchmark::State& io_state)
{
    searchAgainstWalk(io_state, true);
}
BENCHMARK(BM_WildcardPattern)->Unit(benchmark::kMillisecond);

} // namespace
