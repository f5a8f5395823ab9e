// bench-libs: appl mmi_os simcore mmi mmi_os quarlo_test_support
// Fixed points received over the serial line, as the receive dialog hands
// each line to the fixed-point transfer: the Zemf words and the CAD line
// parsed into data words and stored into the job. The baseline in the same
// run scans the same fields with the C library and stores the same points:
// the floor of any receive into this storage.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ioa/fixtrans.h"
#include "ioa/form.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "support/package_builder.h"

namespace {

constexpr int POINTS = 500;

class ReceiveSetup {
public:
    ReceiveSetup()
    {
        unsetenv("QUARLO_DEBUG");
        YantelC::startUp();
        m_package = support::PackageBuilder().build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
    }
    ~ReceiveSetup()
    {
        FSStorageC::shutDown();
        YantelC::shutDown();
        MmiC::loadUIDescription(nullptr, 0);
    }
    // An empty job to receive into, the active format i_format.
    static void freshJob(std::int16_t i_format)
    {
        FSStorageC::shutDown();
        FSStorageC::startUp();
        olmetSetSysShort(136, i_format);
        olmetSetSysString(913, "BENCH");
        FSJobInfoC header;
        header.setJobName("BENCH");
        header.store();
    }

private:
    std::vector<std::uint8_t> m_package;
};

std::vector<std::string> zemfLines()
{
    std::vector<std::string> lines;
    char line[96];
    for (int p = 0; p < POINTS; ++p) {
        std::snprintf(line, sizeof(line), "110001+%07dP 810001+%08.2f 820001+%08.2f 830001+%08.2f ", p, 100.0 + p,
                      200.0 + p, 5.0);
        lines.emplace_back(line);
    }
    return lines;
}

std::vector<std::string> cadLines()
{
    std::vector<std::string> lines;
    char line[96];
    for (int p = 0; p < POINTS; ++p) {
        std::snprintf(line, sizeof(line), "G,P%d,%.3f,%.3f,%.3f,", p, 200.0 + p, 100.0 + p, 5.0);
        lines.emplace_back(line);
    }
    return lines;
}

void receive(benchmark::State& io_state, std::int16_t i_format, const std::vector<std::string>& i_lines)
{
    ReceiveSetup setup;
    int stored = 0;
    for (auto _ : io_state) {
        io_state.PauseTiming();
        ReceiveSetup::freshJob(i_format);
        io_state.ResumeTiming();
        FixC fix(nullptr, false, true);
        fix.beginInput();
        stored = 0;
        for (const std::string& line : i_lines) {
            stored += fix.parseReceivedLine(line.c_str()) && fix.storeReceivedPoint() ? 1 : 0;
        }
        sioResetProtocol();
    }
    if (stored != POINTS) {
        io_state.SkipWithError(("points stored: " + std::to_string(stored)).c_str());
    }
    io_state.SetItemsProcessed(io_state.iterations() * POINTS);
}

void BM_ReceiveZemfPoints(benchmark::State& io_state)
{
    receive(io_state, 0, zemfLines());
}
BENCHMARK(BM_ReceiveZemfPoints)->Unit(benchmark::kMillisecond);

void BM_ReceiveCadPoints(benchmark::State& io_state)
{
    receive(io_state, 7, cadLines());
}
BENCHMARK(BM_ReceiveCadPoints)->Unit(benchmark::kMillisecond);

void BM_ScanAndStoreBaseline(benchmark::State& io_state)
{
    ReceiveSetup setup;
    const std::vector<std::string> lines = cadLines();
    for (auto _ : io_state) {
        io_state.PauseTiming();
        ReceiveSetup::freshJob(7);
        io_state.ResumeTiming();
        for (const std::string& line : lines) {
            char id[32] = {};
            double north = 0.0;
            double east = 0.0;
            double height = 0.0;
            if (std::sscanf(line.c_str(), "G,%31[^,],%lf,%lf,%lf,", id, &north, &east, &height) == 4) {
                FSFixedPointC point;
                point.setJobName("BENCH");
                point.setPtId(id);
                point.setNorth(north);
                point.setEast(east);
                point.setHeight(height);
                point.store();
            }
        }
    }
    io_state.SetItemsProcessed(io_state.iterations() * POINTS);
}
BENCHMARK(BM_ScanAndStoreBaseline)->Unit(benchmark::kMillisecond);

} // namespace
