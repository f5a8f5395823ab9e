#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "quarlo/bmmsimul.h"
#include "quarlo/splsimul.h"
#include "sim_fixture.h"

namespace {

using simtest::GON;
using simtest::PI;
using simtest::isUnset;

// The target is the point that the record of the measurement reduces to
// (instrument_agreement_test checks that reduction); here, with refraction
// taking out the earth's curvature, the geometry to a tenth of a millimetre.
constexpr double TARGET_TOLERANCE = 1e-4;

class Theodolite : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_EQ(SPL_SetSysValue(538, 1.0, false), RC_OK);
    }

    // Posts a measurement and lets the event wait pick it up, as the
    // onboard loop would.
    void measure(double i_hz, double i_v, bool i_bValid, double i_slope, RcT i_rc)
    {
        postMeasurement(i_hz, i_v, i_bValid, i_slope, i_rc);
        waitForMeasurement();
    }

    // Posts a sight and measures its distance, as DIST does.
    void measureDistance(double i_hz, double i_v, double i_slope, RcT i_rc = RC_OK)
    {
        measure(i_hz, i_v, true, i_slope, i_rc);
        ASSERT_EQ(BMM_MeasureDistance(), i_rc);
    }

    void waitForMeasurement()
    {
        std::uint16_t key = BMM_SOURCE_NOT_WANTED, serial = key, cmd = key, reserved = key, control = key,
                      measurement = BMM_SOURCE_WANTED, timer = key;
        ASSERT_EQ(BMM_WaitForEvents(0, false, key, serial, cmd, reserved, control, measurement, timer), RC_OK);
        ASSERT_EQ(measurement, BMM_SOURCE_READY);
    }

    // What a plain read gives, as a record with a distance reads it.
    double plain(std::uint16_t i_id)
    {
        double display = 0.0, value = 0.0;
        SPL_GetSysValue(i_id, SPL_READ_MODE_PLAIN, display, value);
        return value;
    }

    // The stored value and the code its read returns.
    std::pair<double, RcT> read(std::uint16_t i_id)
    {
        double display = 0.0, value = 0.0;
        const RcT rc = SPL_GetSysValue(i_id, 22, display, value);
        return {value, rc};
    }

    std::int16_t status(std::uint16_t i_id)
    {
        std::int16_t value = -1;
        SPL_GetStaValue(i_id, value);
        return value;
    }
};

TEST_F(Theodolite, MeasurementBecomesAnglesDistancesAndTarget)
{
    measure(50 * GON, 100 * GON, true, 100.0, TMC_NO_FULL_CORRECTION);
    EXPECT_TRUE(m_pCore->isMeasurementPending());
    ASSERT_EQ(BMM_MeasureDistance(), TMC_NO_FULL_CORRECTION);

    EXPECT_EQ(read(31), std::make_pair(100.004, TMC_NO_FULL_CORRECTION));
    EXPECT_NEAR(read(32).first, 100.004, 1e-9);
    EXPECT_NEAR(read(33).first, -0.1, 1e-9) << "instrument height 1.4 less reflector height 1.5";
    EXPECT_NEAR(read(81).first, 70.7135065458, TARGET_TOLERANCE);
    EXPECT_NEAR(read(82).first, 70.7135065458, TARGET_TOLERANCE);
    EXPECT_NEAR(read(83).first, -0.1, TARGET_TOLERANCE);
    for (std::uint16_t id : {32, 33, 81, 82, 83}) {
        EXPECT_EQ(read(id).second, TMC_NO_FULL_CORRECTION) << id;
    }
    EXPECT_EQ(status(170), 0);
    EXPECT_EQ(status(122), 0);
    EXPECT_EQ(read(21), std::make_pair(50 * GON, TMC_NO_FULL_CORRECTION));
    EXPECT_EQ(read(22), std::make_pair(100 * GON, TMC_NO_FULL_CORRECTION));
    EXPECT_FALSE(m_pCore->isMeasurementPending()) << "the distance measurement took it";
}

TEST_F(Theodolite, ReadingVAloneClearsThePendingMeasurement)
{
    measure(0.0, PI / 2, true, 10.0, RC_OK);
    ASSERT_TRUE(m_pCore->isMeasurementPending());
    read(22);
    EXPECT_FALSE(m_pCore->isMeasurementPending());
}

TEST_F(Theodolite, InvalidDistanceUnsetsDistancesAndTargetButWritesAnglesAndFace)
{
    measure(1.0, 4.0, false, 100.0, TMC_DIST_ERROR);
    for (std::uint16_t id : {31, 32, 33, 81, 82, 83}) {
        const auto [value, rc] = read(id);
        EXPECT_TRUE(isUnset(value)) << id;
        EXPECT_EQ(rc, TMC_DIST_ERROR) << id;
    }
    EXPECT_EQ(read(21).first, 1.0);
    EXPECT_EQ(read(22).first, 4.0);
    EXPECT_EQ(status(170), 1);
    EXPECT_EQ(status(122), 1);
}

TEST_F(Theodolite, LevelSightDueNorthFromTheStation)
{
    measureDistance(0.0, 1.570796326794895, 100.0);
    EXPECT_NEAR(read(31).first, 100.004, 1e-12);
    EXPECT_NEAR(read(32).first, 100.004, 1e-9);
    EXPECT_NEAR(read(33).first, -0.1, 1e-9);
    EXPECT_NEAR(read(81).first, 0.0, TARGET_TOLERANCE);
    EXPECT_NEAR(read(82).first, 100.004, TARGET_TOLERANCE);
    EXPECT_NEAR(read(83).first, -0.1, TARGET_TOLERANCE);
}

TEST_F(Theodolite, StationHeightsAndConstantEnterTheTarget)
{
    ASSERT_EQ(SPL_SetSysValue(84, 1000.0, false), RC_OK);
    ASSERT_EQ(SPL_SetSysValue(85, 2000.0, false), RC_OK);
    ASSERT_EQ(SPL_SetSysValue(86, 300.0, false), RC_OK);
    ASSERT_EQ(SPL_SetSysValue(87, 2.0, false), RC_OK);
    ASSERT_EQ(SPL_SetSysValue(88, 1.5, false), RC_OK);
    ASSERT_EQ(SPL_SetSysValue(58, 0.0, false), RC_OK);
    // 100 gon east, 50 gon above the horizon, 20 m.
    measureDistance(100 * GON, 50 * GON, 20.0);
    const double dh = std::cos(50 * GON) * 20.0;
    // The record's horizontal distance: the distance's factor for its height.
    const double hd = std::sin(50 * GON) * 20.0 * (1.0 - dh / (dh + 12756000.0));
    EXPECT_NEAR(read(32).first, hd, 1e-9);
    // The height difference is the target point's over the station point.
    EXPECT_NEAR(read(33).first, dh - 2.0 + 1.5, 1e-9);
    EXPECT_NEAR(read(81).first, 1000.0 + hd, TARGET_TOLERANCE);
    EXPECT_NEAR(read(82).first, 2000.0, TARGET_TOLERANCE);
    EXPECT_NEAR(read(83).first, 300.0 + dh - 2.0 + 1.5, TARGET_TOLERANCE);
}

// The telescope turned after a distance measurement, no new distance: the
// distances and the target stay those the distance measured, in every read,
// while V follows the telescope, until the distance is cleared.
TEST_F(Theodolite, TurningWithoutADistanceKeepsTheMeasuredValues)
{
    ASSERT_EQ(SPL_SetSysValue(58, 0.0, false), RC_OK);
    measureDistance(100 * GON, 95 * GON, 25.0);
    const double hd = std::sin(95 * GON) * 25.0;
    // HD is the record's, with the distance's factor for the height: a few
    // hundredths of a millimetre here.
    const double factor = 1e-4;
    ASSERT_NEAR(read(32).first, hd, factor);
    double measured[6] = {};
    const std::uint16_t ids[6] = {31, 32, 33, 81, 82, 83};
    for (int i = 0; i < 6; ++i) {
        measured[i] = read(ids[i]).first;
    }

    for (const double v : {70 * GON, 0.0, 80 * GON}) {
        SCOPED_TRACE(v);
        measure(100 * GON, v, false, 0.0, RC_OK);
        EXPECT_EQ(read(22).first, v) << "V follows the telescope";
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(read(ids[i]).first, measured[i]) << ids[i];
        }
    }

    ASSERT_EQ(SPL_SetStaValue(160, 0), RC_OK);
    measure(100 * GON, 70 * GON, false, 0.0, RC_OK);
    for (std::uint16_t id : {31, 32, 33, 81, 82, 83}) {
        EXPECT_TRUE(isUnset(read(id).first)) << id;
    }
}

// Only the distance measured under the offsets carries the turn to the offset
// point: its values and the plain reads a record takes (Hz, V, SD to that
// point), while the live Hz and V read the telescope all along. Once the
// distance is dropped nothing of that point is left, and the offsets stay
// for the next distance.
TEST_F(Theodolite, DroppedDistanceTakesTheTurnToTheOffsetPointWithIt)
{
    for (const auto& [id, offset] : {std::pair{570, 1.0}, std::pair{571, 2.0}, std::pair{572, 0.5}}) {
        ASSERT_EQ(SPL_SetSysValue(id, offset, false), RC_OK);
    }
    ASSERT_EQ(SPL_SetStaValue(168, 1), RC_OK);
    for (const double v : {95 * GON, 305 * GON}) {
        SCOPED_TRACE(v);
        const double hz = v < PI ? 52 * GON : 252 * GON;
        measureDistance(hz, v, 100.0);
        EXPECT_NEAR(read(21).first, hz, 1e-12) << "the page guides with the telescope";
        EXPECT_NEAR(read(22).first, v, 1e-12);
        ASSERT_GT(std::fabs(plain(21) - hz), 1e-3) << "the record takes the offset point's direction";
        ASSERT_GT(std::fabs(plain(22) - v), 1e-4);
        ASSERT_EQ(SPL_SetStaValue(160, 0), RC_OK);
        EXPECT_NEAR(plain(21), hz, 1e-12);
        EXPECT_NEAR(plain(22), v, 1e-12);
        EXPECT_EQ(status(168), 1) << "the offsets stay for the next distance";
    }
}

// A distance measurement started on a sight that brought no distance fails
// (1292, or the sight's own failure): nothing of the distance held before
// stays, so neither the page nor the record can take a point 100 m away
// for the new one; the failure is what the reads of Hz and V report.
TEST_F(Theodolite, DistanceStartedOnASightWithoutOneFailsAndKeepsNothing)
{
    const struct {
        const char* name;
        RcT sightRc;
        RcT answer;
    } cases[] = {
        {"angles only", RC_OK, TMC_DIST_ERROR},
        {"angles without the full correction", TMC_NO_FULL_CORRECTION, TMC_DIST_ERROR},
        {"the sight's own failure", TMC_ANGLE_ERROR, TMC_ANGLE_ERROR},
        {"aborted", RC_ABORT, RC_ABORT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        measure(100 * GON, 95 * GON, true, 100.0, RC_OK);
        ASSERT_EQ(BMM_MeasureDistance(), RC_OK);
        ASSERT_EQ(status(160), 1);

        measure(130 * GON, 98 * GON, false, 0.0, c.sightRc);
        EXPECT_EQ(BMM_MeasureDistance(), c.answer);
        EXPECT_EQ(status(160), 0);
        for (std::uint16_t id : {31, 32, 33, 81, 82, 83}) {
            EXPECT_TRUE(isUnset(read(id).first)) << id;
            double display = 0.0, plain = 0.0;
            SPL_GetSysValue(id, SPL_READ_MODE_PLAIN, display, plain);
            EXPECT_TRUE(isUnset(plain)) << "no earlier distance for a plain read of " << id;
        }
        EXPECT_EQ(read(21), std::make_pair(130 * GON, c.answer));

        // The telescope turns on: no horizontal distance to follow.
        measure(140 * GON, 90 * GON, false, 0.0, RC_OK);
        EXPECT_TRUE(isUnset(read(32).first));
        EXPECT_TRUE(isUnset(read(81).first));
    }
}

// A sight with its own distance measures it, whatever was held before; an
// angles-only sight with no distance started keeps the values of the distance
// held (TurningWithoutADistanceKeepsTheMeasuredValues).
TEST_F(Theodolite, DistanceStartedOnASightWithItsDistanceMeasuresIt)
{
    ASSERT_EQ(SPL_SetSysValue(58, 0.0, false), RC_OK);
    measure(0.0, PI / 2, true, 50.0, TMC_NO_FULL_CORRECTION);
    EXPECT_EQ(BMM_MeasureDistance(), TMC_NO_FULL_CORRECTION);
    EXPECT_EQ(status(160), 1);
    EXPECT_NEAR(read(31).first, 50.0, 1e-9);
    // Measured again on the same sight: the same distance.
    EXPECT_EQ(BMM_MeasureDistance(), TMC_NO_FULL_CORRECTION);
    EXPECT_NEAR(read(31).first, 50.0, 1e-9);
}

// A program left and entered again clears the distance (160 to 0); DIST on
// the same sight measures it anew with what is in force now, and success
// never comes without a slope distance.
TEST_F(Theodolite, DistanceAfterAClearedDistanceMeasuresTheSightAgain)
{
    measure(0.0, PI / 2, true, 100.0, RC_OK);
    ASSERT_EQ(BMM_MeasureDistance(), RC_OK);
    ASSERT_EQ(SPL_SetStaValue(160, 0), RC_OK);
    ASSERT_TRUE(isUnset(read(31).first));

    ASSERT_EQ(SPL_SetSysValue(86, 300.0, false), RC_OK);
    ASSERT_EQ(SPL_SetSysValue(87, 2.0, false), RC_OK);
    ASSERT_EQ(SPL_SetSysValue(21, 1.0, false), RC_OK) << "the circle set to a bearing";
    EXPECT_EQ(BMM_MeasureDistance(), RC_OK);
    EXPECT_EQ(status(160), 1);
    EXPECT_EQ(read(21).first, 1.0) << "the telescope did not turn";
    EXPECT_NEAR(read(31).first, 100.004, 1e-9);
    EXPECT_NEAR(read(33).first, 1.4 - 2.0, 1e-9) << "the reflector height in force";
    EXPECT_NEAR(read(83).first, 300.0 + 1.4 - 2.0, TARGET_TOLERANCE) << "the station in force";
    double display = 0.0, plain = 0.0;
    SPL_GetSysValue(31, SPL_READ_MODE_PLAIN, display, plain);
    EXPECT_NEAR(plain, 100.004, 1e-9) << "a plain read holds the new distance";
}

TEST_F(Theodolite, DistanceFailsOnlyWithNoneToBeHad)
{
    // No sight posted yet: the start sight is measured again.
    ASSERT_EQ(SPL_SetStaValue(160, 0), RC_OK);
    EXPECT_EQ(BMM_MeasureDistance(), RC_OK);
    EXPECT_EQ(status(160), 1);
    EXPECT_EQ(read(31).first, 1010.4);

    // An angles-only sight after a cleared distance: nothing to measure.
    measure(0.0, PI / 2, true, 100.0, RC_OK);
    ASSERT_EQ(BMM_MeasureDistance(), RC_OK);
    ASSERT_EQ(SPL_SetStaValue(160, 0), RC_OK);
    measure(10 * GON, PI / 2, false, 0.0, RC_OK);
    EXPECT_EQ(BMM_MeasureDistance(), TMC_DIST_ERROR);
    EXPECT_TRUE(isUnset(read(31).first));
}

// Each prism measures with its own constant: the model adds the constant
// of the prism type in force (58 follows 130).
TEST_F(Theodolite, SlopeDistanceCarriesTheConstantOfThePrismInForce)
{
    double display = 0.0, roundConstant = 0.0, miniConstant = 0.0;
    ASSERT_EQ(SPL_SetStaValue(130, 1), RC_OK);
    ASSERT_EQ(SPL_GetSysValue(58, 22, display, roundConstant), RC_OK);
    measureDistance(0.0, PI / 2, 100.0);
    EXPECT_NEAR(read(31).first, 100.0 + roundConstant, 1e-12);
    ASSERT_EQ(SPL_SetStaValue(130, 2), RC_OK);
    ASSERT_EQ(SPL_GetSysValue(58, 22, display, miniConstant), RC_OK);
    measureDistance(0.0, PI / 2, 100.0);
    EXPECT_NEAR(read(31).first, 100.0 + miniConstant, 1e-12);
    EXPECT_GT(std::fabs(miniConstant - roundConstant), 0.001) << "the mini prism differs from the round one";
}

TEST_F(Theodolite, SecondFaceTurnsTheDirectionByHalfACircle)
{
    measureDistance(0.0, 4.71238898038469, 100.0);
    EXPECT_EQ(status(170), 1);
    EXPECT_NEAR(read(81).first, 0.0, TARGET_TOLERANCE);
    EXPECT_NEAR(read(82).first, -100.004, TARGET_TOLERANCE);
    // Hz itself is kept as measured.
    EXPECT_EQ(read(21).first, 0.0);
}

// A set-up in face II (status 121 at 1) leaves the circle reading the
// bearing in face II: every posted Hz reads half a circle on, and face I is
// the face turned back to the target. One target, sighted in either face,
// lies on its bearing whichever face the circle was set in; once a
// set-up in face II mirrored every face-I point through the station.
TEST_F(Theodolite, ACircleSetInFaceIIReadsHalfACircleOnAndKeepsTheTarget)
{
    constexpr double DEG = PI / 180.0;
    constexpr double BEARING = 30 * DEG;
    constexpr double V_FACE_I = PI / 2;
    struct {
        std::int16_t oriFace;
        double postedHz;
        double v;
        double reads;
    } const cases[] = {
        {0, BEARING, V_FACE_I, BEARING},               {0, BEARING + PI, 2 * PI - V_FACE_I, BEARING + PI},
        {1, BEARING, V_FACE_I, BEARING + PI},          {1, BEARING + PI, 2 * PI - V_FACE_I, BEARING},
        {1, 200 * DEG, V_FACE_I, 20 * DEG},            {1, 0.0, V_FACE_I, PI},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "set in face " << c.oriFace + 1 << ", Hz " << c.postedHz / DEG << " deg");
        ASSERT_EQ(SPL_SetStaValue(121, c.oriFace), RC_OK);
        measureDistance(c.postedHz, c.v, 100.0);
        const double hz = read(21).first;
        EXPECT_NEAR(hz, c.reads, 1e-12);
        EXPECT_GE(hz, 0.0);
        EXPECT_LT(hz, 2 * PI);
        // The target lies along the posted direction (face II posted half
        // a circle on): the bearing is posted Hz, or posted Hz - 180 in face II.
        const double direction = c.v > PI ? c.postedHz - PI : c.postedHz;
        EXPECT_NEAR(read(81).first, 100.004 * std::sin(direction), TARGET_TOLERANCE);
        EXPECT_NEAR(read(82).first, 100.004 * std::cos(direction), TARGET_TOLERANCE);
    }
    // Angles without a distance read on the same circle.
    ASSERT_EQ(SPL_SetStaValue(121, 1), RC_OK);
    measure(BEARING, V_FACE_I, false, 0.0, RC_OK);
    EXPECT_NEAR(read(21).first, BEARING + PI, 1e-12);
}

TEST_F(Theodolite, HzNearAFullCircleStaysAsItIs)
{
    measureDistance(6.0, PI / 2, 100.0);
    EXPECT_NEAR(read(81).first, 100.004 * std::cos(PI / 2 - 6.0), TARGET_TOLERANCE);
    EXPECT_NEAR(read(82).first, 100.004 * std::sin(PI / 2 - 6.0), TARGET_TOLERANCE);
}

TEST_F(Theodolite, HzPostedOutsideOneCircleIsKeptAsTheDirectionItPointsIn)
{
    constexpr double DEG = PI / 180.0;
    struct {
        double posted;
        double kept;
    } const cases[] = {
        {370 * DEG, 10 * DEG}, {-10 * DEG, 350 * DEG}, {1000 * DEG, 280 * DEG}, {360 * DEG, 0.0},
        {-720 * DEG, 0.0},     {-1e-17, 0.0},          {10 * DEG, 10 * DEG},    {359.5 * DEG, 359.5 * DEG},
    };
    for (const std::int16_t oriFace : {0, 1}) {
        ASSERT_EQ(SPL_SetStaValue(121, oriFace), RC_OK);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "posted " << c.posted / DEG << " deg, circle set in face " << oriFace + 1);
            measureDistance(c.posted, PI / 2, 100.0);
            const double hz = read(21).first;
            EXPECT_GE(hz, 0.0);
            EXPECT_LT(hz, 2 * PI);
            // A circle set in face II reads half a circle on.
            const double turn = oriFace == 1 ? PI : 0.0;
            EXPECT_NEAR(hz, std::fmod(c.kept + turn, 2 * PI), 1e-12);
            // Page, record and target hold that one direction: the target
            // lies along the kept Hz, in either circle.
            EXPECT_NEAR(read(81).first, 100.004 * std::sin(c.kept), TARGET_TOLERANCE);
            EXPECT_NEAR(read(82).first, 100.004 * std::cos(c.kept), TARGET_TOLERANCE);
        }
    }
    // A posted reading within the circle is written exactly as posted.
    ASSERT_EQ(SPL_SetStaValue(121, 0), RC_OK);
    measureDistance(6.0, 4.5, 100.0);
    EXPECT_EQ(read(21).first, 6.0);
    EXPECT_EQ(read(22).first, 4.5);
}

// A posted sight is angles only until a distance measurement takes its
// distance: Hz and V follow the telescope at once, while the distances and
// the target stay those measured last (none after a cleared distance), in
// every read, and the distance held stays held.
TEST_F(Theodolite, APostedDistanceCountsOnlyOnceADistanceMeasurementTakesIt)
{
    ASSERT_EQ(SPL_SetSysValue(58, 0.0, false), RC_OK);
    measureDistance(0.0, PI / 2, 50.0);
    measure(100 * GON, PI / 2, true, 80.0, RC_OK);
    EXPECT_EQ(read(21).first, 100 * GON);
    EXPECT_EQ(read(22).first, PI / 2);
    EXPECT_EQ(status(160), 1);
    EXPECT_NEAR(read(31).first, 50.0, 1e-9);
    EXPECT_NEAR(plain(31), 50.0, 1e-9);
    EXPECT_NEAR(read(81).first, 0.0, TARGET_TOLERANCE) << "the point measured, due north";
    EXPECT_NEAR(read(82).first, 50.0, TARGET_TOLERANCE);
    EXPECT_NEAR(plain(21), 0.0, 1e-12) << "a record with the distance takes the direction it was measured in";

    ASSERT_EQ(BMM_MeasureDistance(), RC_OK);
    EXPECT_NEAR(read(31).first, 80.0, 1e-9);
    EXPECT_NEAR(read(81).first, 80.0, TARGET_TOLERANCE) << "the new sight's point, due east";
    EXPECT_NEAR(read(82).first, 0.0, TARGET_TOLERANCE);
    EXPECT_NEAR(plain(21), 100 * GON, 1e-12);

    // Nothing held: the sight brings nothing until it is measured.
    ASSERT_EQ(SPL_SetStaValue(160, 0), RC_OK);
    measure(200 * GON, PI / 2, true, 30.0, RC_OK);
    for (std::uint16_t id : {31, 32, 33, 81, 82, 83}) {
        EXPECT_TRUE(isUnset(read(id).first)) << id;
        EXPECT_TRUE(isUnset(plain(id))) << id;
    }
    ASSERT_EQ(BMM_MeasureDistance(), RC_OK);
    EXPECT_NEAR(read(82).first, -30.0, TARGET_TOLERANCE);
}

// The distance is reduced when it is measured, with what is in force then:
// whatever the surveyor changed between aiming and DIST goes into it, and
// nothing of it into the values held until then.
TEST_F(Theodolite, ADistanceIsReducedWithWhatIsInForceWhenItIsMeasured)
{
    // Level, due north, 100 m: SD 100.004 with the start prism, the point at
    // N 100.004 and H 1.4 - 1.5 from the station at 0, 0, 0.
    const struct {
        const char* name;
        std::function<void()> change;
        double slope, east, north, height;
    } cases[] = {
        {"nothing changed", [] {}, 100.004, 0.0, 100.004, -0.1},
        {"another prism (34.4 mm)", [] { SPL_SetStaValue(130, 3); }, 100.0344, 0.0, 100.0344, -0.1},
        {"the user's constant", [] { SPL_SetSysValue(58, -0.0175, false); }, 99.9825, 0.0, 99.9825, -0.1},
        {"the reflector height", [] { SPL_SetSysValue(87, 2.0, false); }, 100.004, 0.0, 100.004, -0.6},
        {"the instrument height", [] { SPL_SetSysValue(88, 1.7, false); }, 100.004, 0.0, 100.004, 0.2},
        {"the station",
         [] {
             SPL_SetSysValue(84, 10.0, false);
             SPL_SetSysValue(85, 20.0, false);
             SPL_SetSysValue(86, 30.0, false);
         },
         100.004, 10.0, 120.004, 29.9},
        {"the ppm", [] { SPL_SetSysValue(523, 100.0, false); }, 100.004, 0.0, 100.004 * 1.0001, -0.1},
        {"the circle set to 100 gon", [] { SPL_SetSysValue(21, 100 * GON, false); }, 100.004, 100.004, 0.0, -0.1},
        {"offsets put in force",
         [] {
             SPL_SetValues570To572(1, 0.0, 2.0, 0.5);
         },
         std::hypot(102.004, 0.5), 0.0, 102.004, 0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simtest::resetSimulatedOs();
        ASSERT_EQ(SPL_SetSysValue(538, 1.0, false), RC_OK);
        measureDistance(200 * GON, PI / 2, 10.0);
        measure(0.0, PI / 2, true, 100.0, RC_OK);
        c.change();
        EXPECT_NEAR(read(82).first, -10.004, TARGET_TOLERANCE) << "held until the distance is measured";
        ASSERT_EQ(BMM_MeasureDistance(), RC_OK);
        EXPECT_NEAR(read(31).first, c.slope, 1e-9);
        EXPECT_NEAR(read(81).first, c.east, TARGET_TOLERANCE);
        EXPECT_NEAR(read(82).first, c.north, TARGET_TOLERANCE);
        EXPECT_NEAR(read(83).first, c.height, TARGET_TOLERANCE);
    }
}

// The continuous EDM modes (5 and 9) measure every sight's distance as it
// comes; the others wait for a distance measurement.
TEST_F(Theodolite, TheContinuousModesMeasureEverySightAsItComes)
{
    for (const std::int16_t mode : {0, 1, 5, 6, 7, 9, 10}) {
        SCOPED_TRACE(mode);
        simtest::resetSimulatedOs();
        ASSERT_EQ(SPL_SetStaValue(161, mode), RC_OK);
        measure(0.0, PI / 2, true, 100.0, RC_OK);
        const bool bContinuous = mode == 5 || mode == 9;
        EXPECT_EQ(!isUnset(read(31).first) && std::fabs(read(31).first - 100.004) < 1e-9, bContinuous);
        EXPECT_EQ(std::fabs(read(82).first - 100.004) < TARGET_TOLERANCE, bContinuous);
    }
}

// A distance measured again on the same sight is measured anew, never the
// one held: offsets that ended since (the record that used "Next point"
// offsets) leave the prism's point; offsets in force turn an angles-only
// record nowhere and stay for the next distance.
TEST_F(Theodolite, TheOffsetTurnBelongsOnlyToTheDistanceMeasuredUnderTheOffsets)
{
    ASSERT_EQ(SPL_SetValues570To572(1, 2.0, 1.0, 0.5), RC_OK);
    measure(0.0, PI / 2, true, 100.0, RC_OK);
    EXPECT_EQ(plain(21), 0.0) << "angles only: not turned";
    EXPECT_EQ(plain(22), PI / 2);
    EXPECT_EQ(status(168), 1);

    ASSERT_EQ(BMM_MeasureDistance(), RC_OK);
    EXPECT_EQ(read(21).first, 0.0) << "the page's Hz is the telescope's";
    EXPECT_EQ(read(22).first, PI / 2);
    EXPECT_NEAR(read(81).first, 2.0, TARGET_TOLERANCE);
    EXPECT_NEAR(read(82).first, 101.004, TARGET_TOLERANCE);
    EXPECT_NEAR(read(83).first, 0.4, TARGET_TOLERANCE);
    EXPECT_NEAR(plain(21), std::atan2(2.0, 101.004), 1e-12) << "the record's Hz to the offset point";
    EXPECT_NEAR(plain(31), std::sqrt(2.0 * 2.0 + 101.004 * 101.004 + 0.5 * 0.5), 1e-9);

    ASSERT_EQ(SPL_SetStaValue(168, 0), RC_OK);
    ASSERT_EQ(BMM_MeasureDistance(), RC_OK);
    EXPECT_NEAR(read(81).first, 0.0, TARGET_TOLERANCE);
    EXPECT_NEAR(read(82).first, 100.004, TARGET_TOLERANCE);
    EXPECT_NEAR(read(83).first, -0.1, TARGET_TOLERANCE);
    EXPECT_EQ(plain(21), 0.0);
    EXPECT_NEAR(plain(31), 100.004, 1e-9);
}

TEST_F(Theodolite, ModelRunsAgainOnEveryWaitUntilTheMeasurementIsRead)
{
    measure(0.0, PI / 2, true, 100.0, RC_OK);
    // A program moves the station between two waits: the next wait
    // evaluates the same measurement, and its distance measured then
    // starts from the new station.
    ASSERT_EQ(SPL_SetSysValue(84, 50.0, false), RC_OK);
    waitForMeasurement();
    ASSERT_EQ(BMM_MeasureDistance(), RC_OK);
    EXPECT_NEAR(read(81).first, 50.0, TARGET_TOLERANCE);
}

} // namespace
