// Set-orientation data over the simulated value pools and a job in the
// simulated flash: targets entered and measured, the faces combined and
// compared, the orientation with its residuals, the instrument set to it and
// the run recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "appl/com/com_func.h"
#include "appl/engine_fixture.h"
#include "appl/sor/sor_data.h"
#include "fld/record_helpers.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/olmetiwrp.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/simcls.h"

namespace {

using sor::PI;
using sor::TWO_PI;
// Marks a value as absent. Being infinite it fails a test such as slope < U, which is how
// reading() decides whether there is a distance.
constexpr double U = HUGE_VAL;
constexpr const char* JOB = "ORI";

// Builds a target. Without a height given it has a position only, which is enough for an azimuth.
SorPointC point(const char* i_pId, double i_east, double i_north, double i_height = U, const char* i_pCode = "")
{
    SorPointC p;
    p.setPtId(i_pId);
    p.setCode(i_pCode);
    p.setEast(i_east);
    p.setNorth(i_north);
    p.setHeight(i_height);
    return p;
}

// Builds the raw values of one pointing. Without a slope distance it is an angle-only measurement.
SorMeasValuesC meas(double i_hz, double i_v, double i_slope = U, double i_reflHeight = 1.5)
{
    SorMeasValuesC m;
    m.setHz(i_hz);
    m.setV(i_v);
    m.setSlopeDist(i_slope);
    m.setReflHeight(i_reflHeight);
    return m;
}

// Builds a face's reading as the averaging and comparing code takes it. The valid flags are set
// here explicitly: angles always, the distance only if a slope distance was given.
SensorDataC reading(double i_hz, double i_v, double i_slope = U, double i_reflHeight = 1.5)
{
    SensorDataC r;
    r.setFromMeasurement(meas(i_hz, i_v, i_slope, i_reflHeight), CorrFlagsC());
    r.setAnglesValid(true);
    r.setDistValid(i_slope < U);
    return r;
}

double sysDouble(std::uint16_t i_id)
{
    double display = 0.0;
    double value = 0.0;
    olmetGetSysDouble(i_id, 22, &display, &value);
    return value;
}

// The fixture puts the station at 1000/2000/100 and owns one SorDataC for the run. Tests either
// build up targets through measure() or set members directly to look at one computation alone.
class SetOrientationData : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        startUp(JOB);
        ASSERT_EQ(RC_OK, olmetSetSysString(912, "STN"));
        ASSERT_EQ(RC_OK, olmetSetSysString(71, "PEG"));
        setDouble(84, 1000.0);
        setDouble(85, 2000.0);
        setDouble(86, 100.0);
        setDouble(88, 1.55);
        setDouble(524, 10.0);
        setDouble(523, 5.0);
        setDouble(538, 0.13);
        ASSERT_EQ(RC_OK, olmetSetSysShort(76, 0));
        m_data = std::make_unique<SorDataC>();
        // Takes over the system values set above, so it has to come after them. A test that
        // changes the station later must call it again.
        m_data->readSystemValues();
        m_data->m_applId = 'd';
    }
    void TearDown() override
    {
        // The data goes before the storage and the value pools it works on are shut down.
        m_data.reset();
        shutDown();
    }

    // Enters a target and measures it in the face its V gives.
    void measure(const SorPointC& i_point, const SorMeasValuesC& i_meas)
    {
        // The result is the target's slot counted from 1, or -1 if it is refused. The target
        // becomes the current one, and the next two calls work on that. Without the final mark the
        // slot would still count as free and the next new target would overwrite this one.
        ASSERT_GT(m_data->addPoint(i_point), 0);
        m_data->putMeasurement(true, i_meas, CorrFlagsC());
        m_data->markCurrentPointMeasured();
    }
    // From the station the azimuths are PI / 2, 0 and 5 * PI / 4. Minus the readings, modulo a
    // full circle, this gives the orientations 0.9999, 1.00005 and 0.99998, whose mean is
    // 0.999976667. T3 is the current target afterwards. On request the running mean is checked
    // after each target.
    void measureTheThreeTargets(bool i_bRunning = false)
    {
        // The mean after one, two and three targets: 0.9999, then (0.9999 + 1.00005) / 2 =
        // 0.999975, then the mean of all three.
        const double running[] = {0.9999, 0.999975, 0.999976667};
        measure(point("T1", 1100, 2000, 101), meas(0.570896327, 1.55930, 100.005, 1.7));
        if (i_bRunning) {
            ASSERT_TRUE(m_data->updateRunningOrientation());
            EXPECT_NEAR(running[0], m_data->m_oriRunning, 1e-6);
        }
        measure(point("T2", 1000, 2100, 99.5), meas(5.283135307, 1.57530, 100.01, 1.6));
        if (i_bRunning) {
            ASSERT_TRUE(m_data->updateRunningOrientation());
            EXPECT_NEAR(running[1], m_data->m_oriRunning, 1e-6);
        }
        measure(point("T3", 900, 1900, 100.3, "NAIL"), meas(2.927010817, 1.56903, 141.43, 1.5));
        if (i_bRunning) {
            ASSERT_TRUE(m_data->updateRunningOrientation());
            EXPECT_NEAR(running[2], m_data->m_oriRunning, 1e-6);
        }
    }

    std::unique_ptr<SorDataC> m_data;
};

TEST_F(SetOrientationData, TargetsAreEnteredOnceAndAtMostFiveAreMeasured)
{
    EXPECT_EQ(1, m_data->addPoint(point("A", 1, 2)));
    EXPECT_EQ(1, m_data->addPoint(point("A", 9, 9))) << "the same id re-selects";
    EXPECT_EQ(1, m_data->m_nPntsMeasTotal);
    EXPECT_EQ(1.0, m_data->m_targData[0].m_targPnt.getEast()) << "the first coordinates stay";
    // Entered, not measured: the next new point takes its slot.
    EXPECT_EQ(1, m_data->addPoint(point("B", 3, 4)));
    EXPECT_EQ(1, m_data->m_nPntsMeasTotal);
    EXPECT_STREQ("B", m_data->m_targData[0].m_targPnt.getPtId());
    EXPECT_EQ(0, m_data->m_nPntsMeas);

    for (int i = 0; i < 5; ++i) {
        // B was never measured, so P0 takes its slot and all five points fit.
        measure(point(("P" + std::to_string(i)).c_str(), i, 10), meas(0.1 * i, 1.5));
    }
    EXPECT_EQ(5, m_data->m_nPntsMeas);
    EXPECT_EQ(-1, m_data->addPoint(point("NEW", 5, 5)));
    EXPECT_EQ(5, m_data->m_nPntsMeasTotal);
    // The list is full, but a known id is still found and made current. P2 is the third point,
    // hence slot 3.
    EXPECT_EQ(3, m_data->addPoint(point("P2", 0, 0)));
    EXPECT_EQ(3, m_data->m_nCurrPnt);
    // Slots run from 1 to 5 here, so 6 is refused.
    EXPECT_EQ(-1, m_data->selectPoint(6));
    EXPECT_EQ(-1, m_data->findPoint(WStringC("p2"))) << "ids compare case-sensitively";
    EXPECT_EQ(5, m_data->getNumPntsFirstFace());
}

TEST_F(SetOrientationData, TheZenithAngleChoosesTheFace)
{
    m_data->addPoint(point("A", 1, 2));
    // A zenith angle of exactly PI still belongs to face I. The next larger double, used below,
    // already belongs to face II. Both readings go to the same target, one to each face, and
    // neither overwrites the other.
    m_data->putMeasurement(true, meas(1.0, PI, 50.0), CorrFlagsC());
    m_data->putMeasurement(true, meas(1.0 + PI, std::nextafter(PI, 4.0)), CorrFlagsC());
    const MeasSetC& set = m_data->m_targData[0].m_measSet;
    EXPECT_EQ(PI, set.m_sensorData[MeasSetC::FIRST_FACE].getV());
    EXPECT_TRUE(set.m_sensorData[MeasSetC::FIRST_FACE].isDistValid());
    EXPECT_GT(set.m_sensorData[MeasSetC::SECOND_FACE].getV(), PI);
    EXPECT_FALSE(set.m_sensorData[MeasSetC::SECOND_FACE].isDistValid()) << "no slope distance";
    // The corrections in force are kept with the set of measurements. They are the values SetUp
    // gave to 524 and 538.
    EXPECT_EQ(10.0, set.m_ppm524);
    EXPECT_EQ(0.13, set.m_refraction);
}

TEST(SetOrientationFaces, AveragedToTheFaceIReading)
{
    struct Case {
        const char* what;
        SensorDataC faceI;
        SensorDataC faceII;
        double hz;
        double v;
    };
    SensorDataC none;
    const Case cases[] = {
        {"face II only", none, reading(3.5, 4.5), 0.358407346, 1.783185307},
        {"face I only", reading(3.5, 1.5), none, 3.5, 1.5},
        {"both faces", reading(1.0, 1.5), reading(1.0 + PI, TWO_PI - 1.5), 1.0, 1.5},
        // Face I just past south, face II just short of north: half-way
        // between them, not the opposite direction.
        {"either side of the face-II north", reading(PI + 0.0001, 1.5), reading(TWO_PI - 0.0002, TWO_PI - 1.5),
         PI - 0.00005, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so that no result is left over from the one before.
        SensorDataC averaged;
        EXPECT_TRUE(averaged.average(c.faceI, c.faceII));
        EXPECT_NEAR(c.hz, averaged.getHz(), 1e-9);
        EXPECT_NEAR(c.v, averaged.getV(), 1e-9);
        EXPECT_TRUE(averaged.isAnglesValid());
    }
    SensorDataC averaged;
    // With no valid face there is nothing to average: the call fails and the values are absent
    // rather than 0.
    EXPECT_FALSE(averaged.average(none, none));
    EXPECT_EQ(U, averaged.getHz());
    EXPECT_FALSE(averaged.isAnglesValid());

    // Distances: the mean of the two, or the one there is.
    EXPECT_TRUE(averaged.average(reading(1.0, 1.5, 100.0, 1.6), reading(1.0 + PI, TWO_PI - 1.5, U, 1.8)));
    EXPECT_EQ(100.0, averaged.getSlopeDist());
    EXPECT_NEAR(1.7, averaged.getReflHeight(), 1e-12);
    EXPECT_TRUE(averaged.isDistValid());
}

TEST(SetOrientationFaces, FaceDifferencesAndAnIncompleteDistance)
{
    // The half circle between the faces is taken out and the sign dropped, so 0.001 too much and
    // 0.001 too little give the same difference.
    EXPECT_NEAR(0.001, hzFaceDifference(0.0, PI + 0.001), 1e-9);
    EXPECT_NEAR(0.001, hzFaceDifference(0.0, PI - 0.001), 1e-9);

    SensorDataC faceI = reading(1.0, 1.5, 100.0, 1.6);
    // Hz is 0.0002 off the half circle, and the two zenith angles add up to a full circle less
    // 0.0003. The slope distances differ by 0.004 and the horizontal ones, set by hand below, by
    // 0.003.
    SensorDataC faceII = reading(1.0 + PI + 0.0002, TWO_PI - 1.5003, 100.004, 1.6);
    faceI.setHorDist(99.0);
    faceII.setHorDist(99.003);
    faceI.setHeightDiff(2.0);
    faceII.setHeightDiff(2.0);
    SensorDataC differences;
    differences.compareFaces(faceI, faceII);
    EXPECT_NEAR(0.0002, differences.getHz(), 1e-9);
    EXPECT_NEAR(0.0003, differences.getV(), 1e-9);
    EXPECT_NEAR(0.004, differences.getSlopeDist(), 1e-9);
    EXPECT_NEAR(0.003, differences.getHorDist(), 1e-9);
    EXPECT_TRUE(differences.isDistValid());

    // With one distance missing the comparison changes its inputs too: it clears the distance flag
    // of both faces. The difference is then 0.0 and not U, so the flag has to be asked before the
    // value is used. The angles are compared as before.
    faceII.setSlopeDist(U);
    differences.compareFaces(faceI, faceII);
    EXPECT_EQ(0.0, differences.getSlopeDist());
    EXPECT_FALSE(faceI.isDistValid()) << "both faces lose their distance";
    EXPECT_FALSE(faceII.isDistValid());
    EXPECT_FALSE(differences.isDistValid());
    EXPECT_TRUE(differences.isAnglesValid());
}

TEST(SetOrientationGeometry, AzimuthsClockwiseFromNorth)
{
    // From a point to itself there is no direction; the result is defined as 0.
    EXPECT_EQ(0.0, computeAzimuth(0, 0));
    EXPECT_NEAR(PI / 2, computeAzimuth(1, 0), 1e-15);
    EXPECT_NEAR(3 * PI / 2, computeAzimuth(-1, 0), 1e-15);
    EXPECT_NEAR(PI, computeAzimuth(0, -1), 1e-15);
    EXPECT_NEAR(PI / 4, computeAzimuth(1, 1), 1e-15);
    EXPECT_NEAR(7 * PI / 4, computeAzimuth(-1, 1), 1e-15);
    // Moves an angle by full circles until it lies closest to the second argument. 2 * PI - 0.001
    // near 0.001 becomes -0.001, and -0.001 near 6.0 becomes 2 * PI - 0.001. The result may
    // therefore be negative.
    EXPECT_NEAR(-0.001, wrapAngleNear(TWO_PI - 0.001, 0.001), 1e-12);
    EXPECT_NEAR(TWO_PI - 0.001, wrapAngleNear(-0.001, 6.0), 1e-12);
}

TEST_F(SetOrientationData, OrientationResidualsAndTheRunningMeanOfThreeTargets)
{
    measureTheThreeTargets(true);
    ASSERT_TRUE(m_data->computeOrientation());
    EXPECT_NEAR(0.999976667, m_data->m_oriMean, 1e-6);
    // The deviations from the mean are -7.6667e-5, 7.3333e-5 and 3.333e-6. Their squares are
    // summed and divided by n - 1 = 2, and the root is 7.5056e-5.
    EXPECT_NEAR(0.000075056, m_data->m_oriSigma, 1e-6);
    // The azimuth of the first target, T1, is the one kept for the backsight.
    EXPECT_NEAR(PI / 2, m_data->m_bsAzimuth, 1e-12);
    // One row per target: Hz, distance, height and lateral residual. For T1 the Hz residual is
    // 0.9999 - 0.999976667 = -7.6667e-5, and times the 100 to the target it gives the lateral one,
    // -0.007667. Distances and heights are target minus measured, with the corrections applied to
    // the measured values.
    const double expected[3][4] = {
        {-7.6667e-5, 0.000125, -0.000347, -0.007667},
        {7.3333e-5, -0.010492, -0.000271, 0.007333},
        {3.333e-6, -0.010539, -0.001176, 0.000471},
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const SorResidualC& r = m_data->m_targData[k].m_residual;
        EXPECT_NEAR(expected[k][0], r.m_dHz, 1e-6);
        EXPECT_NEAR(expected[k][1], r.m_dDist, 1e-6);
        EXPECT_NEAR(expected[k][2], r.m_dHeight, 1e-6);
        EXPECT_NEAR(expected[k][3], r.m_dLateral, 1e-6);
    }
}

TEST_F(SetOrientationData, OrientationsEitherSideOfNorthAverageToNorth)
{
    setDouble(84, 0.0);
    setDouble(85, 0.0);
    // The station moves to the origin, and the data has to take it over before targets are
    // measured.
    m_data->readSystemValues();
    // Azimuths 0 and pi/2; Hz readings that give orientations 0.001 and
    // 2pi - 0.001. No distances: only the Hz residuals.
    measure(point("N", 0, 100), meas(TWO_PI - 0.001, 1.5));
    measure(point("E", 100, 0), meas(PI / 2 + 0.001, 1.5));
    ASSERT_TRUE(m_data->computeOrientation());
    // The plain mean of 0.001 and 2 * PI - 0.001 would be PI, pointing south. The remainder
    // accepts a result just above 0 as well as one just below a full circle.
    EXPECT_NEAR(0.0, std::remainder(m_data->m_oriMean, TWO_PI), 1e-9);
    EXPECT_NEAR(0.001, m_data->m_targData[0].m_residual.m_dHz, 1e-9);
    EXPECT_NEAR(-0.001, m_data->m_targData[1].m_residual.m_dHz, 1e-9);
    // Two deviations of 0.001 with n - 1 = 1 give the root of 2e-6, that is 0.0014142.
    EXPECT_NEAR(0.0014142, m_data->m_oriSigma, 1e-7);
    // Without a measured distance these residuals are absent, not 0, so they cannot pass for a
    // perfect fit.
    EXPECT_EQ(U, m_data->m_targData[0].m_residual.m_dDist);
    EXPECT_EQ(U, m_data->m_targData[0].m_residual.m_dLateral);
}

TEST_F(SetOrientationData, WithoutMeasuredTargetsThereIsNoOrientation)
{
    // Entered but not measured, so it does not count for the mean.
    m_data->addPoint(point("N", 1000, 2100));
    EXPECT_FALSE(m_data->computeOrientation());
    EXPECT_EQ(U, m_data->m_oriMean);
    EXPECT_EQ(0.0, m_data->m_bsAzimuth) << "the backsight's azimuth all the same";
    // Without an orientation there is no result to store.
    EXPECT_FALSE(m_data->storeResults());
}

TEST_F(SetOrientationData, PolarValuesToAPointNeedItsPositionButNotItsHeight)
{
    double azimuth = 0, distance = 0, dH = 0;
    EXPECT_TRUE(m_data->getPolarToPoint(point("P", 1030, 2040), &azimuth, &distance, &dH));
    // The differences from the station are 30 east and 40 north, so the distance is 50. The
    // azimuth takes east first, as it counts from north.
    EXPECT_NEAR(std::atan2(30.0, 40.0), azimuth, 1e-12);
    EXPECT_EQ(50.0, distance);
    EXPECT_EQ(U, dH);
    EXPECT_FALSE(m_data->getPolarToPoint(point("P", U, 2040, 101.5), &azimuth, &distance, &dH));
    EXPECT_EQ(U, azimuth);
    EXPECT_EQ(U, distance);
    // The difference is between ground heights, 101.5 - 100; the instrument height does not enter.
    EXPECT_EQ(1.5, dH) << "the height difference independently";
    // An empty slot gives an absent azimuth, not a failure.
    EXPECT_EQ(U, m_data->getAzimuthToPoint(1)) << "no target in the list";
}

TEST_F(SetOrientationData, TheHzSettingFollowsTheFaceOfTheOrientation)
{
    // The circle's present reading, to which the orientation is added.
    setDouble(21, 1.0);
    m_data->m_oriMean = 0.5;
    m_data->setFirstFace(1);
    EXPECT_NEAR(1.5, m_data->computeHzSetting(), 1e-12);
    m_data->setFirstFace(0);
    EXPECT_NEAR(4.641592654, m_data->computeHzSetting(), 1e-9);
    // An absent orientation makes the setting absent too.
    m_data->m_oriMean = U;
    EXPECT_EQ(U, m_data->computeHzSetting());
}

TEST_F(SetOrientationData, TheBacksightAndTheCircleBecomeTheInstruments)
{
    measureTheThreeTargets();
    ASSERT_TRUE(m_data->computeOrientation());
    setDouble(21, 2.0);
    // Set to 1 so that the 0 read below can only come from setOrientation().
    ASSERT_EQ(RC_OK, olmetSetSysShort(121, 1));
    EXPECT_TRUE(m_data->setOrientation());
    char text[24] = {};
    ASSERT_EQ(RC_OK, olmetGetSysString(72, text));
    EXPECT_STREQ("T1", text);
    double e = 0, n = 0, h = 0;
    getSystemCoordinates(&e, &n, &h);
    EXPECT_EQ(1100.0, e);
    EXPECT_EQ(101.0, h);
    // The new circle reading is the old one plus the mean orientation, 2.0 + 0.99998, kept within
    // a full circle.
    EXPECT_NEAR(std::fmod(2.0 + m_data->m_oriMean, TWO_PI), sysDouble(21), 1e-9);
    EXPECT_EQ(m_data->m_bsAzimuth, sysDouble(426));
    std::int16_t face = -1;
    ASSERT_EQ(RC_OK, olmetGetSysShort(121, &face));
    EXPECT_EQ(0, face);

    // Hz that the instrument cannot deliver: the circle keeps the reading
    // the failed measurement left.
    setDouble(426, 0.25);
    // The simulator is given a failed measurement whose Hz is 0.6, and that is the reading
    // expected on the circle below.
    ASSERT_TRUE(CSimulatorCore::getInstance()->post(std::make_unique<CMeasRecord>(0.6, 1.55, false, U, 1290)));
    BMM_UpdateMeasurement();
    EXPECT_FALSE(m_data->setOrientation());
    // The failure is acknowledged and the state reset, so that it does not carry over into later
    // work with the instrument.
    BMM_AcknowledgeMeasurement();
    bmmResetState();
    EXPECT_EQ(0.6, sysDouble(21));
    EXPECT_EQ(0.25, sysDouble(426));
}

TEST_F(SetOrientationData, TheResultsAreStoredBehindTheStationRecord)
{
    measureTheThreeTargets();
    ASSERT_TRUE(m_data->computeOrientation());
    // The station's record is looked up by name before anything is written, so the job count taken
    // below is still that of an unchanged job.
    EXPECT_FALSE(m_data->storeResults()) << "no station record of STN";
    FSJobItemIteratorC all;
    all.init(JOB);
    const int before = all.total();

    fldtest::storeStation(JOB, "STN", 1000, 2000, 100, 1.55);
    // A later station of another name must not get in the way: the results still belong to STN.
    fldtest::storeStation(JOB, "OTHER", 0, 0, 0, 0);
    ASSERT_TRUE(m_data->storeResults());
    FSJobItemIteratorC iter;
    // The filters add up: records of either type pass. One result and three residuals make the
    // four expected.
    iter.addTypeFilter(FSItemC::FS_ORIENTATION_RESULT);
    iter.addTypeFilter(FSItemC::FS_ORI_RESIDUAL);
    iter.init(JOB);
    ASSERT_EQ(4, iter.total());
    FSOrientationResultC result;
    ASSERT_TRUE(result.restore(iter.current()));
    // The number of targets used. Value 1 is the backsight's azimuth, value 3 the mean and value 4
    // its deviation.
    EXPECT_EQ(3u, result.getValue2());
    EXPECT_STREQ("T1", result.getPtId());
    EXPECT_EQ(m_data->m_bsAzimuth, result.getValue1());
    EXPECT_EQ(m_data->m_oriMean, result.getValue3());
    EXPECT_EQ(m_data->m_oriSigma, result.getValue4());
    EXPECT_EQ('d', result.getApplicationId());
    EXPECT_EQ('g', result.getSubApplicationId());
    for (int k = 0; k < 3; ++k) {
        // The residuals follow the result directly, in the order of the slots.
        ASSERT_TRUE(iter.next());
        FSOriResidualC residual;
        ASSERT_TRUE(residual.restore(iter.current()));
        EXPECT_EQ("T" + std::to_string(k + 1), residual.getPtId());
        EXPECT_EQ(m_data->m_targData[k].m_residual.m_dHz, residual.getValue1());
        EXPECT_EQ(m_data->m_targData[k].m_residual.m_dHeight, residual.getValue3());
    }
    // The iterator keeps its count, so it has to be told to look at the job again.
    all.invalidate();
    // Two stations, one result and three residuals. The readings of this test were never recorded,
    // so none is stored again.
    EXPECT_EQ(before + 2 + 4, all.total()) << "nothing else was stored";
}

TEST_F(SetOrientationData, RecordingAFaceAgainReplacesItsRecord)
{
    measureTheThreeTargets();
    ASSERT_TRUE(m_data->computeOrientation());
    // Measuring left T3 as the current target, and recording works on the current one.
    ASSERT_EQ(1, m_data->selectPoint(1));
    ASSERT_EQ(RC_OK, olmetSetSysShort(122, 0));
    ASSERT_TRUE(m_data->recordCurrentMeasurement());
    // The address of the record is kept with the face's reading. Recording again needs it to find
    // the record it replaces, and then puts the new address there.
    const FSAddressC first = m_data->m_targData[0].m_measSet.m_sensorData[MeasSetC::FIRST_FACE].getRecId();
    ASSERT_TRUE(m_data->recordCurrentMeasurement());
    const FSAddressC second = m_data->m_targData[0].m_measSet.m_sensorData[MeasSetC::FIRST_FACE].getRecId();
    ASSERT_TRUE(second.isValid());
    EXPECT_FALSE(first == second);

    FSJobItemIteratorC live;
    live.addTypeFilter(FSItemC::FS_MEASUREMENT);
    live.setDeletedFilter(FSItemIteratorC::HIDE_DELETED);
    live.init(JOB);
    EXPECT_EQ(1, live.total());
    FSMeasurementC record;
    ASSERT_TRUE(record.restore(second));
    EXPECT_NEAR(0.570896327, record.getHz(), 1e-12) << "before SET the circle's reading";
    EXPECT_EQ(1.55930, record.getV());
    EXPECT_STREQ("T1", record.getPtId());
    EXPECT_EQ('g', record.getSubApplicationId());
    FSMeasurementC old;
    // Deleting only marks a record: its address stays valid and it can still be read.
    ASSERT_TRUE(old.restore(first));
    EXPECT_TRUE(old.isLogDeleted());

    FSJobItemIteratorC targets;
    targets.addTypeFilter(FSItemC::FS_ORI_TARGET);
    targets.init(JOB);
    EXPECT_EQ(1, targets.total()) << "the target record once per selection";

    // Succeeds only if the face has a record. The other face is not touched.
    EXPECT_TRUE(m_data->deleteMeasurement(MeasSetC::FIRST_FACE));
    EXPECT_FALSE(m_data->deleteMeasurement(MeasSetC::SECOND_FACE)) << "nothing recorded in face II";
    live.invalidate();
    EXPECT_EQ(0, live.total());
}

// Perfect readings on a circle turned by 0.3 from the azimuths. Until SET
// the run has set no circle: each target's record in the job holds the
// reading of the circle in force, in its own face, while the line sent to
// the interface carries that target's own direction (a single backsight
// its azimuth, the second face half a circle on).
TEST_F(SetOrientationData, BeforeSetEachTargetIsRecordedWithTheReadingAndSentWithItsOwnDirection)
{
    const double zero = 0.3;
    // The reading on the turned circle. The two full circles added keep the argument of fmod
    // positive, for instance for an azimuth below 0.3.
    const auto hzTo = [zero](double i_azimuth) { return std::fmod(i_azimuth - zero + 2.0 * TWO_PI, TWO_PI); };
    const auto recordedHz = [this](int i_slot, int i_face) {
        FSMeasurementC record;
        EXPECT_TRUE(record.restore(m_data->m_targData[i_slot].m_measSet.m_sensorData[i_face].getRecId()));
        return record.getHz();
    };
    // Fills a record for the current target, as it is sent, so it has to be called before another
    // target is selected.
    const auto sentHz = [this] {
        FSMeasurementC line;
        EXPECT_TRUE(m_data->fillCurrentMeasurement(line));
        return line.getHz();
    };
    // Compares directions modulo a full circle, since the expected values below are not brought
    // into one circle first.
    const auto near = [](double i_expected, double i_actual) {
        return std::fabs(wrapAngleNear(i_actual - i_expected, 0.0)) < 1e-9;
    };
    ASSERT_EQ(RC_OK, olmetSetSysShort(122, 0));
    const double east = std::atan2(100.0, 0.0);
    measure(point("BS-EAST", 1100, 2000, 100), meas(hzTo(east), 1.5707963, 100.0));
    // Has to come before recording: the direction sent out is the reading plus this orientation.
    // With one backsight that is 1.2708 + 0.3, its azimuth PI / 2.
    ASSERT_TRUE(m_data->updateRunningOrientation());
    ASSERT_TRUE(m_data->recordCurrentMeasurement());
    EXPECT_PRED2(near, hzTo(east), recordedHz(0, MeasSetC::FIRST_FACE)) << "the reading, not the azimuth";
    EXPECT_PRED2(near, east, sentHz()) << "one backsight goes out at its azimuth";

    // The azimuth is about 3.6697, so the circle reads about 3.3697. The distance of 138.924
    // matches the differences of 70 and 120.
    const double southWest = computeAzimuth(-70.0, -120.0);
    measure(point("BS-SOUTHWEST", 930, 1880, 100), meas(hzTo(southWest), 1.5707963, 138.924));
    ASSERT_TRUE(m_data->updateRunningOrientation());
    ASSERT_TRUE(m_data->recordCurrentMeasurement());
    EXPECT_PRED2(near, hzTo(southWest), recordedHz(1, MeasSetC::FIRST_FACE));
    EXPECT_PRED2(near, southWest, sentHz()) << "not the first backsight's azimuth";

    ASSERT_EQ(RC_OK, olmetSetSysShort(122, 1));
    // The zenith angle above PI puts this reading into face II of the same target. No new target
    // is entered, so its face-I reading stays.
    m_data->putMeasurement(true, meas(hzTo(southWest) + PI, TWO_PI - 1.5707963, 138.924), CorrFlagsC());
    ASSERT_TRUE(m_data->updateRunningOrientation());
    ASSERT_TRUE(m_data->recordCurrentMeasurement());
    EXPECT_PRED2(near, hzTo(southWest) + PI, recordedHz(1, MeasSetC::SECOND_FACE)) << "in its own face";
    EXPECT_PRED2(near, southWest + PI, sentHz());
    EXPECT_PRED2(near, hzTo(east), recordedHz(0, MeasSetC::FIRST_FACE)) << "the first record stays";
}

// Each reading is recorded as it is taken, with the mean orientation of
// the targets measured until then; once the run's result is stored, every
// reading of the run carries the final mean, the earlier records deleted.
TEST_F(SetOrientationData, StoredResultsTurnEveryReadingByTheFinalMeanOrientation)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(122, 0));
    const double hz[] = {0.570896327, 5.283135307, 2.927010817};
    measure(point("T1", 1100, 2000, 101), meas(hz[0], 1.55930, 100.005, 1.7));
    ASSERT_TRUE(m_data->recordCurrentMeasurement());
    // Kept now, because storing the results puts the address of the new record in its place.
    const FSAddressC firstOfT1 = m_data->m_targData[0].m_measSet.m_sensorData[MeasSetC::FIRST_FACE].getRecId();
    measure(point("T2", 1000, 2100, 99.5), meas(hz[1], 1.57530, 100.01, 1.6));
    ASSERT_TRUE(m_data->recordCurrentMeasurement());
    measure(point("T3", 900, 1900, 100.3, "NAIL"), meas(hz[2], 1.56903, 141.43, 1.5));
    ASSERT_TRUE(m_data->recordCurrentMeasurement());
    ASSERT_TRUE(m_data->computeOrientation());
    // Storing the results needs the station's record, recording the single readings did not.
    fldtest::storeStation(JOB, "STN", 1000, 2000, 100, 1.55);

    ASSERT_TRUE(m_data->storeResults());
    for (int k = 0; k < 3; ++k) {
        FSMeasurementC record;
        ASSERT_TRUE(record.restore(m_data->m_targData[k].m_measSet.m_sensorData[MeasSetC::FIRST_FACE].getRecId()));
        EXPECT_FALSE(record.isLogDeleted());
        // For T1 this is 0.570896327 + 0.999976667 = 1.570872994, close to its azimuth of PI / 2.
        // The address read here is that of the new record.
        EXPECT_NEAR(std::fmod(hz[k] + m_data->m_oriMean, TWO_PI), record.getHz(), 1e-12) << k;
        EXPECT_EQ("T" + std::to_string(k + 1), record.getPtId());
        EXPECT_EQ('g', record.getSubApplicationId());
    }
    FSMeasurementC old;
    ASSERT_TRUE(old.restore(firstOfT1));
    EXPECT_TRUE(old.isLogDeleted()) << "recorded with T1's orientation alone";
    FSJobItemIteratorC live;
    live.addTypeFilter(FSItemC::FS_MEASUREMENT);
    live.setDeletedFilter(FSItemIteratorC::HIDE_DELETED);
    live.init(JOB);
    // One reading for each target again, so the earlier ones do not count twice.
    EXPECT_EQ(3, live.total());
}

// A run whose back sights are all in face II refers to face II: the circle
// it sets reads each of them half a circle on from the face-I frame, here
// its azimuth, and its records, stored again before the result, carry that
// reading and reduce onto their points. Stored again once more, each
// reading is stored again on the same circle, right before the result.
TEST_F(SetOrientationData, ARunInFaceTwoIsStoredOnTheCircleItSets)
{
    const double zero = 0.3;
    fldtest::storeStation(JOB, "STN", 1000, 2000, 100, 1.55);
    fldtest::storeCorrections(JOB, 0.13, 10, 5);
    ASSERT_EQ(RC_OK, olmetSetSysShort(122, 1));
    const SorPointC targets[] = {point("BS-EAST-POINT-2", 1100, 2000, 101),
                                 point("BACKSIGHT-NORTH", 1000, 2100, 99.5)};
    for (const SorPointC& target : targets) {
        const double azimuth = computeAzimuth(target.getEast() - 1000, target.getNorth() - 2000);
        // Face-II readings: half a circle on from face I, with the zenith angle taken from a full
        // circle. East reads PI / 2 - 0.3 + PI = 4.4124. Adding the orientation 0.3 and the half
        // circle for face II brings it back to PI / 2.
        measure(target, meas(std::fmod(azimuth - zero + PI + TWO_PI, TWO_PI), TWO_PI - 1.5707963, 100.0));
        ASSERT_TRUE(m_data->updateRunningOrientation());
        ASSERT_TRUE(m_data->recordCurrentMeasurement());
    }
    ASSERT_TRUE(m_data->computeOrientation());
    // Tells the data that the run refers to face II. It has to be set before storing, as it
    // decides whether the half circle is added to the records.
    m_data->setFirstFace(0);
    ASSERT_TRUE(m_data->storeResults());

    for (int k = 0; k < 2; ++k) {
        FSMeasurementC record;
        ASSERT_TRUE(record.restore(m_data->m_targData[k].m_measSet.m_sensorData[MeasSetC::SECOND_FACE].getRecId()));
        EXPECT_FALSE(record.isLogDeleted());
        const double azimuth = computeAzimuth(targets[k].getEast() - 1000, targets[k].getNorth() - 2000);
        // The difference is wrapped because the north target may come out just below a full circle
        // instead of at 0.
        EXPECT_NEAR(0.0, wrapAngleNear(record.getHz() - azimuth, 0.0), 1e-9) << k;
        // The direction from the station to the coordinates in the record, which shows that the
        // reading and its zenith angle are taken as face II there too.
        const double reduced = computeAzimuth(record.getEast() - 1000, record.getNorth() - 2000);
        EXPECT_NEAR(0.0, wrapAngleNear(reduced - azimuth, 0.0), 1e-9) << k;
    }
    // Holds the record of the first storing, both to compare its Hz and to find it again later.
    FSMeasurementC second;
    ASSERT_TRUE(second.restore(m_data->m_targData[1].m_measSet.m_sensorData[MeasSetC::SECOND_FACE].getRecId()));
    EXPECT_TRUE(m_data->storeResults());
    FSMeasurementC again;
    ASSERT_TRUE(again.restore(m_data->m_targData[1].m_measSet.m_sensorData[MeasSetC::SECOND_FACE].getRecId()));
    EXPECT_EQ(second.getHz(), again.getHz()) << "on the same circle";
    // Read again from its own address, since the object still holds the state from before it was
    // replaced.
    ASSERT_TRUE(second.restore(second.getRecId()));
    EXPECT_TRUE(second.isLogDeleted());
}

TEST_F(SetOrientationData, PointsComeFromFixedPointsStationsAndMeasurements)
{
    // Filled in beforehand, so that values left over from it would be noticed.
    SorPointC p = point("X", 1, 2, 3, "C");
    loadPointFromRecord(FSAddressC(), p);
    EXPECT_STREQ("", p.getPtId());
    EXPECT_EQ(U, p.getEast());
    const FSAddressC station = fldtest::storeStation(JOB, "S7", 10, 20, 30, 1.5);
    loadPointFromRecord(station, p);
    EXPECT_STREQ("S7", p.getPtId());
    EXPECT_EQ(20.0, p.getNorth());
    const FSAddressC corrections = fldtest::storeCorrections(JOB);
    // A corrections record describes no point, so the target is cleared again and does not keep
    // the values of S7.
    loadPointFromRecord(corrections, p);
    EXPECT_STREQ("", p.getPtId());
    EXPECT_EQ(U, p.getHeight());
}

TEST_F(SetOrientationData, TheMeasureDialogReadsTheInstrumentAndItsCorrections)
{
    setDouble(21, 1.25);
    setDouble(22, 1.5);
    setDouble(87, 1.7);
    SorMeasValuesC values;
    EXPECT_TRUE(values.readFromSystem());
    // Hz comes from value 21, the zenith angle from 22 and the reflector height from 87.
    EXPECT_EQ(1.25, values.getHz());
    EXPECT_EQ(1.5, values.getSecondV());
    EXPECT_EQ(1.7, values.getReflHeight());

    struct Case {
        std::int16_t s171, s179, s176, s178, s173;
        std::uint8_t expected[6];
    };
    // In the first two rows everything is on and then off; status 171 runs opposite to the other
    // four there. The third row mixes the values and includes a 2, so a flag cannot simply copy
    // its status.
    const Case cases[] = {
        {0, 1, 1, 1, 1, {1, 1, 1, 1, 1, 1}},
        {1, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0}},
        {0, 2, 1, 0, 1, {1, 0, 1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(RC_OK, olmetSetSysShort(171, c.s171));
        ASSERT_EQ(RC_OK, olmetSetSysShort(179, c.s179));
        ASSERT_EQ(RC_OK, olmetSetSysShort(176, c.s176));
        ASSERT_EQ(RC_OK, olmetSetSysShort(178, c.s178));
        ASSERT_EQ(RC_OK, olmetSetSysShort(173, c.s173));
        CorrFlagsC flags;
        flags.readFromSystem();
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(c.expected[i], flags.m_flags[i]) << i;
        }
    }
}

TEST_F(SetOrientationData, ATypedOrientationIsSetAndRecorded)
{
    // Unlike the measured run this needs no target: the typed value becomes both the circle
    // reading and the backsight's azimuth, and status 121 becomes 1.
    EXPECT_TRUE(setManualOrientation(WStringC("HZ0"), 0.75, 0));
    EXPECT_EQ(0.75, sysDouble(21));
    EXPECT_EQ(0.75, sysDouble(426));
    std::int16_t face = -1;
    ASSERT_EQ(RC_OK, olmetGetSysShort(121, &face));
    EXPECT_EQ(1, face);
    EXPECT_TRUE(setBacksightData(WStringC("BS"), WStringC("TOP"), 5, 6, 7));
    char text[24] = {};
    // Value 73 holds the backsight's code, next to its id in 72.
    ASSERT_EQ(RC_OK, olmetGetSysString(73, text));
    EXPECT_STREQ("TOP", text);

    // The record can be stored although the job has no record of station STN, which storeResults()
    // would refuse. The values that a typed orientation does not have are passed as absent.
    ASSERT_TRUE(storeOrientationRecord(WStringC("HZ0"), 0.75, 0, 1, 7, U, U, JOB, 'k'));
    FSJobItemIteratorC iter;
    iter.addTypeFilter(FSItemC::FS_ORIENTATION_RESULT);
    iter.init(JOB);
    ASSERT_EQ(1, iter.total());
    FSOrientationResultC record;
    ASSERT_TRUE(record.restore(iter.current()));
    EXPECT_EQ(0.75, record.getValue1());
    EXPECT_EQ('k', record.getApplicationId());
    EXPECT_EQ('g', record.getSubApplicationId());
}

} // namespace
