// The construction engine over the simulated value pools and a job in the
// simulated flash: the set-up from the two line points through the station
// kernel, the line system, and the as-built, layout and shift geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "appl/cns/cns_glob.h"
#include "appl/engine_fixture.h"
#include "appl/cns/cns_sysstore.h"
#include "appl/com/com_func.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_zeroset.h"
#include "appl/com/rli_point.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "simcore/sim_fixture.h"
#include "support/debug_fixture.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace {

constexpr double U = HUGE_VAL;
constexpr double TOL = 1e-6;
constexpr double PI = 3.14159265358979;
constexpr const char* JOB = "SITE";

class ConstructionEngine : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        startUp(JOB);
        m_cns = std::make_unique<CnsGlobalC>();
    }
    void TearDown() override
    {
        m_cns.reset();
        // The engine's set-ups mark the line's system as the program would;
        // no program leaves here to clear it.
        markLineSystem(false);
        markZeroedSetUp(false);
        shutDown();
    }

    static double value(std::uint16_t i_id)
    {
        double display = 0.0, stored = 0.0;
        EXPECT_EQ(RC_OK, olmetGetSysDouble(i_id, 22, &display, &stored)) << i_id;
        return stored;
    }
    static std::string text(std::uint16_t i_id)
    {
        char buffer[32] = {};
        EXPECT_EQ(RC_OK, olmetGetSysString(i_id, buffer)) << i_id;
        return buffer;
    }

    // The line S1 (100, 200, 50) - E1 (130, 240, 51) measured from
    // (90, 230, 48) at orientation 0.2 with instrument height 0, the
    // telescope left on the end point.
    void measureTheLine(bool i_bStartKnown, bool i_bEndKnown)
    {
        CnsGlobalC& c = *m_cns;
        c.m_StartPt_Id = WStringC("S1");
        c.m_EndPt_Id = WStringC("E1");
        c.m_StartPt_Hz = 2.619842099;
        c.m_StartPt_HD = 31.622777;
        c.m_StartPt_DH = 2.0;
        c.m_EndPt_Hz = 1.125817664;
        c.m_EndPt_HD = 41.231056;
        c.m_EndPt_DH = 3.0;
        // Where the instrument, standing on (0, 0, 0), put the targets.
        c.m_StartPt_TgtE = 31.622777 * std::sin(2.619842099);
        c.m_StartPt_TgtN = 31.622777 * std::cos(2.619842099);
        c.m_StartPt_TgtH = 2.0;
        c.m_EndPt_TgtE = 41.231056 * std::sin(1.125817664);
        c.m_EndPt_TgtN = 41.231056 * std::cos(1.125817664);
        c.m_EndPt_TgtH = 3.0;
        c.resetLine();
        if (i_bStartKnown) {
            c.m_StartPt_E = 100.0;
            c.m_StartPt_N = 200.0;
            c.m_StartPt_H = 50.0;
        }
        if (i_bEndKnown) {
            c.m_EndPt_E = 130.0;
            c.m_EndPt_N = 240.0;
            c.m_EndPt_H = 51.0;
        }
        c.setStartKnown(i_bStartKnown);
        c.setEndKnown(i_bEndKnown);
        setDouble(21, 1.125817664);
        setDouble(22, 1.5);
        setDouble(88, 0.0);
        ASSERT_EQ(RC_OK, olmetSetSysString(11, "A1"));
    }

    // The station and orientation records of the job, in order.
    static std::vector<FSAddressC> records()
    {
        std::vector<FSAddressC> all;
        FSJobItemIteratorC iter;
        iter.init(JOB);
        const int total = iter.total();
        for (int i = 0; i < total; ++i, iter.next()) {
            const std::uint8_t type = FSItemC::getItemType(iter.current());
            if (type == FSItemC::FS_STATION || type == FSItemC::FS_ORIENTATION_RESULT) {
                all.push_back(iter.current());
            }
        }
        return all;
    }

    std::unique_ptr<CnsGlobalC> m_cns;
};

TEST_F(ConstructionEngine, SetUpFromTwoKnownLinePoints)
{
    measureTheLine(true, true);
    CnsGlobalC& c = *m_cns;
    ASSERT_TRUE(c.computeStation());
    EXPECT_NEAR(0.643501109, c.m_LineAzimuth, TOL);
    EXPECT_NEAR(5.839684198, c.m_HzCorrection, TOL);
    EXPECT_NEAR(-26.0, c.m_StationPt_E, TOL);
    EXPECT_NEAR(18.0, c.m_StationPt_N, TOL);
    EXPECT_NEAR(-2.0, c.m_StationPt_H, TOL);
    EXPECT_NEAR(0.0, c.m_EndPt_E, TOL);
    EXPECT_NEAR(50.0, c.m_EndPt_N, TOL);
    EXPECT_NEAR(1.0, c.m_EndPt_H, TOL);
    EXPECT_EQ(0.0, c.m_StartPt_E);
    EXPECT_EQ(0.0, c.m_StartPt_N);
    EXPECT_EQ(0.0, c.m_StartPt_H);
    EXPECT_NEAR(50.0, c.m_EndPt_RefN, TOL) << "the reference copy is the line-system line";
    EXPECT_NEAR(90.0, c.m_SavedStation_E, TOL) << "the job-system station is kept";
    EXPECT_NEAR(230.0, c.m_SavedStation_N, TOL);
    EXPECT_NEAR(48.0, c.m_SavedStation_H, TOL);

    EXPECT_NEAR(-26.0, value(84), TOL);
    EXPECT_NEAR(18.0, value(85), TOL);
    EXPECT_NEAR(-2.0, value(86), TOL);
    EXPECT_NEAR(0.682316555, value(21), TOL);
    EXPECT_NEAR(0.682316555, value(426), TOL);
    EXPECT_EQ("E1", text(72));
    EXPECT_EQ("", text(73));
    double targetE = U, targetN = U, targetH = U;
    getSystemCoordinates(&targetE, &targetN, &targetH);
    EXPECT_NEAR(0.0, targetE, TOL);
    EXPECT_NEAR(50.0, targetN, TOL);
    EXPECT_NEAR(1.0, targetH, TOL);
    EXPECT_EQ("const_A1", text(912));
    EXPECT_EQ("S1", text(401));
    EXPECT_EQ("E1", text(402));
    const double line[6] = {100, 200, 50, 130, 240, 51};
    for (std::uint16_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(line[i], value(static_cast<std::uint16_t>(434 + i)), TOL) << 434 + i;
    }

    const std::vector<FSAddressC> stored = records();
    ASSERT_EQ(2u, stored.size());
    FSStationC station;
    ASSERT_TRUE(station.restore(stored[0]));
    EXPECT_STREQ("const_A1", station.getPtId());
    EXPECT_NEAR(-26.0, station.getEast(), TOL);
    EXPECT_EQ(ApplIdConstruction, station.getApplicationId());
    EXPECT_EQ(ApplIdConstruction, station.getSubApplicationId());
    FSOrientationResultC orientation;
    ASSERT_TRUE(orientation.restore(stored[1]));
    EXPECT_STREQ("E1", orientation.getPtId());
    EXPECT_EQ(2u, orientation.getValue2()) << "the orientation rests on the two line points";
    EXPECT_TRUE(orientation.getFace());
    EXPECT_NEAR(0.682316555, orientation.getValue1(), TOL);
    // The orientation is the turn the set-up gave the circle, as set
    // orientation records its mean: the back sight's bearing less it is the
    // reading it had before.
    EXPECT_NEAR(5.839684198, orientation.getValue3(), TOL);
    EXPECT_NEAR(1.125817664, std::fmod(orientation.getValue1() - orientation.getValue3() + 4 * PI, 2 * PI), TOL);
    EXPECT_LT(orientation.getValue4(), 1e-6) << "perfect sights leave no spread";
    EXPECT_EQ(ApplIdConstruction, orientation.getApplicationId());
    EXPECT_EQ(ApplIdConstruction, orientation.getSubApplicationId());

    // The next run starts from the line of this one.
    CnsGlobalC next;
    EXPECT_NEAR(130.0, next.m_EndPt_E, TOL);
    EXPECT_NEAR(130.0, next.m_EndPt_RefE, TOL);
    EXPECT_TRUE(next.m_StartPt_Id == WStringC("S1"));
}

// Under a ppm the HD the instrument measures (value 32) is before it while
// the target coordinates carry it: the set-up computes on the grid, so the
// station is the true one, as measure & record places the line points.
// 388 ppm short moves it 13 mm otherwise.
TEST_F(ConstructionEngine, SetUpUnderAPpmGivesTheTrueStation)
{
    measureTheLine(true, true);
    CnsGlobalC& c = *m_cns;
    setDouble(523, 12.0);
    setDouble(524, -400.0);
    const double factor = 1 + (12.0 - 400.0) * 1e-6;
    // Each line point as the instrument reports it under the ppm.
    const auto take = [&](double i_hz, double i_hd, double i_dh, bool i_bStart) {
        setDouble(21, i_hz);
        setDouble(32, i_hd / factor);
        setDouble(33, i_dh);
        setDouble(81, i_hd * std::sin(i_hz));
        setDouble(82, i_hd * std::cos(i_hz));
        setDouble(83, i_dh);
        if (i_bStart) {
            c.takeStartMeasurement();
        } else {
            c.takeEndMeasurement();
        }
    };
    take(2.619842099, 31.622777, 2.0, true);
    take(1.125817664, 41.231056, 3.0, false);
    EXPECT_NEAR(41.231056 / factor, c.m_EndPt_HD, 1e-9) << "the page shows the HD as measured";
    ASSERT_TRUE(c.computeStation());
    EXPECT_NEAR(-26.0, c.m_StationPt_E, 1e-4);
    EXPECT_NEAR(18.0, c.m_StationPt_N, 1e-4);
    EXPECT_NEAR(-2.0, c.m_StationPt_H, 1e-4);
    EXPECT_NEAR(5.839684198, c.m_HzCorrection, 1e-6);
}

// The records leaving writes stand for the job's set-up given back: its
// orientation rests on what the job's own record of that orientation rests
// on, and is the turn that takes the line's circle back to the job's.
TEST_F(ConstructionEngine, LeavingRecordsWhatTheJobsOrientationRestsOn)
{
    struct Case {
        const char* what;
        const char* recordId;
        bool bRecordFaceI;
        std::uint32_t wantTargets;
        double wantSigma;
    };
    const Case cases[] = {
        {"the job's record of the orientation", "BS-NORTH", true, 3, 0.0002},
        {"a record of another back sight", "BS-SOUTH", true, 1, U},
        {"a record of the back sight in the other face", "BS-NORTH", false, 1, U},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FSOrientationResultC job;
        job.setJobName(JOB);
        job.setPtId(k.recordId);
        job.setHzOrientation(0.4);
        job.setFace(k.bRecordFaceI);
        job.setValue2(3);
        job.setValue3(0.01);
        job.setValue4(0.0002);
        ASSERT_TRUE(job.store());
        ASSERT_EQ(RC_OK, olmetSetSysString(912, "S"));
        ASSERT_EQ(RC_OK, olmetSetSysString(72, "BS-NORTH"));
        ASSERT_EQ(RC_OK, olmetSetSysShort(121, 0));
        for (const auto& [id, v] : {std::pair{84, 1000.0}, {85, 2000.0}, {86, 100.0}, {88, 1.6}, {426, 0.4}}) {
            setDouble(static_cast<std::uint16_t>(id), v);
        }
        m_cns = std::make_unique<CnsGlobalC>();
        CnsGlobalC& c = *m_cns;
        c.keepJobSetUp();
        measureTheLine(false, false);
        ASSERT_TRUE(c.computeStation());
        FSOrientationResultC setUp;
        ASSERT_TRUE(setUp.restore(records().back()));
        EXPECT_EQ(2u, setUp.getValue2()) << "the line's set-up rests on its two points";
        EXPECT_NEAR(c.m_HzCorrection, setUp.getValue3(), TOL);

        c.returnToJobSetUp();
        EXPECT_NEAR(1.125817664, value(21), TOL) << "the reading the job's circle gave";
        FSOrientationResultC left;
        ASSERT_TRUE(left.restore(records().back()));
        EXPECT_STREQ("BS-NORTH", left.getPtId());
        EXPECT_EQ(0.4, left.getValue1());
        EXPECT_TRUE(left.getFace());
        EXPECT_EQ(k.wantTargets, left.getValue2());
        EXPECT_EQ(k.wantSigma, left.getValue4());
        EXPECT_NEAR(0.0, std::remainder(setUp.getValue3() + left.getValue3(), 2 * PI), TOL)
            << "the turn back undoes the set-up's";
        markLineSystem(false);
    }
}

// The orientation record keeps 16 characters of the end point's id; the
// orientation target id of the instrument takes all 17.
TEST_F(ConstructionEngine, ALongEndPointIdIsCutForTheOrientationRecord)
{
    measureTheLine(true, true);
    m_cns->m_EndPt_Id = WStringC("END-POINT-17CHARS");
    ASSERT_TRUE(m_cns->computeStation());
    EXPECT_EQ("END-POINT-17CHARS", text(72));
    const std::vector<FSAddressC> stored = records();
    ASSERT_EQ(2u, stored.size());
    FSOrientationResultC orientation;
    ASSERT_TRUE(orientation.restore(stored[1]));
    EXPECT_STREQ("END-POINT-17CHAR", orientation.getPtId());
}

TEST_F(ConstructionEngine, UnknownLinePointsAreCompletedFromTheMeasurement)
{
    const double length = std::hypot(30.0, 40.0);
    struct Case {
        bool startKnown;
        double startE, startN, startH, endE, endN, endH;
    };
    const Case cases[] = {
        {false, 0.0, 0.0, 0.0, 0.0, length, 1.0},
        {true, 100.0, 200.0, 50.0, 100.0, 200.0 + length, 51.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.startKnown);
        measureTheLine(k.startKnown, false);
        CnsGlobalC& c = *m_cns;
        c.measuredLine();
        EXPECT_NEAR(length, c.m_MeasLength, TOL);
        ASSERT_TRUE(c.computeStation());
        // The job-system line as stored before the turn into the line system.
        const double expected[6] = {k.startE, k.startN, k.startH, k.endE, k.endN, k.endH};
        for (std::uint16_t i = 0; i < 6; ++i) {
            EXPECT_NEAR(expected[i], value(static_cast<std::uint16_t>(434 + i)), 1e-5) << 434 + i;
        }
        // Same line length and measurements: the station in the line system
        // does not depend on where the line lies.
        EXPECT_NEAR(-26.0, c.m_StationPt_E, 1e-5);
        EXPECT_NEAR(18.0, c.m_StationPt_N, 1e-5);
        EXPECT_NEAR(-2.0, c.m_StationPt_H, 1e-5);
    }
}

TEST_F(ConstructionEngine, AFailedPositionStepChangesNoStationAndWritesNothing)
{
    measureTheLine(true, true);
    CnsGlobalC& c = *m_cns;
    c.m_EndPt_E = 100.0; // on top of the start point: identical targets
    c.m_EndPt_N = 200.0;
    setDouble(84, 7.0);
    const double stationE = c.m_StationPt_E;
    EXPECT_FALSE(c.computeStation());
    EXPECT_EQ(stationE, c.m_StationPt_E);
    EXPECT_EQ(0.0, c.m_HzCorrection);
    EXPECT_EQ(7.0, value(84));
    EXPECT_EQ(1.125817664, value(21));
    EXPECT_TRUE(records().empty());
}

// The zeroed set-up stays marked until the station is computed: a failed
// height step leaves the zeroed station in force, and a station recorded
// under it then has no place rather than 0/0/0. Computed, the mark goes and
// the line's system is in force.
TEST_F(ConstructionEngine, AFailedHeightStepKeepsTheZeroedSetUpsMark)
{
    measureTheLine(true, true);
    CnsGlobalC& c = *m_cns;
    // Both line heights given, no height difference measured.
    c.m_StartPt_DH = U;
    c.m_EndPt_DH = U;
    for (const std::uint16_t id : {84, 85, 86}) {
        setDouble(id, 0.0);
    }
    ASSERT_EQ(RC_OK, olmetSetSysString(912, "const_A1"));
    markZeroedSetUp(true);
    EXPECT_FALSE(c.computeStation());
    EXPECT_TRUE(isZeroedSetUpInForce());
    EXPECT_FALSE(isLineSystemInForce());
    EXPECT_EQ(0.0, value(84));
    ASSERT_TRUE(writeStationRecord(ApplIdMeasRec, 0, false));
    ASSERT_FALSE(records().empty());
    FSStationC station;
    ASSERT_TRUE(station.restore(records().back()));
    EXPECT_STREQ("const_A1", station.getPtId());
    EXPECT_EQ(U, station.getEast());
    EXPECT_EQ(U, station.getNorth());
    EXPECT_EQ(U, station.getHeight());

    measureTheLine(true, true);
    ASSERT_TRUE(c.computeStation());
    EXPECT_FALSE(isZeroedSetUpInForce());
    EXPECT_TRUE(isLineSystemInForce());
}

// An unreadable height difference reaches the kernel as its own unset
// marker, and one line height alone gives no station height.
TEST_F(ConstructionEngine, UnsetValuesReachTheKernelAsItsMarker)
{
    measureTheLine(true, true);
    CnsGlobalC& c = *m_cns;
    // The start's height difference could not be read: the end alone gives
    // the height (48 in the job system, 2 m below the start point).
    c.m_StartPt_DH = U;
    ASSERT_TRUE(c.computeStation());
    EXPECT_NEAR(-2.0, c.m_StationPt_H, TOL);

    measureTheLine(true, true);
    c.m_StartPt_DH = U;
    c.m_EndPt_DH = U;
    c.m_EndPt_H = U;
    c.m_StartPt_TgtH = U;
    ASSERT_TRUE(c.computeStation());
    EXPECT_NEAR(18.0, c.m_StationPt_N, TOL);
    EXPECT_EQ(U, c.m_StationPt_H);
}

TEST_F(ConstructionEngine, StationIdFromTheCurrentPointId)
{
    struct Case {
        const char* id;
        const char* station;
    };
    const Case cases[] = {
        {"A1", "const_A1"},
        {"", "const_"},
        {"ABCDEFGHIJ", "const_ABCDEFGHIJ"},
        {"ABCDEFGHIJK", "cons_ABCDEFGHIJK"},
        {"ABCDEFGHIJKL", "con_ABCDEFGHIJKL"},
        {"ABCDEFGHIJKLM", "co_ABCDEFGHIJKLM"},
        {"ABCDEFGHIJKLMN", "c_ABCDEFGHIJKLMN"},
        {"ABCDEFGHIJKLMNO", "c_BCDEFGHIJKLMNO"},
        {"ABCDEFGHIJKLMNOP", "c_CDEFGHIJKLMNOP"},
    };
    for (const Case& k : cases) {
        ASSERT_EQ(RC_OK, olmetSetSysString(11, k.id));
        char station[CnsGlobalC::STATION_ID_SIZE] = {};
        m_cns->makeStationId(station);
        EXPECT_STREQ(k.station, station) << k.id;
        EXPECT_LE(std::string(station).size(), 16u);
    }
}

class ConstructionLine : public ConstructionEngine {
protected:
    void SetUp() override
    {
        ConstructionEngine::SetUp();
        measureTheLine(true, true);
        ASSERT_TRUE(m_cns->computeStation());
    }

    // A point measured in the line system.
    static void measurePoint(double i_e, double i_n, double i_h, double i_hz = 0.0)
    {
        setDouble(21, i_hz);
        setDouble(32, 20.0);
        setDouble(33, 0.0);
        setDouble(81, i_e);
        setDouble(82, i_n);
        setDouble(83, i_h);
    }
};

TEST_F(ConstructionLine, AsBuiltAlongOffsetAndHeight)
{
    CnsGlobalC& c = *m_cns;
    measurePoint(1.0, 5.0, 0.3);
    c.measurementVsLine();
    EXPECT_NEAR(5.0, c.m_AsBuiltAlong, TOL);
    EXPECT_NEAR(1.0, c.m_AsBuiltOffset, TOL);
    EXPECT_NEAR(0.3, c.m_AsBuiltHeightDiff, TOL);
    measurePoint(-1.0, 5.0, U);
    c.measurementVsLine();
    EXPECT_NEAR(-1.0, c.m_AsBuiltOffset, TOL);
    EXPECT_EQ(U, c.m_AsBuiltHeightDiff);
}

TEST_F(ConstructionLine, LayoutTargetAndItsDifferences)
{
    CnsGlobalC& c = *m_cns;
    c.m_LayoutAlong = 30.0;
    c.m_LayoutOffset = 5.0;
    c.m_LayoutHeight = 0.5;
    measurePoint(5.1, 30.3, 0.45);
    c.layoutDifferences(false);
    EXPECT_NEAR(5.0, c.m_LayoutTargetE, TOL);
    EXPECT_NEAR(30.0, c.m_LayoutTargetN, TOL);
    EXPECT_NEAR(0.5, c.m_LayoutTargetH, TOL);
    EXPECT_NEAR(0.203325, c.m_LayoutDiffAlong, TOL);
    EXPECT_NEAR(-0.242196, c.m_LayoutDiffOffset, TOL);
    EXPECT_NEAR(-0.05, c.m_LayoutDiffHeight, TOL);
    EXPECT_EQ(U, c.m_LayoutDiffHz);

    // No distance: only the turn to the target.
    measurePoint(U, U, U, 0.70);
    c.layoutDifferences(true);
    EXPECT_NEAR(0.501462669, c.m_LayoutDiffHz, TOL);
    EXPECT_EQ(U, c.m_LayoutDiffAlong);
    EXPECT_EQ(U, c.m_LayoutDiffOffset);
    EXPECT_EQ(U, c.m_LayoutDiffHeight);

    // On the line of sight 0.2 m beyond the target.
    c.m_LayoutAlong = 10.0;
    c.m_LayoutOffset = 0.0;
    const double d = std::hypot(26.0, 10.0 - 18.0);
    measurePoint(-26.0 + 26.0 * (d + 0.2) / d, 18.0 - 8.0 * (d + 0.2) / d, 0.5);
    c.layoutDifferences(false);
    EXPECT_NEAR(0.2, c.m_LayoutDiffAlong, TOL);
    EXPECT_NEAR(0.0, c.m_LayoutDiffOffset, TOL);
}

TEST_F(ConstructionLine, ShiftsAreTakenFromTheReferenceLine)
{
    CnsGlobalC& c = *m_cns;
    c.m_ShiftOffset = 0.5;
    c.m_ShiftAlong = 0.0;
    c.m_ShiftHeight = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        c.shiftLine();
        EXPECT_NEAR(0.5, c.m_StartPt_E, TOL);
        EXPECT_NEAR(0.0, c.m_StartPt_N, TOL);
        EXPECT_NEAR(0.0, c.m_StartPt_H, TOL);
        EXPECT_NEAR(0.5, c.m_EndPt_E, TOL);
        EXPECT_NEAR(50.0, c.m_EndPt_N, TOL);
        EXPECT_NEAR(0.0, c.m_EndPt_H, TOL);
    }
    c.m_ShiftOffset = U;
    c.m_ShiftAlong = U;
    c.m_ShiftHeight = U;
    c.shiftLine();
    EXPECT_NEAR(0.5, c.m_EndPt_E, TOL) << "an empty shift changes nothing";
}

TEST_F(ConstructionEngine, SmallQuantitiesOfTheLine)
{
    CnsGlobalC& c = *m_cns;
    c.m_StartPt_TgtE = 0.0;
    c.m_StartPt_TgtN = 0.0;
    c.m_EndPt_TgtE = 0.0;
    c.m_EndPt_TgtN = 0.01;
    EXPECT_FALSE(c.targetsApart());
    c.m_EndPt_TgtN = 0.0101;
    EXPECT_TRUE(c.targetsApart());
    c.m_EndPt_TgtN = U;
    EXPECT_FALSE(c.targetsApart());

    EXPECT_NEAR(-PI / 2, CnsGlobalC::normAngleDiff(0.0, 3 * PI / 2), 1e-12);
    EXPECT_NEAR(PI, CnsGlobalC::normAngleDiff(0.0, PI), 1e-12);
    EXPECT_EQ(U, CnsGlobalC::normAngleDiff(U, 1.0));
    EXPECT_EQ(U, CnsGlobalC::pointAzimuth(0, 0, U, 1));

    EXPECT_TRUE(CnsGlobalC::isIdUsable(WStringC("P1")));
    for (const char* id : {"", "P*", "P?", "EIGHTEEN-CHARS-123"}) {
        EXPECT_FALSE(CnsGlobalC::isIdUsable(WStringC(id))) << id;
    }
}

TEST_F(ConstructionEngine, AStoredLineOfZerosIsNoLine)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(401, "S9"));
    ASSERT_EQ(RC_OK, olmetSetSysString(402, "E9"));
    for (std::uint16_t id = 434; id <= 439; ++id) {
        setDouble(id, 0.0);
    }
    EXPECT_FALSE(m_cns->loadLine());
    EXPECT_TRUE(m_cns->m_StartPt_Id == WStringC("S9"));
    setDouble(438, 12.0);
    EXPECT_TRUE(m_cns->loadLine());
    EXPECT_EQ(12.0, m_cns->m_EndPt_N);
}

// The line and its stamp go through the value store's own calls, which a
// host without the simulator can replace.
struct RecordingStore {
    static inline std::vector<std::pair<std::uint16_t, double>> s_written;
    static RcT get(std::uint16_t i_id, std::int16_t, double& o_display, double& o_value)
    {
        o_value = o_display = i_id == 436 ? 5.5 : 0.0;
        return RC_OK;
    }
    static RcT set(std::uint16_t i_id, double i_value, bool i_bFromDisplay)
    {
        EXPECT_TRUE(i_bFromDisplay);
        s_written.emplace_back(i_id, i_value);
        return RC_OK;
    }
    static RcT text(std::uint16_t i_id, char* o_pText)
    {
        std::snprintf(o_pText, 18, "T%u", i_id);
        return RC_OK;
    }
};

TEST_F(ConstructionEngine, TheLineIsKeptThroughTheValueStore)
{
    const CnsSysStoreS previous =
        setCnsSysStore({&RecordingStore::get, &RecordingStore::set, &RecordingStore::text});
    RecordingStore::s_written.clear();
    EXPECT_TRUE(m_cns->loadLine());
    EXPECT_EQ(5.5, m_cns->m_StartPt_H);
    EXPECT_EQ(5.5, m_cns->m_StartPt_RefH);
    EXPECT_TRUE(m_cns->m_EndPt_Id == WStringC("T402"));

    m_cns->m_StartPt_E = 1.0;
    m_cns->storeLine();
    m_cns->storeLineStamp();
    setCnsSysStore(previous);
    ASSERT_EQ(7u, RecordingStore::s_written.size());
    EXPECT_EQ(434, RecordingStore::s_written[0].first);
    EXPECT_EQ(1.0, RecordingStore::s_written[0].second);
    EXPECT_EQ(421, RecordingStore::s_written[6].first);
    EXPECT_EQ(static_cast<double>(getCurrentDateTime().getValue()), RecordingStore::s_written[6].second);
    EXPECT_EQ("T913", text(403)) << "the job name as the store gives it";
}

TEST_F(ConstructionEngine, LookUpTakesTheNewestUsableRecordOfTheId)
{
    const auto store = [](double i_e, double i_n, double i_h) {
        FSFixedPointC point;
        point.setJobName(JOB);
        point.setPtId("P1");
        point.setEast(i_e);
        point.setNorth(i_n);
        point.setHeight(i_h);
        ASSERT_TRUE(point.store());
    };
    store(1.0, 2.0, 3.0);
    store(4.0, 5.0, 6.0);
    store(U, 8.0, 9.0); // newest, without E
    ASSERT_TRUE(m_cns->findFixedPoint(WStringC("P1")));
    EXPECT_EQ(4.0, m_cns->m_FoundFixE);
    EXPECT_EQ(6.0, m_cns->m_FoundFixH);
    EXPECT_FALSE(m_cns->findFixedPoint(WStringC("P2")));
    EXPECT_EQ(U, m_cns->m_FoundFixE);
    EXPECT_FALSE(m_cns->findMeasuredPoint(WStringC("P1")));
}

// A line point comes from a fixed point or a hidden-point target with E
// and N (and a measurement); a station record, a point without N and no
// record give none.
TEST_F(ConstructionEngine, LinePointsComeFromPointRecordsWithAPosition)
{
    const auto stored = [](auto&& io_record, double i_n) {
        io_record.setJobName(JOB);
        io_record.setPtId("P1");
        io_record.setEast(1.0);
        io_record.setNorth(i_n);
        io_record.setHeight(3.0);
        EXPECT_TRUE(io_record.store());
        return io_record.getRecId();
    };
    struct CaseS {
        const char* m_pcWhat;
        FSAddressC m_recId;
        bool m_bUsable;
    };
    const CaseS cases[] = {
        {"fixed point", stored(FSFixedPointC(), 2.0), true},
        {"hidden-point target", stored(FSHiddenPointTargetC(), 2.0), true},
        {"station", stored(FSStationC(), 2.0), false},
        {"fixed point without N", stored(FSFixedPointC(), U), false},
        {"no record", FSAddressC(), false},
    };
    for (const CaseS& c : cases) {
        EXPECT_EQ(c.m_bUsable, CnsGlobalC::isUsablePointRecord(c.m_recId)) << c.m_pcWhat;
    }
    WStringC id;
    double east = U;
    double north = U;
    double height = U;
    ASSERT_TRUE(RLi_readPointRecord(cases[1].m_recId, id, east, north, height));
    char buffer[WStringC::MAXLEN + 1] = {};
    id.getString(buffer, sizeof buffer);
    EXPECT_STREQ("P1", buffer);
    EXPECT_EQ(1.0, east);
    EXPECT_EQ(2.0, north);
    EXPECT_EQ(3.0, height);
}

TEST_F(ConstructionEngine, StateChangesKeepThePreviousState)
{
    CnsGlobalC& c = *m_cns;
    EXPECT_FALSE(c.isValid());
    c.setApplState(CnsGlobalC::START);
    c.setApplState(CnsGlobalC::LAYOUT);
    c.setApplState(CnsGlobalC::LAYOUT);
    EXPECT_EQ(CnsGlobalC::LAYOUT, c.getApplState());
    EXPECT_EQ(CnsGlobalC::START, c.getPrevApplState());
    EXPECT_TRUE(c.isValid());
}

} // namespace
