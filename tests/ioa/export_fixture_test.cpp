// A whole job leaves through every export exactly as a kept copy of that
// export says: the format export of its measurements, the Pomu observation
// export and the Pomu coordinate export. The job has a few hundred records:
// stations with and without an orientation, corrections, codes before and
// after their measurements, application results, a deleted measurement and
// fixed points. Any change to how the exports find a measurement's station,
// corrections, orientation or code shows here as a changed byte.
//
// QUARLO_WRITE_EXPORT_FIXTURE=<file> writes the export to that file instead
// of comparing (only to make the kept copy anew, on purpose).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frt_fixture.h"
#include "ioa/form.h"
#include "ioa/jobmeas.h"
#include "ioa/pomu/pomuwrit.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "simcore/program_fixture.h"
#include "support/package_builder.h"

#ifndef QUARLO_EXPORT_FIXTURE
#error "QUARLO_EXPORT_FIXTURE names the kept export"
#endif

namespace {

constexpr const char* JOB = "FIXJOB";
constexpr int STATIONS = 12;
constexpr int MEASUREMENTS_PER_STATION = 20;
constexpr int FIXED_POINTS = 30;

const DateTimeC STAMP(2001, 3, 5, 10, 20, 30);

template <class RecordT>
void stamped(RecordT& io_record)
{
    io_record.setJobName(JOB);
    io_record.setDateTime(STAMP);
}

// Station s stands at its own place, but every fifth has no coordinates;
// every other one is oriented (an orientation result after it), so that the
// others' measurements find none and their searches run to the job's start.
void storeJob()
{
    FSJobInfoC header;
    header.setJobName(JOB);
    header.setCreationDate(STAMP);
    ASSERT_TRUE(header.setFileTag(FSItemC::MEASUREMENT));
    ASSERT_TRUE(header.store());
    char id[16];
    for (int s = 0; s < STATIONS; ++s) {
        FSStationC station;
        stamped(station);
        std::snprintf(id, sizeof id, "S%d", s);
        station.setPtId(id);
        station.setCode(s % 3 == 0 ? "STN" : "");
        station.setEast(s % 5 == 4 ? HUGE_VAL : 1000.0 + 17.25 * s);
        station.setNorth(s % 5 == 4 ? HUGE_VAL : 2000.0 - 3.5 * s);
        station.setHeight(s % 5 == 4 ? HUGE_VAL : 100.0 + 0.125 * s);
        station.setInstrumentHeight(1.5 + 0.01 * s);
        ASSERT_TRUE(station.store());
        FSCorrectionsC corrections;
        stamped(corrections);
        corrections.setPpm(s % 7);
        corrections.setPrismConstant(s % 2 == 0 ? 0.0 : -0.0344);
        ASSERT_TRUE(corrections.store());
        if (s % 2 == 0) {
            FSOrientationResultC orientation;
            stamped(orientation);
            std::snprintf(id, sizeof id, "B%d", s);
            orientation.setPtId(id);
            orientation.setHzOrientation(0.1 * s + 0.0123);
            ASSERT_TRUE(orientation.store());
        }
        for (int m = 0; m < MEASUREMENTS_PER_STATION; ++m) {
            std::snprintf(id, sizeof id, "P%d.%d", s, m);
            const bool bCodeBefore = m % 6 == 1;
            const bool bCodeAfter = m % 6 == 4;
            auto code = [&] {
                FSCodeExtC record;
                stamped(record);
                record.setCode(bCodeBefore ? "TREE" : "WALL");
                record.setDescription("D");
                record.setAttribute(0, "A1");
                record.setPtId(id);
                ASSERT_TRUE(record.store());
            };
            if (bCodeBefore) {
                code();
            }
            if (m % 7 == 3) {
                FSApplResultC result;
                stamped(result);
                result.setValue1(0.5 * m);
                result.setValue2(-0.25 * m);
                result.setValue3(1.0 + m);
                ASSERT_TRUE(result.store());
            }
            FSMeasurementC measurement;
            stamped(measurement);
            measurement.setPtId(id);
            measurement.setHz(0.37 * m + 0.011 * s);
            measurement.setV(1.45 + 0.003 * m);
            measurement.setSlopeDist(12.5 + 1.75 * m);
            measurement.setReflectorHeight(m % 4 == 0 ? 0.0 : 1.3);
            measurement.setIsDistanceAvailable(m % 9 != 8);
            ASSERT_TRUE(measurement.store());
            if (s == 3 && m == 5) {
                ASSERT_TRUE(measurement.logDelete());
            }
            if (bCodeAfter) {
                code();
            }
        }
    }
    for (int p = 0; p < FIXED_POINTS; ++p) {
        FSFixedPointC point;
        point.setJobName(JOB);
        std::snprintf(id, sizeof id, "F%d", p);
        point.setPtId(id);
        point.setEast(500.0 + 1.5 * p);
        point.setNorth(600.0 - 2.25 * p);
        point.setHeight(p % 4 == 0 ? HUGE_VAL : 50.0 + p);
        ASSERT_TRUE(point.store());
    }
}

class WholeJobExport : public simtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        loadPackage(support::PackageBuilder());
        frttest::startTransferTest();
        ASSERT_EQ(RC_OK, olmetSetSysString(913, JOB));
        ASSERT_EQ(RC_OK, olmetSetSysString(13, "N"));
        for (std::uint16_t unit = 40; unit <= 43; ++unit) {
            ASSERT_EQ(RC_OK, olmetSetSysShort(unit, 0));
        }
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        frttest::resetFormTable();
        sioResetProtocol();
        FSStorageC::shutDown();
        ProgramTest::TearDown();
    }

    // The lines sent since the last call, one a line.
    std::string sent()
    {
        std::string text;
        for (const auto& line : m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT)) {
            text += line.text;
            text += '\n';
        }
        m_observer.clear();
        return text;
    }
};

TEST_F(WholeJobExport, EveryExportOfAFixedJobStaysByteForByteAsKept)
{
    ASSERT_NO_FATAL_FAILURE(storeJob());
    std::string text;

    // The measurements and everything around them through a format: each
    // measurement with its coordinates (from its station and orientation),
    // its reduced distances, its corrections' values and its code.
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(
        4, {"$1400000\"B\"", "$1500000\"E\"",
            "$1710000\"M,%s,%#.4f,%#.4f,%#.3f,%#.3f,%#.3f,%#.3f,%#.3f,%#.3f\"011001011208000021208000022208000031"
            "208000032208000033208000081208000082208000083",
            "$1702000\"S,%s,%#.3f,%#.3f,%#.3f\"011001011208000084208000085208000086",
            "$1724000\"O,%s\"011001011"}));
    m_observer.clear();
    {
        JobMeasC job(JOB, 0, 1);
        ASSERT_TRUE(job.publishDefaults());
        int steps = 0;
        while (job.run() != JobMeasC::RUN_JOB_DONE && ++steps < 10000) {
        }
        ASSERT_LT(steps, 10000);
    }
    text += "== format export\n" + sent();

    // The Pomu observation export, section by section as its dialog writes it.
    const struct {
        std::uint32_t section;
        std::int32_t variant;
        bool begin;
        bool end;
    } observation[] = {{0, 0, true, true},    {29, 1, true, false},  {29, 6, false, false}, {29, 7, false, false},
                       {29, 8, false, false}, {29, 9, false, false}, {29, 2, false, false}, {29, 4, false, true},
                       {37, 0, true, true},   {40, 0, true, false},  {41, 0, false, false}, {43, 0, false, true}};
    for (const auto& call : observation) {
        EXPECT_EQ(0, PomuWriterC::write(call.section, call.variant, call.begin, call.end));
    }
    text += "== pomu observations\n" + sent();

    for (std::uint32_t section : {0u, 29u, 40u}) {
        EXPECT_EQ(0, PomuWriterC::write(section, 0, true, true));
    }
    text += "== pomu coordinates\n" + sent();

    if (const char* pWrite = std::getenv("QUARLO_WRITE_EXPORT_FIXTURE")) {
        std::ofstream(pWrite, std::ios::binary) << text;
        GTEST_SKIP() << "written to " << pWrite;
    }
    std::ifstream kept(QUARLO_EXPORT_FIXTURE, std::ios::binary);
    ASSERT_TRUE(kept.good()) << QUARLO_EXPORT_FIXTURE;
    std::stringstream expected;
    expected << kept.rdbuf();
    // Line by line first, so that a difference names the first line it hits.
    std::istringstream got(text);
    std::istringstream want(expected.str());
    std::string gotLine;
    std::string wantLine;
    for (int line = 1; std::getline(want, wantLine); ++line) {
        ASSERT_TRUE(std::getline(got, gotLine)) << "the export ends before line " << line;
        ASSERT_EQ(wantLine, gotLine) << "line " << line;
    }
    EXPECT_EQ(expected.str(), text);
}

} // namespace
