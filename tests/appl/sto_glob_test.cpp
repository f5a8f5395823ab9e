// The stake-out engine over the simulated value pools and a job in the
// simulated flash: the target taken from the job, the differences against
// it and against a polar point, the face test, and the point checks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "appl/engine_fixture.h"
#include "appl/sto/sto_glob.h"
#include "fld/record_helpers.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/simcls.h"
#include "simcore/sim_fixture.h"
#include "support/debug_fixture.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace {

constexpr double U = HUGE_VAL;
constexpr double TOL = 1e-8;
constexpr double PI = 3.14159265358979;
constexpr const char* JOB = "STAKE";

double deg(double i_degrees)
{
    return i_degrees * PI / 180.0;
}

// The engine on the test thread, with the MMI up on a package that lays out
// the busy indicator and holds the two source texts.
class StakeOutEngine : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        startUp(JOB, {{StoGlobalC::TXT_FROM_MEASUREMENT, "Measured point"},
                      {StoGlobalC::TXT_FROM_FIXED_POINT, "Fixed point"}});
        // Station (1000, 2000, 100), orientation set in face I.
        ASSERT_EQ(RC_OK, olmetSetSysString(912, "STN"));
        setDouble(84, 1000.0);
        setDouble(85, 2000.0);
        setDouble(86, 100.0);
        setDouble(88, 1.5);
        setDouble(87, 1.6);
        setDouble(523, 10.0);
        setDouble(524, 5.0);
        ASSERT_EQ(RC_OK, olmetSetSysShort(121, 0));
        ASSERT_EQ(RC_OK, olmetSetSysShort(171, 0));
        m_sto = std::make_unique<StoGlobalC>();
    }
    void TearDown() override
    {
        m_sto.reset();
        shutDown();
    }

    // What the instrument reports after measuring a point.
    static void measure(double i_hz, double i_v, double i_hd, double i_e, double i_n, double i_h = U)
    {
        setDouble(21, i_hz);
        setDouble(22, i_v);
        setDouble(32, i_hd);
        setDouble(81, i_e);
        setDouble(82, i_n);
        setDouble(83, i_h);
    }

    static FSAddressC storeFixedPoint(const char* i_pId, double i_e, double i_n, double i_h, const char* i_pCode = "")
    {
        FSFixedPointC point;
        point.setJobName(JOB);
        point.setPtId(i_pId);
        point.setCode(i_pCode);
        point.setEast(i_e);
        point.setNorth(i_n);
        point.setHeight(i_h);
        return point.store() ? point.getRecId() : FSAddressC();
    }

    // A measurement 50 m due north of the job's station record at
    // (100, 200, 10), made by the program i_applId.
    static FSAddressC storeMeasurement(const char* i_pId, char i_applId = 'd', bool i_bDistance = true)
    {
        if (!m_bStationStored) {
            fldtest::storeStation(JOB, "S1", 100, 200, 10, 0);
            fldtest::storeCorrections(JOB);
            fldtest::storeOrientation(JOB, true);
            m_bStationStored = true;
        }
        FSMeasurementC measurement;
        measurement.setJobName(JOB);
        measurement.setPtId(i_pId);
        measurement.setApplicationId(static_cast<std::uint8_t>(i_applId));
        measurement.setDateTime(DateTimeC(2001, 2, 3, 4, 5, 6));
        measurement.setHz(0.0);
        measurement.setV(PI / 2);
        measurement.setSlopeDist(50.0);
        measurement.setReflectorHeight(0.0);
        measurement.setIsDistanceAvailable(i_bDistance);
        return measurement.store() ? measurement.getRecId() : FSAddressC();
    }

    static std::string text(const WStringC& i_text)
    {
        char buffer[WStringC::MAXLEN + 1] = {};
        i_text.getString(buffer, sizeof buffer);
        return buffer;
    }

    static inline bool m_bStationStored = false;
    // Made on the running storage and gone before it shuts down, as the
    // application that owns it.
    std::unique_ptr<StoGlobalC> m_sto;

public:
    StakeOutEngine() { m_bStationStored = false; }
};

TEST_F(StakeOutEngine, ConstructedWithoutStateAndWaitingForTheFirstCoordinateEntry)
{
    EXPECT_EQ(0, m_sto->getApplState());
    EXPECT_TRUE(m_sto->m_firstCoordEntry);
    EXPECT_TRUE(m_sto->m_rsoText.isEmpty());
    m_sto->setApplState(StoGlobalC::DLG_MANUAL_COMPUTE);
    EXPECT_EQ(6, m_sto->getApplState());
    EXPECT_EQ(7, StoGlobalC::DLG_EXIT);
}

TEST_F(StakeOutEngine, AnEmptyJobGivesNoTargetAndNoDifferences)
{
    EXPECT_FALSE(m_sto->init());
    EXPECT_FALSE(m_sto->m_targetLoaded);
    EXPECT_TRUE(m_sto->m_targetPtId.isEmpty());
    EXPECT_TRUE(m_sto->m_targetCode.isEmpty());
    EXPECT_TRUE(m_sto->m_targetSource.isEmpty());
    EXPECT_EQ("*", text(m_sto->m_searchPattern));
    EXPECT_EQ(JOB, text(m_sto->m_jobName));
    EXPECT_EQ("STN", text(m_sto->m_stationId));
    EXPECT_EQ(m_sto->m_stationE, m_sto->m_measE);
    EXPECT_EQ(m_sto->m_stationN, m_sto->m_measN);
    EXPECT_EQ(m_sto->m_stationH, m_sto->m_measH);
    EXPECT_EQ(1000.0, m_sto->m_measE);
    EXPECT_TRUE(m_sto->m_faceRefFlag);
    EXPECT_EQ(DateTimeC::INVALID_TIME, m_sto->m_targetTime.getValue());

    m_sto->calcTargetDiffs();
    for (double d : {m_sto->m_targetAzimuth, m_sto->m_targetHD, m_sto->m_diffHz, m_sto->m_diffHD, m_sto->m_stakeDist,
                     m_sto->m_diffH, m_sto->m_diffLong, m_sto->m_diffTrans, m_sto->m_diffE, m_sto->m_diffN}) {
        EXPECT_EQ(U, d);
    }
}

TEST_F(StakeOutEngine, DifferencesOfAMeasuredPointAgainstTheFixedPoint)
{
    storeFixedPoint("T1", 1030.0, 2040.0, 101.2, "KERB");
    ASSERT_TRUE(m_sto->init());
    EXPECT_TRUE(m_sto->m_targetLoaded);
    EXPECT_EQ("T1", text(m_sto->m_targetPtId));
    EXPECT_EQ("KERB", text(m_sto->m_targetCode));
    EXPECT_TRUE(m_sto->m_targetSource == RStringC(StoGlobalC::TXT_FROM_FIXED_POINT));
    EXPECT_TRUE(m_sto->isTargetValid());

    measure(0.6, 1.55, 49.9, 1029.9, 2039.8, 101.25);
    m_sto->updateMeasTarget();
    EXPECT_NEAR(0.643501109, m_sto->m_targetAzimuth, TOL);
    EXPECT_NEAR(49.9007485, m_sto->m_corrHD, TOL);
    EXPECT_NEAR(50.0, m_sto->m_targetHD, TOL);
    EXPECT_NEAR(50.0, m_sto->m_stakeDist, TOL);
    EXPECT_NEAR(0.043501109, m_sto->m_diffHz, TOL);
    EXPECT_NEAR(0.0992515, m_sto->m_diffHD, TOL);
    EXPECT_NEAR(-0.05, m_sto->m_diffH, TOL);
    EXPECT_NEAR(0.219967788, m_sto->m_diffLong, TOL);
    EXPECT_NEAR(-0.040176765, m_sto->m_diffTrans, TOL);
    EXPECT_NEAR(0.1, m_sto->m_diffE, TOL);
    EXPECT_NEAR(0.2, m_sto->m_diffN, TOL);

    // The telescope in the other face than the orientation.
    setDouble(22, 4.7);
    m_sto->updateMeasTarget();
    EXPECT_NEAR(-3.098091545, m_sto->m_diffHz, TOL);
}

TEST_F(StakeOutEngine, AnglesTurnTheShorterWayAndTheFaceTestTurnsHzByHalfACircle)
{
    EXPECT_NEAR(deg(-170), StoGlobalC::calcAngleDiff(deg(10), deg(200)), TOL);
    EXPECT_NEAR(deg(170), StoGlobalC::calcAngleDiff(deg(200), deg(10)), TOL);
    EXPECT_NEAR(PI, StoGlobalC::calcAngleDiff(0.0, PI), TOL);
    EXPECT_EQ(U, StoGlobalC::calcAngleDiff(U, 1.0));

    // A target at azimuth 350 degrees from the station.
    storeFixedPoint("T350", 1000.0 + 100.0 * std::sin(deg(350)), 2000.0 + 100.0 * std::cos(deg(350)), 100.0);
    ASSERT_TRUE(m_sto->init());
    struct Case {
        double v;
        short faceOfOrientation;
        double diff;
    };
    const Case cases[] = {
        {1.5, 0, -20.0},         // both in face I
        {4.7, 0, 160.0},         // compared as 190 degrees
        {4.7, 1, -20.0},         // both in face II
        {1.5, 1, 160.0},         // face I against an orientation of face II
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "V " << c.v << ", face of orientation " << c.faceOfOrientation);
        ASSERT_EQ(RC_OK, olmetSetSysShort(121, c.faceOfOrientation));
        measure(deg(10), c.v, 20.0, 1000.0, 2020.0);
        m_sto->updateCorrTarget();
        EXPECT_NEAR(deg(c.diff), m_sto->m_diffHz, TOL);
    }
}

TEST_F(StakeOutEngine, PolarPointByDirectionAndDistance)
{
    ASSERT_FALSE(m_sto->init());
    m_sto->m_manualPtId = WStringC("M1");
    m_sto->m_manualHz = deg(30);
    m_sto->m_manualHD = 20.0;
    EXPECT_TRUE(m_sto->isManualPointValid());
    measure(deg(25), 1.55, 19.95, 1009.9, 2017.2);

    m_sto->updateMeasManual();
    EXPECT_NEAR(1010.0, m_sto->m_manualE, TOL);
    EXPECT_NEAR(2017.320508076, m_sto->m_manualN, TOL);
    EXPECT_NEAR(0.087266463, m_sto->m_diffHz, TOL);
    EXPECT_NEAR(0.04970075, m_sto->m_diffHD, TOL);
    EXPECT_NEAR(20.0, m_sto->m_stakeDist, TOL);
    EXPECT_NEAR(0.154327937, m_sto->m_diffLong, TOL);
    EXPECT_NEAR(0.026553423, m_sto->m_diffTrans, TOL);
    EXPECT_EQ(U, m_sto->m_diffH) << "the polar point has no height";
    EXPECT_EQ(U, m_sto->m_targetAzimuth) << "the target's values stay";

    // Hz counted counter-clockwise: 30 degrees typed is the bearing 330
    // degrees, both for the point and for the direction it is compared with.
    ASSERT_EQ(RC_OK, olmetSetSysShort(171, 1));
    m_sto->updateMeasManual();
    EXPECT_NEAR(990.0, m_sto->m_manualE, TOL);
    EXPECT_NEAR(2017.320508076, m_sto->m_manualN, TOL);
    EXPECT_NEAR(0.959931089, m_sto->m_diffHz, TOL);
    EXPECT_NEAR(deg(30), m_sto->m_manualHz, TOL) << "the entry stays as typed";
}

// One entry, one point: with the prism where the differences guide it (dHz
// and dHD 0), the polar point is the measured point, whichever way the
// circle counts and wherever the typed direction lies on it.
TEST_F(StakeOutEngine, ThePolarPointIsWhereItsDifferencesGuide)
{
    ASSERT_FALSE(m_sto->init());
    const double ppm = 1.0 + 15e-6;
    for (const std::int16_t counting : {0, 1}) {
        ASSERT_EQ(RC_OK, olmetSetSysShort(171, counting));
        for (const double typed : {0.0, deg(30), deg(181.25), deg(359.99)}) {
            SCOPED_TRACE(testing::Message() << "171 = " << counting << ", direction " << typed);
            m_sto->m_manualHz = typed;
            m_sto->m_manualHD = 240.0;
            // The circle reads clockwise whatever it shows.
            const double bearing = counting == 1 ? std::fmod(2.0 * PI - typed, 2.0 * PI) : typed;
            measure(bearing, PI / 2, 240.0 / ppm, 1000.0 + 240.0 * std::sin(bearing),
                    2000.0 + 240.0 * std::cos(bearing));
            m_sto->updateMeasManual();
            EXPECT_NEAR(0.0, m_sto->m_diffHz, 1e-9);
            EXPECT_NEAR(0.0, m_sto->m_diffHD, 1e-6);
            for (const double d : {m_sto->m_diffE, m_sto->m_diffN, m_sto->m_diffLong, m_sto->m_diffTrans}) {
                EXPECT_NEAR(0.0, d, 1e-6);
            }
            EXPECT_EQ(typed, m_sto->m_manualHz);
        }
    }
}

TEST_F(StakeOutEngine, AHeightOnlyTargetGivesOnlyTheHeightDifference)
{
    storeFixedPoint("BM", U, U, 101.2);
    ASSERT_TRUE(m_sto->init());
    EXPECT_TRUE(m_sto->isTargetValid());
    measure(0.6, 1.55, 49.9, 1029.9, 2039.8, 101.25);
    m_sto->updateMeasTarget();
    EXPECT_NEAR(-0.05, m_sto->m_diffH, TOL);
    for (double d : {m_sto->m_targetAzimuth, m_sto->m_targetHD, m_sto->m_diffHz, m_sto->m_diffHD, m_sto->m_stakeDist,
                     m_sto->m_diffLong, m_sto->m_diffTrans, m_sto->m_diffE, m_sto->m_diffN}) {
        EXPECT_EQ(U, d);
    }
}

TEST_F(StakeOutEngine, PointIdChecks)
{
    m_sto->m_targetE = 1.0;
    m_sto->m_targetN = 2.0;
    struct Case {
        const char* id;
        bool valid;
    };
    for (const Case& c : {Case{"T1", true}, Case{"", false}, Case{"T?", false}, Case{"T*", false},
                          Case{"SEVENTEEN-CHARS-1", true}}) {
        m_sto->m_targetPtId = WStringC(c.id);
        EXPECT_EQ(c.valid, m_sto->isTargetValid()) << '"' << c.id << '"';
    }
    m_sto->m_targetPtId = WStringC("T1");
    m_sto->m_targetN = U;
    EXPECT_FALSE(m_sto->isTargetValid()) << "E without N";

    m_sto->m_manualPtId = WStringC("M1");
    m_sto->m_manualHz = 1.0;
    EXPECT_FALSE(m_sto->isManualPointValid()) << "no distance";

    m_sto->m_stationId = WStringC("S");
    m_sto->m_stationE = 1.0;
    m_sto->m_stationN = 2.0;
    EXPECT_TRUE(m_sto->isStationValid());
    m_sto->m_stationId = WStringC("S*");
    EXPECT_FALSE(m_sto->isStationValid());

    // Beyond the 18-byte buffer: refused after its report, never copied.
    m_sto->m_targetPtId = WStringC("EIGHTEEN-CHARS-123");
    m_sto->m_targetN = 2.0;
    EXPECT_FALSE(m_sto->isTargetValid());
    EXPECT_EQ(1, plat::assertFailures());
    plat::resetAssertFailures();
}

TEST_F(StakeOutEngine, NoDivisionByAVanishingLineOrAHorizontalSight)
{
    storeFixedPoint("T1", 1030.0, 2040.0, 101.2);
    ASSERT_TRUE(m_sto->init());
    // Right after init the measured point is the station.
    m_sto->calcTargetDiffs();
    EXPECT_EQ(U, m_sto->m_diffLong);
    EXPECT_EQ(U, m_sto->m_diffTrans);
    EXPECT_NEAR(30.0, m_sto->m_diffE, TOL);

    for (double v : {0.0, PI}) {
        measure(0.6, v, 49.9, 1029.9, 2039.8, 101.25);
        m_sto->updateMeasTarget();
        EXPECT_TRUE(std::isfinite(m_sto->m_diffLong));
    }
}

TEST_F(StakeOutEngine, TheSearchOffersTheNewestFixedPointBeforeAnyMeasurement)
{
    storeFixedPoint("F1", 1.0, 2.0, 3.0);
    storeFixedPoint("F2", 4.0, 5.0, 6.0);
    storeMeasurement("M1");
    ASSERT_TRUE(m_sto->init());
    EXPECT_EQ("F2", text(m_sto->m_targetPtId));
    EXPECT_EQ(3, m_sto->m_ptSrchResult.m_candidateCount);
}

TEST_F(StakeOutEngine, AMeasuredTargetCarriesItsTimeAndNoCode)
{
    storeMeasurement("M1");
    // The newest measurements were made by programs that never give a
    // known point, or without a distance.
    storeMeasurement("FS", ApplIdFreeStation);
    storeMeasurement("HT", ApplIdHeightTransfer);
    storeMeasurement("ND", 'd', false);
    ASSERT_TRUE(m_sto->init());
    EXPECT_EQ("M1", text(m_sto->m_targetPtId));
    EXPECT_TRUE(m_sto->m_targetCode.isEmpty());
    EXPECT_TRUE(m_sto->m_targetSource == RStringC(StoGlobalC::TXT_FROM_MEASUREMENT));
    EXPECT_EQ(DateTimeC(2001, 2, 3, 4, 5, 6).getValue(), m_sto->m_targetTime.getValue());
    EXPECT_NEAR(100.0, m_sto->m_targetE, 1e-6);
    EXPECT_NEAR(250.0, m_sto->m_targetN, 1e-6);

    // A record that is no point: the target is emptied.
    m_sto->m_ptSrchResult.m_PtSrchResult = PtSrchResultC::SR_INVALID;
    EXPECT_FALSE(m_sto->loadSearchResult());
    EXPECT_TRUE(m_sto->m_targetPtId.isEmpty());
    EXPECT_TRUE(m_sto->m_targetSource.isEmpty());
    EXPECT_EQ(U, m_sto->m_targetE);
    EXPECT_EQ(DateTimeC::INVALID_TIME, m_sto->m_targetTime.getValue());
}

TEST_F(StakeOutEngine, FindTargetTakesTheNewestEligibleRecordOfTheId)
{
    storeFixedPoint("P1", 1.0, 2.0, 3.0);
    storeFixedPoint("P1", 7.0, 8.0, 9.0);
    storeFixedPoint("P1", U, U, 5.0); // newest, but without a position
    storeMeasurement("P1");
    storeMeasurement("Q1");
    storeFixedPoint("Q2", U, 1.0, 1.0);
    storeMeasurement("Q2");
    m_sto->init();

    m_sto->m_targetPtId = WStringC("P1");
    ASSERT_TRUE(m_sto->findTarget());
    EXPECT_EQ(7.0, m_sto->m_targetE);
    EXPECT_TRUE(m_sto->m_targetSource == RStringC(StoGlobalC::TXT_FROM_FIXED_POINT));

    // Only measurements of the id: the newest one.
    m_sto->m_targetPtId = WStringC("Q1");
    const DateTimeC kept = m_sto->m_targetTime;
    ASSERT_TRUE(m_sto->findTarget());
    EXPECT_EQ("Q1", text(m_sto->m_targetPtId));
    EXPECT_TRUE(m_sto->m_targetSource == RStringC(StoGlobalC::TXT_FROM_MEASUREMENT));
    EXPECT_EQ(kept.getValue(), m_sto->m_targetTime.getValue()) << "the search keeps the time stamp";

    // A fixed point of the id that cannot serve rules out its measurements.
    m_sto->m_targetPtId = WStringC("Q2");
    EXPECT_FALSE(m_sto->findTarget());
    EXPECT_EQ(U, m_sto->m_targetE);

    m_sto->m_targetPtId = WStringC("NONE");
    EXPECT_FALSE(m_sto->findTarget());
}

TEST_F(StakeOutEngine, ReadsFollowTheTablesOfTheInstrument)
{
    setDouble(538, 0.13);
    // The user's prism keeps the constant written for it.
    ASSERT_EQ(RC_OK, olmetSetSysShort(130, 0));
    setDouble(58, -0.03);
    ASSERT_EQ(RC_OK, olmetSetSysShort(121, 1));
    EXPECT_TRUE(m_sto->readCorrections());
    EXPECT_EQ(1.6, m_sto->m_reflHeight);
    EXPECT_EQ(10.0, m_sto->m_ppm523);
    EXPECT_EQ(5.0, m_sto->m_ppm524);
    EXPECT_EQ(0.13, m_sto->m_refraction);
    EXPECT_EQ(-0.03, m_sto->m_prismConst);
    EXPECT_EQ(0, m_sto->m_prismType);
    EXPECT_FALSE(m_sto->m_faceRefFlag);

    // A standard type brings its own constant: the mini prism's.
    ASSERT_EQ(RC_OK, olmetSetSysShort(130, 2));
    EXPECT_TRUE(m_sto->readCorrections());
    EXPECT_EQ(0.0175, m_sto->m_prismConst);
    EXPECT_EQ(2, m_sto->m_prismType);

    // Any face other than 0 and 1 is a fault and leaves the flag.
    ASSERT_EQ(RC_OK, olmetSetSysShort(121, 2));
    m_sto->readCorrections();
    EXPECT_FALSE(m_sto->m_faceRefFlag);
    EXPECT_EQ(1, plat::assertFailures());
    plat::resetAssertFailures();
    ASSERT_EQ(RC_OK, olmetSetSysShort(121, 1));

    setDouble(31, 51.0);
    setDouble(33, 1.25);
    measure(0.6, 1.55, 49.9, 1029.9, 2039.8, 101.25);
    EXPECT_TRUE(m_sto->readAll());
    EXPECT_EQ(51.0, m_sto->m_measSD);
    EXPECT_EQ(51.0, m_sto->m_measSD23);
    EXPECT_EQ(51.0, m_sto->m_measSD23Copy);
    EXPECT_EQ(1.25, m_sto->m_measDH23);
    EXPECT_EQ(1.55, m_sto->m_measV23);
    EXPECT_EQ(49.9, m_sto->m_measHD);
    EXPECT_EQ(101.25, m_sto->m_measH);
    EXPECT_EQ(2000.0, m_sto->m_stationN);
    EXPECT_EQ(1.5, m_sto->m_instHeight);
}

// A measurement that failed: every measured value reads as failed, and
// the reads after it are not made.
TEST_F(StakeOutEngine, AFailedMeasurementLeavesItsValuesUnsetAndTheStationAsItWas)
{
    storeFixedPoint("T1", 1030.0, 2040.0, 101.2);
    ASSERT_TRUE(m_sto->init());
    ASSERT_TRUE(CSimulatorCore::getInstance()->post(std::make_unique<CMeasRecord>(0.6, 1.55, false, U, 1292)));
    BMM_UpdateMeasurement();
    setDouble(84, 5000.0);
    ASSERT_EQ(RC_OK, olmetSetSysString(912, "MOVED"));

    EXPECT_FALSE(m_sto->updateAllTarget());
    EXPECT_EQ(U, m_sto->m_measHD);
    EXPECT_EQ(U, m_sto->m_measE);
    EXPECT_EQ(U, m_sto->m_diffE);
    EXPECT_EQ(U, m_sto->m_diffLong);
    EXPECT_EQ(U, m_sto->m_diffHD);
    EXPECT_EQ(1000.0, m_sto->m_stationE) << "the station is read only after a good measurement";
    EXPECT_EQ("STN", text(m_sto->m_stationId));

    BMM_AcknowledgeMeasurement();
    bmmResetState();
}

class StoPointData : public support::QuietTest {};

TEST_F(StoPointData, NewEmptyAndTheIdKeptWithinItsBuffer)
{
    StoPointDataC point;
    EXPECT_STREQ("", point.getPointId());
    EXPECT_EQ(0.0, point.getEast());
    EXPECT_EQ(0.0, point.getHeight());
    point.setPointId("P12");
    point.setEast(1.5);
    point.setNorth(2.5);
    point.setHeight(3.5);
    EXPECT_STREQ("P12", point.getPointId());
    EXPECT_EQ(2.5, point.getNorth());
    point.setPointId("A-VERY-LONG-POINT-ID-BEYOND");
    EXPECT_EQ(17u, std::string(point.getPointId()).size());
    EXPECT_EQ(0, plat::assertFailures());
    point.setPointId(nullptr);
    EXPECT_NE(std::string::npos, m_debug.text().find("NULL != i_szPointId"));
}

// A reflector height typed into a stake-out dialog reaches the instrument,
// from where the engine reads it back with the corrections.
TEST_F(StakeOutEngine, ATypedReflectorHeightGoesToTheInstrument)
{
    m_sto->m_reflHeight = 1.75;
    EXPECT_EQ(RC_OK, m_sto->writeReflHeight());
    EXPECT_EQ(1.75, m_sto->m_reflHeight);
    m_sto->m_reflHeight = U;
    EXPECT_TRUE(m_sto->readCorrections());
    EXPECT_EQ(1.75, m_sto->m_reflHeight);
}

} // namespace
