// bench-libs: appl mmi_os simcore mmi mmi_os quarlo_test_support
// The road data transfer's work without the serial line: a job's stake-out
// results restored and formatted as download lines, and received element
// lines cut into their fields. The baselines in the same run restore the
// same records and print them with the C library, and convert the same
// fields with strtod: the floor of each side.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "appl/rod/rod_line.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "support/package_builder.h"

namespace {

// Number of stored results and also of element lines, so the item counts of all four benchmarks
// and the check on sent rest on this one value.
constexpr int RESULTS = 1000;

class RoadSetup {
public:
    RoadSetup()
    {
        unsetenv("QUARLO_DEBUG");
        YantelC::startUp();
        m_package = support::PackageBuilder().build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
        // The storage is restarted before the job is filled: further results under the same job
        // name would raise the iterator's total above RESULTS, and BM_FormatStakeoutResults would
        // end in its error.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        olmetSetSysString(913, "BENCH");
        FSJobInfoC header;
        header.setJobName("BENCH");
        header.store();
        char id[16];
        for (int r = 0; r < RESULTS; ++r) {
            FSRoadStakeoutResultC result;
            result.setJobName("BENCH");
            std::snprintf(id, sizeof(id), "R%d+0", r);
            result.setPtId(id);
            // The values differ from record to record: r = 7 gives point R7+0 with 1007.0 and
            // 2007.0.
            result.setValue1(1000.0 + r);
            result.setValue2(2000.0 + r);
            result.setValue3(100.0);
            result.setText("Straight");
            result.store();
        }
        for (int l = 0; l < RESULTS; ++l) {
            // For l = 7 this gives $7.000,1,-250.000,1007.125,2007.250$, five numbers between two
            // dollar signs. BM_StrtodBaseline depends on this layout, so a change here must be
            // followed there.
            m_lines.push_back("$" + std::to_string(l) + ".000,1,-250.000," + std::to_string(1000 + l) + ".125," +
                              std::to_string(2000 + l) + ".250$");
        }
    }

    // Kept as a member because loadUIDescription is handed a pointer into it, and the bytes must
    // not go away when the constructor returns.
    std::vector<std::uint8_t> m_package;
    std::vector<std::string> m_lines;
};

// Built on the first call and then shared, so the benchmarks can run in any order or alone. Each
// calls it ahead of its timed loop, which keeps filling the storage out of the figures.
RoadSetup& setup()
{
    static RoadSetup s_setup;
    return s_setup;
}

void BM_FormatStakeoutResults(benchmark::State& io_state)
{
    setup();
    for (auto _ : io_state) {
        FSRoadStakeoutResultIteratorC iter;
        iter.startJob("BENCH");
        const int total = iter.total();
        int sent = 0;
        for (int i = 0; i < total; ++i, iter.next()) {
            FSRoadStakeoutResultC result;
            rodline::LineS line;
            // The && is evaluated before the conditional, so a record counts as 1 only if it was
            // both restored and formatted, and one that failed to restore is never formatted.
            sent += result.restore(iter.current()) && rodline::formatStakeout(result, line) ? 1 : 0;
            benchmark::DoNotOptimize(line);
        }
        if (sent != RESULTS) {
            io_state.SkipWithError("not every result was formatted");
        }
    }
    io_state.SetItemsProcessed(io_state.iterations() * RESULTS);
}
BENCHMARK(BM_FormatStakeoutResults)->Unit(benchmark::kMillisecond);

void BM_RestoreAndPrintBaseline(benchmark::State& io_state)
{
    setup();
    for (auto _ : io_state) {
        FSRoadStakeoutResultIteratorC iter;
        iter.startJob("BENCH");
        const int total = iter.total();
        for (int i = 0; i < total; ++i, iter.next()) {
            FSRoadStakeoutResultC result;
            result.restore(iter.current());
            char line[64];
            // The second value goes out before the first: r = 7 prints
            // R7+0,2007.000,1007.000,100.000,Straight! The longest line, for r = 999, has 42
            // characters and fits the buffer.
            std::snprintf(line, sizeof line, "%s,%.3lf,%.3lf,%.3lf,%s!", result.getPtId(), result.getValue2(),
                          result.getValue1(), result.getValue3(), result.getText());
            benchmark::DoNotOptimize(line);
        }
    }
    io_state.SetItemsProcessed(io_state.iterations() * RESULTS);
}
BENCHMARK(BM_RestoreAndPrintBaseline)->Unit(benchmark::kMillisecond);

void BM_ParseElementLines(benchmark::State& io_state)
{
    const std::vector<std::string>& lines = setup().m_lines;
    for (auto _ : io_state) {
        for (const std::string& text : lines) {
            const char* pcBody = nullptr;
            std::size_t length = 0;
            rodline::ElementS element;
            // The body pointer and length are used only after the framing was accepted; otherwise
            // the element stays as constructed.
            if (rodline::framedBody(text.c_str(), rodline::KIND_ELEMENT, pcBody, length) == rodline::FramingT::FRAMED) {
                rodline::parseElement(pcBody, length, element);
            }
            benchmark::DoNotOptimize(element);
        }
    }
    io_state.SetItemsProcessed(io_state.iterations() * RESULTS);
}
BENCHMARK(BM_ParseElementLines);

void BM_StrtodBaseline(benchmark::State& io_state)
{
    const std::vector<std::string>& lines = setup().m_lines;
    for (auto _ : io_state) {
        for (const std::string& text : lines) {
            double values[5] = {};
            // Steps over the leading dollar sign, at which strtod would convert nothing.
            const char* pc = text.c_str() + 1;
            for (double& value : values) {
                char* pcEnd = nullptr;
                value = std::strtod(pc, &pcEnd);
                // strtod stops at the comma behind each number. After the fifth it stops at the
                // closing dollar sign, no comma is left, and the null result ends the loop before
                // the pointer is advanced.
                pc = std::strchr(pcEnd, ',');
                if (pc == nullptr) {
                    break;
                }
                ++pc;
            }
            benchmark::DoNotOptimize(values);
        }
    }
    io_state.SetItemsProcessed(io_state.iterations() * RESULTS);
}
BENCHMARK(BM_StrtodBaseline);

} // namespace
