// bench-libs: appl mmi_os simcore mmi mmi_os quarlo_test_support
// Recording a measurement into a job that already holds 1000, 4000 and
// 16000 records, through the record layer as measure and record calls it:
// the corrections, station and orientation the job has are looked up and
// found to match, and the measurement is stored. The n-th point must cost
// what the first did; the growth figures show the time per point for each
// size of job. The first point after the job was filled reads the whole job
// once, as the first recording after switching on does: "first ms" shows it
// apart. Baseline in the same run: storing the same measurement
// record directly, the floor of any recording over this storage.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "figures.h"

#include "appl/com/com_rec.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/wstring.h"
#include "mmii/yantel.h"
#include "support/package_builder.h"

namespace {

constexpr const char* JOB = "BENCH";
constexpr char APPL = 'd';
// Points timed at each size; their records lengthen the job by under 1 %.
constexpr int POINTS = 100;

class RecordSetup {
public:
    RecordSetup()
    {
        unsetenv("QUARLO_DEBUG");
        YantelC::startUp();
        m_package = support::PackageBuilder().build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
    }
    ~RecordSetup()
    {
        FSStorageC::shutDown();
        YantelC::shutDown();
        MmiC::loadUIDescription(nullptr, 0);
    }

    // A fresh job as a day of recording leaves it: the corrections, station
    // and orientation the record layer wrote for the first point, then
    // points, a measurement and a code each, up to i_records records in all
    // (16000 measurements alone would not fit into the flash).
    static const char* fillJob(int i_records)
    {
        FSStorageC::shutDown();
        FSStorageC::startUp();
        olmetSetSysString(913, JOB);
        olmetSetSysString(912, "STN1");
        olmetSetSysString(72, "BS1");
        olmetSetSysShort(76, 0);
        olmetSetSysShort(160, 1);
        olmetSetSysDouble(21, 1.2345, 0);
        olmetSetSysDouble(22, 1.5, 0);
        olmetSetSysDouble(31, 25.0, 0);
        FSJobInfoC header;
        header.setJobName(JOB);
        if (!header.store() || !recordPoint()) {
            return "the first point could not be recorded";
        }
        FSMeasurementC measurement;
        measurement.setJobName(JOB);
        measurement.setHz(1.0);
        measurement.setV(1.5);
        measurement.setSlopeDist(25.0);
        measurement.setIsDistanceAvailable(true);
        FSCodeC code;
        code.setJobName(JOB);
        code.setCode("K");
        char id[16];
        for (int n = recordsInJob(); n < i_records; ++n) {
            std::snprintf(id, sizeof id, "%d", n);
            measurement.setPtId(id);
            if (!(n % 2 == 0 ? measurement.store() : code.store())) {
                return "the flash is full";
            }
        }
        return recordsInJob() == i_records ? nullptr : "the job has other records than stored";
    }

    static int recordsInJob()
    {
        FSJobItemIteratorC records;
        records.init(JOB);
        return records.total();
    }

    // One point as measure and record writes it into the job.
    static bool recordPoint()
    {
        const WStringC pointId("P1");
        FSAddressC station;
        return ensureCorrectionsRecord(APPL, 0) && ensureStationRecord(APPL, 0, station) &&
               ensureOrientationRecord(APPL, 0, station) &&
               writeMeasurementRecord(APPL, 0, false, &pointId, false, true, true);
    }

private:
    std::vector<std::uint8_t> m_package;
};

void BM_RecordingGrowth(benchmark::State& io_state)
{
    RecordSetup setup;
    std::vector<std::pair<int, double>> recording;
    std::vector<std::pair<int, double>> storing;
    std::vector<std::pair<int, double>> firsts;
    for (auto _ : io_state) {
        recording.clear();
        storing.clear();
        firsts.clear();
        for (const int records : {1000, 4000, 16000}) {
            if (const char* pError = RecordSetup::fillJob(records)) {
                io_state.SkipWithError(pError);
                return;
            }
            // The first point after the job was opened reads the job once
            // (its index is built); it is shown apart from the steady cost.
            bool bOk = true;
            const double first = benchfig::secondsOf([&] { bOk = RecordSetup::recordPoint(); });
            const double recorded = benchfig::secondsOf([&] {
                for (int p = 0; p < POINTS && bOk; ++p) {
                    bOk = RecordSetup::recordPoint();
                }
            });
            if (!bOk || RecordSetup::recordsInJob() != records + POINTS + 1) {
                io_state.SkipWithError("a point was not recorded as one measurement");
                return;
            }
            FSMeasurementC measurement;
            measurement.setJobName(JOB);
            measurement.setPtId("P1");
            const double stored = benchfig::secondsOf([&] {
                for (int p = 0; p < POINTS; ++p) {
                    measurement.store();
                }
            });
            recording.emplace_back(records, recorded / POINTS);
            firsts.emplace_back(records, first);
            storing.emplace_back(records, stored / POINTS);
        }
    }
    benchfig::reportGrowth(io_state, recording, "rec");
    for (const auto& [records, seconds] : firsts) {
        io_state.counters["first ms@" + std::to_string(records) + "rec"] = 1e3 * seconds;
    }
    const double last = recording.back().second;
    io_state.counters["record/store@16000rec"] = storing.back().second > 0.0 ? last / storing.back().second : 0.0;
    io_state.counters["x16000/1000"] = recording.front().second > 0.0 ? last / recording.front().second : 0.0;
    io_state.counters["x16000/1000 goal"] = 2.0;
}
BENCHMARK(BM_RecordingGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
