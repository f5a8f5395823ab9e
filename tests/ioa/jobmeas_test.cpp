// The job measurement export: the records of a stored job leave as lines of
// the active format, one per step, framed by the format's block lines.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ioa/form.h"
#include "ioa/jobmeas.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/olmetiwrp.h"
#include "frt_fixture.h"
#include "simcore/program_fixture.h"
#include "support/package_builder.h"
#include "support/zemf_os.h"

namespace {

using Lines = std::vector<std::string>;
using Answers = std::vector<int>;

class JobExport : public simtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        loadPackage(support::PackageBuilder());
        frttest::startTransferTest();
        createJob("JOB1");
    }
    void TearDown() override
    {
        EXPECT_EQ(nullptr, SerialIOApplicationC::s_pTheForm);
        EXPECT_EQ(nullptr, s_pTheXml);
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        frttest::resetFormTable();
        sioResetProtocol();
        setZemfOs(nullptr);
        FSStorageC::shutDown();
        ProgramTest::TearDown();
    }

    static void createJob(const char* i_pName)
    {
        FSJobInfoC job;
        job.setJobName(i_pName);
        ASSERT_TRUE(job.setFileTag(FSItemC::MEASUREMENT));
        ASSERT_TRUE(job.store());
        ASSERT_EQ(RC_OK, olmetSetSysString(913, i_pName));
    }

    struct MeasS {
        const char* id;
        std::uint8_t appl = 'd';
        std::uint8_t sub = 0;
    };
    static void storeMeasurement(const MeasS& i_meas)
    {
        FSMeasurementC measurement;
        measurement.setJobName("JOB1");
        measurement.setPtId(i_meas.id);
        measurement.setHz(1.0);
        measurement.setV(1.5);
        measurement.setSlopeDist(10.0);
        measurement.setIsDistanceAvailable(true);
        measurement.setApplicationId(i_meas.appl);
        measurement.setSubApplicationId(i_meas.sub);
        ASSERT_TRUE(measurement.store());
    }

    // Runs the export to its end: the answers of run and the lines sent.
    Answers exportAll(JobMeasC& io_export, Lines& o_lines)
    {
        m_observer.clear();
        Answers answers;
        for (int n = 0; n < 40 && (answers.empty() || answers.back() != JobMeasC::RUN_JOB_DONE); ++n) {
            answers.push_back(io_export.run());
        }
        for (const auto& sent : m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT)) {
            o_lines.push_back(sent.text);
        }
        return answers;
    }

    static double word(std::uint16_t i_id)
    {
        const char* pText = nullptr;
        double display = 0.0;
        double value = -1.0;
        std::int32_t unitType = 0;
        std::uint8_t flag = 0;
        EXPECT_EQ(RC_OK, olmetGetTempValue(i_id, &pText, &display, &value, &unitType, &flag)) << i_id;
        return value;
    }
};

const Lines FRAMED_FORMAT = {"$1400000\"B\"",    "$1500000\"E\"",    "$1213000\"H13\"",
                             "$1113000\"J,%s\"011001211", "$1210000\"H10\"", "$1710000\"M,%s\"011001011"};

TEST_F(JobExport, TheFirstJobIsFramedByTheFormatsBlockAndHeaderLines)
{
    storeMeasurement({"P1"});
    storeMeasurement({"P2"});
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(4, FRAMED_FORMAT));
    Lines lines;
    {
        // As the send dialog makes it: from its pool of one.
        std::unique_ptr<JobMeasC> pJob(new JobMeasC(nullptr, 0, 1));
        ASSERT_NE(nullptr, pJob);
        EXPECT_TRUE(pJob->isValid());
        EXPECT_EQ(nullptr, std::unique_ptr<JobMeasC>(new JobMeasC(nullptr, 0, 0))) << "one export at a time";
        EXPECT_STREQ("JOB1", pJob->getJobName()) << "the current job";
        ASSERT_TRUE(pJob->publishDefaults());
        EXPECT_EQ((Answers{12, 12, 12, 12, 12, 12, 5, 12, 13}), exportAll(*pJob, lines));
    }
    EXPECT_EQ((Lines{"B", "H13", "J,JOB1", "H10", "M,P1", "M,P2", "E"}), lines);
    EXPECT_DOUBLE_EQ(3.0, jobMeasRecordCounter()) << "one more for each measurement line";
    EXPECT_DOUBLE_EQ(8.0, jobMeasLineCounter());
}

TEST_F(JobExport, ALaterJobGoesOnCountingAndAnEmptyJobGivesOnlyTheTrailer)
{
    storeMeasurement({"P1"});
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(4, {"$1400000\"B\"", "$1500000\"E\"", "$1710000\"M,%s\"011001011"}));
    Lines lines;
    {
        JobMeasC first("JOB1", 0, 1);
        ASSERT_TRUE(first.publishDefaults());
        EXPECT_EQ((Answers{12, 12, 5, 12, 13}), exportAll(first, lines));
    }
    const double lineCounter = jobMeasLineCounter();
    createJob("EMPTY");
    lines.clear();
    {
        JobMeasC later("EMPTY", 0, 0);
        ASSERT_TRUE(later.publishDefaults());
        EXPECT_EQ((Answers{5, 12, 13}), exportAll(later, lines));
    }
    EXPECT_EQ((Lines{"E"}), lines) << "no file header for a later job";
    EXPECT_DOUBLE_EQ(lineCounter + 1.0, jobMeasLineCounter());

    JobMeasC missing("NOSUCHJOB", 0, 0);
    EXPECT_FALSE(missing.publishDefaults());
}

TEST_F(JobExport, TheZemfPathSendsALinePerMeasurementAndAPlaceholderWhereTheOsCannot)
{
    storeMeasurement({"P1"});
    FSCodeC code;
    code.setJobName("JOB1");
    code.setCode("KERB");
    code.setAttribute(0, "H=0.15");
    ASSERT_TRUE(code.store());
    storeMeasurement({"P2"});
    {
        // Hz 1 rad recorded while Hz was counted counter-clockwise (the
        // record's flag 171 clear): 400 gon - 63.66198 gon, as the page showed.
        ASSERT_EQ(RC_OK, olmetSetSysShort(135, 1));
        Lines lines;
        JobMeasC job(nullptr, 1, 1);
        ASSERT_TRUE(job.publishDefaults());
        EXPECT_EQ((Answers{12, 12, 12, 13}), exportAll(job, lines));
        EXPECT_EQ((Lines{"*11...0               P1 21...2+0000000336.33802 22...2+0000000095.49297 "
                         "31...1+00000000010.0000 87...1+00000000000.0000 ",
                         "*41...0             KERB 42...0           H=0.15 ",
                         "*11...0               P2 21...2+0000000336.33802 22...2+0000000095.49297 "
                         "31...1+00000000010.0000 87...1+00000000000.0000 "}),
                  lines)
            << "no coordinate words for measurements without coordinates, no words for empty attributes";
    }

    setZemfOs(&support::NO_ZEMF_OS);
    for (const bool bPlaceholders : {true, false}) {
        Lines lines;
        JobMeasC job(nullptr, bPlaceholders ? 1 : 0, 1);
        ASSERT_TRUE(job.publishDefaults());
        if (bPlaceholders) {
            EXPECT_EQ((Answers{12, 12, 12, 13}), exportAll(job, lines));
            EXPECT_EQ((Lines{"\x16", "\x16", "\x16"}), lines);
        } else {
            EXPECT_EQ((Answers{13}), exportAll(job, lines));
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST_F(JobExport, OrientationAndFreeStationMeasurementsCarryNoCoordinates)
{
    // The coordinates themselves are the publisher's; here only whether
    // the export asks for them. A measurement with them overwrites a word
    // set before it.
    const struct {
        MeasS meas;
        const char* line;
        bool coordinates;
    } cases[] = {
        {{"P1", 'd', 0}, "M,P1", true},
        {{"P2", 'g', 0}, "O,P2", false}, // orientation: record code 24
        {{"P3", 'd', 'g'}, "O,P3", false},
        {{"P4", 'i', 0}, "M,P4", false}, // free station keeps code 10
        {{"P5", 'd', 'i'}, "M,P5", false},
    };
    // The fixed-point line reads the coordinate words, so that the
    // measurements publish them.
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(
        4, {"$1710000\"M,%s\"011001011", "$1724000\"O,%s\"011001011",
            "$1714000\"P,%.3f,%.3f,%.3f\"208000081208000082208000083"}));
    for (const auto& c : cases) {
        storeMeasurement(c.meas);
    }
    JobMeasC job(nullptr, 0, 1);
    ASSERT_TRUE(job.publishDefaults());
    for (const auto& c : cases) {
        m_observer.clear();
        ASSERT_EQ(12, job.run()) << c.line;
        const auto sent = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
        ASSERT_EQ(1u, sent.size()) << c.line;
        EXPECT_EQ(c.line, sent[0].text);
        if (!c.coordinates) {
            for (std::uint16_t id : {81, 82, 83}) {
                EXPECT_FALSE(word(id) < HUGE_VAL) << c.line << " word " << id;
            }
        }
        // The next measurement's coordinates, if it publishes them, replace these.
        for (std::uint16_t id : {81, 82, 83}) {
            olmetSetTempValue(id, nullptr, 1.0, 4, 255, 0);
        }
    }
}

TEST_F(JobExport, TheRecordsWriteOnlyTheWordsTheFormatReads)
{
    // A word that no line of the format prints is left as it was: a format
    // without coordinates gets no reduction. An angle's split words and the
    // time stamp's words go out without the words beside them.
    ASSERT_NO_FATAL_FAILURE(
        frttest::activateStoredFormat(4, {"$1710000\"M,%s,%.2f,%.0f\"011001011008000913008000124"}));
    storeMeasurement({"P1"});
    JobMeasC job(nullptr, 0, 1);
    ASSERT_TRUE(job.publishDefaults());
    const std::uint16_t unread[] = {21, 22, 31, 32, 33, 81, 82, 83, 87, 88, 51, 911, 912, 111, 123, 635};
    for (const std::uint16_t id : unread) {
        ASSERT_EQ(RC_OK, olmetSetTempValue(id, nullptr, 7.0, 4, 255, 0));
    }
    m_observer.clear();
    ASSERT_EQ(12, job.run());
    const auto sent = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
    ASSERT_EQ(1u, sent.size());
    // Hz 1 rad counted counter-clockwise (the record's flag 171 clear):
    // 302 42'15.19". The record has no time stamp: the year's marker.
    EXPECT_EQ("M,P1,15.19,-32763", sent[0].text);
    EXPECT_EQ(-32763.0, word(124));
    for (const std::uint16_t id : unread) {
        EXPECT_EQ(7.0, word(id)) << "word " << id;
    }
}

TEST_F(JobExport, ASelectorLineOpensEachProgramsBlockAndABlockHeaderEachRecordKind)
{
    storeMeasurement({"P1", 50});  // below 60: no program of its own
    storeMeasurement({"P2", 100});
    storeMeasurement({"P3", 100});
    storeMeasurement({"P4", 101});
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(4, {"$1300000\"S100\";100", "$1300000\"S101\";101", "$1210000\"H10\"",
                                            "$1710000\"M,%s\"011001011"}));
    Lines lines;
    JobMeasC job(nullptr, 0, 1);
    ASSERT_TRUE(job.publishDefaults());
    exportAll(job, lines);
    EXPECT_EQ((Lines{"H10", "M,P1", "S100", "H10", "M,P2", "M,P3", "S101", "H10", "M,P4"}), lines);
}

TEST_F(JobExport, AnApplicationResultGoesWithTheNextMeasurementOnly)
{
    storeMeasurement({"P1"});
    FSApplResultC result;
    result.setJobName("JOB1");
    result.setValue1(7.5);
    result.setValue2(8.5);
    result.setValue3(9.5);
    ASSERT_TRUE(result.store());
    storeMeasurement({"P2"});
    storeMeasurement({"P3"});
    ASSERT_NO_FATAL_FAILURE(
        frttest::activateStoredFormat(4, {"@Df-", "$1710000\"M,%s,%#.1f,%#.1f,%#.1f\"011001011208000570208000571208000572"}));
    Lines lines;
    JobMeasC job(nullptr, 0, 1);
    ASSERT_TRUE(job.publishDefaults());
    exportAll(job, lines);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("M,P1,-,-,-", lines[0]);
    EXPECT_EQ("M,P2,7.5,8.5,9.5", lines[1]);
    EXPECT_EQ("M,P3,-,-,-", lines[2]) << "cleared after the measurement it belongs to";
}

// The result's words serve the measurement right after it and no other:
// when that one is deleted (as the data manager deleted it before it took
// the result with it) or carries the header flag, the next one prints none.
TEST_F(JobExport, AnApplicationResultOfAMeasurementNotSentGoesWithNoOther)
{
    for (const bool bDeleted : {true, false}) {
        SCOPED_TRACE(bDeleted ? "deleted" : "header flag");
        FSStorageC::shutDown();
        FSStorageC::startUp();
        createJob("JOB1");
        FSApplResultC result;
        result.setJobName("JOB1");
        result.setPtId("P1");
        result.setValue1(0.0);
        result.setValue2(1.5);
        result.setValue3(0.0);
        ASSERT_TRUE(result.store());
        FSMeasurementC first;
        first.setJobName("JOB1");
        first.setPtId("P1");
        first.setApplicationId('d');
        ASSERT_TRUE(first.store());
        if (bDeleted) {
            ASSERT_TRUE(first.logDelete());
        } else {
            first.setFlag100(true);
        }
        storeMeasurement({"P2"});
        ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(
            4, {"@Df-", "$1710000\"M,%s,%#.1f,%#.1f,%#.1f\"011001011208000570208000571208000572"}));
        Lines lines;
        JobMeasC job(nullptr, 0, 1);
        ASSERT_TRUE(job.publishDefaults());
        exportAll(job, lines);
        EXPECT_EQ((Lines{"M,P2,-,-,-"}), lines);
    }
}

// A code recorded with a point belongs to that point: the measurements after
// it that carry no code print none, as the data manager shows them. A code
// right after its point (recorded with the code after the point) is the
// point's on its own line too. A free code (no point id) goes on serving
// the points that follow it.
TEST_F(JobExport, APointsCodeGoesWithItsOwnMeasurementOnly)
{
    const auto storeCode = [](const char* i_pcPointId, const char* i_pcCode, const char* i_pcAttrib0,
                              const char* i_pcAttrib1) {
        FSCodeExtC code;
        code.setJobName("JOB1");
        code.setPtId(i_pcPointId);
        code.setCode(i_pcCode);
        code.setAttribute(0, i_pcAttrib0);
        code.setAttribute(1, i_pcAttrib1);
        ASSERT_TRUE(code.store());
    };
    storeCode("KERB-100045", "KERB", "0.15", "GRANITE"); // code before its point
    storeMeasurement({"KERB-100045"});
    storeMeasurement({"PT-100046"});
    storeMeasurement({"PT-100047"});
    storeMeasurement({"PT-100048"});
    storeMeasurement({"WALL-100049"});
    storeCode("WALL-100049", "WALL", "2.40", "BRICK"); // code after its point
    storeMeasurement({"PT-100050"});
    storeCode("", "FENCE", "1.20", "WIRE"); // a free code
    storeMeasurement({"PT-100051"});
    storeMeasurement({"PT-100052"});
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(
        4, {"@Ds-", "$1712000\"C,%s,%s,%s,%s\"011001011011001041011001042011001043",
            "$1710000\"M,%s,%s,%s,%s\"011001011011001041011001042011001043"}));
    Lines lines;
    JobMeasC job(nullptr, 0, 1);
    ASSERT_TRUE(job.publishDefaults());
    exportAll(job, lines);
    EXPECT_EQ((Lines{"C,KERB-100045,KERB,0.15,GRANITE", "M,KERB-100045,KERB,0.15,GRANITE", "M,PT-100046,-,-,-",
                     "M,PT-100047,-,-,-", "M,PT-100048,-,-,-", "M,WALL-100049,WALL,2.40,BRICK",
                     "C,WALL-100049,WALL,2.40,BRICK", "M,PT-100050,-,-,-", "C,-,FENCE,1.20,WIRE",
                     "M,PT-100051,FENCE,1.20,WIRE", "M,PT-100052,FENCE,1.20,WIRE"}),
              lines);
}

// A point recorded with a code of its own ends the carry of a code recorded
// alone before it, also once its code, or the point with its code, was
// deleted: it and the uncoded points after it go out without a code, on
// whichever side of it the code was written; a deleted point has no line.
TEST_F(JobExport, ADeletedOwnCodeStillEndsTheCarryOfACodeRecordedAlone)
{
    struct CaseS {
        const char* name;
        FSCodeExtC::SideT side;
        bool bPointDeleted;
        Lines expected;
    };
    const Lines kept{"C,-,TREE,OAK", "M,P1,TREE,OAK", "M,P2,-,-", "M,P3,-,-", "M,P4,-,-"};
    const Lines gone{"C,-,TREE,OAK", "M,P1,TREE,OAK", "M,P3,-,-", "M,P4,-,-"};
    for (const CaseS& c : {CaseS{"code before, deleted", FSCodeExtC::SIDE_BEFORE, false, kept},
                           CaseS{"code after, deleted", FSCodeExtC::SIDE_AFTER, false, kept},
                           CaseS{"code before, point deleted with it", FSCodeExtC::SIDE_BEFORE, true, gone},
                           CaseS{"code after, point deleted with it", FSCodeExtC::SIDE_AFTER, true, gone}}) {
        SCOPED_TRACE(c.name);
        FSStorageC::shutDown();
        FSStorageC::startUp();
        createJob("JOB1");
        const auto storeCode = [](const char* i_pcPointId, const char* i_pcCode, FSCodeExtC::SideT i_side) {
            FSCodeExtC code;
            code.setJobName("JOB1");
            code.setPtId(i_pcPointId);
            code.setCode(i_pcCode);
            code.setAttribute(0, i_pcCode[0] == 'T' ? "OAK" : "GRANITE");
            code.setMeasurementSide(i_side);
            EXPECT_TRUE(code.store());
            return code;
        };
        storeCode("", "TREE", FSCodeExtC::SIDE_NONE);
        storeMeasurement({"P1"});
        FSCodeExtC own;
        if (c.side == FSCodeExtC::SIDE_BEFORE) {
            own = storeCode("P2", "KERB", c.side);
        }
        FSMeasurementC point;
        point.setJobName("JOB1");
        point.setPtId("P2");
        point.setApplicationId('d');
        ASSERT_TRUE(point.store());
        if (c.side == FSCodeExtC::SIDE_AFTER) {
            own = storeCode("P2", "KERB", c.side);
        }
        ASSERT_TRUE(own.logDelete());
        if (c.bPointDeleted) {
            ASSERT_TRUE(point.logDelete());
        }
        storeMeasurement({"P3"});
        storeMeasurement({"P4"});
        ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(
            4, {"@Ds-", "$1712000\"C,%s,%s,%s\"011001011011001041011001042",
                "$1710000\"M,%s,%s,%s\"011001011011001041011001042"}));
        Lines lines;
        JobMeasC job(nullptr, 0, 1);
        ASSERT_TRUE(job.publishDefaults());
        exportAll(job, lines);
        EXPECT_EQ(c.expected, lines);
    }
}

TEST_F(JobExport, TheCadFormatLaysTheFirstMeasurementOfAStationOutInFourLines)
{
    FSStationC station;
    station.setJobName("JOB1");
    station.setPtId("S1");
    ASSERT_TRUE(station.store());
    FSCorrectionsC corrections;
    corrections.setJobName("JOB1");
    ASSERT_TRUE(corrections.store());
    storeMeasurement({"P1"});
    storeMeasurement({"P2"});
    ASSERT_EQ(RC_OK, olmetSetSysShort(136, 7));
    Lines lines;
    {
        JobMeasC job(nullptr, 0, 1);
        EXPECT_TRUE(job.isCadFormat());
        ASSERT_TRUE(job.publishDefaults());
        exportAll(job, lines);
    }
    std::string kinds;
    for (const std::string& line : lines) {
        kinds += line.substr(0, 2);
    }
    // File header, job line, corrections, station, code, then each measurement.
    EXPECT_EQ("A,B,C,D,E,F,F,Z,", kinds);
}

TEST_F(JobExport, AnXmlFormatGetsItsOpenElementsClosedAndLosesOnlyTheFinalLineFeed)
{
    storeMeasurement({"P1"});
    storeMeasurement({"P2"});
    ASSERT_NO_FATAL_FAILURE(
        frttest::activateStoredFormat(4, {"$1400000\"<?xml version=1?>\x12\"", "$1710000\"<p>%s\x12\"011001011", "$1500000\"</x>\""}));
    Lines lines;
    JobMeasC job(nullptr, 0, 1);
    ASSERT_TRUE(job.publishDefaults());
    exportAll(job, lines);
    // The second <p> closes the first one in front of it; the line feed of
    // the template goes, the one the tracker put in stays.
    EXPECT_EQ((Lines{"<?xml version=1?>", "<p>P1", "</p>\n<p>P2", "</x>"}), lines);
}

TEST_F(JobExport, AJobNameKeepsSixteenCharacters)
{
    JobMeasC job("ABCDEFGHIJKLMNOPQRS", 0, 0);
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", job.getJobName());
}

// A Zemf measurement line sends its own ppm (word 51, from its corrections
// record) and its own station's instrument height (word 88): neither what a
// traverse record published in between (an easting) nor, for a free-station
// target stored before its free station, the previous set-up's height.
TEST_F(JobExport, ZemfMeasurementLinesSendTheirOwnPpmAndInstrumentHeight)
{
    FSCorrectionsC corrections;
    corrections.setJobName("JOB1");
    corrections.setPpm(-157.0);
    corrections.setPrismConstant(-0.0344);
    ASSERT_TRUE(corrections.store());
    FSStationC station;
    station.setJobName("JOB1");
    station.setPtId("S1");
    station.setInstrumentHeight(1.62);
    ASSERT_TRUE(station.store());
    FSTrvInformationC traverse;
    traverse.setJobName("JOB1");
    FSPointDataC first;
    first.setPtId("S1");
    first.setEast(2456123.456);
    first.setNorth(5321987.654);
    traverse.setFstStnPt(first);
    ASSERT_TRUE(traverse.store());
    storeMeasurement({"P1"});
    storeMeasurement({"T1", 'i'});
    FSStationC freeStation;
    freeStation.setJobName("JOB1");
    freeStation.setPtId("FS1");
    freeStation.setInstrumentHeight(1.45);
    freeStation.setApplicationId('i');
    ASSERT_TRUE(freeStation.store());
    storeMeasurement({"P2"});

    ASSERT_EQ(RC_OK, olmetSetSysShort(135, 0));
    Lines lines;
    JobMeasC job(nullptr, 0, 1);
    ASSERT_TRUE(job.publishDefaults());
    exportAll(job, lines);
    ASSERT_EQ(3u, lines.size());
    for (const auto& [line, id, height] : {std::tuple{lines[0], "P1", "1.6200"}, std::tuple{lines[1], "T1", "1.4500"},
                                          std::tuple{lines[2], "P2", "1.4500"}}) {
        EXPECT_NE(std::string::npos, line.find(id)) << line;
        EXPECT_NE(std::string::npos, line.find("51...0        -0157-034 ")) << line;
        EXPECT_NE(std::string::npos, line.find(std::string("88...1+0000000000") + height)) << line;
    }
}

} // namespace
