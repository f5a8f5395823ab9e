// The construction program on the whole road with the simulator's UI
// package: started as the program menu starts it, over a job CNS with the
// station S at (1000, 2000, 100), walked by keys and measurements; the
// engine, the system values and the job read between the keys.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "appl/cns/cns_appl.h"
#include "appl/cns/cns_dlg.h"
#include "appl/cns/cns_glob.h"
#include "appl/cns/cns_msg.h"
#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_zeroset.h"
#include "box_fixture.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/ptiditer.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "quarlo/bmmsimul.h"
#include "room_fixture.h"

namespace {

constexpr const char* JOB = "CNS";
constexpr std::uint16_t OS_KEY_F1 = 14;
constexpr std::uint16_t OS_KEY_F2 = 15;
constexpr std::uint16_t OS_KEY_F3 = 16;
constexpr std::uint16_t OS_KEY_F4 = 17;
constexpr std::uint16_t OS_KEY_MENU = 62;
constexpr std::uint64_t START_TIME = 200;

std::string text(const WStringC& i_text)
{
    char buffer[WStringC::MAXLEN + 1] = {};
    i_text.getString(buffer, sizeof buffer);
    return buffer;
}

class CnsTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        boxtest::setStatus(30, 1);
        boxtest::setStatus(76, 0);
        ASSERT_EQ(RC_OK, olmetSetSysString(913, JOB));
        ASSERT_TRUE(createJob(WStringC(""), WStringC(""), DateTimeC(DateTimeC::INVALID_TIME)));
        ASSERT_TRUE(recordCorrections(ApplIdMeasRec, 0, false));
        ASSERT_EQ(RC_OK, olmetSetSysString(912, "S"));
        ASSERT_EQ(RC_OK, olmetSetSysString(11, "P10"));
        for (const auto& [id, value] : {std::pair{84, 1000.0}, {85, 2000.0}, {86, 100.0}, {87, 1.5}, {88, 1.6}}) {
            ASSERT_EQ(RC_OK, olmetSetSysDouble(static_cast<std::uint16_t>(id), value, 0));
        }
        plat::resetAssertFailures();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    // As the program menu's entry 2509 starts it, then its start timer.
    void startConstruction()
    {
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new ConstructionApplC(), ApplCmdC::MD_START);
            delete io_rpCmd;
            io_rpCmd = pCmd;
            return 1;
        });
        ASSERT_NE(nullptr, appl());
        EXPECT_EQ(AdgetC::ADG_INVALID, shownId()) << "nothing before the start timer";
        // The OS runs the 1 ms the program asks for as 100 ms.
        advance(START_TIME / 2 - 1);
        EXPECT_EQ(AdgetC::ADG_INVALID, shownId());
        advance(START_TIME / 2 + 1);
        ASSERT_EQ(CnsStartDlgC::DIALOG_ID, shownId());
    }
    void startNewLine()
    {
        startConstruction();
        press(OS_KEY_F3);
        ASSERT_EQ(CnsMeasStartPntDlgC::DIALOG_ID, shownId());
    }
    // DIST then REC in a measuring dialog, aimed at Hz (radians), level.
    void measureAndRecord(double i_hz, double i_slope)
    {
        postMeasurement(i_hz, M_PI / 2, true, i_slope, 0);
        settle();
        press(OS_KEY_F1);
        press(OS_KEY_F2);
    }
    // The line from P10 (10 m at Hz 0) to P11 (10 m at Hz 100 gon): the
    // station is computed and the layout opens.
    void setUpLine()
    {
        startNewLine();
        measureAndRecord(0.0, 10.0);
        ASSERT_EQ(CnsMeasEndPntDlgC::DIALOG_ID, shownId());
        measureAndRecord(M_PI / 2, 10.0);
        ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
    }

    static ConstructionApplC* appl()
    {
        return dynamic_cast<ConstructionApplC*>(YantelC::getInstance()->getActiveAppl());
    }
    static CnsGlobalC& glob() { return *appl()->getCnsGlobal(); }
    static std::string sysText(std::uint16_t i_id)
    {
        char buffer[64] = {};
        EXPECT_EQ(RC_OK, olmetGetSysString(i_id, buffer));
        return buffer;
    }
    static FSAddressC lastOfType(std::uint8_t i_type)
    {
        FSAddressC last;
        FSJobItemIteratorC items;
        items.init(JOB);
        items.start(false);
        const int total = items.total();
        for (int i = 0; i < total; ++i, items.next()) {
            if (FSItemC::getItemType(items.current()) == i_type) {
                last = items.current();
            }
        }
        return last;
    }
    // The line from P10 at (1000, 2010, 100) to P11 at (1010, 2000, 100),
    // both given and measured from the station at (1000, 2000, 100): the
    // plausibility check opens.
    void measureKnownLine()
    {
        startNewLine();
        press(OS_KEY_F4);
        press(OS_KEY_F1);
        ASSERT_EQ(CnsEnterStartPntEnhC::DIALOG_ID, shownId());
        glob().m_StartPt_E = 1000.0;
        glob().m_StartPt_N = 2010.0;
        glob().m_StartPt_H = 100.0;
        press(OS_KEY_F3);
        ASSERT_EQ(CnsMeasStartPntDlgC::DIALOG_ID, shownId());
        measureAndRecord(0.0, 10.0);
        ASSERT_EQ(CnsMeasEndPntDlgC::DIALOG_ID, shownId());
        press(OS_KEY_F4);
        press(OS_KEY_F1);
        ASSERT_EQ(CnsEnterEndPntEnhC::DIALOG_ID, shownId());
        glob().m_EndPt_E = 1010.0;
        glob().m_EndPt_N = 2000.0;
        glob().m_EndPt_H = 100.0;
        press(OS_KEY_F3);
        ASSERT_EQ(CnsMeasEndPntDlgC::DIALOG_ID, shownId());
        measureAndRecord(M_PI / 2, 10.0);
        ASSERT_EQ(CnsPlausibilityCheckDlgC::DIALOG_ID, shownId());
    }
    // The records of a type in the job, with their application ids.
    static std::vector<std::uint8_t> applIdsOf(std::uint8_t i_type)
    {
        std::vector<std::uint8_t> ids;
        FSJobItemIteratorC items;
        items.init(JOB);
        items.start(false);
        const int total = items.total();
        for (int i = 0; i < total; ++i, items.next()) {
            if (FSItemC::getItemType(items.current()) == i_type) {
                FSMeasurementC header;
                FSStationC station;
                FSOrientationResultC orientation;
                FSRecordC* const pRecord = i_type == FSItemC::FS_STATION ? static_cast<FSRecordC*>(&station)
                                          : i_type == FSItemC::FS_ORIENTATION_RESULT
                                              ? static_cast<FSRecordC*>(&orientation)
                                              : static_cast<FSRecordC*>(&header);
                ids.push_back(pRecord->restore(items.current()) ? pRecord->getApplicationId() : 0);
            }
        }
        return ids;
    }
    // The instrument stopped as the view's stop does (control 12), then
    // started again into the test's program.
    void stopAndStart()
    {
        int exitCode = 0;
        if (m_pCore->stop(3000, &exitCode) != 0) {
            advance(1000);
            ASSERT_EQ(0, m_pCore->stop(3000, &exitCode));
        }
        ASSERT_FALSE(m_pCore->isRunning());
        m_pProgram = new boxtest::BoxProgramC();
        start(m_pProgram);
        ASSERT_EQ(boxtest::PROGRAM_DLG, shownId());
    }
    // A fresh job CNS with the station S of SetUp, its code, orientation
    // target and an orientation of 0.4 rad, the current point id P10.
    void freshJob()
    {
        FSStorageC::shutDown();
        FSStorageC::startUp();
        ASSERT_TRUE(createJob(WStringC(""), WStringC(""), DateTimeC(DateTimeC::INVALID_TIME)));
        ASSERT_TRUE(recordCorrections(ApplIdMeasRec, 0, false));
        for (const auto& [id, value] : {std::pair{912, "S"}, {71, "PILLAR"}, {72, "BS-NORTH"}, {11, "P10"}}) {
            ASSERT_EQ(RC_OK, olmetSetSysString(static_cast<std::uint16_t>(id), value));
        }
        for (const auto& [id, value] : {std::pair{84, 1000.0}, {85, 2000.0}, {86, 100.0}, {88, 1.6}, {426, 0.4}}) {
            ASSERT_EQ(RC_OK, olmetSetSysDouble(static_cast<std::uint16_t>(id), value, 0));
        }
    }
    // The line point's entry dialog (COORD) given an id and coordinates,
    // accepted: back in its measuring dialog.
    void giveLinePoint(const char* i_pcId, double i_e, double i_n, double i_h, bool i_bStart)
    {
        press(OS_KEY_F4);
        press(OS_KEY_F1);
        ASSERT_EQ(i_bStart ? CnsEnterStartPntEnhC::DIALOG_ID : CnsEnterEndPntEnhC::DIALOG_ID, shownId());
        (i_bStart ? glob().m_StartPt_Id : glob().m_EndPt_Id) = WStringC(i_pcId);
        (i_bStart ? glob().m_StartPt_E : glob().m_EndPt_E) = i_e;
        (i_bStart ? glob().m_StartPt_N : glob().m_EndPt_N) = i_n;
        (i_bStart ? glob().m_StartPt_H : glob().m_EndPt_H) = i_h;
        press(OS_KEY_F3);
        ASSERT_EQ(i_bStart ? CnsMeasStartPntDlgC::DIALOG_ID : CnsMeasEndPntDlgC::DIALOG_ID, shownId());
    }
    // The point ids of the job's measurements, in file order.
    static std::vector<std::string> measurementIds()
    {
        std::vector<std::string> ids;
        FSJobItemIteratorC items;
        items.init(JOB);
        items.start(false);
        for (int i = 0, n = items.total(); i < n; ++i, items.next()) {
            FSMeasurementC measurement;
            if (FSItemC::getItemType(items.current()) == FSItemC::FS_MEASUREMENT &&
                measurement.restore(items.current())) {
                ids.emplace_back(measurement.getPtId());
            }
        }
        return ids;
    }
    std::size_t mark() const { return beeps().size(); }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> beepsSince(std::size_t i_mark) const
    {
        const auto all = beeps();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(i_mark, all.size())), all.end()};
    }
};

TEST_F(CnsTest, StartWaitsForItsTimerAndRecordsTheStationOnlyWhenItChanged)
{
    startConstruction();
    EXPECT_EQ(1u, applIdsOf(FSItemC::FS_STATION).size());
    EXPECT_EQ('\\', applIdsOf(FSItemC::FS_STATION).front());
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(nullptr, appl()) << "ESC in the start dialog ends the program without a question";
    startConstruction();
    EXPECT_EQ(1u, applIdsOf(FSItemC::FS_STATION).size());
}

// The start keeps the job's orientation while it is the set-up's own: the
// direction compared on the circle, within 0.00002 rad, bounds excluded.
TEST_F(CnsTest, StartRecordsTheOrientationOnlyWhenItChanged)
{
    startConstruction();
    const std::size_t nFirst = applIdsOf(FSItemC::FS_ORIENTATION_RESULT).size();
    ASSERT_GE(nFirst, 1u);
    press(SimTest::OS_KEY_ESC);
    // The direction of the job's last orientation record.
    auto lastHz = [] {
        FSPointIdIteratorC iter;
        iter.addTypeFilter(FSItemC::FS_ORIENTATION_RESULT);
        iter.setJobName(JOB);
        iter.start(true);
        FSOrientationResultC last;
        EXPECT_TRUE(last.restore(iter.current()));
        return last.getValue1();
    };
    constexpr double TWO_PI = 6.28318530717958;
    struct CaseS {
        const char* name;
        double turns; // full circles added
        double offset;
        bool kept;
    };
    const CaseS cases[] = {
        {"the same", 0, 0.0, true},
        {"a full circle round", 1, -0.000015, true},
        {"beyond the tolerance", 0, 0.000025, false},
        {"round the circle and beyond", 1, 0.000025, false},
    };
    std::size_t nExpected = nFirst;
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        const double recorded = lastHz();
        const double turn = recorded < 3.0 ? TWO_PI : -TWO_PI;
        ASSERT_EQ(RC_OK, olmetSetSysDouble(426, recorded + c.turns * turn + c.offset, 0));
        startConstruction();
        nExpected += c.kept ? 0 : 1;
        EXPECT_EQ(nExpected, applIdsOf(FSItemC::FS_ORIENTATION_RESULT).size());
        press(SimTest::OS_KEY_ESC);
    }
}

TEST_F(CnsTest, AJobThatDoesNotExistIsReplacedByTheDefaultJob)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "NOPE"));
    startConstruction();
    EXPECT_EQ("JOB1", sysText(913));
}

// A job made over the serial line has a header but no corrections: the
// program stays in it and completes it, as the start dialog does.
TEST_F(CnsTest, AJobWithoutCorrectionsIsKeptAndGetsThem)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "SITE-0417"));
    ASSERT_TRUE(createJob(WStringC(""), WStringC(""), DateTimeC(DateTimeC::INVALID_TIME)));
    ASSERT_FALSE(::lastOfType("SITE-0417", FSItemC::FS_CORRECTIONS).isValid());
    startConstruction();
    EXPECT_EQ("SITE-0417", sysText(913));
    EXPECT_TRUE(::lastOfType("SITE-0417", FSItemC::FS_CORRECTIONS).isValid());
    EXPECT_TRUE(::lastOfType("SITE-0417", FSItemC::FS_STATION).isValid());
}

TEST_F(CnsTest, NewLineZeroesTheStationAndProposesTheCurrentIdThenTheNext)
{
    startNewLine();
    for (const std::uint16_t id : {84, 85, 86, 88}) {
        EXPECT_EQ(0.0, boxtest::sysValue(id)) << id;
    }
    EXPECT_EQ(1000.0, glob().m_SavedStation_E);
    EXPECT_EQ("P10", text(glob().m_StartPt_Id));
    EXPECT_EQ("const_P10", sysText(912)) << "the zeroed station is the construction's, not S";
    EXPECT_TRUE(isZeroedSetUpInForce()) << "every program's record knows it";
    measureAndRecord(0.0, 10.0);
    ASSERT_EQ(CnsMeasEndPntDlgC::DIALOG_ID, shownId());
    FSMeasurementC last;
    ASSERT_TRUE(last.restore(lastOfType(FSItemC::FS_MEASUREMENT)));
    EXPECT_STREQ("P10", last.getPtId());
    EXPECT_EQ('\\', last.getApplicationId());
    FSStationC station;
    ASSERT_TRUE(station.restore(lastOfType(FSItemC::FS_STATION)));
    EXPECT_STREQ("const_P10", station.getPtId()) << "no station S at 0/0/0";
    // The zeroed station is no place: its record carries none, while the
    // instrument works on 0/0/0.
    EXPECT_FALSE(station.getEast() < HUGE_VAL);
    EXPECT_FALSE(station.getNorth() < HUGE_VAL);
    EXPECT_FALSE(station.getHeight() < HUGE_VAL);
    EXPECT_EQ(0.0, station.getInstrHeight());
    EXPECT_EQ('\\', station.getSubApplicationId());
    EXPECT_EQ("P10", sysText(11));
    EXPECT_EQ("P11", text(glob().m_EndPt_Id));
    measureAndRecord(M_PI / 2, 10.0);
    ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
    EXPECT_FALSE(isZeroedSetUpInForce()) << "the station is computed: the line's";
}

TEST_F(CnsTest, TwoMeasuredPointsComputeTheStationInTheLineSystemAndOpenTheLayout)
{
    const std::size_t stations = 1;
    setUpLine();
    // The line runs from (0, 10) to (10, 0) of the zeroed station, 14.14 m.
    EXPECT_NEAR(10.0 / std::sqrt(2.0), boxtest::sysValue(85), 0.05) << "along, from the start point";
    EXPECT_NEAR(10.0 / std::sqrt(2.0), boxtest::sysValue(84), 0.05) << "offset, to the right";
    EXPECT_EQ(stations + 2, applIdsOf(FSItemC::FS_STATION).size());
    EXPECT_EQ('\\', applIdsOf(FSItemC::FS_STATION).back());
    ASSERT_FALSE(applIdsOf(FSItemC::FS_ORIENTATION_RESULT).empty());
    EXPECT_EQ('\\', applIdsOf(FSItemC::FS_ORIENTATION_RESULT).back());
}

// An end point on the start point's target is refused before anything of
// it is recorded, by REC after DIST and by ALL alike: no measurement, no
// set-up records, no recording beep, the ids as they were; the end point
// then taken on its own target is recorded once, under the id proposed.
TEST_F(CnsTest, TargetsTooCloseGiveTheBoxAndRecordNothing)
{
    constexpr std::uint16_t OS_KEY_ALL = OS_KEY_F3;
    for (const bool bAll : {false, true}) {
        SCOPED_TRACE(bAll ? "ALL" : "DIST, then REC");
        freshJob();
        startNewLine();
        measureAndRecord(0.0, 10.0);
        ASSERT_EQ(CnsMeasEndPntDlgC::DIALOG_ID, shownId());
        const auto measurements = measurementIds();
        const std::size_t stations = applIdsOf(FSItemC::FS_STATION).size();
        const std::size_t orientations = applIdsOf(FSItemC::FS_ORIENTATION_RESULT).size();
        // The start point's target again, 0.5 mm off.
        postMeasurement(0.00005, M_PI / 2, true, 10.0, 0);
        settle();
        if (!bAll) {
            press(OS_KEY_F1);
            // Turned away with angles only: the distance measured is still
            // the start point's.
            postMeasurement(1.0, M_PI / 2, false, 0.0, 0);
            settle();
        }
        const std::size_t beeped = mark();
        press(bAll ? OS_KEY_ALL : OS_KEY_F2);
        EXPECT_EQ(CnsMsg9745C::DIALOG_ID, shownId());
        const std::vector<std::pair<std::uint32_t, std::uint32_t>> alarm(ALARM.begin(), ALARM.end());
        EXPECT_EQ(alarm, beepsSince(beeped)) << "the box's alarm alone: no recording";
        advance(2000);
        EXPECT_EQ(CnsMeasEndPntDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(measurements, measurementIds());
        EXPECT_EQ(stations, applIdsOf(FSItemC::FS_STATION).size());
        EXPECT_EQ(orientations, applIdsOf(FSItemC::FS_ORIENTATION_RESULT).size());
        EXPECT_EQ("P10", sysText(11));
        EXPECT_EQ("P11", text(glob().m_EndPt_Id));
        EXPECT_TRUE(isZeroedSetUpInForce());

        measureAndRecord(M_PI / 2, 10.0);
        ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
        auto expected = measurements;
        expected.emplace_back("P11");
        EXPECT_EQ(expected, measurementIds());
        EXPECT_EQ("P11", sysText(11));
        ASSERT_NO_FATAL_FAILURE(stopAndStart());
    }
}

TEST_F(CnsTest, EscWhileMeasuringAsksAndRestoresTheStationWhenLeaving)
{
    startNewLine();
    measureAndRecord(0.0, 10.0);
    EXPECT_TRUE(isZeroedSetUpInForce());
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(CnsMsg9700C::DIALOG_ID, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(CnsMeasEndPntDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_ESC);
    press(OS_KEY_F1);
    EXPECT_EQ(nullptr, appl());
    EXPECT_FALSE(isZeroedSetUpInForce()) << "left after NEW, the zeroed set-up's mark is gone";
    EXPECT_EQ(1000.0, boxtest::sysValue(84));
    EXPECT_EQ(2000.0, boxtest::sysValue(85));
    EXPECT_EQ(100.0, boxtest::sysValue(86));
    EXPECT_EQ(1.6, boxtest::sysValue(88));
    EXPECT_EQ("S", sysText(912));
}

// A line of new points has no place in the job: leaving gives back the
// set-up in force when the line was begun, keeps the line in that set-up's
// system for continuing it, and no station of the job's name ever stands
// at 0/0/0.
TEST_F(CnsTest, LeavingALineOfNewPointsGivesTheJobSetUpBack)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(71, "PILLAR"));
    ASSERT_EQ(RC_OK, olmetSetSysString(72, "BS-NORTH"));
    startNewLine();
    const double jobOrientation = boxtest::sysValue(426);
    measureAndRecord(0.0, 10.0);
    measureAndRecord(M_PI / 2, 10.0);
    ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("const_P11", sysText(912));
    const double hzInLine = boxtest::sysValue(21);
    const double stationAlong = boxtest::sysValue(85);
    const double stationOffset = boxtest::sysValue(84);
    ASSERT_NEAR(std::fmod(M_PI / 2 + 1.25 * M_PI, 2 * M_PI), hzInLine, 1e-6) << "the line runs at 135 deg";
    EXPECT_FALSE(isZeroedSetUpInForce());
    EXPECT_TRUE(isLineSystemInForce());
    // The set-up's orientation: the turn from the end point's reading (100
    // gon) to its reading in the line's system, found from the two points.
    const double lineTurn = std::fmod(hzInLine - M_PI / 2 + 2 * M_PI, 2 * M_PI);
    const auto lastOrientation = [] {
        FSOrientationResultC record;
        EXPECT_TRUE(record.restore(lastOfType(FSItemC::FS_ORIENTATION_RESULT)));
        return record;
    };
    EXPECT_EQ(2u, lastOrientation().getValue2());
    EXPECT_NEAR(lineTurn, lastOrientation().getValue3(), 1e-6);

    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(CnsMsg9700C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    ASSERT_EQ(nullptr, appl());
    EXPECT_FALSE(isLineSystemInForce()) << "the line's system ends with the program";
    const std::pair<std::uint16_t, double> setUp[] = {{84, 1000.0}, {85, 2000.0}, {86, 100.0}, {88, 1.6}, {426, jobOrientation}};
    for (const auto& [id, value] : setUp) {
        EXPECT_EQ(value, boxtest::sysValue(id)) << id;
    }
    EXPECT_EQ("S", sysText(912));
    EXPECT_EQ("PILLAR", sysText(71));
    EXPECT_EQ("BS-NORTH", sysText(72));
    EXPECT_NEAR(M_PI / 2, boxtest::sysValue(21), 1e-6) << "the reading turned back to the job's azimuth";
    FSStationC station;
    ASSERT_TRUE(station.restore(lastOfType(FSItemC::FS_STATION)));
    EXPECT_STREQ("S", station.getPtId());
    EXPECT_EQ(1000.0, station.getEast());
    EXPECT_EQ(1.6, station.getInstrHeight());
    FSOrientationResultC orientation;
    ASSERT_TRUE(orientation.restore(lastOfType(FSItemC::FS_ORIENTATION_RESULT)));
    EXPECT_STREQ("BS-NORTH", orientation.getPtId());
    EXPECT_EQ(jobOrientation, orientation.getValue1());
    // The job's orientation as the program's start recorded it: one back
    // sight; leaving turns the circle back by the set-up's turn.
    EXPECT_EQ(1u, orientation.getValue2());
    EXPECT_NEAR(2 * M_PI - lineTurn, orientation.getValue3(), 1e-6);
    EXPECT_EQ(HUGE_VAL, orientation.getValue4());

    // Every station of the job's name stands where the job has it.
    FSJobItemIteratorC items;
    items.init(JOB);
    items.start(false);
    for (int i = 0, n = items.total(); i < n; ++i, items.next()) {
        if (FSItemC::getItemType(items.current()) == FSItemC::FS_STATION && station.restore(items.current()) &&
            std::string(station.getPtId()) == "S") {
            EXPECT_EQ(1000.0, station.getEast());
            EXPECT_EQ(2000.0, station.getNorth());
        }
    }

    // A sight after leaving lands at its place in the job (the prism
    // constant adds 4 mm to every distance).
    postMeasurement(0.3, M_PI / 2, true, 5.0, 0);
    settle();
    ASSERT_EQ(RC_OK, BMM_MeasureDistance());
    EXPECT_NEAR(1000.0 + 5.004 * std::sin(0.3), boxtest::sysValue(81), 1e-5);
    EXPECT_NEAR(2000.0 + 5.004 * std::cos(0.3), boxtest::sysValue(82), 1e-5);
    EXPECT_NEAR(100.1, boxtest::sysValue(83), 1e-5);

    // The line is kept in the job's system: P10 north, P11 east.
    const double line[6] = {1000.0, 2010.004, 100.1, 1010.004, 2000.0, 100.1};
    for (std::uint16_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(line[i], boxtest::sysValue(static_cast<std::uint16_t>(434 + i)), 1e-4) << 434 + i;
    }
    // and continuing it sets the same line system up again.
    postMeasurement(M_PI / 2, M_PI / 2, true, 10.0, 0);
    settle();
    startConstruction();
    press(OS_KEY_F4);
    ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
    EXPECT_NEAR(stationAlong, boxtest::sysValue(85), 1e-4);
    EXPECT_NEAR(stationOffset, boxtest::sysValue(84), 1e-4);
    EXPECT_NEAR(hzInLine, boxtest::sysValue(21), 1e-6);
    EXPECT_EQ("const_P11", sysText(912)) << "the line system's station is the construction's";
    // Continuing only turns the job's circle: the orientation rests on the
    // job's back sight.
    EXPECT_EQ(1u, lastOrientation().getValue2());
    EXPECT_NEAR(lineTurn, lastOrientation().getValue3(), 1e-6);
    press(SimTest::OS_KEY_ESC);
    press(OS_KEY_F1);
    ASSERT_EQ(nullptr, appl());
    EXPECT_EQ("S", sysText(912));
    EXPECT_EQ(1000.0, boxtest::sysValue(84));
    EXPECT_NEAR(M_PI / 2, boxtest::sysValue(21), 1e-6);
}

// Leaving gives the job's set-up back into the instrument; its station and
// orientation records go into a job that cannot take both neither of them
// (box 6040 once): a station alone would stand for another orientation.
// Stopped there, the instrument stops at once, no box waiting for a key.
TEST_F(CnsTest, LeavingIntoAFullJobStoresNoHalfSetUp)
{
    for (const bool bStop : {false, true}) {
        SCOPED_TRACE(bStop ? "stopped" : "left");
        freshJob();
        startNewLine();
        measureAndRecord(0.0, 10.0);
        measureAndRecord(M_PI / 2, 10.0);
        ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
        FSStationC station;
        station.setJobName(JOB);
        station.setPtId("S");
        roomtest::leaveRoom(JOB, station.storedLength() + FlashBlockC::ENTRY_SIZE + 8);
        const int before = roomtest::storedRecords(JOB);
        if (bStop) {
            stopAndStart();
        } else {
            press(SimTest::OS_KEY_ESC);
            ASSERT_EQ(CnsMsg9700C::DIALOG_ID, shownId());
            press(OS_KEY_F1);
            ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
            press(OS_KEY_F1);
            EXPECT_EQ(nullptr, appl());
        }
        EXPECT_EQ(before, roomtest::storedRecords(JOB)) << "not the station alone";
        EXPECT_EQ("S", sysText(912)) << "the instrument has the job's set-up back";
        EXPECT_EQ(1000.0, boxtest::sysValue(84));
        roomtest::makeRoom();
    }
}

TEST_F(CnsTest, GivenPointsAreCheckedAndLeavingFromTheLayoutPutsTheInstrumentBackIntoTheJobSystem)
{
    measureKnownLine();
    EXPECT_NEAR(std::sqrt(200.0), glob().m_CoordLength, 1e-9);
    EXPECT_NEAR(glob().m_CoordLength, glob().m_MeasLength, 0.01);
    EXPECT_NEAR(0.0, glob().m_LengthDiff, 0.01);
    press(OS_KEY_F2);
    ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
    const double jobHz = glob().m_MeasHz;
    EXPECT_NEAR(1000.0, glob().m_SavedStation_E, 0.01);
    const std::size_t stations = applIdsOf(FSItemC::FS_STATION).size();
    const std::size_t orientations = applIdsOf(FSItemC::FS_ORIENTATION_RESULT).size();
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(CnsMsg9700C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(nullptr, appl());
    EXPECT_NEAR(1000.0, boxtest::sysValue(84), 0.01);
    EXPECT_NEAR(2000.0, boxtest::sysValue(85), 0.01);
    EXPECT_NE(jobHz, boxtest::sysValue(21)) << "the reading is the job system's azimuth again";
    EXPECT_EQ(stations + 1, applIdsOf(FSItemC::FS_STATION).size());
    EXPECT_EQ(orientations + 1, applIdsOf(FSItemC::FS_ORIENTATION_RESULT).size());
}

// Leaving a line of two job points after a sight elsewhere: the back sight
// the instrument names is the end point, and its orientation is that
// point's bearing from the station left in force, in the instrument and in
// the record, whatever the telescope read last.
TEST_F(CnsTest, LeavingALineOfJobPointsOrientsOnTheEndPointsBearing)
{
    measureKnownLine();
    press(OS_KEY_F2);
    ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
    postMeasurement(2.1, M_PI / 2, true, 7.0, 0);
    settle();
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(CnsMsg9700C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    ASSERT_EQ(nullptr, appl());
    const double east = boxtest::sysValue(84);
    const double north = boxtest::sysValue(85);
    const double bearing = std::fmod(std::atan2(1010.0 - east, 2000.0 - north) + 2.0 * M_PI, 2.0 * M_PI);
    EXPECT_NEAR(bearing, boxtest::sysValue(426), 2e-5);
    EXPECT_GT(std::fabs(boxtest::sysValue(21) - bearing), 0.01) << "the reading is the sight's, not the bearing";
    double e = 0.0, n = 0.0, h = 0.0;
    getSystemCoordinates(&e, &n, &h);
    EXPECT_NEAR(1010.0, e, 1e-6) << "the back sight where the job has it";
    EXPECT_NEAR(2000.0, n, 1e-6);
    FSJobItemIteratorC items;
    items.init(JOB);
    items.start(true);
    ASSERT_EQ(FSItemC::FS_ORIENTATION_RESULT, FSItemC::getItemType(items.current()));
    FSOrientationResultC orientation;
    ASSERT_TRUE(orientation.restore(items.current()));
    EXPECT_NEAR(bearing, orientation.getValue1(), 2e-5);
}

TEST_F(CnsTest, MeasuringAgainFromThePlausibilityCheckProposesNoIds)
{
    measureKnownLine();
    press(OS_KEY_F1);
    ASSERT_EQ(CnsMeasStartPntDlgC::DIALOG_ID, shownId());
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "Q1"));
    glob().m_StartPt_Id = WStringC("A");
    press(OS_KEY_F4);
    press(OS_KEY_F1);
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(CnsMeasStartPntDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("A", text(glob().m_StartPt_Id)) << "a new dialog, and no id proposed";
}

TEST_F(CnsTest, EscInTheShiftReturnsToTheAsBuiltCheckWhereverItWasOpened)
{
    setUpLine();
    press(OS_KEY_F4);
    press(OS_KEY_F2);
    ASSERT_EQ(CnsShiftLineDlgC::DIALOG_ID, shownId()) << "opened from the layout";
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(CnsAsBuiltCheckDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F4);
    press(OS_KEY_F2);
    ASSERT_EQ(CnsShiftLineDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(CnsAsBuiltCheckDlgC::DIALOG_ID, shownId());
}

TEST_F(CnsTest, MenuGivesTheAlarmAndContinueWithoutAStoredLineShowsItsBox)
{
    startConstruction();
    const std::size_t beeped = mark();
    press(OS_KEY_MENU);
    EXPECT_EQ(ALARM, beepsSince(beeped));
    for (std::uint16_t id = 434; id <= 439; ++id) {
        ASSERT_EQ(RC_OK, olmetSetSysDouble(id, 0.0, 0));
    }
    press(OS_KEY_F4);
    EXPECT_EQ(CnsMsg9720C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(CnsStartDlgC::DIALOG_ID, shownId());
}

// The line's points are sighted from the station zeroed for the line, no
// place of the job: their records keep the sights and give no point, for a
// line of new points and for one given by coordinates alike. The points
// measured once the station is set up are placed as every other.
TEST_F(CnsTest, LinePointsKeepTheirSightsAndGiveNoPoint)
{
    for (const bool bGiven : {false, true}) {
        SCOPED_TRACE(bGiven ? "given line" : "line of new points");
        FSStorageC::shutDown();
        FSStorageC::startUp();
        ASSERT_TRUE(createJob(WStringC(""), WStringC(""), DateTimeC(DateTimeC::INVALID_TIME)));
        ASSERT_TRUE(recordCorrections(ApplIdMeasRec, 0, false));
        ASSERT_EQ(RC_OK, olmetSetSysString(11, "P10"));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(88, 1.6, 0));
        if (bGiven) {
            measureKnownLine();
            press(OS_KEY_F2);
        } else {
            setUpLine();
        }
        ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
        press(OS_KEY_F4);
        press(OS_KEY_F1);
        ASSERT_EQ(CnsAsBuiltCheckDlgC::DIALOG_ID, shownId());
        postMeasurement(0.3, M_PI / 2, true, 5.0, 0);
        settle();
        press(OS_KEY_F1);
        press(OS_KEY_F2);

        std::vector<FSAddressC> measurements;
        FSJobItemIteratorC items;
        items.init(JOB);
        items.start(false);
        for (int i = 0, n = items.total(); i < n; ++i, items.next()) {
            if (FSItemC::getItemType(items.current()) == FSItemC::FS_MEASUREMENT) {
                measurements.push_back(items.current());
            }
        }
        ASSERT_EQ(3u, measurements.size());
        // Both line points are sighted from the one zeroed station, whose
        // record carries no place.
        FSMeasurementC first;
        FSMeasurementC second;
        ASSERT_TRUE(first.restore(measurements[0]));
        ASSERT_TRUE(second.restore(measurements[1]));
        EXPECT_EQ(first.getStationRecId(), second.getStationRecId()) << "no second record for the zeroed station";
        FSStationC zeroed;
        ASSERT_TRUE(zeroed.restore(first.getStationRecId()));
        EXPECT_FALSE(zeroed.getEast() < HUGE_VAL);
        EXPECT_FALSE(zeroed.getNorth() < HUGE_VAL);
        EXPECT_FALSE(zeroed.getHeight() < HUGE_VAL);
        EXPECT_EQ(0.0, zeroed.getInstrHeight());
        const double hz[2] = {0.0, M_PI / 2};
        for (int i = 0; i < 2; ++i) {
            FSMeasurementC line;
            ASSERT_TRUE(line.restore(measurements[static_cast<std::size_t>(i)]));
            EXPECT_STREQ(i == 0 ? "P10" : "P11", line.getPtId());
            EXPECT_NEAR(hz[i], line.getHz(), 1e-9);
            EXPECT_NEAR(M_PI / 2, line.getV(), 1e-9);
            EXPECT_NEAR(10.004, line.getSlopeDist(), 1e-9) << "the prism constant added";
            EXPECT_EQ(1.5, line.getReflectorHeight());
            EXPECT_NEAR(10.004, line.getHorizDist(), 1e-5);
            EXPECT_FALSE(line.getEast() < HUGE_VAL);
            EXPECT_FALSE(line.getNorth() < HUGE_VAL);
            EXPECT_FALSE(line.getHeight() < HUGE_VAL);
        }
        FSMeasurementC asBuilt;
        ASSERT_TRUE(asBuilt.restore(measurements[2]));
        EXPECT_NEAR(boxtest::sysValue(84) + 5.004 * std::sin(0.3), asBuilt.getEast(), 1e-5);
        EXPECT_NEAR(boxtest::sysValue(85) + 5.004 * std::cos(0.3), asBuilt.getNorth(), 1e-5);
        EXPECT_LT(asBuilt.getHeight(), HUGE_VAL);
        press(SimTest::OS_KEY_ESC);
        press(OS_KEY_F1);
        ASSERT_EQ(nullptr, appl());
    }
}

// Construction sets its circle for face I and records its orientation so:
// wherever it sets up, an earlier set-up's face II (121) is gone with it,
// and the orientation record it stores says face I. Leaving a line of new
// points gives the job's set-up back with the face its circle was set in,
// and the orientation record stored there says that face, so that the
// next orientation check finds it; a line of two job points leaves
// construction's own face-I circle. With the job's set-up in either face.
TEST_F(CnsTest, ConstructionsCircleIsForFaceOneAndLeavingGivesTheJobsFaceBack)
{
    const auto faceAfter = [this](const char* i_pcWhat, const auto& i_step, std::int16_t i_face) {
        SCOPED_TRACE(i_pcWhat);
        const double hzBefore = boxtest::sysValue(21);
        i_step();
        EXPECT_NE(hzBefore, boxtest::sysValue(21)) << "the circle was set";
        EXPECT_EQ(i_face, boxtest::status(121));
        FSOrientationResultC orientation;
        ASSERT_TRUE(orientation.restore(lastOfType(FSItemC::FS_ORIENTATION_RESULT)));
        EXPECT_EQ(i_face == 0, orientation.getFace());
    };
    const auto leave = [this] {
        press(SimTest::OS_KEY_ESC);
        press(OS_KEY_F1);
        ASSERT_EQ(nullptr, appl());
    };
    for (const std::int16_t jobFace : {1, 0}) {
        SCOPED_TRACE(jobFace == 1 ? "the job's set-up in face II" : "in face I");
        freshJob();
        boxtest::setStatus(121, jobFace);
        faceAfter("the set-up of a line of new points", [this] { setUpLine(); }, 0);
        faceAfter("leaving it", leave, jobFace);
        faceAfter(
            "continuing the stored line",
            [this] {
                postMeasurement(1.0, M_PI / 2, true, 10.0, 0);
                settle();
                startConstruction();
                press(OS_KEY_F4);
                ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
            },
            0);
        faceAfter("leaving it", leave, jobFace);
        measureKnownLine();
        faceAfter("the set-up on two given points", [this] { press(OS_KEY_F2); }, 0);
        faceAfter("leaving it", leave, 0);
    }
}

// The line's Hz readings are taken under the set-up it kept: after one
// whose circle was set in face II, a face-I sight reads its bearing plus
// half a circle. The line is kept in the job's system all the same, and
// continuing it turns the circle from there: the same sight reads the same
// Hz in the line's system after a set-up in either face, and leaving gives
// the job's reading back.
TEST_F(CnsTest, AfterAFaceTwoSetUpTheLineIsKeptInTheJobAndContinuingItSetsTheLinesCircle)
{
    const auto leave = [this] {
        press(SimTest::OS_KEY_ESC);
        press(OS_KEY_F1);
        ASSERT_EQ(nullptr, appl());
    };
    for (const std::int16_t jobFace : {1, 0}) {
        SCOPED_TRACE(jobFace == 1 ? "the job's set-up in face II" : "in face I");
        freshJob();
        boxtest::setStatus(121, jobFace);
        setUpLine();
        const double stationAlong = boxtest::sysValue(85);
        const double stationOffset = boxtest::sysValue(84);
        leave();
        // P10 north of S, P11 east of it (the prism constant adds 4 mm).
        const double line[6] = {1000.0, 2010.004, 100.1, 1010.004, 2000.0, 100.1};
        for (std::uint16_t i = 0; i < 6; ++i) {
            EXPECT_NEAR(line[i], boxtest::sysValue(static_cast<std::uint16_t>(434 + i)), 1e-4) << 434 + i;
        }
        ASSERT_EQ(jobFace, boxtest::status(121));

        // CONT from the line as a line of job points stores it (its truth):
        // a face-I sight of bearing 0.3 under the job's circle.
        for (std::uint16_t i = 0; i < 6; ++i) {
            ASSERT_EQ(RC_OK, olmetSetSysDouble(static_cast<std::uint16_t>(434 + i), line[i], 0));
        }
        postMeasurement(0.3, M_PI / 2, true, 10.0, 0);
        settle();
        startConstruction();
        press(OS_KEY_F4);
        ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
        EXPECT_NEAR(std::fmod(0.3 - 0.75 * M_PI + 2 * M_PI, 2 * M_PI), boxtest::sysValue(21), 1e-6)
            << "the sight's bearing in the line's system (the line runs at 135 deg)";
        EXPECT_EQ(0, boxtest::status(121));
        EXPECT_NEAR(stationAlong, boxtest::sysValue(85), 1e-4);
        EXPECT_NEAR(stationOffset, boxtest::sysValue(84), 1e-4);
        leave();
        EXPECT_NEAR(std::fmod(0.3 + jobFace * M_PI, 2 * M_PI), boxtest::sysValue(21), 1e-6)
            << "the reading under the job's circle again";
        EXPECT_EQ(jobFace, boxtest::status(121));
    }
}

// A line point given by its entry dialog is measured and recorded under the
// id given there, whatever the measuring dialog would propose; the first
// as-built point then takes the id after the line's end, and the one after
// that where the next is the start's. Lines of new points: the current id
// and the next, or an end id typed one below the start's.
TEST_F(CnsTest, LinePointsKeepTheirIdsAndTheFirstAsBuiltPointTakesNeither)
{
    struct CaseS {
        const char* name;
        const char* givenStart; // by the entry dialog; nullptr: a new point
        const char* givenEnd;
        const char* typedEnd; // typed into the end point's measuring dialog
        std::vector<std::string> ids; // start, end, first as-built
        std::vector<const char*> held = {}; // fixed points the job holds besides
    };
    const CaseS cases[] = {
        {"new points", nullptr, nullptr, nullptr, {"P10", "P11", "P12"}},
        {"new points, the end typed one below the start", nullptr, nullptr, "P9", {"P10", "P9", "P11"}},
        {"job points, ids not consecutive", "7314085520417", "7314085520433", nullptr,
         {"7314085520417", "7314085520433", "7314085520434"}},
        {"job points, the end one below the start", "5500000000000004", "5500000000000003", nullptr,
         {"5500000000000004", "5500000000000003", "5500000000000005"}},
        {"job points, the ids after them known points", "20", "21", nullptr, {"20", "21", "24"}, {"22", "23"}},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        freshJob();
        for (const char* const pcHeld : c.held) {
            FSFixedPointC point;
            point.setJobName(JOB);
            point.setPtId(pcHeld);
            point.setEast(500.0);
            point.setNorth(500.0);
            ASSERT_TRUE(point.store());
        }
        startNewLine();
        if (c.givenStart != nullptr) {
            giveLinePoint(c.givenStart, 1000.0, 2010.0, 100.0, true);
        }
        EXPECT_EQ(c.ids[0], text(glob().m_StartPt_Id));
        measureAndRecord(0.0, 10.0);
        ASSERT_EQ(CnsMeasEndPntDlgC::DIALOG_ID, shownId());
        if (c.givenEnd != nullptr) {
            giveLinePoint(c.givenEnd, 1010.0, 2000.0, 100.0, false);
        }
        if (c.typedEnd != nullptr) {
            glob().m_EndPt_Id = WStringC(c.typedEnd);
        }
        EXPECT_EQ(c.ids[1], text(glob().m_EndPt_Id)) << "the id the measuring dialog shows";
        measureAndRecord(M_PI / 2, 10.0);
        if (c.givenStart != nullptr) {
            ASSERT_EQ(CnsPlausibilityCheckDlgC::DIALOG_ID, shownId());
            press(OS_KEY_F2);
        }
        ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
        press(OS_KEY_F4);
        press(OS_KEY_F1);
        ASSERT_EQ(CnsAsBuiltCheckDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(c.ids[2], text(glob().m_AsBuiltPtId));
        EXPECT_EQ(c.ids[2], sysText(11)) << "the proposal is the current point id";
        postMeasurement(0.3, M_PI / 2, true, 5.0, 0);
        settle();
        press(OS_KEY_F1);
        press(OS_KEY_F2);
        EXPECT_EQ(c.ids, measurementIds());
        press(SimTest::OS_KEY_ESC);
        press(OS_KEY_F1);
        ASSERT_EQ(nullptr, appl());
    }
}

// The instrument stopped while construction runs, at any stage and with a
// sub-program on top, is left as the leave question's YES leaves it: before
// the set-up the station, instrument height and id of the job; after it the
// job's set-up with its orientation, and its records; for a line of two job
// points the station in the job its set-up found. The next sight after the
// start lands in the job's system.
TEST_F(CnsTest, AStopAtAnyStageLeavesTheInstrumentAsLeavingDoes)
{
    enum LeftT { JOB_STATION, JOB_SET_UP, JOB_POINTS_STATION };
    struct CaseS {
        const char* name;
        std::function<void()> reach;
        LeftT left;
    };
    // The keys are copied: an initializer list's elements end with the
    // expression that made it.
    const auto onNewLine = [this](std::initializer_list<std::uint16_t> i_keys) {
        return [this, keys = std::vector<std::uint16_t>(i_keys)] {
            setUpLine();
            for (const std::uint16_t key : keys) {
                press(key);
            }
        };
    };
    const CaseS cases[] = {
        {"measuring the start point", [this] { startNewLine(); }, JOB_STATION},
        {"entering the start point", [this] { startNewLine(); press(OS_KEY_F4); press(OS_KEY_F1); }, JOB_STATION},
        {"measuring the end point", [this] { startNewLine(); measureAndRecord(0.0, 10.0); }, JOB_STATION},
        {"the plausibility check", [this] { measureKnownLine(); }, JOB_STATION},
        {"the layout", onNewLine({}), JOB_SET_UP},
        {"the as-built check", onNewLine({OS_KEY_F4, OS_KEY_F1}), JOB_SET_UP},
        {"the shift", onNewLine({OS_KEY_F4, OS_KEY_F2}), JOB_SET_UP},
        {"the EDM settings over the layout", onNewLine({OS_KEY_F4, OS_KEY_F3}), JOB_SET_UP},
        {"the layout of two job points", [this] { measureKnownLine(); press(OS_KEY_F2); }, JOB_POINTS_STATION},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        freshJob();
        c.reach();
        ASSERT_NE(nullptr, YantelC::getInstance()->getActiveAppl());
        const std::size_t stations = applIdsOf(FSItemC::FS_STATION).size();
        stopAndStart();
        const std::size_t written = applIdsOf(FSItemC::FS_STATION).size() - stations;
        EXPECT_FALSE(isZeroedSetUpInForce()) << "the zeroed set-up ends with the program";
        EXPECT_FALSE(isLineSystemInForce()) << "and so does the line's system";
        switch (c.left) {
        case JOB_STATION:
            EXPECT_EQ(1000.0, boxtest::sysValue(84));
            EXPECT_EQ(2000.0, boxtest::sysValue(85));
            EXPECT_EQ(100.0, boxtest::sysValue(86));
            EXPECT_EQ(1.6, boxtest::sysValue(88));
            EXPECT_EQ("S", sysText(912));
            EXPECT_EQ(0.4, boxtest::sysValue(426));
            EXPECT_EQ(0u, written);
            break;
        case JOB_SET_UP: {
            EXPECT_EQ(1000.0, boxtest::sysValue(84));
            EXPECT_EQ(2000.0, boxtest::sysValue(85));
            EXPECT_EQ(100.0, boxtest::sysValue(86));
            EXPECT_EQ(1.6, boxtest::sysValue(88));
            EXPECT_EQ("S", sysText(912));
            EXPECT_EQ("PILLAR", sysText(71));
            EXPECT_EQ("BS-NORTH", sysText(72));
            EXPECT_EQ(0.4, boxtest::sysValue(426));
            EXPECT_NEAR(M_PI / 2, boxtest::sysValue(21), 1e-6) << "the reading turned back to the job's azimuth";
            EXPECT_EQ(1u, written);
            FSStationC station;
            ASSERT_TRUE(station.restore(lastOfType(FSItemC::FS_STATION)));
            EXPECT_STREQ("S", station.getPtId());
            EXPECT_EQ(1000.0, station.getEast());
            FSOrientationResultC orientation;
            ASSERT_TRUE(orientation.restore(lastOfType(FSItemC::FS_ORIENTATION_RESULT)));
            EXPECT_STREQ("BS-NORTH", orientation.getPtId());
            break;
        }
        case JOB_POINTS_STATION:
            EXPECT_NEAR(1000.0, boxtest::sysValue(84), 0.01);
            EXPECT_NEAR(2000.0, boxtest::sysValue(85), 0.01);
            EXPECT_EQ(0.0, boxtest::sysValue(88));
            EXPECT_EQ("const_P11", sysText(912));
            EXPECT_EQ(1u, written);
            break;
        }
        // A sight after the start lands in the job's system.
        postMeasurement(0.3, M_PI / 2, true, 5.0, 0);
        settle();
        ASSERT_EQ(RC_OK, BMM_MeasureDistance());
        EXPECT_NEAR(1000.0 + 5.004 * std::sin(0.3), boxtest::sysValue(81), 0.02);
        EXPECT_NEAR(2000.0 + 5.004 * std::cos(0.3), boxtest::sysValue(82), 0.02);
    }
}

TEST_F(CnsTest, MeasurementInFaceTwoShowsItsBox)
{
    startNewLine();
    // The simulated instrument tells the face of the measurement in 170.
    postMeasurement(0.0, 1.5 * M_PI, true, 10.0, 0);
    settle();
    EXPECT_EQ(CnsMsg9750C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(CnsMeasStartPntDlgC::DIALOG_ID, shownId());
}

// A line point sighted in face II enters the line as its face-I direction
// (Hz plus half a circle, HD and dH as measured): the set-up is computed
// and the line is stored on its truth whichever point was in face II and
// whichever face the job's set-up was in; the box still says so, and the
// point's measurement record keeps the reading as measured.
TEST_F(CnsTest, ALinePointInFaceTwoEntersTheLineAsItsFaceOneDirection)
{
    // DIST then REC on a level sight at Hz (radians) in face I or II.
    const auto linePoint = [this](double i_hz, bool i_bFaceII) {
        if (!i_bFaceII) {
            measureAndRecord(i_hz, 10.0);
            return;
        }
        postMeasurement(std::fmod(i_hz + M_PI, 2 * M_PI), 1.5 * M_PI, true, 10.0, 0);
        settle();
        ASSERT_EQ(CnsMsg9750C::DIALOG_ID, shownId());
        press(OS_KEY_F1);
        press(OS_KEY_F1);
        press(OS_KEY_F2);
    };
    struct CaseS {
        bool startFaceII;
        bool endFaceII;
    };
    for (const std::int16_t jobFace : {0, 1}) {
        for (const CaseS c : {CaseS{true, false}, CaseS{false, true}, CaseS{true, true}}) {
            SCOPED_TRACE(testing::Message() << "job's set-up in face " << (jobFace == 1 ? "II" : "I") << ", start in "
                                            << (c.startFaceII ? "II" : "I") << ", end in " << (c.endFaceII ? "II" : "I"));
            freshJob();
            boxtest::setStatus(121, jobFace);
            startNewLine();
            linePoint(0.0, c.startFaceII);
            ASSERT_EQ(CnsMeasEndPntDlgC::DIALOG_ID, shownId());
            FSMeasurementC start;
            ASSERT_TRUE(start.restore(lastOfType(FSItemC::FS_MEASUREMENT)));
            // The job's circle reads a posted Hz half a circle on after a
            // set-up in face II.
            EXPECT_NEAR(std::fmod((c.startFaceII ? M_PI : 0.0) + jobFace * M_PI, 2 * M_PI), start.getHz(), 1e-9)
                << "the record keeps the reading";
            linePoint(M_PI / 2, c.endFaceII);
            ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
            // P10 north of S, P11 east of it (the prism constant adds 4 mm).
            const double line[6] = {1000.0, 2010.004, 100.1, 1010.004, 2000.0, 100.1};
            for (std::uint16_t i = 0; i < 6; ++i) {
                EXPECT_NEAR(line[i], boxtest::sysValue(static_cast<std::uint16_t>(434 + i)), 1e-4) << 434 + i;
            }
            press(SimTest::OS_KEY_ESC);
            press(OS_KEY_F1);
            ASSERT_EQ(nullptr, appl());
        }
    }
}

}  // namespace

namespace {

class CnsLayoutTest : public CnsTest {
protected:
    void type(const std::string& i_digits)
    {
        for (const char c : i_digits) {
            press(osDigit(c - '0'));
        }
        press(SimTest::OS_KEY_ENTER);
    }
    static void storeFixedPoint(const char* i_pId, double i_e, double i_n, double i_h)
    {
        FSFixedPointC point;
        point.setJobName(JOB);
        point.setPtId(i_pId);
        point.setEast(i_e);
        point.setNorth(i_n);
        point.setHeight(i_h);
        ASSERT_TRUE(point.store());
    }
};

TEST_F(CnsLayoutTest, TypedIdTakesAFixedPointAndATypedValueDropsTheId)
{
    storeFixedPoint("7", 2.0, 5.0, 0.5);
    setUpLine();
    type("7");
    EXPECT_EQ("7", text(glob().m_LayoutPtId));
    EXPECT_EQ(5.0, glob().m_LayoutAlong);
    EXPECT_EQ(2.0, glob().m_LayoutOffset);
    EXPECT_EQ(0.5, glob().m_LayoutHeight);
    EXPECT_FALSE(std::isnan(glob().m_LayoutDiffHz));
    EXPECT_LT(glob().m_LayoutDiffHz, HUGE_VAL);

    press(boxtest::BoxesTest::OS_KEY_DOWN);
    type("6");
    EXPECT_EQ(6.0, glob().m_LayoutAlong);
    EXPECT_TRUE(glob().m_LayoutPtId.isEmpty()) << "a typed value no longer belongs to the point";
    EXPECT_LT(glob().m_LayoutDiffHz, HUGE_VAL);
    EXPECT_FALSE(glob().m_LayoutDiffAlong < HUGE_VAL) << "only the direction until a distance is measured";
}

// A typed reflector height goes to the instrument in every dialog that
// shows it; the point being measured keeps its sight.
TEST_F(CnsLayoutTest, ATypedReflectorHeightGoesToTheInstrumentAndIntoWhatTheDialogShows)
{
    startNewLine();
    ASSERT_EQ(CnsMeasStartPntDlgC::DIALOG_ID, shownId());
    postMeasurement(0.0, M_PI / 2, true, 10.0, 0);
    settle();
    press(OS_KEY_F1);
    const double startHeightDiff = glob().m_StartPt_DH;
    ASSERT_LT(std::fabs(startHeightDiff), HUGE_VAL);
    press(boxtest::BoxesTest::OS_KEY_DOWN);
    type("2");
    EXPECT_EQ(2.0, boxtest::sysValue(87));
    // The instrument moves the height difference of the sight in force with
    // the new reflector height: what the dialog shows is what a record of
    // the sight with that reflector height gives.
    EXPECT_NEAR(startHeightDiff - 0.5, glob().m_StartPt_DH, 1e-9) << "the start point's measurement taken again";

    storeFixedPoint("7", 2.0, 5.0, 0.5);
    press(OS_KEY_F2);
    ASSERT_EQ(CnsMeasEndPntDlgC::DIALOG_ID, shownId());
    measureAndRecord(M_PI / 2, 10.0);
    ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
    type("7");
    postMeasurement(0.3, M_PI / 2, true, 5.0, 0);
    settle();
    press(OS_KEY_F1);
    type("1");
    EXPECT_EQ(1.0, boxtest::sysValue(87));
    EXPECT_EQ(1.0, glob().m_ReflHeight);
}

// An id found nowhere names a new point: it stays with the values shown, no
// box and no search come up, and the layout point is recorded under it.
// USER's EDM mode switch (status 204 at 0): each mode brings its own
// reflector height (none reflectorless, the prism's again after it), and
// the measuring pages, the layout as much as a line point's, show the one
// in force.
TEST_F(CnsLayoutTest, UserKeysEdmModeShowsTheReflectorHeightInForce)
{
    boxtest::setStatus(204, 0);
    const auto switchTwice = [this](AdgetC::IdT i_dialog, AdgetC::IdT i_field) {
        for (const auto& [inForce, shown] : {std::pair{0.0, "0.000 m"}, {1.5, "1.500 m"}}) {
            press(boxtest::BoxesTest::OS_KEY_USER);
            advance(800);
            ASSERT_EQ(i_dialog, shownId());
            EXPECT_EQ(inForce, boxtest::sysValue(87));
            EXPECT_EQ(shown, shownText(i_field));
        }
    };
    startNewLine();
    switchTwice(CnsMeasStartPntDlgC::DIALOG_ID, 9522);
    measureAndRecord(0.0, 10.0);
    ASSERT_EQ(CnsMeasEndPntDlgC::DIALOG_ID, shownId());
    measureAndRecord(M_PI / 2, 10.0);
    ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
    switchTwice(CnsLayoutDlgC::DIALOG_ID, 9622);
}

TEST_F(CnsLayoutTest, ANewIdIsKeptAndTheLayoutPointIsRecordedUnderIt)
{
    setUpLine();
    glob().m_LayoutAlong = 5.0;
    glob().m_LayoutOffset = 2.0;
    glob().m_LayoutHeight = 0.5;
    type("9041");
    ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId()) << "no box";
    ASSERT_EQ(2, YantelC::getInstance()->getNofAppls()) << "no point search";
    EXPECT_EQ("9041", text(glob().m_LayoutPtId));
    EXPECT_EQ(5.0, glob().m_LayoutAlong);
    EXPECT_LT(glob().m_LayoutDiffHz, HUGE_VAL);

    postMeasurement(0.3, M_PI / 2, true, 5.0, 0);
    settle();
    press(OS_KEY_F1);
    press(OS_KEY_F2);
    EXPECT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId()) << "no invalid-id box";
    FSMeasurementC last;
    ASSERT_TRUE(last.restore(lastOfType(FSItemC::FS_MEASUREMENT)));
    EXPECT_STREQ("9041", last.getPtId());
    EXPECT_EQ("9041", text(glob().m_LayoutPtId));
}

// A new id typed before the values names the point they lay out: it stays
// with them, and the point is recorded under it.
TEST_F(CnsLayoutTest, ANewIdTypedBeforeTheValuesStaysWithThem)
{
    setUpLine();
    type("9041");
    press(boxtest::BoxesTest::OS_KEY_DOWN);
    type("6");
    EXPECT_EQ(6.0, glob().m_LayoutAlong);
    EXPECT_EQ("9041", text(glob().m_LayoutPtId));

    postMeasurement(0.3, M_PI / 2, true, 5.0, 0);
    settle();
    press(OS_KEY_F1);
    press(OS_KEY_F2);
    FSMeasurementC last;
    ASSERT_TRUE(last.restore(lastOfType(FSItemC::FS_MEASUREMENT)));
    EXPECT_STREQ("9041", last.getPtId());
}

// The layout's point search over the job, started by an id that is both a
// fixed point and a measured one.
class CnsLayoutSearchTest : public CnsLayoutTest {
protected:
    // The line from P10 to P11 set up with point 7 (2, 5, 0.5) and a fixed
    // point 10 in the job, and a point 10 measured in the as-built check;
    // the search ends as if the operator chose i_pcFound.
    void searchEnds(const char* i_pcFound)
    {
        storeFixedPoint("7", 2.0, 5.0, 0.5);
        storeFixedPoint("10", 1000.0, 2010.0, 100.0);
        setUpLine();
        m_pEngine = &glob();
        press(OS_KEY_F4);
        press(OS_KEY_F1);
        ASSERT_EQ(CnsAsBuiltCheckDlgC::DIALOG_ID, shownId());
        m_pEngine->m_AsBuiltPtId = WStringC("10");
        postMeasurement(0.3, M_PI / 2, true, 5.0, 0);
        settle();
        press(OS_KEY_F1);
        press(OS_KEY_F2);
        press(OS_KEY_F4);
        press(OS_KEY_F1);
        ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
        type("10");
        ASSERT_EQ(3, YantelC::getInstance()->getNofAppls()) << "the point search on top";
        m_pEngine->m_PtSrchResult = PtSrchResultC();
        m_pEngine->m_PtSrchResult.searchCurrentJob(WStringC(i_pcFound), PtSrchResultC::KIND_MEAS_HIDDEN);
        press(OS_KEY_ESC);
        ASSERT_EQ(CnsLayoutDlgC::DIALOG_ID, shownId());
    }
    CnsGlobalC* m_pEngine = nullptr;
};

// The layout takes the found point's id and its E, N and H as offset,
// along and height.
TEST_F(CnsLayoutSearchTest, ThePointTheSearchFoundBecomesTheLayoutPoint)
{
    searchEnds("7");
    EXPECT_EQ("7", text(m_pEngine->m_LayoutPtId));
    EXPECT_EQ(2.0, m_pEngine->m_LayoutOffset);
    EXPECT_EQ(5.0, m_pEngine->m_LayoutAlong);
    EXPECT_EQ(0.5, m_pEngine->m_LayoutHeight);
}

// A search that gives no point back leaves the id the layout had before
// the one typed.
TEST_F(CnsLayoutSearchTest, ASearchWithoutAPointLeavesThePreviousId)
{
    searchEnds("NONE");
    EXPECT_TRUE(m_pEngine->m_LayoutPtId.isEmpty());
}

TEST_F(CnsLayoutTest, RecordingKeepsTheLayoutIdAndTheAsBuiltIdBecomesTheCurrentOne)
{
    storeFixedPoint("7", 2.0, 5.0, 0.5);
    setUpLine();
    type("7");
    postMeasurement(0.3, M_PI / 2, true, 5.0, 0);
    settle();
    press(OS_KEY_F1);
    press(OS_KEY_F2);
    FSMeasurementC last;
    ASSERT_TRUE(last.restore(lastOfType(FSItemC::FS_MEASUREMENT)));
    EXPECT_STREQ("7", last.getPtId());
    EXPECT_EQ("7", text(glob().m_LayoutPtId));
    EXPECT_EQ(0, boxtest::status(185)) << "set only around the recording";

    press(OS_KEY_F4);
    press(OS_KEY_F1);
    ASSERT_EQ(CnsAsBuiltCheckDlgC::DIALOG_ID, shownId());
    glob().m_AsBuiltPtId = WStringC("AB1");
    press(OS_KEY_F1);
    press(OS_KEY_F2);
    ASSERT_TRUE(last.restore(lastOfType(FSItemC::FS_MEASUREMENT)));
    EXPECT_STREQ("AB1", last.getPtId());
    EXPECT_EQ("AB2", text(glob().m_AsBuiltPtId)) << "the next as-built point's id";
    EXPECT_EQ("AB2", sysText(11));
}

// Point after point against the line: each recorded under the id the field
// shows, the field and the current point id then on the next one. The first
// proposes the id after the one the line's end point left current: an
// as-built point never goes out under a line point's id.
TEST_F(CnsLayoutTest, EachAsBuiltPointIsRecordedUnderItsOwnIdAndTheIdGoesOn)
{
    setUpLine();
    press(OS_KEY_F4);
    press(OS_KEY_F1);
    ASSERT_EQ(CnsAsBuiltCheckDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("P12", text(glob().m_AsBuiltPtId));
    EXPECT_EQ("P12", sysText(11));
    const auto sight = [this](double i_hz) {
        postMeasurement(i_hz, M_PI / 2, true, 5.0, 0);
        settle();
    };
    // DIST and REC twice, a typed id, REC, then ALL.
    sight(0.3);
    press(OS_KEY_F1);
    press(OS_KEY_F2);
    EXPECT_EQ("P13", sysText(11));
    sight(0.5);
    press(OS_KEY_F1);
    press(OS_KEY_F2);
    type("501");
    sight(0.7);
    press(OS_KEY_F1);
    press(OS_KEY_F2);
    EXPECT_EQ("502", text(glob().m_AsBuiltPtId));
    sight(0.9);
    press(OS_KEY_F3);
    EXPECT_EQ("503", text(glob().m_AsBuiltPtId));
    EXPECT_EQ("503", sysText(11));

    const std::vector<std::string> expected = {"P10", "P11", "P12", "P13", "501", "502"};
    EXPECT_EQ(expected, measurementIds());
}

}  // namespace
