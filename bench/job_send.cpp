// bench-libs: appl mmi_os simcore mmi mmi_os quarlo_test_support
// A job sent through a stored format, one line per step as the send dialogs
// drive the transfers: its fixed points, and its measurements. Each record is
// restored, published as data words, laid out by the format engine and
// handed to the serial line. The baselines in the same run restore the same
// records and print the same lines with the C library: the floor of any
// transfer over this storage. The field book finds a measurement's related
// records (its station, corrections and an orientation this job does not
// have), which the publisher needs for the measurement's coordinates,
// through the job's index instead of a search back to the job's start. The
// figure that counts is the export with its serial framing into a memory
// sink against the plain record walk, in one loop (goal 5; it was about 60).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "figures.h"
#include "ioa/fixtrans.h"
#include "ioa/jobmeas.h"
#include "ioa/form.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "serial_sink.h"
#include "support/package_builder.h"

namespace {

constexpr int FIXED_POINTS = 1000;
constexpr int MEASUREMENTS = 1000;
constexpr int MEASUREMENTS_PER_STATION = 25;

const char* const FORMAT_LINES[] = {
    "@t:FRT", "@i:Melko", "@v:1.00", "@a:x", "@c:x", "@d:x", "@o:x", "@l:x", "%Nbench", "#WR", "$1400000\"B\"",
    "$1500000\"E\"", "$1714000\"P,%s,%#.3f,%#.3f,%#.3f\"011001011208000081208000082208000083",
    "$1710000\"M,%s,%#.3f\"011001011208000031"};

// The same with a measurement line that prints every value a measurement
// publishes: angles, distances, coordinates, ppm, instrument height, time.
const char* const EVERY_WORD_LINES[] = {
    "@t:FRT", "@i:Melko", "@v:1.00", "@a:x", "@c:x", "@d:x", "@o:x", "@l:x", "%Nbench", "#WR", "$1400000\"B\"",
    "$1500000\"E\"",
    "$1710000\"M,%s,%#.4f,%#.4f,%#.3f,%#.3f,%#.3f,%#.3f,%#.3f,%#.3f,%#.3f,%s,%#.3f,%.0f:%.0f:%.0f\""
    "011001011108000021108000022208000031208000032208000033208000081208000082208000083208000087011001051"
    "208000088008000114008000112008000111"};

class SendSetup {
public:
    explicit SendSetup(std::span<const char* const> i_formatLines = FORMAT_LINES)
    {
        unsetenv("QUARLO_DEBUG");
        YantelC::startUp();
        m_package = support::PackageBuilder().build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
        FSStorageC::shutDown();
        FSStorageC::startUp();
        olmetSetSysString(913, "BENCH");
        FSJobInfoC header;
        header.setJobName("BENCH");
        header.store();
        char id[16];
        for (int p = 0; p < FIXED_POINTS; ++p) {
            FSFixedPointC point;
            point.setJobName("BENCH");
            std::snprintf(id, sizeof(id), "F%d", p);
            point.setPtId(id);
            point.setEast(1000.0 + p);
            point.setNorth(2000.0 + 2.0 * p);
            point.setHeight(100.0 + 0.001 * p);
            point.store();
        }
        for (int m = 0; m < MEASUREMENTS; ++m) {
            // A station every 25 measurements, as in the field: each
            // measurement's coordinates come from the station before it.
            if (m % MEASUREMENTS_PER_STATION == 0) {
                FSStationC station;
                station.setJobName("BENCH");
                std::snprintf(id, sizeof(id), "S%d", m);
                station.setPtId(id);
                station.setEast(1000.0 + m);
                station.setNorth(2000.0);
                station.setHeight(100.0);
                station.store();
                FSCorrectionsC corrections;
                corrections.setJobName("BENCH");
                corrections.setPpm(m % 7);
                corrections.store();
            }
            FSMeasurementC measurement;
            measurement.setJobName("BENCH");
            std::snprintf(id, sizeof(id), "M%d", m);
            measurement.setPtId(id);
            measurement.setHz(0.001 * m);
            measurement.setV(1.5);
            measurement.setSlopeDist(10.0 + 0.01 * m);
            measurement.setIsDistanceAvailable(true);
            measurement.store();
        }
        {
            FormC form(false);
            std::int16_t number = 0;
            for (const char* pLine : i_formatLines) {
                form.readFormatLine(pLine, number++);
            }
            form.endFormatText();
            form.setProtection(FormatDescriptorC::DELETABLE, 2);
            form.deleteFormat(2);
            m_bReady = form.storeFormat(2);
        }
        FormC later(false);
        later.getLoadedFormat()->reset();
        m_bReady = m_bReady && later.activateStored(2) && later.isActiveLoaded();
    }
    ~SendSetup()
    {
        FSStorageC::shutDown();
        YantelC::shutDown();
        MmiC::loadUIDescription(nullptr, 0);
    }
    bool isReady() const { return m_bReady; }

private:
    std::vector<std::uint8_t> m_package;
    bool m_bReady = false;
};

void BM_SendFixedPointsThroughAFormat(benchmark::State& io_state)
{
    SendSetup setup;
    if (!setup.isReady()) {
        io_state.SkipWithError("the format could not be stored");
        return;
    }
    int lines = 0;
    for (auto _ : io_state) {
        FixC fix("BENCH", false, true);
        lines = 0;
        for (std::int16_t answer = fix.run(); answer != 13; answer = fix.run()) {
            lines += answer == 12 ? 1 : 0;
        }
    }
    if (lines != FIXED_POINTS + 2) {
        io_state.SkipWithError(("lines sent: " + std::to_string(lines)).c_str());
    }
    io_state.SetItemsProcessed(io_state.iterations() * FIXED_POINTS);
}
BENCHMARK(BM_SendFixedPointsThroughAFormat)->Unit(benchmark::kMillisecond);

void BM_RestoreAndPrintBaseline(benchmark::State& io_state)
{
    SendSetup setup;
    for (auto _ : io_state) {
        FSFixPtIteratorC points;
        points.setWrap(false);
        points.initJob("BENCH");
        FSFixedPointC point;
        for (FSAddressC address = points.current(); address.isValid(); address = points.current()) {
            points.next();
            if (point.restore(address)) {
                std::snprintf(sioLineBuffer, sizeof(sioLineBuffer), "P,%s,%#.3f,%#.3f,%#.3f", point.getPtId(),
                              point.getEast(), point.getNorth(), point.getHeight());
                sioSendLine();
            }
        }
    }
    io_state.SetItemsProcessed(io_state.iterations() * FIXED_POINTS);
}
BENCHMARK(BM_RestoreAndPrintBaseline)->Unit(benchmark::kMillisecond);

void BM_ExportMeasurementsThroughAFormat(benchmark::State& io_state)
{
    SendSetup setup;
    if (!setup.isReady()) {
        io_state.SkipWithError("the format could not be stored");
        return;
    }
    int lines = 0;
    for (auto _ : io_state) {
        JobMeasC job("BENCH", 0, 1);
        job.publishDefaults();
        lines = 0;
        for (int answer = job.run(); answer != JobMeasC::RUN_JOB_DONE; answer = job.run()) {
            lines += answer == JobMeasC::RUN_LINE_SENT ? 1 : 0;
        }
    }
    // The stations have no line of their own in this format.
    if (lines != MEASUREMENTS + 2) {
        io_state.SkipWithError(("lines sent: " + std::to_string(lines)).c_str());
    }
    io_state.SetItemsProcessed(io_state.iterations() * MEASUREMENTS);
}
BENCHMARK(BM_ExportMeasurementsThroughAFormat)->Unit(benchmark::kMillisecond);

void BM_RestoreAndPrintMeasurementsBaseline(benchmark::State& io_state)
{
    SendSetup setup;
    for (auto _ : io_state) {
        FSMeasIteratorC records;
        records.setWrap(false);
        records.init("BENCH");
        FSMeasurementC measurement;
        for (FSAddressC address = records.current(); address.isValid(); address = records.current()) {
            records.next();
            if (measurement.restore(address)) {
                std::snprintf(sioLineBuffer, sizeof(sioLineBuffer), "M,%s,%#.3f", measurement.getPtId(),
                              measurement.getSlopeDist());
                sioSendLine();
            }
        }
    }
    io_state.SetItemsProcessed(io_state.iterations() * MEASUREMENTS);
}
BENCHMARK(BM_RestoreAndPrintMeasurementsBaseline)->Unit(benchmark::kMillisecond);

void exportAgainstWalk(benchmark::State& io_state, const SendSetup& i_setup, double i_goal)
{
    const SendSetup& setup = i_setup;
    if (!setup.isReady()) {
        io_state.SkipWithError("the format could not be stored");
        return;
    }
    benchfig::SerialSink sink;
    benchfig::Stopwatch watch;
    int restored = 0;
    for (auto _ : io_state) {
        sink.m_lines.clear();
        watch.time("export", [] {
            JobMeasC job("BENCH", 0, 1);
            job.publishDefaults();
            while (job.run() != JobMeasC::RUN_JOB_DONE) {
            }
        });
        watch.time("walk", [&] {
            FSMeasIteratorC records;
            records.setWrap(false);
            records.init("BENCH");
            FSMeasurementC measurement;
            restored = 0;
            for (FSAddressC address = records.current(); address.isValid(); address = records.current()) {
                records.next();
                restored += measurement.restore(address) ? 1 : 0;
            }
        });
    }
    if (static_cast<int>(sink.m_lines.size()) != MEASUREMENTS + 2 || restored != MEASUREMENTS) {
        io_state.SkipWithError(("lines in the sink: " + std::to_string(sink.m_lines.size())).c_str());
    }
    watch.reportRatio(io_state, "export", "walk", i_goal);
    watch.reportTimes(io_state);
    io_state.counters["export records/s"] =
        static_cast<double>(MEASUREMENTS) * static_cast<double>(io_state.iterations()) / watch.seconds("export");
    io_state.counters["walk records/s"] =
        static_cast<double>(MEASUREMENTS) * static_cast<double>(io_state.iterations()) / watch.seconds("walk");
}

// The bench's format reads a measurement's id and slope distance: the
// records publish only the words the format reads.
void BM_JobExportAgainstWalk(benchmark::State& io_state)
{
    exportAgainstWalk(io_state, SendSetup(), 5.0);
}
BENCHMARK(BM_JobExportAgainstWalk)->Unit(benchmark::kMillisecond);

// Every word printed: what publishing and reducing a measurement costs.
void BM_JobExportEveryWordAgainstWalk(benchmark::State& io_state)
{
    exportAgainstWalk(io_state, SendSetup(EVERY_WORD_LINES), 0.0);
}
BENCHMARK(BM_JobExportEveryWordAgainstWalk)->Unit(benchmark::kMillisecond);

} // namespace
