// The observation tests and the station reduction over a station measured
// in two cycles (targets B and P1) on the simulated flash, and the edge
// cases of directions near the full circle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "appl/trv/trv_geo.h"
#include "appl/trv/trv_glob.h"
#include "quarlo/splsimul.h"
#include "trv_fixture.h"

namespace {

using trvtest::JOB;

// Marks a value that is not set. As an azimuth it means none is given, and as a tolerance it is a
// limit that no finite spread exceeds. Infinity compares equal to itself, so EXPECT_EQ(U, ...) is
// a valid test for a result left unset.
constexpr double U = HUGE_VAL;
// One second of arc in radians, about 4.848e-6. Angles are radians throughout, so a tolerance of
// 5" is written 5 * SEC.
constexpr double SEC = PI / 180.0 / 3600.0;
// Together with the instrument height of 1.55 this lowers each target point by 0.05 against the
// line of sight.
constexpr double REFL = 1.6;

struct RawS {
    int cycle;
    int tg;
    int face;
    double hz;
    double v;
    double sd;
};

// Station A: back sight B and fore sight P1 in two cycles.
constexpr RawS STATION[] = {
    {0, 0, 0, 6.038226036599954, 1.580283550927644, 206.1645},
    {0, 0, 1, 2.896604294189296, 4.702925996935991, 206.1655},
    {0, 1, 0, 1.892571121875595, 1.561028613729824, 158.1235},
    {0, 1, 1, 5.034115294097267, 4.722200326681056, 158.1215},
    {1, 0, 0, 6.038216340326332, 1.580288399064456, 206.1655},
    {1, 0, 1, 2.896599446052485, 4.702930845072802, 206.1645},
    {1, 1, 0, 1.892580818149217, 1.561009221182580, 158.1225},
    {1, 1, 1, 5.034120142234078, 4.722205174817868, 158.1235},
};

// Sets up station 1 of traverse 0 with its system values, a traverse record and a station record.
// The tests then add observations with observe() and call the checks of TrvGlobalC, which find
// their data through the current record ids and m_measRecIds. Whatever a test stores must
// therefore also be entered there.
class TrvReduceTest : public trvtest::TrvJobTest {
protected:
    void SetUp() override
    {
        TrvJobTest::SetUp();
        m_pGlob = TrvGlobalC::getInstance();
        ASSERT_NE(nullptr, m_pGlob);
        std::strcpy(m_pGlob->m_strJobName, JOB);
        m_pGlob->m_sCurrTrvNr = 0;
        // Must be set before occupy() and observe(), which both write this number into their
        // records.
        m_pGlob->m_sCurrStnNr = 1;
        // Station A lies at E 1000, N 1800, H 52 and back sight B at 950, 2000, 50. The azimuth
        // from A to B is atan2(-50, 200) + 2 PI, about 6.0382066, close to the first raw direction
        // of the station.
        for (const auto& [id, value] : {std::pair{84, 1000.0}, {85, 1800.0}, {86, 52.0}, {424, 950.0},
                                        {425, 2000.0}, {429, 50.0}}) {
            ASSERT_EQ(0, SPL_SetSysValue(static_cast<std::uint16_t>(id), value, false));
        }
        // Two cycles to match the station's data, no start azimuth, and tolerances left unset
        // until a test calls setTolerance().
        defineTraverse(2, U);
        occupy(1.55);
    }
    void TearDown() override
    {
        // The singleton goes first, while the job set up by the base class still exists, and the
        // next test starts with a fresh instance.
        TrvGlobalC::deleteInstance();
        TrvJobTest::TearDown();
    }

    // Stores a traverse record and makes it the current one through its record id. One angle
    // serves for all five tolerances. The observations are not touched, so a test can call this
    // between two checks and judge the same data by other limits.
    void defineTraverse(std::int16_t i_sCycles, double i_angStartAz, double i_angTol = U)
    {
        FSTrvInformationC trv;
        trv.setJobName(JOB);
        trv.setTrvNo(0);
        trv.setNumCycles(i_sCycles);
        trv.setStartAzimuth(i_angStartAz);
        trv.setTol2C(i_angTol);
        trv.setTol2X(i_angTol);
        trv.setTolRound(i_angTol);
        trv.setTolCycles(i_angTol);
        trv.setTolVCycles(i_angTol);
        ASSERT_TRUE(trv.store());
        m_pGlob->m_recIdCurrTrv = trv.getRecId();
    }
    // Also sets the number of cycles back to 2 and the start azimuth to unset, so a test that
    // needs other values has to call defineTraverse() itself.
    void setTolerance(double i_angTol) { defineTraverse(2, U, i_angTol); }

    // Stores the station under the current station number and makes it current. The order of
    // addTgId() gives the target numbers: B becomes 0 and P1 becomes 1, as in RawS.
    void occupy(double i_dstInstrHeight)
    {
        FSTrvStationInfoC stn;
        stn.clear();
        stn.setJobName(JOB);
        stn.setTrvNo(0);
        stn.setStnNo(m_pGlob->m_sCurrStnNr);
        stn.setStnId("A");
        stn.setInstrHeight(i_dstInstrHeight);
        stn.addTgId("B");
        stn.addTgId("P1");
        ASSERT_TRUE(stn.store());
        m_pGlob->m_recIdCurrStn = stn.getRecId();
    }

    // A raw observation stored and entered in the record-id table.
    void observe(const RawS& i_raw)
    {
        FSTrvMeasC meas;
        meas.setJobName(JOB);
        meas.setTrvNo(0);
        meas.setStnNo(m_pGlob->m_sCurrStnNr);
        meas.setTgNo(static_cast<std::int16_t>(i_raw.tg));
        meas.setCycleNo(static_cast<std::int16_t>(i_raw.cycle));
        meas.setFace(static_cast<std::int16_t>(i_raw.face));
        meas.setMeasType(i_raw.face == 0 ? TrvMeasC::MEAS_MEASURED_1 : TrvMeasC::MEAS_MEASURED_2);
        meas.setPtId(i_raw.tg == 0 ? "B" : "P1");
        meas.setHz(i_raw.hz);
        meas.setV(i_raw.v);
        meas.setSlopeDist(i_raw.sd);
        // The slope distance is stored as the horizontal one too, so the reduced horizontal
        // distance is expected to equal the mean slope distance.
        meas.setHorizDist(i_raw.sd);
        meas.setReflectorHeight(REFL);
        ASSERT_TRUE(meas.store());
        // The checks look an observation up by cycle, target and face in this table. It needs both
        // the record id and the measured flag, and clearing the flag alone is enough to make the
        // observation count as missing.
        TrvMeasRecIdC& entry = m_pGlob->m_measRecIds[i_raw.cycle][i_raw.tg][i_raw.face];
        entry.getRecId() = meas.getRecId();
        entry.setMeasured(true);
    }
    void observeStation()
    {
        for (const RawS& raw : STATION) {
            observe(raw);
        }
    }

    TrvGlobalC* m_pGlob = nullptr;
};

TEST_F(TrvReduceTest, TestsOfTheStationReportTheirExtremes)
{
    observeStation();
    for (int tg = 0; tg < 2; ++tg) {
        for (std::int16_t c = 0; c < 2; ++c) {
            const std::int16_t t = static_cast<std::int16_t>(tg);
            EXPECT_TRUE(m_pGlob->checkFacePair(t, c)) << tg << " " << c;
        }
    }

    // The target number is passed in and overwritten with the one found, so it is set again before
    // each call. The -9 is no valid index and would show an output that was not written.
    std::int16_t tg = 0, cMax = -9, tgMin = -9, cMin = -9;
    setTolerance(7 * SEC);
    // The spread runs over both targets: 11" for P1 in cycle 1 less 5" for B in cycle 1 is 6",
    // which passes at 7" and fails at 5".
    EXPECT_TRUE(m_pGlob->check2C(tg, cMax, tgMin, cMin));
    setTolerance(5 * SEC);
    tg = 0;
    EXPECT_FALSE(m_pGlob->check2C(tg, cMax, tgMin, cMin));
    EXPECT_EQ(std::make_tuple(1, 1, 0, 1), std::make_tuple(tg, cMax, tgMin, cMin));

    setTolerance(2.5 * SEC);
    tg = 0;
    // Here each target is judged by itself. The two vertical angles exceed 2 PI by 5" and 7" for
    // B, a spread of 2", and by 9" and 6" for P1, a spread of 3". At 2.5" only P1 fails, with its
    // maximum in cycle 0.
    EXPECT_FALSE(m_pGlob->check2X(tg, cMax, cMin));
    EXPECT_EQ(std::make_tuple(1, 0, 1), std::make_tuple(tg, cMax, cMin));

    setTolerance(2 * SEC);
    tg = 1;
    // The vertical angle of P1, meaned over both faces, is 2.5" larger in cycle 0 than in cycle 1,
    // hence the failure at 2" and the pass at 3".
    EXPECT_FALSE(m_pGlob->checkCyclesV(tg, cMin, cMax));
    EXPECT_EQ(std::make_tuple(1, 1, 0), std::make_tuple(tg, cMin, cMax));
    setTolerance(3 * SEC);
    tg = 1;
    EXPECT_TRUE(m_pGlob->checkCyclesV(tg, cMin, cMax));

    setTolerance(12 * SEC);
    tg = 1;
    // Reduced to B, the direction of P1 differs by 3" between the cycles, well within 12".
    EXPECT_TRUE(m_pGlob->checkCyclesHz(tg, cMin, cMax));
    EXPECT_FALSE(m_pGlob->checkRound(0, 0)) << "the last target is not the first";
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
    // Each record object taken from the pool during the checks has to be given back by now.
    EXPECT_EQ(0, FSItemC::s_pool.getManager()->getUsed());
    EXPECT_LE(FSItemC::s_pool.getManager()->getMaxUsed(), 1) << "one record object at a time";
}

// The direction of P1 less that of B is 2.1375207 in cycle 0 and 2.1375352 in cycle 1, with a mean
// of 2.1375280.
TEST_F(TrvReduceTest, ReductionGivesMeanDirectionsFromTheFirstTargetAndCoordinates)
{
    observeStation();
    TrvStnResultC result;
    ASSERT_TRUE(m_pGlob->reduceStation(result, 0));
    ASSERT_TRUE(m_pGlob->reduceStation(result, 1));

    const TrvMeasC& bs = result.m_MeasResult[0];
    // Exactly zero, because the first target's direction is subtracted from itself.
    EXPECT_EQ(0.0, bs.getHz());
    EXPECT_NEAR(1.5802714305856, bs.getV(), 1e-12);
    EXPECT_NEAR(206.165, bs.getSlopeDist(), 1e-9);
    EXPECT_STREQ("B", bs.getPtId());

    const TrvMeasC& fs = result.m_MeasResult[1];
    EXPECT_NEAR(2.1375279683868, fs.getHz(), 1e-9);
    EXPECT_NEAR(1.5610007369432, fs.getV(), 1e-12);
    // The mean of the four distances 158.1235, 158.1215, 158.1225 and 158.1235.
    EXPECT_NEAR(158.12275, fs.getSlopeDist(), 1e-9);
    EXPECT_NEAR(158.12275, fs.getHorizDist(), 1e-9);
    EXPECT_EQ(REFL, fs.getReflectorHeight());
    // The azimuth to B of 6.0382066 plus 2.1375280, less the full circle, is 1.8925493. That leads
    // about 150 east and 50 south of the station at 1000, 1800.
    EXPECT_NEAR(1150.001060, fs.getEast(), 1e-6);
    EXPECT_NEAR(1749.999243, fs.getNorth(), 1e-6);
    EXPECT_NEAR(53.500586, fs.getHeight(), 1e-6);
    EXPECT_TRUE(fs.getIsDifference());
    EXPECT_EQ(TrvMeasC::MEAS_STN_ADJ_RES, fs.getMeasType());
    EXPECT_EQ(std::make_tuple(0, 1, 1), std::make_tuple(fs.getTrvNo(), fs.getStnNo(), fs.getTgNo()));
    EXPECT_STREQ("P1", fs.getPtId());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
    EXPECT_LE(FSItemC::s_pool.getManager()->getMaxUsed(), 1);
}

TEST_F(TrvReduceTest, FacesOnEitherSideOfTheFullCircleReduceToTheirMean)
{
    // Only cycle 0 is observed below, and the reduction needs all the cycles that the traverse
    // record names.
    defineTraverse(1, U);
    const double a = 2.137525544318;
    // Face II turned back by PI reads -3", so the mean with +2" is -0.5", just below the full
    // circle. P1 gets the same offset from a, which cancels in the difference and leaves a itself.
    observe({0, 0, 0, 2 * SEC, 1.5, 100.0});
    observe({0, 0, 1, PI - 3 * SEC, TWO_PI - 1.5, 100.0});
    observe({0, 1, 0, a + 2 * SEC, 1.5, 100.0});
    observe({0, 1, 1, a + PI - 3 * SEC, TWO_PI - 1.5, 100.0});
    TrvStnResultC result;
    ASSERT_TRUE(m_pGlob->reduceStation(result, 0));
    ASSERT_TRUE(m_pGlob->reduceStation(result, 1));
    EXPECT_EQ(0.0, result.m_MeasResult[0].getHz());
    EXPECT_NEAR(a, result.m_MeasResult[1].getHz(), 1e-9);
}

// The tolerances are still unset for the face pairs, so the failing pairs show that
// checkFacePair() has a limit of its own. A pair half a degree off passes and one a full degree
// off fails.
TEST_F(TrvReduceTest, FacePairAnd2CEdges)
{
    struct {
        double hzI;
        double hzII;
        bool pass;
    } const pairs[] = {
        {0.1, 0.1 + PI, true},
        {0.1, 0.1 + PI * 181.0 / 180.0, false},
        {3.3, 3.3 - PI + 0.5 * PI / 180.0, true},
        {0.1, 0.1 + PI / 2, false},
    };
    for (const auto& p : pairs) {
        // Without this the entries of the previous pair would remain in the table.
        m_pGlob->clearAllMeasRecIds();
        observe({0, 0, 0, p.hzI, 1.5, 10});
        observe({0, 0, 1, p.hzII, 4.7, 10});
        const std::int16_t t = 0, c = 0;
        EXPECT_EQ(p.pass, m_pGlob->checkFacePair(t, c)) << p.hzI << " " << p.hzII;
    }
    // Face II not yet measured.
    m_pGlob->clearAllMeasRecIds();
    observe({0, 0, 0, 0.1, 1.5, 10});
    const std::int16_t t = 0, c = 0;
    EXPECT_TRUE(m_pGlob->checkFacePair(t, c));

    // 2C of +2" and -3": a spread of 5".
    m_pGlob->clearAllMeasRecIds();
    observe({0, 0, 0, 0.5 + 2 * SEC, 1.5, 10});
    observe({0, 0, 1, 0.5 + PI, 4.7, 10});
    observe({1, 0, 0, 0.5 - 3 * SEC, 1.5, 10});
    observe({1, 0, 1, 0.5 + PI, 4.7, 10});
    for (const auto& [tol, pass] : {std::pair{6 * SEC, true}, {4 * SEC, false}}) {
        setTolerance(tol);
        std::int16_t tg = 0, cMax = -1, tgMin = -1, cMin = -1;
        EXPECT_EQ(pass, m_pGlob->check2C(tg, cMax, tgMin, cMin)) << tol / SEC;
        // The extremes are reported on a pass as well as on a failure.
        EXPECT_EQ(std::make_tuple(0, 0, 0, 1), std::make_tuple(tg, cMax, tgMin, cMin));
    }
    // No complete pair: any tolerance passes and nothing is reported.
    m_pGlob->clearAllMeasRecIds();
    setTolerance(1e-12);
    std::int16_t tg = 2, cMax = -1, tgMin = -1, cMin = -1;
    EXPECT_TRUE(m_pGlob->check2C(tg, cMax, tgMin, cMin));
    EXPECT_EQ(std::make_tuple(2, -1, -1, -1), std::make_tuple(tg, cMax, tgMin, cMin));
}

// The station lists B again as its third target. The two pointings to B lie 0.5" before and 0.5"
// after zero, so they differ by 1" across the full circle and not by nearly 2 PI. A tolerance of
// 1.5" accepts this and one of 1" does not.
TEST_F(TrvReduceTest, RoundClosesOnTheFirstTargetMeasuredLast)
{
    FSTrvStationInfoC stn;
    stn.clear();
    stn.setJobName(JOB);
    stn.addTgId("B");
    stn.addTgId("P1");
    stn.addTgId("B");
    ASSERT_TRUE(stn.store());
    m_pGlob->m_recIdCurrStn = stn.getRecId();
    observe({0, 0, 0, TWO_PI - 0.5 * SEC, 1.5, 10});
    observe({0, 1, 0, 2.0, 1.5, 10});
    EXPECT_TRUE(m_pGlob->checkRound(0, 0)) << "the last target is not measured yet";
    observe({0, 2, 0, 0.5 * SEC, 1.5, 10});
    for (const auto& [tol, pass] : {std::pair{1.5 * SEC, true}, {1.0 * SEC, false}}) {
        setTolerance(tol);
        EXPECT_EQ(pass, m_pGlob->checkRound(0, 0)) << tol / SEC;
    }
    EXPECT_TRUE(m_pGlob->checkRound(0, 1)) << "face II not measured";
}

// B reads zero in both cycles, so P1 keeps its own directions of -1" and +1". The spread is 2",
// and the cycle just below the full circle has to count as the smaller one, although its raw
// reading is the larger.
TEST_F(TrvReduceTest, DirectionsNearZeroSpreadByTheirDifferenceBetweenCycles)
{
    for (int cycle = 0; cycle < 2; ++cycle) {
        observe({cycle, 0, 0, 0.0, 1.5, 10});
        observe({cycle, 0, 1, PI, 4.7, 10});
    }
    observe({0, 1, 0, TWO_PI - 1 * SEC, 1.5, 10});
    observe({0, 1, 1, PI - 1 * SEC, 4.7, 10});
    observe({1, 1, 0, 1 * SEC, 1.5, 10});
    observe({1, 1, 1, PI + 1 * SEC, 4.7, 10});
    for (const auto& [tol, pass] : {std::pair{2.5 * SEC, true}, {1.5 * SEC, false}}) {
        setTolerance(tol);
        std::int16_t tg = 1, cMin = -1, cMax = -1;
        EXPECT_EQ(pass, m_pGlob->checkCyclesHz(tg, cMin, cMax)) << tol / SEC;
        EXPECT_EQ(1, tg);
        EXPECT_EQ(std::make_pair(0, 1), std::make_pair(int{cMin}, int{cMax}));
    }
}

TEST_F(TrvReduceTest, ReductionNeedsEveryFaceOfItsCyclesAndANumberOfCycles)
{
    observeStation();
    TrvStnResultC result;
    // This is face II of B, yet the reduction of P1 fails: its direction is taken from B in each
    // cycle, so a gap at B also leaves P1 without a result.
    m_pGlob->m_measRecIds[1][0][1].setMeasured(false);
    EXPECT_FALSE(m_pGlob->reduceStation(result, 1));
    EXPECT_EQ(U, result.m_MeasResult[1].getHz());

    // A traverse without its number of cycles gives no mean.
    m_pGlob->m_measRecIds[1][0][1].setMeasured(true);
    defineTraverse(-1, U);
    EXPECT_FALSE(m_pGlob->reduceStation(result, 1));
    EXPECT_EQ(U, result.m_MeasResult[1].getHz());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// With no back sight coordinates the start azimuth is the azimuth to B, and P1 lies at that
// azimuth plus its reduced direction.
TEST_F(TrvReduceTest, FirstStationWithoutBackSightIsOrientedByTheStartAzimuth)
{
    m_pGlob->m_sCurrStnNr = 0;
    // A record for station 0 has to exist and be current before the observations are stored under
    // that number.
    occupy(1.55);
    for (const std::uint16_t id : {424, 425, 429}) {
        ASSERT_EQ(0, SPL_SetSysValue(id, U, false));
    }
    const double startAz = 4.0;
    defineTraverse(2, startAz);
    observeStation();
    TrvStnResultC result;
    ASSERT_TRUE(m_pGlob->reduceStation(result, 0));
    ASSERT_TRUE(m_pGlob->reduceStation(result, 1));
    const TrvMeasC& fs = result.m_MeasResult[1];
    const double stn[3] = {1000, 1800, 52};
    TrvPolarResultS polar;
    // The polar point is computed without instrument and reflector heights, so the height check
    // below adds 1.55 - 1.6 = -0.05.
    trvPolarPoint(stn, startAz + fs.getHz(), fs.getV(), fs.getSlopeDist(), 0.0, 1.0, 0.13, &polar);
    EXPECT_NEAR(polar.m_adPt[TRV_E], fs.getEast(), 1e-9);
    EXPECT_NEAR(polar.m_adPt[TRV_N], fs.getNorth(), 1e-9);
    EXPECT_NEAR(polar.m_adPt[TRV_H] + 1.55 - REFL, fs.getHeight(), 1e-9);
    // atan2 returns 4.0 as about -2.283, and adding the full circle brings it back to the start
    // azimuth.
    EXPECT_NEAR(startAz, std::atan2(result.m_MeasResult[0].getEast() - 1000, result.m_MeasResult[0].getNorth() - 1800) + TWO_PI, 1e-9);

    // At a later station an unknown back sight leaves E and N unset, not H.
    m_pGlob->m_sCurrStnNr = 1;
    ASSERT_TRUE(m_pGlob->reduceStation(result, 1));
    EXPECT_EQ(U, result.m_MeasResult[1].getEast());
    EXPECT_EQ(U, result.m_MeasResult[1].getNorth());
    EXPECT_NEAR(polar.m_adPt[TRV_H] + 1.55 - REFL, result.m_MeasResult[1].getHeight(), 1e-9);
}

} // namespace
