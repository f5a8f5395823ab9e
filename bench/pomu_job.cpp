// bench-libs: appl mmi_os simcore mmi
// Pomu text over a full job: the observation and coordinate exports as the
// send dialogs call the writer, and the parser over a large coordinate text.
// Baselines in the same run: restoring every record the export reads (the
// floor of any writer over this storage), and handing the text's lines out
// through the parser's logical-line layer without the grammar. The import
// takes the coordinate export of the job, line by line from the serial
// line as a peer sends it, into an empty flash; its figure is against
// storing the same fixed points directly, the floor of any import.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "figures.h"
#include "ioa/pomu/pomupars.h"
#include "ioa/pomu/pomuread.h"
#include "ioa/pomu/pomuwrit.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/clock.h"
#include "quarlo/simcls.h"
#include "serial_sink.h"

namespace {

constexpr int STATIONS = 40;
constexpr int MEASUREMENTS_PER_STATION = 25;
constexpr int FIXED_POINTS = 1000;
constexpr int TEXT_ROWS = 5000;

void storeFixedPoints(const char* i_pJob)
{
    FSFixedPointC point;
    point.setJobName(i_pJob);
    char id[16];
    for (int p = 0; p < FIXED_POINTS; ++p) {
        std::snprintf(id, sizeof(id), "F%d", p);
        point.setPtId(id);
        point.setEast(p);
        point.setNorth(2.0 * p);
        point.setHeight(HUGE_VAL);
        point.store();
    }
}

// A job of stations, each with its corrections and its measurements, and a
// file of fixed points; built once.
void buildJob()
{
    static bool s_bBuilt = false;
    if (s_bBuilt) {
        return;
    }
    s_bBuilt = true;
    FSStorageC::shutDown();
    FSStorageC::startUp();
    olmetSetSysString(913, "BENCH");
    olmetSetSysString(13, "N");
    FSJobInfoC header;
    header.setJobName("BENCH");
    header.store();
    char id[16];
    for (int s = 0; s < STATIONS; ++s) {
        FSStationC station;
        station.setJobName("BENCH");
        std::snprintf(id, sizeof(id), "S%d", s);
        station.setPtId(id);
        station.setEast(1000.0 + s);
        station.setNorth(2000.0 + s);
        station.setHeight(100.0);
        station.store();
        FSCorrectionsC corrections;
        corrections.setJobName("BENCH");
        corrections.setPpm(s);
        corrections.store();
        for (int m = 0; m < MEASUREMENTS_PER_STATION; ++m) {
            FSMeasurementC measurement;
            measurement.setJobName("BENCH");
            std::snprintf(id, sizeof(id), "P%d.%d", s, m);
            measurement.setPtId(id);
            measurement.setHz(0.1 * m);
            measurement.setV(1.5);
            measurement.setSlopeDist(10.0 + m);
            measurement.setIsDistanceAvailable(true);
            measurement.store();
        }
    }
    storeFixedPoints("BENCH");
}

void BM_RestoreJobRecords(benchmark::State& state)
{
    buildJob();
    for (auto _ : state) {
        std::int64_t records = 0;
        FSJobItemIteratorC walk;
        walk.setWrap(false);
        walk.init("BENCH");
        FSMeasurementC measurement;
        for (; walk.position() != 0; walk.next()) {
            records += measurement.restore(walk.current()) ? 1 : 0;
        }
        FSFixPtIteratorC points;
        points.setWrap(false);
        points.initJob("BENCH");
        FSFixedPointC point;
        for (; points.position() != 0; points.next()) {
            records += point.restore(points.current()) ? 1 : 0;
        }
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_RestoreJobRecords)->Unit(benchmark::kMillisecond);

// The observation export as its dialog calls the writer, section by section.
void writeObservationExport()
{
    struct CallS {
        std::uint32_t section;
        std::int32_t variant;
        bool begin;
        bool end;
    };
    static const CallS calls[] = {{0, 0, true, true},   {29, 1, true, false}, {29, 6, false, false}, {29, 7, false, false},
                                  {29, 8, false, false}, {29, 9, false, false}, {29, 2, false, false}, {29, 4, false, true},
                                  {37, 0, true, true},   {40, 0, true, false},  {41, 0, false, false}, {43, 0, false, true}};
    for (const CallS& call : calls) {
        benchmark::DoNotOptimize(PomuWriterC::write(call.section, call.variant, call.begin, call.end));
    }
}

void writeCoordinateExport()
{
    benchmark::DoNotOptimize(PomuWriterC::write(0, 0, true, true));
    benchmark::DoNotOptimize(PomuWriterC::write(29, 0, true, true));
    benchmark::DoNotOptimize(PomuWriterC::write(40, 0, true, true));
}

void BM_WriteObservationExport(benchmark::State& state)
{
    buildJob();
    for (auto _ : state) {
        writeObservationExport();
    }
}
BENCHMARK(BM_WriteObservationExport)->Unit(benchmark::kMillisecond);

void BM_WriteCoordinateExport(benchmark::State& state)
{
    buildJob();
    for (auto _ : state) {
        writeCoordinateExport();
    }
}
BENCHMARK(BM_WriteCoordinateExport)->Unit(benchmark::kMillisecond);

// The two exports of the same job in one loop: the observation export walks
// the job once per section (points, setups, configurations, weather, ...)
// and reduces every measurement to coordinates, the coordinate export walks
// the fixed points once. Goal: within 5x (it was about 80x while each
// measurement searched the job back to its start for an orientation).
void BM_ObservationAgainstCoordinateExport(benchmark::State& io_state)
{
    buildJob();
    benchfig::Stopwatch watch;
    for (auto _ : io_state) {
        watch.time("observations", writeObservationExport);
        watch.time("coordinates", writeCoordinateExport);
    }
    watch.reportRatio(io_state, "observations", "coordinates", 5.0);
    watch.reportTimes(io_state);
}
BENCHMARK(BM_ObservationAgainstCoordinateExport)->Unit(benchmark::kMillisecond);

// A coordinate text as the writer lays it out.
const std::vector<std::string>& coordinateText()
{
    static std::vector<std::string> s_lines;
    if (s_lines.empty()) {
        s_lines = {"HEADER", "\tVERSION 1.20\t", "\tSYSTEM\t\"N\"", "\tUNITS", "\t\tLINEAR  METRE", "\t\tTIME    DMY",
                   "\tEND UNITS", "END HEADER", "DATABASE",
                   "\tPOINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)"};
        char line[160];
        for (int n = 0; n < TEXT_ROWS; ++n) {
            std::snprintf(line, sizeof(line),
                          "\t\t%d,\t\"P%d\",\t%f,\t%f,\t%f,\t\"CODE\",\t05-03-2001/10:20:30.0\t,\tFIX;", 300000 + n,
                          n, 1000.0 + n, 2000.0 + n, 100.0);
            s_lines.emplace_back(line);
        }
        s_lines.emplace_back("\tEND POINTS");
        s_lines.emplace_back("END DATABASE");
    }
    return s_lines;
}

std::size_t s_next = 0;
std::int64_t s_points = 0;

char* nextLine(char* o_pDest, std::uint16_t i_usMax)
{
    const std::vector<std::string>& lines = coordinateText();
    if (s_next >= lines.size()) {
        return nullptr;
    }
    std::snprintf(o_pDest, std::size_t{i_usMax} + 1, "%s", lines[s_next++].c_str());
    return o_pDest;
}

std::uint16_t countPoints(std::uint16_t i_usKind, const void* /*i_pRecord*/)
{
    s_points += i_usKind == POMU_REC_POINT ? 1 : 0;
    return 0;
}

void BM_NextLineOnly(benchmark::State& state)
{
    pomuSetLineSource(nextLine);
    for (auto _ : state) {
        s_next = 0;
        pomuResetParser();
        char line[POMU_LINE_SIZE];
        std::int64_t lines = 0;
        while (pomuNextLine(line) == POMU_OK) {
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    pomuSetLineSource(nullptr);
}
BENCHMARK(BM_NextLineOnly)->Unit(benchmark::kMillisecond);

void BM_ParseCoordinateText(benchmark::State& state)
{
    pomuSetLineSource(nextLine);
    s_points = 0;
    for (auto _ : state) {
        s_next = 0;
        pomuResetParser();
        benchmark::DoNotOptimize(pomuParseText(countPoints));
    }
    pomuSetLineSource(nullptr);
    if (s_points != TEXT_ROWS * static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("the parser did not hand over every row");
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(s_points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseCoordinateText)->Unit(benchmark::kMillisecond);

// The job's fixed points as the coordinate export writes them.
const std::vector<std::string>& exportedCoordinates()
{
    static std::vector<std::string> s_lines;
    if (s_lines.empty()) {
        buildJob();
        benchfig::SerialSink sink;
        PomuWriterC::write(0, 0, true, true);
        PomuWriterC::write(29, 0, true, true);
        PomuWriterC::write(40, 0, true, true);
        s_lines = sink.m_lines;
    }
    return s_lines;
}

int countFixedPoints(const char* i_pJob)
{
    FSFixPtIteratorC points;
    points.initJob(i_pJob);
    return points.total();
}

void BM_ImportAgainstStoring(benchmark::State& io_state)
{
    const std::vector<std::string> lines = exportedCoordinates();
    static plat::VirtualClock s_clock;
    MmiC::startUp();
    CSimulatorCore* const pCore = CSimulatorCore::getInstance();
    pCore->setClock(&s_clock);
    pomuSetLogDirectory(std::filesystem::temp_directory_path().string().c_str());
    benchfig::Stopwatch watch;
    int imported = 0;
    int stored = 0;
    for (auto _ : io_state) {
        io_state.PauseTiming();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        olmetSetSysString(913, "IMPORT");
        sioResetProtocol();
        pCore->drainQueues();
        for (std::size_t n = 1; n < lines.size(); ++n) {
            pCore->post(std::make_unique<CSerialRecord>(lines[n]));
        }
        pCore->post(std::make_unique<CSerialRecord>("c"));
        io_state.ResumeTiming();
        watch.time("import", [&] { PomuReaderC::import(lines.front().c_str(), POMU_STORE_POINTS); });
        io_state.PauseTiming();
        imported = countFixedPoints("IMPORT");
        FSStorageC::shutDown();
        FSStorageC::startUp();
        io_state.ResumeTiming();
        watch.time("store", [] { storeFixedPoints("STORE"); });
        stored = countFixedPoints("STORE");
    }
    pCore->drainQueues();
    pCore->setClock(nullptr);
    pomuSetLogDirectory(nullptr);
    if (imported != FIXED_POINTS || stored != FIXED_POINTS) {
        io_state.SkipWithError(("points imported: " + std::to_string(imported)).c_str());
    }
    watch.reportRatio(io_state, "import", "store");
    watch.reportTimes(io_state);
    io_state.counters["import points/s"] =
        static_cast<double>(FIXED_POINTS) * static_cast<double>(io_state.iterations()) / watch.seconds("import");
    io_state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_ImportAgainstStoring)->Unit(benchmark::kMillisecond);

} // namespace
