#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_cogo.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_road.h"
#include "lib_fld/fs_stn.h"
#include "lib_fld/fs_trv.h"
#include "record_helpers.h"

namespace {

using fldtest::storedBytes;
using FieldBookTest = fldtest::FlashTest;

constexpr double PI = std::numbers::pi;
constexpr double GON = PI / 200;

TEST_F(FieldBookTest, MeasurementsFindTheirNearestEarlierStationAndCorrections)
{
    const FSAddressC s1 = fldtest::storeStation("J", "S1");
    const FSAddressC c1 = fldtest::storeCorrections("J");
    const FSAddressC m1 = fldtest::storeMeasurement("J", "M1");
    const FSAddressC s2 = fldtest::storeStation("J", "S2");
    const FSAddressC m2 = fldtest::storeMeasurement("J", "M2");
    fldtest::storeStation("J", "S3");  // later stations do not count

    FSMeasurementC first;
    ASSERT_TRUE(first.restore(m1));
    EXPECT_EQ(s1, first.getStationRecId());
    EXPECT_EQ(c1, first.getCorrectionsRecId());
    FSMeasurementC second;
    ASSERT_TRUE(second.restore(m2));
    EXPECT_EQ(s2, second.getStationRecId());
    EXPECT_EQ(c1, second.getCorrectionsRecId());
    EXPECT_FALSE(second.getOrientationRecId().isValid());

    // Reusing the object for another record forgets the first one's relations.
    ASSERT_TRUE(second.restore(m1));
    EXPECT_EQ(s1, second.getStationRecId());

    // The same from a record's address alone, without reading the record.
    FSAddressC found;
    EXPECT_TRUE(FSFieldBookC::findRelated(m2, FSItemC::FS_STATION, found));
    EXPECT_EQ(s2, found);
    EXPECT_TRUE(FSFieldBookC::findRelated(m1, FSItemC::FS_CORRECTIONS, found));
    EXPECT_EQ(c1, found);
    EXPECT_FALSE(FSFieldBookC::findRelated(m1, FSItemC::FS_ORIENTATION_RESULT, found));
    EXPECT_FALSE(FSFieldBookC::findRelated(FSAddressC(), FSItemC::FS_STATION, found));
    EXPECT_FALSE(found.isValid());
}

TEST_F(FieldBookTest, RelationsStayInsideTheRecordsFile)
{
    fldtest::storeStation("OTHER", "S0");
    const FSAddressC m = fldtest::storeMeasurement("J", "M1");
    FSMeasurementC measurement;
    ASSERT_TRUE(measurement.restore(m));
    EXPECT_FALSE(measurement.getStationRecId().isValid());
    FSAddressC found(3, 3);
    EXPECT_FALSE(FSFieldBookC::findRelated(measurement, 0, found));
    EXPECT_FALSE(FSFieldBookC::findRelated(measurement, 73, found));
    EXPECT_FALSE(found.isValid());
    FSMeasurementC unstored;
    EXPECT_FALSE(FSFieldBookC::findRelated(unstored, FSItemC::FS_STATION, found));
}

TEST_F(FieldBookTest, DeletedStationsStillCount)
{
    const FSAddressC s1 = fldtest::storeStation("J", "S1");
    const FSAddressC m = fldtest::storeMeasurement("J", "M1");
    FSStationC station;
    ASSERT_TRUE(station.restore(s1));
    ASSERT_TRUE(station.logDelete());
    FSMeasurementC measurement;
    ASSERT_TRUE(measurement.restore(m));
    EXPECT_EQ(s1, measurement.getStationRecId());
}

// A point's code stored without its side (jobs from before the side was
// kept) lies beside the measurement its REC wrote: before it with status
// 138 = 0, after it otherwise, and is looked for on the other side too (a
// code recorded under the other setting).
TEST_F(FieldBookTest, PointCodeIsTheSameIdCodeRecordBesideTheMeasurement)
{
    struct Case {
        const char* before;  // code record before the measurement (none: no record)
        const char* after;   // code record after it
        int codeBefore;      // with the code before the measurement: 0 none, 1 the one before, 2 the one after
        int codeAfter;       // with the code after it
    };
    const Case cases[] = {
        {nullptr, "P1", 2, 2},
        {"P1", "P2", 1, 1},
        {"P1", "P1", 1, 2},
        {"P2", "P3", 0, 0},
        {nullptr, nullptr, 0, 0},
        {"p1", nullptr, 0, 0},  // point ids compare exactly
    };
    for (const Case& c : cases) {
        for (const bool bCodeAfter : {false, true}) {
            dropFlash();
            FSAddressC before;
            FSAddressC after;
            if (c.before != nullptr) {
                before = fldtest::storePointCode("J", c.before);
            }
            const FSAddressC m = fldtest::storeMeasurement("J", "P1");
            if (c.after != nullptr) {
                after = fldtest::storePointCode("J", c.after);
            }
            fldtest::storeMeasurement("J", "P9");
            FSMeasurementC measurement;
            ASSERT_TRUE(measurement.restore(m));
            const int expected = bCodeAfter ? c.codeAfter : c.codeBefore;
            EXPECT_EQ(expected == 1 ? before : expected == 2 ? after : FSAddressC(),
                      measurement.getCodeRecId(bCodeAfter))
                << (c.before ? c.before : "-") << " " << (c.after ? c.after : "-") << " code after " << bCodeAfter;
        }
    }
    // Only a neighbour counts: a code of the point past another measurement
    // is not this one's.
    dropFlash();
    const FSAddressC m = fldtest::storeMeasurement("J", "P1");
    fldtest::storeMeasurement("J", "P9");
    fldtest::storePointCode("J", "P1");
    FSAddressC found;
    EXPECT_FALSE(FSFieldBookC::findPointCode(m, true, found));
    EXPECT_FALSE(FSFieldBookC::findRelated(m, FSItemC::FS_POINT_CODE, found)) << "a point code needs its side";
    EXPECT_FALSE(FSFieldBookC::findPointCode(FSAddressC(), true, found));
}

// One id recorded twice in a row, each REC with its own code (its attribute
// names before it, the offsets' result before the measurement), then a
// third time without a code: each measurement finds its own code and the
// last none, with the code before the points and after them.
TEST_F(FieldBookTest, ARepeatedIdKeepsTheCodeOfItsOwnRec)
{
    const auto store = [](FSRecordC& io_record) {
        io_record.setJobName("J");
        return io_record.store() ? io_record.getRecId() : FSAddressC();
    };
    const auto code = [&store]() {
        FSCodeAttributesC names;
        store(names);
        FSCodeExtC pointCode;
        pointCode.setPtId("901");
        return store(pointCode);
    };
    const auto measure = [&store](bool i_bOffsets) {
        if (i_bOffsets) {
            FSApplResultC result;
            result.setPtId("901");
            store(result);
        }
        return fldtest::storeMeasurement("J", "901");
    };
    for (const bool bCodeAfter : {false, true}) {
        SCOPED_TRACE(bCodeAfter);
        dropFlash();
        FSAddressC codes[2];
        FSAddressC points[3];
        for (int i = 0; i < 2; ++i) {
            if (!bCodeAfter) {
                codes[i] = code();
            }
            points[i] = measure(i == 1);
            if (bCodeAfter) {
                codes[i] = code();
            }
        }
        points[2] = measure(false);
        fldtest::storeMeasurement("J", "902");
        FSAddressC found;
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(FSFieldBookC::findPointCode(points[i], bCodeAfter, found)) << i;
            EXPECT_EQ(codes[i], found) << i;
        }
        EXPECT_FALSE(FSFieldBookC::findPointCode(points[2], bCodeAfter, found)) << "the third has none";

        // A deleted code is still the REC's own: the point has no code, and
        // the other one's is not taken for it.
        FSCodeExtC second;
        ASSERT_TRUE(second.restore(codes[1]));
        ASSERT_TRUE(second.logDelete());
        EXPECT_TRUE(FSFieldBookC::findPointCode(points[1], bCodeAfter, found));
        EXPECT_EQ(codes[1], found);
        EXPECT_TRUE(FSFieldBookC::findPointCode(points[0], bCodeAfter, found));
        EXPECT_EQ(codes[0], found);
    }
}

// One id recorded three times (coded, uncoded, coded otherwise), each code
// stored with the side of its measurement it was written on: each
// measurement finds its own code, the uncoded one none, whichever way status
// 138 stood at each REC and stands when the job is read.
TEST_F(FieldBookTest, ACodeKeepingItsSideBelongsToTheMeasurementItWasWrittenWith)
{
    const auto store = [](FSRecordC& io_record) {
        io_record.setJobName("J");
        return io_record.store() ? io_record.getRecId() : FSAddressC();
    };
    const auto code = [&store](const char* i_pCode, FSCodeExtC::SideT i_side) {
        FSCodeAttributesC names;
        store(names);
        FSCodeExtC pointCode;
        pointCode.setPtId("500");
        pointCode.setCode(i_pCode);
        pointCode.setMeasurementSide(i_side);
        return store(pointCode);
    };
    const auto measure = [&store](bool i_bOffsets) {
        if (i_bOffsets) {
            FSApplResultC result;
            result.setPtId("500");
            store(result);
        }
        return fldtest::storeMeasurement("J", "500");
    };
    // Status 138 at each of the three RECs.
    const int orders[][3] = {{0, 0, 0}, {1, 1, 1}, {0, 1, 1}, {1, 0, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 0}, {1, 0, 1}};
    const char* const codes[3] = {"KERB", nullptr, "TREE"};
    for (const auto& order : orders) {
        for (const bool bOffsets : {false, true}) {
            dropFlash();
            FSAddressC points[3];
            FSAddressC owned[3];
            for (int i = 0; i < 3; ++i) {
                const bool bAfter = order[i] != 0;
                if (codes[i] != nullptr && !bAfter) {
                    owned[i] = code(codes[i], FSCodeExtC::SIDE_BEFORE);
                }
                points[i] = measure(bOffsets);
                if (codes[i] != nullptr && bAfter) {
                    owned[i] = code(codes[i], FSCodeExtC::SIDE_AFTER);
                }
            }
            for (const bool bReadAfter : {false, true}) {
                for (int i = 0; i < 3; ++i) {
                    FSAddressC found;
                    EXPECT_EQ(owned[i].isValid(), FSFieldBookC::findPointCode(points[i], bReadAfter, found));
                    EXPECT_EQ(owned[i], found) << "138 at the RECs " << order[0] << order[1] << order[2]
                                               << ", read with " << bReadAfter << ", point " << i
                                               << (bOffsets ? " with offsets" : "");
                }
            }
        }
    }
}

// The code a measurement carries is looked up each time it is asked for: a
// code deleted since is none, and the other REC's code of the id is not
// taken for it.
TEST_F(FieldBookTest, AMeasurementWhoseCodeWasDeletedHasNone)
{
    FSCodeExtC first;
    first.setJobName("J");
    first.setPtId("500");
    first.setMeasurementSide(FSCodeExtC::SIDE_BEFORE);
    ASSERT_TRUE(first.store());
    const FSAddressC m1 = fldtest::storeMeasurement("J", "500");
    const FSAddressC m2 = fldtest::storeMeasurement("J", "500");
    FSCodeExtC second;
    second.setJobName("J");
    second.setPtId("500");
    second.setMeasurementSide(FSCodeExtC::SIDE_AFTER);
    ASSERT_TRUE(second.store());

    FSMeasurementC measurement;
    ASSERT_TRUE(measurement.restore(m1));
    EXPECT_EQ(first.getRecId(), measurement.getCodeRecId(true));
    ASSERT_TRUE(first.logDelete());
    EXPECT_FALSE(measurement.getCodeRecId(true).isValid()) << "asked again after the delete";
    EXPECT_FALSE(measurement.getCodeRecId(false).isValid());
    FSMeasurementC other;
    ASSERT_TRUE(other.restore(m2));
    EXPECT_EQ(second.getRecId(), other.getCodeRecId(false));

    // A code stored without its side, deleted: none either.
    dropFlash();
    const FSAddressC m = fldtest::storeMeasurement("J", "P1");
    const FSAddressC code = fldtest::storePointCode("J", "P1");
    FSMeasurementC plain;
    ASSERT_TRUE(plain.restore(m));
    EXPECT_EQ(code, plain.getCodeRecId(true));
    FSCodeExtC stored;
    ASSERT_TRUE(stored.restore(code));
    ASSERT_TRUE(stored.logDelete());
    EXPECT_FALSE(plain.getCodeRecId(true).isValid());
}

// The hidden point's code is stored right after the point its program
// computed (type 64), under either setting of 138: the lookup pairs it with
// that point, never with a prism measured before it or a point after it;
// and a hidden point without a code does not take the next point's.
TEST_F(FieldBookTest, AHiddenPointTakesTheCodeRightAfterIt)
{
    const auto hiddenPoint = [](const char* i_pPtId) {
        FSHiddenPointTargetC point;
        point.setJobName("J");
        point.setPtId(i_pPtId);
        return point.store() ? point.getRecId() : FSAddressC();
    };
    for (const bool bCodeAfter : {false, true}) {
        SCOPED_TRACE(bCodeAfter);
        dropFlash();
        const FSAddressC prism = fldtest::storeMeasurement("J", "HP1");
        const FSAddressC point = hiddenPoint("HP1");
        const FSAddressC code = fldtest::storePointCode("J", "HP1");
        const FSAddressC next = fldtest::storeMeasurement("J", "HP2");
        FSAddressC found;
        EXPECT_TRUE(FSFieldBookC::findPointCode(point, bCodeAfter, found));
        EXPECT_EQ(code, found);
        EXPECT_FALSE(FSFieldBookC::findPointCode(prism, bCodeAfter, found)) << "a prism of the same id";
        EXPECT_FALSE(FSFieldBookC::findPointCode(next, bCodeAfter, found));

        // The next point recorded with its own code on its side of it.
        dropFlash();
        const FSAddressC uncoded = hiddenPoint("HP3");
        FSAddressC nextCode;
        if (!bCodeAfter) {
            nextCode = fldtest::storePointCode("J", "HP4");
        }
        const FSAddressC measured = fldtest::storeMeasurement("J", "HP4");
        if (bCodeAfter) {
            nextCode = fldtest::storePointCode("J", "HP4");
        }
        EXPECT_FALSE(FSFieldBookC::findPointCode(uncoded, bCodeAfter, found));
        EXPECT_TRUE(FSFieldBookC::findPointCode(measured, bCodeAfter, found));
        EXPECT_EQ(nextCode, found);
    }
}

// A traverse's side shot (72), a COGO stake-out result (43) and the road's
// stake-out and cross-section results (66, 67) take the code their program
// wrote right after them, as the hidden point does,
// whatever 138 says at the read: not a measurement of the same id before
// them, nor the next point; a record of theirs without a code takes none,
// and the lookup reads the side shot's id behind its traverse numbers.
TEST_F(FieldBookTest, PointsInRecordsOfTheirOwnTakeTheCodeRightAfterThem)
{
    const auto store = [](FSRecordC& io_record) {
        io_record.setJobName("J");
        return io_record.store() ? io_record.getRecId() : FSAddressC();
    };
    const auto sideShot = [&store](const char* i_pPtId) {
        FSTrvSideShotMeasC shot;
        shot.setTrvNo(1);
        shot.setStnNo(2);
        shot.setShotNo(3);
        shot.setMeasType(FSTrvObservationC::MEAS_MEASURED_1);
        shot.setPtId(i_pPtId);
        shot.setHz(1.0);
        shot.setV(1.5);
        return store(shot);
    };
    const auto cogoResult = [&store](const char* i_pPtId) {
        FSCogoStakeoutC result;
        result.setPtId(i_pPtId);
        return store(result);
    };
    const auto roadStakeout = [](const char* i_pPtId) {
        FSRoadStakeoutResultC result;
        result.setJobName("J");
        result.setPtId(i_pPtId);
        result.setText("KP");
        return result.store() ? result.getRecId() : FSAddressC();
    };
    const auto roadCross = [](const char* i_pPtId) {
        FSRoadCrossResultC result;
        result.setJobName("J");
        result.setPtId(i_pPtId);
        result.setValue(0.25);
        return result.store() ? result.getRecId() : FSAddressC();
    };
    const auto codeAfter = [&store](const char* i_pPtId) {
        FSCodeAttributesC names;
        store(names);
        FSCodeExtC code;
        code.setPtId(i_pPtId);
        code.setCode("KERB");
        code.setMeasurementSide(FSCodeExtC::SIDE_AFTER);
        return store(code);
    };
    struct CaseS {
        const char* m_pName;
        std::function<FSAddressC(const char*)> m_point;
    };
    for (const CaseS& kind : {CaseS{"side shot", sideShot}, CaseS{"COGO result", cogoResult},
                              CaseS{"road stake-out result", roadStakeout},
                              CaseS{"road cross-section result", roadCross}}) {
        for (const bool bCodeAfter : {false, true}) {
            SCOPED_TRACE(std::string(kind.m_pName) + (bCodeAfter ? " 138 = 1" : " 138 = 0"));
            dropFlash();
            const FSAddressC before = fldtest::storeMeasurement("J", "S1");
            const FSAddressC point = kind.m_point("S1");
            const FSAddressC code = codeAfter("S1");
            const FSAddressC next = fldtest::storeMeasurement("J", "S2");
            FSAddressC found;
            ASSERT_TRUE(FSFieldBookC::findPointCode(point, bCodeAfter, found));
            EXPECT_EQ(code, found);
            EXPECT_FALSE(FSFieldBookC::findPointCode(before, bCodeAfter, found)) << "a sight of the same id";
            EXPECT_FALSE(FSFieldBookC::findPointCode(next, bCodeAfter, found));

            // Uncoded, then a point coded after itself: each its own.
            const FSAddressC uncoded = kind.m_point("S3");
            const FSAddressC measured = fldtest::storeMeasurement("J", "S4");
            const FSAddressC nextCode = codeAfter("S4");
            EXPECT_FALSE(FSFieldBookC::findPointCode(uncoded, bCodeAfter, found));
            ASSERT_TRUE(FSFieldBookC::findPointCode(measured, bCodeAfter, found));
            EXPECT_EQ(nextCode, found);
            // Another id right after the record is not its code.
            const FSAddressC other = kind.m_point("S5");
            codeAfter("S6");
            EXPECT_FALSE(FSFieldBookC::findPointCode(other, bCodeAfter, found));
        }
    }
}

TEST_F(FieldBookTest, PresetRelationsSpareTheSearch)
{
    const FSAddressC s = fldtest::storeStation("J", "S1", 100, 200, 10, 1.5);
    const FSAddressC c = fldtest::storeCorrections("J");
    const FSAddressC o = fldtest::storeOrientation("J", true);
    FSMeasurementC measurement;  // never stored: no file to search
    measurement.setV(PI / 2);
    measurement.setSlopeDist(10);
    measurement.setIsDistanceAvailable(true);
    EXPECT_FALSE(measurement.getHorizDist() < HUGE_VAL);
    EXPECT_TRUE(measurement.setStationRecId(s));
    EXPECT_TRUE(measurement.setCorrectionsRecId(c));
    EXPECT_TRUE(measurement.setOrientationRecId(o));
    EXPECT_FALSE(measurement.setCodeRecId(FSAddressC()));
    EXPECT_NEAR(210.0, measurement.getNorth(), 1e-6);  // Hz 0 looks north
    EXPECT_EQ(FSMeasurementC::REDUCED_COORDINATES, measurement.getReductionState());
}

class ReductionTest : public fldtest::FlashTest {
protected:
    // A station, corrections, an orientation of the face and one measurement.
    FSMeasurementC measure(double i_dHz, double i_dV, double i_dSlopeDist, bool i_bFace = true,
                           double i_dInstrHeight = 1.6, double i_dReflectorHeight = 1.3)
    {
        fldtest::storeStation("J", "S1", 1000, 2000, 300, i_dInstrHeight);
        fldtest::storeCorrections("J", 0.13, 0, 0);
        fldtest::storeOrientation("J", i_bFace);
        FSMeasurementC measurement;
        measurement.setJobName("J");
        measurement.setHz(i_dHz);
        measurement.setV(i_dV);
        measurement.setSlopeDist(i_dSlopeDist);
        measurement.setIsDistanceAvailable(true);
        measurement.setReflectorHeight(i_dReflectorHeight);
        EXPECT_TRUE(measurement.store());
        FSMeasurementC restored;
        EXPECT_TRUE(restored.restore(measurement.getRecId()));
        return restored;
    }
};

TEST_F(ReductionTest, EarthCurvatureAndRefractionAsTheFormulasGiveThem)
{
    FSMeasurementC measurement = measure(0.0, 100 * GON, 100.0);
    const double vReduced = PI / 2 - 0.87 * 100 / 2 / 6378000;
    EXPECT_NEAR(1.5707895065, vReduced, 1e-10);
    EXPECT_NEAR(99.9999999923, measurement.getHorizDist(), 1e-10);
    EXPECT_NEAR(1.6 - 1.3 + 0.000682, measurement.getHeightDiff(), 1e-6);
    EXPECT_NEAR(std::cos(vReduced) * 100, measurement.getHeightDiff() - 0.3, 1e-12);
    EXPECT_NEAR(300.300682, measurement.getHeight(), 1e-6);
    EXPECT_NEAR(1000.0, measurement.getEast(), 1e-9);
    EXPECT_NEAR(2000.0 + 99.9999999923, measurement.getNorth(), 1e-9);
    EXPECT_EQ(FSMeasurementC::REDUCED_COORDINATES, measurement.getReductionState());
}

TEST_F(ReductionTest, ScaleCorrectionsWidenOnlyTheCoordinates)
{
    fldtest::storeStation("J", "S1", 0, 0, 0, 0);
    fldtest::storeCorrections("J", 0.0, 20, 30);  // 50 ppm in all
    fldtest::storeOrientation("J", true);
    const FSAddressC m = fldtest::storeMeasurement("J", "P1", 100 * GON);
    FSMeasurementC measurement;
    ASSERT_TRUE(measurement.restore(m));
    measurement.setV(100 * GON);
    measurement.setSlopeDist(1000);
    measurement.setIsDistanceAvailable(true);
    const double horizDist = measurement.getHorizDist();
    EXPECT_NEAR(1000.0, horizDist, 1e-3);
    EXPECT_NEAR(horizDist * 1.00005, measurement.getEast(), 1e-6);
    EXPECT_NEAR(0.0, measurement.getNorth(), 1e-6);
}

TEST_F(ReductionTest, FaceDecidesTheHalfTurn)
{
    struct Case {
        bool face;
        double v;
        bool turned;
    };
    const Case cases[] = {
        {true, 300 * GON, true},
        {false, 100 * GON, true},
        {true, 100 * GON, false},
        {false, 300 * GON, false},
    };
    for (const Case& c : cases) {
        dropFlash();
        FSMeasurementC measurement = measure(50 * GON, c.v, 10.0, c.face);
        const double dEast = measurement.getEast() - 1000;
        const double dNorth = measurement.getNorth() - 2000;
        const double azimuth = std::fmod(std::atan2(dEast, dNorth) + 2 * PI, 2 * PI);
        EXPECT_NEAR(c.turned ? 250 * GON : 50 * GON, azimuth, 1e-9) << c.face << " " << c.v / GON;
    }
}

// A back sight of an orientation run is written on the circle its own run
// sets: it takes the face of the run's result when the result follows it
// with only the run's back sights between, whatever orientation came before
// the run (another set-up's circle). A sight no result follows so holds the
// reading of the circle in force when it was taken: the face of the
// orientation before it, the face-I rule with none. Any other measurement
// keeps the orientation before it.
TEST_F(ReductionTest, ABackSightTakesTheFaceOfItsOwnRun)
{
    enum Next { NONE, RESULT_FACE_I, RESULT_FACE_II, BACK_SIGHT, TARGET };
    struct Case {
        const char* what;
        int earlier;  // -1: no orientation before the run, else its face
        std::uint8_t sub;
        double v;
        std::vector<Next> after;
        bool placed;
        bool turned;
    };
    const std::uint8_t BS = FSMeasurementC::SUB_APPL_ORIENTATION;
    const Case cases[] = {
        {"face-II run after a face-I set-up", 1, BS, 300 * GON, {RESULT_FACE_II}, true, false},
        {"face-I run after a face-II set-up", 0, BS, 100 * GON, {RESULT_FACE_I}, true, false},
        {"face-II sight of a face-I run", 0, BS, 300 * GON, {RESULT_FACE_I}, true, true},
        {"back sights between it and its result", 1, BS, 300 * GON, {BACK_SIGHT, BACK_SIGHT, RESULT_FACE_II}, true,
         false},
        {"kept where it was first stored, after a face-II set-up", 0, BS, 100 * GON,
         {TARGET, BACK_SIGHT, RESULT_FACE_II}, true, true},
        {"kept where it was first stored, after a face-I set-up", 1, BS, 100 * GON,
         {TARGET, BACK_SIGHT, RESULT_FACE_II}, true, false},
        {"a run left without its result after a face-II set-up", 0, BS, 300 * GON, {}, true, false},
        {"its face-I sight", 0, BS, 100 * GON, {TARGET}, true, true},
        {"a run left without its result after a face-I set-up", 1, BS, 300 * GON, {}, true, true},
        {"the first run of the job, left", -1, BS, 100 * GON, {TARGET}, true, false},
        {"the first run of the job, set in face II", -1, BS, 300 * GON, {RESULT_FACE_II}, true, false},
        {"a measured point", 0, 0, 100 * GON, {RESULT_FACE_I}, true, true},
        {"a measured point without an orientation", -1, 0, 100 * GON, {RESULT_FACE_I}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dropFlash();
        fldtest::storeStation("J", "S1", 1000, 2000, 300, 1.6);
        fldtest::storeCorrections("J", 0.13, 0, 0);
        if (c.earlier >= 0) {
            fldtest::storeOrientation("J", c.earlier == 1);
        }
        FSMeasurementC measurement;
        measurement.setJobName("J");
        measurement.setSubApplicationId(c.sub);
        measurement.setHz(50 * GON);
        measurement.setV(c.v);
        measurement.setSlopeDist(10.0);
        measurement.setIsDistanceAvailable(true);
        measurement.setReflectorHeight(1.3);
        ASSERT_TRUE(measurement.store());
        for (const Next next : c.after) {
            if (next == RESULT_FACE_I || next == RESULT_FACE_II) {
                fldtest::storeOrientation("J", next == RESULT_FACE_I);
            } else if (next == TARGET) {
                FSOriTargetC target;
                target.setJobName("J");
                target.setSubApplicationId(BS);
                ASSERT_TRUE(target.store());
            } else {
                FSMeasurementC other;
                other.setJobName("J");
                other.setSubApplicationId(BS);
                ASSERT_TRUE(other.store());
            }
        }
        FSMeasurementC restored;
        ASSERT_TRUE(restored.restore(measurement.getRecId()));
        ASSERT_EQ(c.placed, restored.getEast() < HUGE_VAL);
        if (c.placed) {
            const double azimuth =
                std::fmod(std::atan2(restored.getEast() - 1000, restored.getNorth() - 2000) + 2 * PI, 2 * PI);
            EXPECT_NEAR(c.turned ? 250 * GON : 50 * GON, azimuth, 1e-9);
        }
    }
}

TEST_F(ReductionTest, UnsetHeightsLeaveOnlyTheHorizontalDistance)
{
    FSMeasurementC measurement = measure(0.0, 100 * GON, 100.0, true, HUGE_VAL, 1.3);
    EXPECT_NEAR(99.9999999923, measurement.getHorizDist(), 1e-10);
    EXPECT_FALSE(measurement.getHeight() < HUGE_VAL);
    EXPECT_FALSE(measurement.getHeightDiff() < HUGE_VAL);
    EXPECT_FALSE(measurement.getEast() < HUGE_VAL);
    EXPECT_FALSE(measurement.getNorth() < HUGE_VAL);
}

// A sight taken from a station zeroed for a program's own set-up keeps what
// the sight gives (distance and height difference) and reduces to no point,
// under the same station that places every other sight.
TEST_F(ReductionTest, ASightFromAZeroedStationKeepsItsObservationsAndGivesNoPoint)
{
    for (const std::uint8_t sub : {std::uint8_t{0}, FSMeasurementC::SUB_APPL_ZEROED_STATION}) {
        SCOPED_TRACE(static_cast<int>(sub));
        dropFlash();
        fldtest::storeStation("J", "const_A1", 0, 0, 0, 0);
        fldtest::storeCorrections("J", 0.13, 0, 0);
        fldtest::storeOrientation("J", true);
        FSMeasurementC measurement;
        measurement.setJobName("J");
        measurement.setApplicationId('\\');
        measurement.setSubApplicationId(sub);
        measurement.setHz(50 * GON);
        measurement.setV(100 * GON);
        measurement.setSlopeDist(100.0);
        measurement.setIsDistanceAvailable(true);
        measurement.setReflectorHeight(1.3);
        ASSERT_TRUE(measurement.store());
        FSMeasurementC restored;
        ASSERT_TRUE(restored.restore(measurement.getRecId()));
        EXPECT_NEAR(50 * GON, restored.getHz(), 1e-12);
        EXPECT_NEAR(100.0, restored.getSlopeDist(), 1e-12);
        EXPECT_NEAR(1.3, restored.getReflectorHeight(), 1e-12);
        EXPECT_NEAR(99.9999999923, restored.getHorizDist(), 1e-10);
        EXPECT_NEAR(-1.3 + 0.000682, restored.getHeightDiff(), 1e-6);
        const bool bPlaced = sub == 0;
        EXPECT_EQ(bPlaced, restored.getEast() < HUGE_VAL);
        EXPECT_EQ(bPlaced, restored.getNorth() < HUGE_VAL);
        EXPECT_EQ(bPlaced, restored.getHeight() < HUGE_VAL);
    }
}

TEST_F(ReductionTest, MissingRelatedRecordsStopTheReductionEarly)
{
    // Before any station: only the horizontal distance.
    fldtest::storeCorrections("J", 0.13);
    const FSAddressC early = fldtest::storeMeasurement("J", "P1");
    FSMeasurementC measurement;
    ASSERT_TRUE(measurement.restore(early));
    measurement.setV(100 * GON);
    measurement.setSlopeDist(100);
    measurement.setIsDistanceAvailable(true);
    EXPECT_FALSE(measurement.getStationRecId().isValid());
    EXPECT_NEAR(99.9999999923, measurement.getHorizDist(), 1e-10);
    EXPECT_FALSE(measurement.getEast() < HUGE_VAL);
    EXPECT_EQ(FSMeasurementC::REDUCED_DISTANCE, measurement.getReductionState());

    // Without corrections nothing is derived; an unset angle neither.
    FSMeasurementC bare;
    bare.setJobName("K");
    bare.setV(100 * GON);
    bare.setSlopeDist(100);
    bare.setIsDistanceAvailable(true);
    ASSERT_TRUE(bare.store());
    EXPECT_FALSE(bare.getHorizDist() < HUGE_VAL);
    measurement.setV(HUGE_VAL);
    EXPECT_FALSE(measurement.getHorizDist() < HUGE_VAL);
    EXPECT_EQ(FSMeasurementC::REDUCED_NONE, measurement.getReductionState());
}

TEST_F(ReductionTest, AnUnfinishedReductionIsRunAgainOnlyForAnotherRecordOrObservation)
{
    // The reduction of a stored record stops where a related record is
    // missing and is not searched again; storing the object anew, or a new
    // observation, runs it again.
    fldtest::storeStation("J", "S1", 1000, 2000, 300, 1.6);
    fldtest::storeCorrections("J", 0.13, 0, 0);
    FSMeasurementC measurement;
    measurement.setJobName("J");
    measurement.setV(100 * GON);
    measurement.setSlopeDist(100);
    measurement.setIsDistanceAvailable(true);
    measurement.setReflectorHeight(1.3);
    EXPECT_FALSE(measurement.getHorizDist() < HUGE_VAL) << "not stored: nothing to relate to";
    ASSERT_TRUE(measurement.store());
    EXPECT_NEAR(99.9999999923, measurement.getHorizDist(), 1e-10);
    EXPECT_FALSE(measurement.getEast() < HUGE_VAL);
    EXPECT_EQ(FSMeasurementC::REDUCED_HEIGHT, measurement.getReductionState());

    // An orientation stored later is no orientation of this measurement.
    fldtest::storeOrientation("J", true);
    EXPECT_FALSE(measurement.getNorth() < HUGE_VAL);
    measurement.setSlopeDist(50);
    EXPECT_NEAR(50.0, measurement.getHorizDist(), 1e-6);
    ASSERT_TRUE(measurement.store());
    EXPECT_NEAR(2050.0, measurement.getNorth(), 1e-6);
    EXPECT_EQ(FSMeasurementC::REDUCED_COORDINATES, measurement.getReductionState());
}

// A measurement flagged without a distance has none, whatever distance its
// writer set before or after the flag: where the distance stands its bytes
// hold the unset value, as a record written without one holds, so a restored
// copy, its reduction and every download find none.
TEST_F(ReductionTest, AMeasurementWithoutADistanceIsStoredAndReducedWithoutOne)
{
    fldtest::storeStation("J", "S1", 1000, 2000, 300, 1.6);
    fldtest::storeCorrections("J", 0.13, 0, 0);
    fldtest::storeOrientation("J", true);
    const auto store = [](bool i_bFlagFirst, bool i_bDistance) {
        FSMeasurementC measurement;
        measurement.setJobName("J");
        measurement.setPtId("T3");
        measurement.setHz(0.0);
        measurement.setV(100 * GON);
        measurement.setReflectorHeight(1.3);
        if (i_bFlagFirst) {
            measurement.setIsDistanceAvailable(i_bDistance);
        }
        measurement.setSlopeDist(178.925);
        if (!i_bFlagFirst) {
            measurement.setIsDistanceAvailable(i_bDistance);
        }
        EXPECT_TRUE(measurement.store());
        return measurement.getRecId();
    };
    const std::vector<std::uint8_t> withDistance = storedBytes(store(false, true));
    const std::vector<std::uint8_t> distance = fldtest::bytesOf(178.925);
    const auto at = std::search(withDistance.begin(), withDistance.end(), distance.begin(), distance.end());
    ASSERT_NE(withDistance.end(), at);
    const auto offset = at - withDistance.begin();
    for (const bool bFlagFirst : {false, true}) {
        SCOPED_TRACE(bFlagFirst ? "flag first" : "distance first");
        const FSAddressC address = store(bFlagFirst, false);
        const std::vector<std::uint8_t> bytes = storedBytes(address);
        ASSERT_EQ(withDistance.size(), bytes.size());
        EXPECT_EQ(fldtest::bytesOf(HUGE_VAL), std::vector<std::uint8_t>(bytes.begin() + offset,
                                                                         bytes.begin() + offset + sizeof(double)));
        FSMeasurementC restored;
        ASSERT_TRUE(restored.restore(address));
        EXPECT_FALSE(restored.getIsDistanceAvailable());
        for (const double value : {restored.getSlopeDist(), restored.getHorizDist(), restored.getHeightDiff(),
                                   restored.getHeight(), restored.getEast(), restored.getNorth()}) {
            EXPECT_FALSE(value < HUGE_VAL) << value;
        }
        restored.setIsDistanceAvailable(true);
        EXPECT_FALSE(restored.getSlopeDist() < HUGE_VAL) << "the record holds none to bring back";
    }

    // On a record being filled the flag decides, and the reduction follows it.
    FSMeasurementC measurement;
    ASSERT_TRUE(measurement.restore(store(false, true)));
    EXPECT_NEAR(2000.0 + 178.925, measurement.getNorth(), 1e-3);
    measurement.setIsDistanceAvailable(false);
    EXPECT_FALSE(measurement.getNorth() < HUGE_VAL);
}

TEST_F(FieldBookTest, FreshStationStreamsTwoEmptyTextsAndFourZeros)
{
    const FSAddressC s = fldtest::storeStation("J", "");
    const std::vector<std::uint8_t> bytes = storedBytes(s);
    ASSERT_EQ(7u + 2 + 32, bytes.size());
    for (size_t i = 7; i < bytes.size(); ++i) {
        EXPECT_EQ(0, bytes[i]) << i;
    }
}

TEST_F(FieldBookTest, OrientationFieldsKeepTheirStoredWidths)
{
    FSOrientationResultC orientation;
    orientation.setJobName("J");
    orientation.setValue2(70000);
    orientation.setFlag(255);
    ASSERT_TRUE(orientation.store());
    FSOrientationResultC copy;
    ASSERT_TRUE(copy.restore(orientation.getRecId()));
    EXPECT_EQ(4464u, copy.getValue2());
    EXPECT_TRUE(copy.getFace());

    // The face byte as a signed byte: 2 is face 1, 255 (-1) is face 0.
    for (const auto& [stored, face] : {std::pair<std::uint8_t, bool>{2, true}, {255, false}, {0, false}}) {
        std::vector<std::uint8_t> bytes = storedBytes(orientation.getRecId());
        bytes[7 + 1 + 8] = stored;
        FSOrientationResultC patched;
        ASSERT_TRUE(patched.load(bytes.data(), static_cast<int>(bytes.size())));
        EXPECT_EQ(face, patched.getFace()) << int(stored);
    }
}

TEST_F(FieldBookTest, OrientationFindsItsStation)
{
    const FSAddressC s = fldtest::storeStation("J", "S1");
    const FSAddressC o = fldtest::storeOrientation("J", true);
    FSOrientationResultC orientation;
    ASSERT_TRUE(orientation.restore(o));
    EXPECT_EQ(s, orientation.getStationRecId());
}

} // namespace
