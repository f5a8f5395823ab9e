// Height transfer on the whole road from the simulator's UI package:
// started as the FNC menu starts it, a target chosen through the point
// search, measured and recorded, and the result stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/com/cse_lcdlg.h"
#include "appl/hgt/hgt_appl.h"
#include "appl/hgt/hgt_dexist.h"
#include "appl/hgt/hgt_dres.h"
#include "appl/hgt/hgt_dstat.h"
#include "appl/hgt/hgt_dtarget.h"
#include "appl/hgt/hgt_msg.h"
#include "appl/mer/mer_appl.h"
#include "appl/pse/ptsrch.h"
#include "appl/stnset/stnmsg.h"
#include "hgt_fixture.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/registry.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/skwdg.h"
#include "lib_mmi/widget.h"

namespace {

using namespace hgttest;

TEST_F(HgtApplTest, StartingTakesTheStationAndEnsuresItsRecord)
{
    startProgram();
    EXPECT_EQ(0.0, readTempNumber(HgtApplC::TMP_HEIGHT_STORED, -1.0));
    const std::vector<int> all = types();
    EXPECT_NE(all.end(), std::find(all.begin(), all.end(), 2)) << "a station record of S1";
    EXPECT_EQ("S1", str(hgt().m_stationId));
    EXPECT_TRUE(hgt().m_bShowNextTargetNo || hgt().m_numOfSelectedTargets == 0);
}

TEST_F(HgtApplTest, ATargetWithoutKnownHeightIsRefused)
{
    startProgram();
    const std::size_t before = types().size();
    type("7");
    measure(1.0, 1.4, 50.0);
    softkey(HgtTargetDlgC::SK_REC);
    EXPECT_EQ(HgtMsg5135C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(before, types().size());
}

TEST_F(HgtApplTest, AStationWithoutInstrumentHeightEndsTheProgramAtTheFirstMeasurement)
{
    setDouble(88, HUGE_VAL);
    startProgram();
    measure(1.0, 1.4, 50.0);
    EXPECT_EQ(HgtMsg5130C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(nullptr, appl());
}

TEST_F(HgtApplTest, TheStationPointChosenGivesBox5155AndAddsNothing)
{
    startProgram();
    storeFixedPoint("S1", 1000.0, 2000.0, 299.950);
    chooseFirstPoint();
    EXPECT_EQ(HgtMsg5155C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(0, hgt().m_targMeasSet.getNumTargets());
}

TEST_F(HgtApplTest, AChosenTargetIsMeasuredRecordedAndItsResultStored)
{
    FSCorrectionsC corrections;
    corrections.setJobName(JOB);
    corrections.setRefractionCoeff(0.13);
    ASSERT_TRUE(corrections.store());
    startProgram();
    storeFixedPoint("T1", 1085.230, 2121.840, 302.510);
    chooseFirstPoint();
    ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("T1", str(hgt().m_targetPtId));
    const std::size_t before = types().size();
    recordFace(0.260406407, 1.552246664, 148.71706);
    ASSERT_EQ(HgtResultDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1, hgt().m_numOfSelectedTargets);
    EXPECT_TRUE(hgt().m_targMeas[0].isFaceIMeasured());
    EXPECT_NEAR(300.000, hgt().m_procResult.getHeight(), 0.001);
    // The job holds no orientation and its corrections record not the
    // settings in force: as measure & record, the transfer records the
    // corrections in force and the circle as it is before the sight, which
    // gets E and N.
    std::vector<int> all = types();
    EXPECT_EQ((std::vector<int>{9, 6, 7, 61, 10}),
              std::vector<int>(all.begin() + static_cast<long>(before), all.end()));
    FSAddressC address;
    ASSERT_TRUE(findLastMeasurement(JOB, "T1", address));
    FSMeasurementC sight;
    ASSERT_TRUE(sight.restore(address));
    EXPECT_NEAR(1000.0 + std::sin(0.260406407) * sight.getHorizDist(), sight.getEast(), 1e-6);
    EXPECT_NEAR(2000.0 + std::cos(0.260406407) * sight.getHorizDist(), sight.getNorth(), 1e-6);
    setDouble(86, HUGE_VAL); // no height in force: stored at once
    press(OS_KEY_ENTER);
    advance(300);
    EXPECT_EQ(HgtMsg5145C::DIALOG_ID, shownId()) << "started from a function";
    advance(800);
    EXPECT_EQ(nullptr, appl());
    all = types();
    EXPECT_EQ((std::vector<int>{9, 6, 7, 61, 10, 62, 63, 2}),
              std::vector<int>(all.begin() + static_cast<long>(before), all.end()));
    EXPECT_NEAR(300.000, value(86), 0.001);
    EXPECT_EQ(1.0, readTempNumber(HgtApplC::TMP_HEIGHT_STORED, -1.0));
}

// No sight is recorded, nor counted as a target, without a distance to read
// (ALL answered by a measurement that left none) or with readings the
// instrument reports an error for (REC after ALL on a sight taken
// unlevelled, code 1283, which keeps its distance): box 6070 asks to
// measure again, as measure & record does.
TEST_F(HgtApplTest, ASightWithoutAUsableDistanceIsNotRecorded)
{
    storeFixedPoint("T1", 1085.230, 2121.840, 302.510);
    const DistanceOsS saved = distanceOs();
    DistanceOsS noDistance = saved;
    noDistance.m_pfnMeasureAndWait = [](std::int32_t) {
        boxtest::setStatus(160, 0);
        return RcT{RC_OK};
    };
    struct CaseS {
        const char* what;
        bool bAll;
        std::uint16_t rc;
    };
    for (const CaseS& c : {CaseS{"ALL without a distance", true, 0}, CaseS{"REC unlevelled", false, 1283}}) {
        SCOPED_TRACE(c.what);
        startProgram();
        chooseFirstPoint();
        ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
        const std::size_t before = types().size();
        boxtest::setStatus(161, 5);
        boxtest::setStatus(160, 1);
        postMeasurement(0.260406407, 1.552246664, true, 148.71706, c.rc);
        settle();
        if (c.bAll) {
            setDistanceOs(noDistance);
            softkey(HgtTargetDlgC::SK_ALL);
            setDistanceOs(saved);
        } else {
            softkey(HgtTargetDlgC::SK_ALL);
            ASSERT_EQ(ErrMsg6030C::DIALOG_ID, shownId()) << "the level offered";
            press(OS_KEY_ESC);
            advance(800);
            ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
            softkey(HgtTargetDlgC::SK_REC);
        }
        EXPECT_EQ(ErrMsg6070C::DIALOG_ID, shownId());
        advance(800);
        EXPECT_EQ(before, types().size()) << "nothing recorded";
        EXPECT_EQ(0, hgt().m_numOfSelectedTargets);
        for (int i = 0; i < 4 && appl() != nullptr; ++i) {
            press(OS_KEY_ESC);
            advance(800);
        }
        ASSERT_EQ(nullptr, appl());
    }
}

// DIST on another target's sight, then the telescope turned onto this
// target with angles only: the instrument still holds that distance (status
// 160 stays 1), but it is not this sight's, and REC refuses as without a
// DIST (box 6070), recording and counting nothing. DIST and REC on one
// sight record it.
TEST_F(HgtApplTest, RecAfterAnotherTargetsDistanceIsRefused)
{
    storeFixedPoint("T1", 1085.230, 2121.840, 302.510);
    for (const bool bTurned : {true, false}) {
        SCOPED_TRACE(bTurned ? "turned onto the target with angles only" : "DIST and REC on one sight");
        startProgram();
        chooseFirstPoint();
        ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
        const std::size_t before = types().size();
        postMeasurement(bTurned ? 1.9 : 0.260406407, 1.552246664, true, bTurned ? 85.0 : 148.71706, 0);
        settle();
        softkey(HgtTargetDlgC::SK_DIST);
        ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
        ASSERT_EQ(1, boxtest::status(160));
        if (bTurned) {
            postMeasurement(0.260406407, 1.552246664, false, 0.0, 0);
            settle();
            ASSERT_EQ(1, boxtest::status(160)) << "the instrument still holds the other sight's distance";
        }
        softkey(HgtTargetDlgC::SK_REC);
        if (bTurned) {
            EXPECT_EQ(ErrMsg6070C::DIALOG_ID, shownId());
            advance(800);
            EXPECT_EQ(before, types().size()) << "nothing recorded";
            EXPECT_EQ(0, hgt().m_numOfSelectedTargets);
        } else {
            EXPECT_NE(ErrMsg6070C::DIALOG_ID, shownId());
            EXPECT_LT(before, types().size()) << "the sight is recorded";
            EXPECT_EQ(1, hgt().m_numOfSelectedTargets);
        }
        for (int i = 0; i < 6 && appl() != nullptr; ++i) {
            press(OS_KEY_ESC);
            advance(800);
        }
        if (bTurned) {
            ASSERT_EQ(nullptr, appl()) << "the next walk starts the program afresh";
        }
    }
}

// A target measured in both faces, chosen again by a second search with the
// telescope in face II: answer 1 clears that face alone.
TEST_F(HgtApplTest, AMeasuredTargetChosenAgainClearsOnlyTheFaceTheTelescopeIsIn)
{
    startProgram();
    storeFixedPoint("T1", 1085.230, 2121.840, 302.510);
    chooseFirstPoint();
    recordFace(0.260406407, 1.552246664, 148.71706);
    ASSERT_EQ(HgtResultDlgC::DIALOG_ID, shownId());
    softkey(HgtResultDlgC::SK_NEW, HgtResultDlgC::DIALOG_ID);
    ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    TargObsC faceII;
    faceII.setHz(3.401999061);
    faceII.setV(4.730938643);
    faceII.setSlopeDistance(148.71706);
    faceII.setReflectorHeight(1.8);
    faceII.setMeasured(true);
    hgt().m_targMeas[0].setFaceII(faceII);
    boxtest::setStatus(122, 1);
    chooseFirstPoint();
    ASSERT_EQ(HgtMsg5165C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(hgt().m_targMeas[0].isFaceIMeasured());
    EXPECT_FALSE(hgt().m_targMeas[0].isFaceIIMeasured());
    EXPECT_EQ(1, hgt().m_numOfSelectedTargets);
    EXPECT_EQ("T1", shownText(HgtTargetDlgC::ADG_POINT_ID));
}

// The target dialog is a coding dialog: its bar carries the code search,
// which finds no code in an empty list, says so, opens the coding program
// and comes back to the target as it was.
TEST_F(HgtApplTest, TheCodeSearchSoftkeySearchesTheCodeList)
{
    startProgram();
    storeFixedPoint("T1", 1085.230, 2121.840, 302.510);
    chooseFirstPoint();
    softkey(HgtTargetDlgC::DIALOG_ID + LiteCodingDlgC::FIELD_SEARCH_SOFTKEY);
    EXPECT_EQ(9165, shownId()) << "no code found";
    press(OS_KEY_ESC);
    EXPECT_EQ(nullptr, appl()) << "the coding program on top";
    for (int n = 0; n < 3 && appl() == nullptr; ++n) {
        press(OS_KEY_ESC);
    }
    ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("T1", shownText(HgtTargetDlgC::ADG_POINT_ID));
}

TEST_F(HgtApplTest, UserKeyWithoutAFunctionOnlyBeeps)
{
    boxtest::setStatus(30, 1);
    startProgram();
    boxtest::setStatus(204, 5);
    m_observer.clear();
    press(OS_KEY_USER);
    ASSERT_FALSE(beeps().empty());
    const auto heard = beeps();
    EXPECT_TRUE(std::equal(ALARM.begin(), ALARM.end(), heard.begin()));
    EXPECT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
}

} // namespace

namespace {

using namespace hgttest;

class HgtFaceCheckTest : public HgtApplTest {};

// Face I is in the target already; face II comes off by pi + 0.02 in Hz.
TEST_F(HgtFaceCheckTest, ASecondFaceOffInHzIsShownKeptAndNotRecorded)
{
    startProgram();
    storeFixedPoint("T1", 1085.230, 2121.840, 302.510);
    chooseFirstPoint();
    ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    TargObsC faceI;
    faceI.setHz(0.260406407);
    faceI.setV(1.552246664);
    faceI.setSlopeDistance(148.71706);
    faceI.setReflectorHeight(1.8);
    faceI.setMeasured(true);
    hgt().m_targMeas[0].setFaceI(faceI);
    const std::size_t before = types().size();
    recordFace(0.260406407 + 3.14159265358979 + 0.02, 4.730938643, 148.71706);
    ASSERT_EQ(FstMsg3940C::DIALOG_ID, shownId());
    EXPECT_EQ("0.015708", shownText(3942));
    press(OS_KEY_F1);
    EXPECT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(hgt().m_targMeas[0].isFaceIIMeasured()) << "the face II reading is kept";
    EXPECT_EQ(before, types().size()) << "nothing recorded";
    EXPECT_NE(std::string::npos, shownText(HgtTargetDlgC::ADG_SD_SECOND).find("---")) << "distances emptied";
    EXPECT_EQ("T1", shownText(HgtTargetDlgC::ADG_POINT_ID)) << "the current target shown again";
}

class HgtFaceSideTest : public HgtApplTest {
protected:
    void measureWithV(double i_v)
    {
        startProgram();
        storeFixedPoint("T1", 1085.230, 2121.840, 302.510);
        chooseFirstPoint();
        recordFace(0.3, i_v, 148.71706);
        ASSERT_EQ(HgtResultDlgC::DIALOG_ID, shownId());
    }
};

TEST_F(HgtFaceSideTest, VAbovePiIsFaceII)
{
    measureWithV(3.3);
    EXPECT_TRUE(hgt().m_targMeas[0].isFaceIIMeasured());
    EXPECT_FALSE(hgt().m_targMeas[0].isFaceIMeasured());
}

TEST_F(HgtFaceSideTest, VBelowPiIsFaceI)
{
    measureWithV(1.4);
    EXPECT_TRUE(hgt().m_targMeas[0].isFaceIMeasured());
    EXPECT_FALSE(hgt().m_targMeas[0].isFaceIIMeasured());
}

TEST_F(HgtApplTest, TheStationIsNotAskedForOnceAMeasurementWasAccepted)
{
    startProgram();
    hgt().m_bMeasAccepted = true;
    softkey(HgtTargetDlgC::SK_STATION);
    EXPECT_EQ(HgtMsg5160C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
}

TEST_F(HgtApplTest, ASixthNewPointWithFiveTargetsCountedLeavesTheList)
{
    startProgram();
    for (std::uint16_t i = 0; i < 5; ++i) {
        AppCoordPointC point;
        point.setPointId("X");
        point.setEast(10.0 * i);
        point.setNorth(0.0);
        point.setHeight(1.0);
        hgt().m_targMeas[i].setPoint(point);
    }
    hgt().m_numOfSelectedTargets = 5;
    storeFixedPoint("T1", 1085.230, 2121.840, 302.510);
    chooseFirstPoint();
    EXPECT_EQ(HgtMsg5150C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(5, hgt().m_numOfSelectedTargets);
    EXPECT_EQ("X", str(WStringC(hgt().m_targMeas[4].getPoint().getPointId())));
}

// Started from set station's height dialog the transfer works with the
// station being set, not the one in force (S1): no station record, the
// existing-height question against the chosen point's height, and the
// result handed back to set station instead of written over S1. A steep
// sight up a 250 m rise under a ppm and refraction gives the true height.
TEST_F(HgtApplTest, FromSetStationTheStationBeingSetIsTheStation)
{
    setDouble(523, -169.0);
    setDouble(524, 12.0);
    HgtStationSetupS setup;
    std::snprintf(setup.m_stationId, sizeof setup.m_stationId, "%s", "STN-NORTH-0417");
    setup.m_east = 2456123.456;
    setup.m_north = 5321987.654;
    setup.m_height = 118.5;
    setup.m_instrHeight = 1.62;
    // The truth: the station mark at 104.321 m; the reflector 1.8 m over a
    // target 250-odd metres higher, seen steeply at a 520 m slope distance.
    const double trueHeight = 104.321, k = 0.13, v = 0.5, sd = 520.0, rh = 1.8;
    const double vBent = v - std::sin(v) * (1.0 - k) * sd / 12756000.0;
    const double rise = std::cos(vBent) * sd;
    storeFixedPoint("TOWER-TOP-77", setup.m_east + 250.0, setup.m_north + 350.0, trueHeight + 1.62 - rh + rise);
    ASSERT_GT(rise, 250.0);

    const std::size_t before = types().size();
    startProgram(0, HgtApplC::START_FROM_SET_STATION, &setup);
    EXPECT_EQ(before, types().size()) << "no station record for the station in force";
    EXPECT_EQ("STN-NORTH-0417", str(hgt().m_stationId));
    EXPECT_EQ(1.62, hgt().m_procResult.getInstrumentHeight());
    chooseFirstPoint();
    ASSERT_EQ("TOWER-TOP-77", str(hgt().m_targetPtId));
    recordFace(0.7, v, sd);
    ASSERT_EQ(HgtResultDlgC::DIALOG_ID, shownId());
    EXPECT_NEAR(trueHeight, hgt().m_procResult.getHeight(), 0.001);
    press(OS_KEY_ENTER);
    ASSERT_EQ(HgtExistDlgC::DIALOG_ID, shownId()) << "the chosen point has a height";
    EXPECT_NE(std::string::npos, shownText(HgtExistDlgC::ADG_OLD).find("118.500")) << shownText(HgtExistDlgC::ADG_OLD);
    EXPECT_NE(std::string::npos, shownText(HgtExistDlgC::ADG_STATION_ID).find("STN-NORTH-0417"));
    softkey(HgtExistDlgC::SK_NEW, HgtExistDlgC::DIALOG_ID);
    advance(800);
    EXPECT_EQ(nullptr, appl());
    EXPECT_NEAR(trueHeight, setup.m_height, 0.001) << "handed back";
    EXPECT_EQ(1.62, setup.m_instrHeight);
    EXPECT_EQ(1.0, readTempNumber(HgtApplC::TMP_HEIGHT_STORED, -1.0));
    EXPECT_EQ("S1", text(912)) << "the station in force is left to set station";
    EXPECT_EQ(299.950, value(86));
    const std::vector<int> all = types();
    for (const int type : {2, 6, 7}) {
        EXPECT_EQ(all.end(), std::find(all.begin() + static_cast<long>(before), all.end(), type))
            << type << ": set station records the station and its orientation";
    }
}

// From set station the instrument still stands, for its own reductions, on
// the station before (here 1000/2000/299.950 with instrument height 1.55):
// with records to the interface the target's line is reduced from the
// station being set, with the height the transfer computes and the
// instrument height typed on set station, as the job's record of the sight
// is once set station stores that station: the target where it is.
TEST_F(HgtApplTest, FromSetStationTheInterfaceLineIsReducedFromTheStationBeingSet)
{
    const double trueHeight = 104.321, k = 0.13, hz = 0.7, v = 0.5, sd = 520.0, rh = 1.8, hi = 1.62;
    const double vBent = v - std::sin(v) * (1.0 - k) * sd / 12756000.0;
    const double rise = std::cos(vBent) * sd;
    const double horiz = std::sin(vBent) * sd * (1.0 - rise / (rise + 12756000.0));
    const double east = 2456123.456 + horiz * std::sin(hz), north = 5321987.654 + horiz * std::cos(hz);
    const double height = trueHeight + hi - rh + rise;
    const auto word = [](const std::string& i_line, int i_id) {
        char head[8];
        std::snprintf(head, sizeof head, " %02d...", i_id);
        const std::size_t at = i_line.find(head);
        return at == std::string::npos ? std::string() : i_line.substr(at + 7, 17);
    };
    const auto length = [](double i_m) {
        char text[24];
        std::snprintf(text, sizeof text, "%+017.4f", i_m);
        return std::string(text);
    };
    for (const int block : {1, 0}) {
        HgtStationSetupS setup;
        std::snprintf(setup.m_stationId, sizeof setup.m_stationId, "%s", "2026121600001");
        setup.m_east = 2456123.456;
        setup.m_north = 5321987.654;
        setup.m_height = 118.5;
        setup.m_instrHeight = hi;
        storeFixedPoint("2026121600077", east, north, height);
        boxtest::setStatus(135, block);
        startProgram(0, HgtApplC::START_FROM_SET_STATION, &setup);
        chooseFirstPoint();
        ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
        boxtest::setStatus(76, 1);
        const std::vector<int> before = types();
        m_observer.clear();
        recordFace(hz, v, sd);
        const auto sent = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
        ASSERT_EQ(1u, sent.size()) << block;
        const std::string line = sent[0].text + " ";
        EXPECT_EQ(before, types()) << "nothing in the job";
        if (block == 1) {
            EXPECT_EQ(length(east), word(line, 81)) << line;
            EXPECT_EQ(length(north), word(line, 82)) << line;
            EXPECT_EQ(length(height), word(line, 83)) << line;
            EXPECT_EQ("", word(line, 88)) << line;
        } else {
            EXPECT_EQ(length(hi), word(line, 88)) << line;
            EXPECT_EQ("", word(line, 81)) << line;
        }
        EXPECT_EQ(length(rh), word(line, 87)) << line;
        EXPECT_EQ(1.55, value(88)) << "the instrument height in force stays";
        EXPECT_EQ(299.950, value(86));
        boxtest::setStatus(76, 0);
        ASSERT_EQ(HgtResultDlgC::DIALOG_ID, shownId());
        press(OS_KEY_ESC);
        ASSERT_EQ(6520, shownId());
        press(OS_KEY_F1);
        ASSERT_EQ(nullptr, appl());
    }
}

// The station dialog's corrected instrument height is the one the height
// is computed with; from set station it stays with the station being set.
TEST_F(HgtApplTest, TheStationDialogsInstrumentHeightIsTheOneComputedWith)
{
    for (const bool bFromSetStation : {false, true}) {
        HgtStationSetupS setup;
        std::snprintf(setup.m_stationId, sizeof setup.m_stationId, "%s", "S1");
        setup.m_east = 1000.0;
        setup.m_north = 2000.0;
        setup.m_instrHeight = 1.55;
        startProgram(0, bFromSetStation ? HgtApplC::START_FROM_SET_STATION : HgtApplC::START_FROM_FUNCTION,
                     bFromSetStation ? &setup : nullptr);
        softkey(HgtTargetDlgC::SK_STATION);
        ASSERT_EQ(HgtStationDlgC::DIALOG_ID, shownId());
        EXPECT_NE(std::string::npos, shownText(HgtStationDlgC::ADG_INSTR_HEIGHT).find("1.550"));
        type("1.6");
        softkey(HgtStationDlgC::SK_STORE, HgtStationDlgC::DIALOG_ID);
        ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
        EXPECT_NEAR(1.6, hgt().m_procResult.getInstrumentHeight(), 1e-9) << bFromSetStation;
        EXPECT_NEAR(bFromSetStation ? 1.55 : 1.6, value(88), 1e-9) << bFromSetStation;
        press(OS_KEY_ESC);
        advance(800);
        setDouble(88, 1.55);
    }
}

} // namespace

using hgttest::HgtApplTest;

// Only remote height (mode 1) drops the distance measured in the program
// when it ends; height transfer leaves it to the program it returns to.
TEST_F(HgtApplTest, LeavingClearsTheDistanceOnlyForRemoteHeight)
{
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        startProgram(mode);
        ASSERT_EQ(mode, appl()->getMode());
        boxtest::setStatus(160, 1);
        press(OS_KEY_ESC);
        ASSERT_EQ(nullptr, appl()) << "ESC ends the program";
        EXPECT_EQ(mode == HgtApplC::MODE_REMOTE_HEIGHT ? 0 : 1, boxtest::status(160));
    }
}

// The measure-and-record page starts height transfer from its third bar
// (L+75) and gets its page back when the program ends.
TEST_F(HgtApplTest, TheMeasureAndRecordPageStartsHeightTransfer)
{
    boxtest::setStatus(205, 1);
    boxtest::setStatus(222, 4);
    boxtest::setStatus(30, 1);
    show([](CommandC*& io_rpCmd) {
        auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
        pCmd->setAppl(new MeasRecC(), ApplCmdC::MD_START);
        io_rpCmd = pCmd;
        return 0;
    });
    ASSERT_EQ(600, shownId());
    auto* const pBar = dynamic_cast<SoftkeysAdgC*>(MmiC::s_registry.lookUpAdg(600 + LiteCodingDlgC::FIELD_SOFTKEYS));
    ASSERT_NE(nullptr, pBar);
    for (int n = 0; n < 4 && pBar->getSoftkeysWdg()->getLevel() != 1; ++n) {
        press(OS_KEY_F4);
    }
    press(OS_KEY_F3);

    ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    ASSERT_NE(nullptr, appl());
    EXPECT_EQ(0, appl()->getMode());
    EXPECT_EQ(HgtApplC::START_FROM_FUNCTION, appl()->getStartKind());
    EXPECT_EQ(0.0, readTempNumber(HgtApplC::TMP_HEIGHT_STORED, -1.0));
    const std::vector<int> all = types();
    EXPECT_EQ(1, std::count(all.begin(), all.end(), 2)) << "one station record of S1";
    EXPECT_EQ("1", shownText(HgtTargetDlgC::ADG_TARGET_NO));

    press(OS_KEY_ESC);
    EXPECT_EQ(600, shownId());
}

// With the interface as the destination the face goes out on the line
// under the target's id and the job gains neither its target nor its
// measurement record.
TEST_F(HgtApplTest, RecordingToTheInterfaceWritesNoRecord)
{
    startProgram();
    storeFixedPoint("T1", 1085.230, 2121.840, 302.510);
    chooseFirstPoint();
    ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    boxtest::setStatus(76, 1);
    ASSERT_EQ(RC_OK, SPL_SetSysString(910, ""));
    const std::vector<int> before = types();
    recordFace(0.260406407, 1.552246664, 148.71706);
    EXPECT_EQ("T1", text(910)) << "sent under the target's id";
    EXPECT_EQ(before, types());
}

// Height transfer offers the functions of the FNC menu but the ones it
// cannot start from itself: those beep, height transfer itself does nothing,
// and a program it does start comes on top of the target dialog.
TEST_F(HgtApplTest, UserKeyRunsTheFunctionsHeightTransferOffers)
{
    struct CaseS {
        std::int16_t m_function;
        bool m_bAlarm;
        bool m_bProgramOnTop;
    };
    const CaseS CASES[] = {
        {4, false, false}, {5, true, false}, {12, true, false}, {13, true, false}, {-1, true, false}, {6, false, true},
    };
    boxtest::setStatus(30, 1);
    startProgram();
    for (const CaseS& c : CASES) {
        SCOPED_TRACE(c.m_function);
        boxtest::setStatus(204, c.m_function);
        m_observer.clear();
        press(OS_KEY_USER);
        const auto heard = beeps();
        EXPECT_EQ(c.m_bAlarm, heard.size() >= ALARM.size() && std::equal(ALARM.begin(), ALARM.end(), heard.begin()));
        EXPECT_EQ(c.m_bProgramOnTop, appl() == nullptr);
        if (!c.m_bProgramOnTop) {
            EXPECT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
        }
    }
}
