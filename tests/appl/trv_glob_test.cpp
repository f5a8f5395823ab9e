// The traverse working state over the simulated instrument and flash: what
// construction, init and reset leave, the reads of a measurement (a failed
// one included), the coordinate values, the record searches of the current
// job and the raw observation it fills.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "appl/com/com_func.h"
#include "appl/com/com_sysval.h"
#include "appl/trv/trv_geo.h"
#include "appl/trv/trv_glob.h"
#include "trv_fixture.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"
#include "quarlo/splsimul.h"

namespace {

constexpr double U = HUGE_VAL;
using trvtest::JOB;
using trvtest::storeMeas;

double sysValue(std::uint16_t i_id)
{
    double display = 0.0;
    double value = 0.0;
    EXPECT_EQ(0, SPL_GetSysValue(i_id, 22, display, value)) << i_id;
    return value;
}

FSAddressC storeTrv(std::int16_t i_sTrvNo, const char* i_pId)
{
    FSTrvInformationC trv;
    trv.setJobName(JOB);
    trv.setTrvNo(i_sTrvNo);
    trv.setTrvId(i_pId);
    return trv.store() ? trv.getRecId() : FSAddressC();
}

FSAddressC storeStn(std::int16_t i_sTrvNo, std::int16_t i_sStnNo, const char* i_pId)
{
    FSTrvStationInfoC stn;
    stn.clear();
    stn.setJobName(JOB);
    stn.setTrvNo(i_sTrvNo);
    stn.setStnNo(i_sStnNo);
    stn.setStnId(i_pId);
    return stn.store() ? stn.getRecId() : FSAddressC();
}

class TrvGlobTest : public trvtest::TrvJobTest {
protected:
    void SetUp() override
    {
        TrvJobTest::SetUp();
        m_pGlob = TrvGlobalC::getInstance();
        ASSERT_NE(nullptr, m_pGlob);
        std::strcpy(m_pGlob->m_strJobName, JOB);
    }
    void TearDown() override
    {
        TrvGlobalC::deleteInstance();
        TrvJobTest::TearDown();
    }

    TrvGlobalC* m_pGlob = nullptr;
};

TEST_F(TrvGlobTest, ANewStateHasNoTraverseAndAFinishedStation)
{
    EXPECT_EQ(m_pGlob, TrvGlobalC::getInstance());
    EXPECT_TRUE(m_pGlob->isPoolObject());
    EXPECT_TRUE(m_pGlob->m_bIsStnFinished);
    EXPECT_FALSE(m_pGlob->m_bIsTrvDefined || m_pGlob->m_bIsTrvClosed || m_pGlob->m_bIsStnOccupied ||
                 m_pGlob->m_bIsStnOriented || m_pGlob->m_bIsMeasEntry);
    EXPECT_EQ(1, m_pGlob->m_sAdjustCase);
    EXPECT_TRUE(m_pGlob->m_strSearchPattern == WStringC("*"));
    EXPECT_EQ(-1, m_pGlob->m_sCurrTrvNr);
    EXPECT_EQ(-1, m_pGlob->m_sCurrStnNr);
    EXPECT_EQ(0, m_pGlob->m_sCurrCycleNo);
    EXPECT_EQ(0, m_pGlob->m_sCycleNum);
    EXPECT_EQ(0, m_pGlob->getApplState());
    EXPECT_FALSE(m_pGlob->m_recIdCurrTrv.isValid() || m_pGlob->m_recIdCurrStn.isValid() ||
                 m_pGlob->m_recIdCurrTrvResult.isValid());
    for (const double corr : m_pGlob->m_angHzCorrOfCycle) {
        EXPECT_EQ(U, corr);
    }
    for (const auto& cycle : m_pGlob->m_measRecIds) {
        for (const auto& target : cycle) {
            for (const TrvMeasRecIdC& face : target) {
                EXPECT_FALSE(face.isMeasured() || face.getRecId().isValid());
            }
        }
    }
    EXPECT_EQ(-1, m_pGlob->m_fsCurrStn.getTrvNo());
    // One chunk: no second state.
    EXPECT_EQ(nullptr, new TrvGlobalC());
    TrvGlobalC::deleteInstance();
    EXPECT_NE(nullptr, TrvGlobalC::getInstance());
}

// 433 is the free station's orientation limit (0 degrees 1 minute here):
// the traverse neither reads nor writes it.
TEST_F(TrvGlobTest, InitZeroesTheOrientationAndTakesTheStationAsTarget)
{
    ASSERT_EQ(0, SPL_SetSysValue(433, 0.000291, false));
    for (const auto& [id, value] : {std::pair{84, 1000.0}, {85, 2000.0}, {86, 50.0}, {88, 1.55}, {87, 1.7}}) {
        ASSERT_EQ(0, SPL_SetSysValue(static_cast<std::uint16_t>(id), value, false));
    }
    m_pGlob->m_angHzCorr = 0.7;
    m_pGlob->init();
    EXPECT_EQ(0.000291, sysValue(433));
    EXPECT_EQ(0.0, m_pGlob->m_angHzCorr);
    EXPECT_STREQ(JOB, m_pGlob->m_strJobName);
    EXPECT_EQ(1000.0, m_pGlob->m_dEast);
    EXPECT_EQ(2000.0, m_pGlob->m_dNorth);
    EXPECT_EQ(50.0, m_pGlob->m_dHeight);
    EXPECT_EQ(1000.0, m_pGlob->m_dStnEast);
    EXPECT_EQ(1.55, m_pGlob->m_dstInstrHeight);
    EXPECT_EQ(1.7, m_pGlob->m_dstReflHeight);
    EXPECT_EQ(U, m_pGlob->m_dstSlope);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();

    // The first measurement replaces them by its target.
    measure(0.5, 1.5, 100.0, 0);
    EXPECT_TRUE(m_pGlob->readMeasValues());
    EXPECT_NE(1000.0, m_pGlob->m_dEast);
    EXPECT_LT(m_pGlob->m_dstHoriz, m_pGlob->m_dstSlope);
    EXPECT_EQ(m_pGlob->m_dstSlope, m_pGlob->m_dstSlope2);
    EXPECT_TRUE(m_pGlob->isMeasValid());

    // Back from another program the oriented station keeps its correction.
    m_pGlob->m_bIsStnOriented = true;
    m_pGlob->m_angHzCorr = 0.7;
    m_pGlob->init();
    EXPECT_EQ(0.7, m_pGlob->m_angHzCorr);
    EXPECT_EQ(0.000291, sysValue(433));
}

TEST_F(TrvGlobTest, AFailedMeasurementAfterResetLeavesEverythingUnsetAndNoCycleWritten)
{
    m_pGlob->m_sCurrTrvNr = 3;
    m_pGlob->m_sCurrStnNr = 2;
    m_pGlob->m_recIdCurrTrv = FSAddressC(1, 4);
    m_pGlob->m_recIdCurrStn = FSAddressC(1, 5);
    m_pGlob->m_fsCurrStn.setStnId("S7");
    m_pGlob->m_bIsTrvDefined = true;
    m_pGlob->m_bIsStnFinished = false;
    m_pGlob->m_measRecIds[2][1][0].setMeasured(true);
    m_pGlob->m_angHzCorrOfCycle[2] = 0.1;
    m_pGlob->m_angHzCorr = 0.1;

    m_pGlob->reset();
    EXPECT_EQ(0.0, m_pGlob->m_angHzCorr) << "no station oriented";
    EXPECT_FALSE(m_pGlob->m_bIsTrvDefined);
    EXPECT_TRUE(m_pGlob->m_bIsStnFinished);
    EXPECT_FALSE(m_pGlob->m_measRecIds[2][1][0].isMeasured());
    EXPECT_EQ(-1, m_pGlob->m_sCurrCycleNo);
    EXPECT_EQ(-1, m_pGlob->m_sCurrTgNo);

    measure(0.5, 1.5, 100.0, TMC_ACCURACY_GUARANTEE);
    EXPECT_FALSE(m_pGlob->readMeasValues());
    EXPECT_EQ(U, m_pGlob->m_angHz);
    EXPECT_EQ(U, m_pGlob->m_angV);
    EXPECT_EQ(U, m_pGlob->m_angHzCorrected);
    EXPECT_FALSE(m_pGlob->isMeasValid());
    EXPECT_EQ(-1, m_pGlob->m_sCurrCycleNo);
    for (const double corr : m_pGlob->m_angHzCorrOfCycle) {
        EXPECT_EQ(U, corr);
    }
    // What reset leaves.
    EXPECT_EQ(3, m_pGlob->m_sCurrTrvNr);
    EXPECT_EQ(2, m_pGlob->m_sCurrStnNr);
    EXPECT_TRUE(m_pGlob->m_recIdCurrTrv == FSAddressC(1, 4));
    EXPECT_TRUE(m_pGlob->m_recIdCurrStn == FSAddressC(1, 5));
    EXPECT_STREQ("S7", m_pGlob->m_fsCurrStn.getStnId());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvGlobTest, AGoodMeasurementRecordsTheCorrectionOfItsCycle)
{
    m_pGlob->m_sCurrCycleNo = 2;
    m_pGlob->m_angHzCorr = 6.0;
    ASSERT_EQ(0, SPL_SetSysValue(433, 0.000291, false));
    measure(0.5, 1.5, 100.0, 0);
    EXPECT_TRUE(m_pGlob->readMeasValues());
    EXPECT_EQ(6.0, m_pGlob->m_angHzCorr) << "the traverse's own, not the free station's limit";
    EXPECT_EQ(6.0, m_pGlob->m_angHzCorrOfCycle[2]);
    EXPECT_EQ(U, m_pGlob->m_angHzCorrOfCycle[1]);
    double expected = m_pGlob->m_angHz + 6.0;
    trvNormAngle(&expected);
    EXPECT_EQ(expected, m_pGlob->m_angHzCorrected);
    EXPECT_GE(m_pGlob->m_angHzCorrected, 0.0);
    EXPECT_LT(m_pGlob->m_angHzCorrected, TWO_PI);
}

TEST_F(TrvGlobTest, CoordinatesGoToTheStationAndBackSightValuesAndBack)
{
    FSPointDataC point;
    point.setEast(10.0);
    point.setNorth(20.0);
    point.setHeight(30.0);
    EXPECT_EQ(RC_OK, m_pGlob->setStnCoords(point));
    EXPECT_EQ(10.0, sysValue(84));
    EXPECT_EQ(20.0, sysValue(85));
    EXPECT_EQ(30.0, sysValue(86));
    point.setEast(-1.0);
    EXPECT_EQ(RC_OK, m_pGlob->setBkSgtCoords(point));
    EXPECT_EQ(-1.0, sysValue(424));
    EXPECT_EQ(20.0, sysValue(425));
    EXPECT_EQ(30.0, sysValue(429));

    FSPointDataC read;
    EXPECT_EQ(RC_OK, m_pGlob->getStnCoords(read));
    EXPECT_EQ(std::make_tuple(10.0, 20.0, 30.0), std::make_tuple(read.getEast(), read.getNorth(), read.getHeight()));
    EXPECT_EQ(RC_OK, m_pGlob->getBkSgtCoords(read));
    EXPECT_EQ(-1.0, read.getEast());
    EXPECT_TRUE(beeps().empty());
}

TEST_F(TrvGlobTest, ExtractTrvFallsBackToTheNewestAndFailsOnlyWithoutTraverses)
{
    FSTrvInformationC trv;
    FSAddressC address(7, 7);
    trv.setTrvId("UNTOUCHED");
    EXPECT_FALSE(m_pGlob->extractTrv(trv, address, 5));
    EXPECT_TRUE(address == FSAddressC(7, 7));
    EXPECT_STREQ("UNTOUCHED", trv.getTrvId());

    const FSAddressC first = storeTrv(0, "T0");
    const FSAddressC second = storeTrv(1, "T1");
    struct {
        std::int16_t asked;
        FSAddressC found;
        const char* id;
    } const cases[] = {{5, second, "T1"}, {-1, second, "T1"}, {0, first, "T0"}, {1, second, "T1"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(m_pGlob->extractTrv(trv, address, c.asked)) << c.asked;
        EXPECT_TRUE(address == c.found) << c.asked;
        EXPECT_STREQ(c.id, trv.getTrvId()) << c.asked;
    }
    // A traverse stored again under its number: the newest copy.
    FSTrvInformationC old;
    ASSERT_TRUE(old.restore(first));
    old.setTrvId("T0B");
    ASSERT_TRUE(old.store());
    ASSERT_TRUE(old.restore(first) && old.logDelete());
    EXPECT_TRUE(m_pGlob->extractTrv(trv, address, 0));
    EXPECT_STREQ("T0B", trv.getTrvId());

    m_pGlob->selectNewestTrv(trv, address);
    EXPECT_EQ(0, m_pGlob->m_sCurrTrvNr);
    EXPECT_TRUE(m_pGlob->m_recIdCurrTrv == address);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvGlobTest, ExtractStnFindsTheStationOrTheNewestOfItsTraverse)
{
    FSTrvStationInfoC stn;
    FSAddressC address;
    EXPECT_FALSE(m_pGlob->extractStn(stn, address, 0, 0)) << "no station in the job";

    storeStn(0, 0, "A");
    const FSAddressC a1 = storeStn(0, 1, "B");
    const FSAddressC other = storeStn(1, 0, "X");
    struct {
        std::int16_t trv;
        std::int16_t stn;
        FSAddressC found;
        const char* id;
    } const cases[] = {{0, 7, a1, "B"}, {0, -1, a1, "B"}, {1, 3, other, "X"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(m_pGlob->extractStn(stn, address, c.trv, c.stn)) << c.trv << " " << c.stn;
        EXPECT_TRUE(address == c.found);
        EXPECT_STREQ(c.id, stn.getStnId());
    }
    EXPECT_TRUE(m_pGlob->extractStn(stn, address, 0, 0));
    EXPECT_STREQ("A", stn.getStnId());

    EXPECT_FALSE(m_pGlob->extractStn(stn, address, -1, 0));
    EXPECT_EQ(-1, stn.getTrvNo());
    EXPECT_STREQ("", stn.getStnId());
    ASSERT_TRUE(m_pGlob->extractStn(stn, address, 0, 0));
    EXPECT_FALSE(m_pGlob->extractStn(stn, address, 4, 0)) << "a traverse without stations";
    EXPECT_STREQ("", stn.getStnId());
}

TEST_F(TrvGlobTest, ObservationSearchesFindTheNewestLiveMatch)
{
    storeMeas(1, 0, 0, 0, "A", TrvMeasC::MEAS_MEASURED_1, 0.1);
    const FSAddressC newer = storeMeas(1, 0, 0, 0, "A", TrvMeasC::MEAS_MEASURED_1, 0.2);
    const FSAddressC faceII = storeMeas(1, 0, 1, 0, "A", TrvMeasC::MEAS_MEASURED_2, 3.3);
    // Face and type disagree: never a raw observation of either face.
    storeMeas(1, 1, 0, 0, "A", TrvMeasC::MEAS_MEASURED_2, 0.9);
    const FSAddressC result = storeMeas(1, -1, 0, 0, "A", TrvMeasC::MEAS_STN_ADJ_RES, -0.2);
    FSTrvMeasC meas;
    FSAddressC address;

    EXPECT_TRUE(m_pGlob->findRawMeasByPtId(0, 1, 0, 0, "A", meas, address));
    EXPECT_TRUE(address == newer);
    EXPECT_TRUE(m_pGlob->findRawMeasByTgNo(0, 1, 0, 1, 0, meas, address));
    EXPECT_TRUE(address == faceII);
    EXPECT_FALSE(m_pGlob->findRawMeasByTgNo(0, 1, 1, 0, 0, meas, address));
    EXPECT_FALSE(m_pGlob->findRawMeasByPtId(0, 1, 0, 0, "a", meas, address)) << "ids are case-sensitive";
    EXPECT_TRUE(m_pGlob->findStnAdjResult(0, 1, "A", meas, address));
    EXPECT_TRUE(address == result);
    EXPECT_EQ(-0.2, meas.getHz());

    ASSERT_TRUE(meas.restore(newer) && meas.logDelete());
    EXPECT_TRUE(m_pGlob->findRawMeasByPtId(0, 1, 0, 0, "A", meas, address));
    EXPECT_EQ(0.1, meas.getHz());

    FSTrvClosureResultC closure;
    EXPECT_FALSE(m_pGlob->findClosureResult(0, closure, address));
    closure.setJobName(JOB);
    closure.setTrvNo(0);
    ASSERT_TRUE(closure.store());
    EXPECT_TRUE(m_pGlob->findClosureResult(0, closure, address));
    EXPECT_TRUE(address == closure.getRecId());
    EXPECT_FALSE(m_pGlob->findClosureResult(1, closure, address));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvGlobTest, RawObservationTakesTheCurrentTargetCycleFaceAndOrientedDirection)
{
    m_pGlob->m_sCurrTrvNr = 0;
    m_pGlob->m_sCurrStnNr = 2;
    m_pGlob->m_sCurrTgNo = 1;
    m_pGlob->m_sCurrCycleNo = 3;
    m_pGlob->m_sCurrFace = 1;
    m_pGlob->m_recIdCurrStn = FSAddressC(0, 0);
    m_pGlob->m_fsCurrStn.clear();
    m_pGlob->m_fsCurrStn.addTgId("BS");
    m_pGlob->m_fsCurrStn.addTgId("FS");
    m_pGlob->m_angHzCorr = 1.0;
    ASSERT_EQ(0, SPL_SetSysValue(87, 1.6, false));
    measure(3.6, 4.5, 80.0, 0);
    m_pGlob->readSettingValues();

    FSTrvMeasC meas;
    m_pGlob->fillRawMeas(meas);
    EXPECT_STREQ(JOB, meas.getJobName());
    EXPECT_EQ(std::make_tuple(0, 2, 1, 3, 1), std::make_tuple(meas.getTrvNo(), meas.getStnNo(), meas.getTgNo(),
                                                             meas.getCycleNo(), meas.getFace()));
    EXPECT_EQ(TrvMeasC::MEAS_MEASURED_2, meas.getMeasType());
    EXPECT_FALSE(meas.getIsDifference());
    EXPECT_STREQ("FS", meas.getPtId());
    EXPECT_EQ(m_pGlob->m_angHzCorrected, meas.getHz());
    EXPECT_NEAR(std::fmod(m_pGlob->m_angHz + 1.0, TWO_PI), meas.getHz(), 1e-12);
    EXPECT_EQ(m_pGlob->m_angV, meas.getV());
    EXPECT_EQ(m_pGlob->m_dstSlope2, meas.getSlopeDist());
    EXPECT_EQ(1.6, meas.getReflectorHeight());
    EXPECT_EQ(m_pGlob->m_dEast, meas.getEast());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();

    EXPECT_TRUE(m_pGlob->isTgSameAsFirst(0));
    EXPECT_FALSE(m_pGlob->isTgSameAsFirst(1));
    m_pGlob->m_recIdCurrStn.setInvalid();
    EXPECT_FALSE(m_pGlob->isTgSameAsFirst(0));
}

TEST_F(TrvGlobTest, SmallOperations)
{
    struct {
        double a;
        double b;
        double diff;
    } const diffs[] = {{6.0, 0.1, 0.38318530717958}, {0.1, 6.0, 5.9}, {-0.5, 0.5, 1.0}, {1.0, 1.0, 0.0}};
    for (const auto& d : diffs) {
        EXPECT_NEAR(d.diff, m_pGlob->getAngleDiff(d.a, d.b), 1e-12) << d.a << " " << d.b;
    }
    EXPECT_EQ(U, m_pGlob->getAngleDiff(U, 1.0));
    EXPECT_EQ(U, m_pGlob->getAngleDiff(1.0, U));

    // A station id that is a pattern is no station.
    ASSERT_EQ(0, SPL_SetSysValue(84, 1.0, false));
    ASSERT_EQ(0, SPL_SetSysValue(85, 2.0, false));
    m_pGlob->readStnValues();
    for (const auto& [id, defined] : {std::pair{"S1", true}, {"S*", false}, {"S?", false}, {"", false}}) {
        ASSERT_EQ(RC_OK, olmetSetSysString(912, id));
        EXPECT_EQ(defined, m_pGlob->isStnDefined()) << id;
    }
    ASSERT_EQ(RC_OK, olmetSetSysString(912, "S1"));
    m_pGlob->m_dStnNorth = U;
    EXPECT_FALSE(m_pGlob->isStnDefined());

    FSTrvStationInfoC stn;
    m_pGlob->fillStnCoords(stn);
    EXPECT_STREQ("S1", stn.getStnId());
    EXPECT_EQ(2.0, stn.getStnNorth());

    FSTrvClosureResultC closure;
    closure.setTrvNo(4);
    closure.setNumStations(6);
    m_pGlob->clearClosureResult(closure);
    EXPECT_EQ(-1, closure.getTrvNo());
    EXPECT_EQ(0, closure.getNumStations());
    EXPECT_EQ(U, closure.getTotalLength());
    EXPECT_FALSE(closure.isFnlStnCrdValid());

    TrvStnResultC result;
    result.m_MeasResult[1].setTrvNo(0);
    result.m_MeasResult[1].setHz(-0.3);
    result.m_sTrvNo = 2;
    std::strcpy(result.m_strStnId, "S");
    m_pGlob->clearStnResult(result);
    EXPECT_EQ(-1, result.m_sTrvNo);
    EXPECT_STREQ("", result.m_strStnId);
    EXPECT_EQ(U, result.m_MeasResult[1].getHz());
    EXPECT_EQ(-1, result.m_MeasResult[1].getTrvNo());
    EXPECT_TRUE(result.isValid());

    FSTrvStationInfoC a;
    FSTrvStationInfoC b;
    FSTrvInformationC trv;
    m_pGlob->refreshJobData(&a, nullptr, &b);
    EXPECT_STREQ(JOB, a.getJobName());
    EXPECT_STREQ(JOB, b.getJobName());

    m_pGlob->m_measRecIds[4][2][1].setMeasured(true);
    m_pGlob->m_measRecIds[4][2][1].getRecId() = FSAddressC(1, 1);
    m_pGlob->m_measRecIds[4][0][0].setMeasured(true);
    m_pGlob->clearCycleFaceRecIds(4, 1);
    EXPECT_FALSE(m_pGlob->m_measRecIds[4][2][1].isMeasured());
    EXPECT_FALSE(m_pGlob->m_measRecIds[4][2][1].getRecId().isValid());
    EXPECT_TRUE(m_pGlob->m_measRecIds[4][0][0].isMeasured());
    m_pGlob->clearCycleRecIds(4);
    EXPECT_FALSE(m_pGlob->m_measRecIds[4][0][0].isMeasured());
    m_pGlob->m_angHzCorrOfCycle[5] = 1.0;
    m_pGlob->clearCycleHzCorr(5);
    EXPECT_EQ(U, m_pGlob->m_angHzCorrOfCycle[5]);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// Stations of traverse 0 as the traverse stores them, with the reduced
// observation of a fore sight from its station.
class TrvStationLeftTest : public TrvGlobTest {
protected:
    struct PointS {
        const char* id;
        double e;
        double n;
        double h;
    };
    static constexpr PointS A = {"A", 1000.0, 1800.0, 52.0};
    static constexpr PointS S1 = {"S1", 1150.0011, 1749.9992, 53.5006};
    static constexpr PointS S2 = {"S2", 1301.2345, 1805.4321, 55.125};
    static constexpr PointS SENTINEL = {"EARLIER", 7.0, 8.0, 9.0};

    void SetUp() override
    {
        TrvGlobTest::SetUp();
        ASSERT_TRUE(storeTrv(0, "T").isValid());
        m_pGlob->m_sCurrTrvNr = 0;
    }

    static void storeStation(std::int16_t i_sStnNo, const PointS& i_stn, const char* i_pForeSgtId, double i_dstHi,
                             const char* i_pBkSgtId = "")
    {
        FSTrvStationInfoC stn;
        stn.clear();
        stn.setJobName(JOB);
        stn.setTrvNo(0);
        stn.setStnNo(i_sStnNo);
        stn.setStnId(i_stn.id);
        stn.setForeSgtId(i_pForeSgtId);
        stn.setBkSgtId(i_pBkSgtId);
        stn.setStnEast(i_stn.e);
        stn.setStnNorth(i_stn.n);
        stn.setStnHeight(i_stn.h);
        stn.setInstrHeight(i_dstHi);
        ASSERT_TRUE(stn.store());
    }
    static void storeReduced(std::int16_t i_sStnNo, const PointS& i_pt)
    {
        FSTrvMeasC meas;
        meas.setJobName(JOB);
        meas.setIsDifference(true);
        meas.setMeasType(TrvMeasC::MEAS_STN_ADJ_RES);
        meas.setTrvNo(0);
        meas.setStnNo(i_sStnNo);
        meas.setTgNo(1);
        meas.setPtId(i_pt.id);
        meas.setEast(i_pt.e);
        meas.setNorth(i_pt.n);
        meas.setHeight(i_pt.h);
        ASSERT_TRUE(meas.store());
    }
    // An earlier set-up's station, back sight and instrument height, a code
    // with the station.
    static void setEarlier()
    {
        for (const std::uint16_t id : {84, 424}) {
            ASSERT_EQ(0, SPL_SetSysValue(id, SENTINEL.e, false));
        }
        for (const std::uint16_t id : {85, 425}) {
            ASSERT_EQ(0, SPL_SetSysValue(id, SENTINEL.n, false));
        }
        for (const std::uint16_t id : {86, 429}) {
            ASSERT_EQ(0, SPL_SetSysValue(id, SENTINEL.h, false));
        }
        ASSERT_EQ(0, SPL_SetSysValue(88, 1.4, false));
        ASSERT_EQ(RC_OK, olmetSetSysString(912, SENTINEL.id));
        ASSERT_EQ(RC_OK, olmetSetSysString(71, "KERB"));
    }
    // The traverse writes the station itself (its settings, a station end,
    // a take-over).
    void writeStation(const PointS& i_stn)
    {
        FSPointDataC point;
        point.setPtId(i_stn.id);
        point.setEast(i_stn.e);
        point.setNorth(i_stn.n);
        point.setHeight(i_stn.h);
        ASSERT_EQ(RC_OK, m_pGlob->setStation(point));
    }
    static void expectStation(const PointS& i_stn, const char* i_pCode)
    {
        EXPECT_EQ(i_stn.id, std::string(SysTextS(912).m_sz));
        EXPECT_EQ(i_pCode, std::string(SysTextS(71).m_sz));
        EXPECT_EQ(i_stn.e, sysValue(84));
        EXPECT_EQ(i_stn.n, sysValue(85));
        EXPECT_EQ(i_stn.h, sysValue(86));
    }
    static void expectBackSight(const PointS& i_pt)
    {
        EXPECT_EQ(i_pt.e, sysValue(424));
        EXPECT_EQ(i_pt.n, sysValue(425));
        EXPECT_EQ(i_pt.h, sysValue(429));
    }
};

TEST_F(TrvStationLeftTest, ATraverseTakenOverGoesOnWhereItStopped)
{
    // No station yet: the first station and back sight as the settings
    // wrote them.
    setEarlier();
    EXPECT_FALSE(m_pGlob->resumeStation());
    expectStation(SENTINEL, "KERB");

    // The first station occupied, not ended: it again, its back sight the
    // traverse's.
    storeStation(0, A, S1.id, 1.5);
    setEarlier();
    EXPECT_TRUE(m_pGlob->resumeStation());
    expectStation(A, "");
    expectBackSight(SENTINEL);
    EXPECT_EQ(1.5, sysValue(88)) << "the instrument height as occupying it set it";

    // Ended: its fore sight as reduced is the station, the first its back
    // sight.
    storeReduced(0, S1);
    setEarlier();
    m_pGlob->resumeStation();
    expectStation(S1, "");
    expectBackSight(A);
    EXPECT_EQ(1.5, sysValue(88)) << "the ended station's, as the station end left it";

    // The next one occupied: it, with the station before it as back sight;
    // then ended.
    storeStation(1, S1, S2.id, 1.6);
    setEarlier();
    m_pGlob->resumeStation();
    expectStation(S1, "");
    expectBackSight(A);
    storeReduced(1, S2);
    setEarlier();
    m_pGlob->resumeStation();
    expectStation(S2, "");
    expectBackSight(S1);

    // Another traverse's later stations are not this one's.
    FSTrvStationInfoC other;
    other.clear();
    other.setJobName(JOB);
    other.setTrvNo(1);
    other.setStnNo(5);
    other.setStnId("OTHER");
    ASSERT_TRUE(other.store());
    setEarlier();
    m_pGlob->resumeStation();
    expectStation(S2, "");
    EXPECT_EQ(1.6, sysValue(88)) << "the last station's";
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvStationLeftTest, LeavingPutsTheInstrumentBackOnTheLastStationOnceItEnded)
{
    storeStation(0, A, S1.id, 1.5);
    storeStation(1, S1, S2.id, 1.6);
    m_pGlob->noteStnOccupied();
    struct {
        const char* what;
        bool defined;
        bool occupied;
        bool ended;
    } const unchanged[] = {{"a traverse only looked at", false, false, true},
                           {"a station occupied", true, true, true},
                           {"the last station not ended", true, false, false}};
    for (const auto& c : unchanged) {
        SCOPED_TRACE(c.what);
        if (c.ended) {
            storeReduced(1, S2);
        }
        m_pGlob->m_bIsTrvDefined = c.defined;
        m_pGlob->m_bIsStnOccupied = c.occupied;
        m_pGlob->m_sCurrStnNr = 1;
        setEarlier();
        writeStation(S2);
        m_pGlob->exit();
        expectStation(S2, "");
        EXPECT_EQ(1.4, sysValue(88));
        // Each case starts again without the reduced fore sight.
        FSTrvMeasC reduced;
        FSAddressC address;
        if (m_pGlob->findStnAdjResult(0, 1, S2.id, reduced, address)) {
            ASSERT_TRUE(reduced.logDelete());
        }
    }

    // Ended, nothing occupied, the station end's fore sight still in force:
    // the last station's stored coordinates, id, no code, its instrument
    // height; the back sight stays.
    storeReduced(1, S2);
    m_pGlob->m_bIsTrvDefined = true;
    m_pGlob->m_bIsStnOccupied = false;
    setEarlier();
    writeStation(S2);
    m_pGlob->exit();
    expectStation(S1, "");
    EXPECT_EQ(1.6, sysValue(88));
    expectBackSight(SENTINEL);

    // The station occupied after it deleted again: as if none was.
    storeStation(2, S2, "S3", 1.7);
    FSTrvStationInfoC next;
    ASSERT_TRUE(m_pGlob->extractStn(next, m_pGlob->m_recIdCurrStn, 0, 2));
    ASSERT_TRUE(next.logDelete());
    m_pGlob->m_bIsStnOccupied = true;
    m_pGlob->m_sCurrStnNr = 2;
    writeStation(S2);
    m_pGlob->exit();
    expectStation(S1, "");

    // A station the job knows (given, or adjusted) is where the job has it.
    FSFixedPointC fixed;
    fixed.setJobName(JOB);
    fixed.setPtId(S1.id);
    fixed.setEast(1150.0042);
    fixed.setNorth(1749.9968);
    fixed.setHeight(53.5031);
    ASSERT_TRUE(fixed.store());
    writeStation(S2);
    m_pGlob->exit();
    expectStation({S1.id, 1150.0042, 1749.9968, 53.5031}, "");
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace

TEST_F(TrvStationLeftTest, ASetUpMadeSinceTheTraverseWroteItsStationStays)
{
    storeStation(0, A, S1.id, 1.5);
    storeStation(1, S1, S2.id, 1.6);
    storeReduced(1, S2);
    m_pGlob->m_bIsTrvDefined = true;
    m_pGlob->m_sCurrStnNr = 1;
    m_pGlob->noteStnOccupied();
    // What stands in 912 and 84 to 86 when the program ends, after the
    // station end wrote S2; whether the last station comes back.
    struct {
        const char* what;
        const char* id;
        double de;
        bool restored;
    } const cases[] = {
        {"the fore sight as written", "S2", 0.0, true},
        {"within a twentieth of a millimetre (a unit's rounding)", "S2", 0.00004, true},
        {"a set station on the same point a little off", "S2", 0.0002, false},
        {"a set station on another point with the same coordinates", "S2A", 0.0, false},
        {"a set station on the same point with the same values", "S2", 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setEarlier();
        writeStation(S2);
        ASSERT_EQ(RC_OK, olmetSetSysString(912, c.id));
        ASSERT_EQ(0, SPL_SetSysValue(84, S2.e + c.de, false));
        if (!c.restored) {
            // Set station stored its record.
            SetUpKeeperC::noteSetUpStored();
        }
        m_pGlob->exit();
        if (c.restored) {
            expectStation(S1, "");
            EXPECT_EQ(1.6, sysValue(88));
        } else {
            EXPECT_EQ(c.id, std::string(SysTextS(912).m_sz));
            EXPECT_EQ(S2.e + c.de, sysValue(84));
            EXPECT_EQ(S2.n, sysValue(85));
            EXPECT_EQ(1.4, sysValue(88));
        }
    }

    // A whole set-up since, code and height included, stays as it is.
    writeStation(S2);
    setEarlier();
    m_pGlob->exit();
    expectStation(SENTINEL, "KERB");
    EXPECT_EQ(1.4, sysValue(88));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// The traverse orients the circle of its first station on its back sight,
// for face I. Left with nothing ended and the set-up it found still in
// force, it turns the circle back by what it turned it and gives the set-up
// its face again.
class TrvCircleGivenBackTest : public TrvStationLeftTest {
protected:
    static constexpr double READING_BEFORE = 0.3;
    static constexpr double READING_AT_END = 1.1;

    static std::int16_t face()
    {
        std::int16_t value = -1;
        EXPECT_EQ(RC_OK, olmetGetSysShort(121, &value));
        return value;
    }
    // The set-up found: on A with its height, a circle set in face II.
    void setUpFound()
    {
        ASSERT_EQ(RC_OK, olmetSetSysString(912, A.id));
        ASSERT_EQ(0, SPL_SetSysValue(84, A.e, false));
        ASSERT_EQ(0, SPL_SetSysValue(85, A.n, false));
        ASSERT_EQ(0, SPL_SetSysValue(86, A.h, false));
        ASSERT_EQ(0, SPL_SetSysValue(88, 1.5, false));
        ASSERT_EQ(RC_OK, olmetSetSysShort(121, 1));
        ASSERT_EQ(0, SPL_SetSysValue(21, READING_BEFORE, false));
    }
    // A fresh program: the first station A occupied towards S1, its back
    // sight S1 (as the settings write them), the circle oriented; then a
    // sight elsewhere.
    void occupyAndOrient()
    {
        TrvGlobalC::deleteInstance();
        m_pGlob = TrvGlobalC::getInstance();
        ASSERT_NE(nullptr, m_pGlob);
        std::strcpy(m_pGlob->m_strJobName, JOB);
        m_pGlob->m_sCurrTrvNr = 0;
        m_pGlob->m_bIsTrvDefined = true;
        m_pGlob->keepSetUpAtSettings(true);
        writeStation(A);
        for (const auto& [id, value] : {std::pair{424, S1.e}, {425, S1.n}, {429, S1.h}}) {
            ASSERT_EQ(0, SPL_SetSysValue(static_cast<std::uint16_t>(id), value, false));
        }
        m_pGlob->m_bIsStnOccupied = true;
        m_pGlob->noteStnOccupied();
        m_pGlob->m_sCurrStnNr = 0;
        ASSERT_TRUE(m_pGlob->setHzToBkSgtAzimuth());
        ASSERT_EQ(0, face());
        ASSERT_EQ(0, SPL_SetSysValue(21, READING_AT_END, false));
    }
    static double azimuthToS1()
    {
        double azimuth = std::atan2(S1.e - A.e, S1.n - A.n);
        trvNormAngle(&azimuth);
        return azimuth;
    }
};

TEST_F(TrvCircleGivenBackTest, NothingEndedTheSetUpFoundGetsItsCircleBack)
{
    storeStation(0, A, S1.id, 1.5);
    setUpFound();
    occupyAndOrient();
    m_pGlob->exit();
    EXPECT_EQ(1, face());
    double want = READING_AT_END + READING_BEFORE - azimuthToS1();
    trvNormAngle(&want);
    EXPECT_NEAR(want, sysValue(21), 1e-9);
    expectStation(A, "");
    EXPECT_EQ(1.5, sysValue(88));

    // Oriented twice (the measuring page opened again), the turns add up.
    setUpFound();
    occupyAndOrient();
    ASSERT_TRUE(m_pGlob->setHzToBkSgtAzimuth());
    ASSERT_EQ(0, SPL_SetSysValue(21, READING_AT_END, false));
    m_pGlob->exit();
    want = READING_AT_END + READING_BEFORE - azimuthToS1() + (READING_AT_END - azimuthToS1());
    trvNormAngle(&want);
    EXPECT_NEAR(want, sysValue(21), 1e-9);
    EXPECT_EQ(1, face());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvCircleGivenBackTest, ACircleThatIsNoLongerTheSetUpFoundsStaysAsItIs)
{
    storeStation(0, A, S1.id, 1.5);
    struct {
        const char* what;
        std::function<void()> since;
    } const cases[] = {
        {"another instrument height typed at the station", [] { SPL_SetSysValue(88, 1.6, false); }},
        {"a set station on another point", [] { olmetSetSysString(912, "OTHER"); }},
        {"a set-up since on the same point, in face II",
         [] {
             olmetSetSysShort(121, 1);
             SPL_SetSysValue(21, 0.7, false);
         }},
        {"the station moved by a millimetre", [] { SPL_SetSysValue(85, A.n + 0.001, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setUpFound();
        occupyAndOrient();
        c.since();
        const double reading = sysValue(21);
        const std::int16_t faceBefore = face();
        m_pGlob->exit();
        EXPECT_EQ(reading, sysValue(21));
        EXPECT_EQ(faceBefore, face());
    }

    // The first station ended: the traverse's station and circle stand.
    setUpFound();
    occupyAndOrient();
    storeReduced(0, S1);
    m_pGlob->m_bIsStnOccupied = false;
    writeStation(S1);
    m_pGlob->exit();
    expectStation(A, "");
    EXPECT_EQ(READING_AT_END, sysValue(21));
    EXPECT_EQ(0, face());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// What the end gives back by what happened since the set-up found was kept:
// a traverse only defined, a set-up made in the start dialog and taken by
// START, and the reflector height.
class TrvEndTest : public TrvStationLeftTest {
protected:
    // The settings' OK of a new traverse from A on S1: the first station and
    // back sight written as bookkeeping for Occupy.
    void defineFromA()
    {
        m_pGlob->keepSetUpAtSettings(true);
        writeStation(A);
        FSPointDataC sight;
        sight.setEast(S1.e);
        sight.setNorth(S1.n);
        sight.setHeight(S1.h);
        ASSERT_EQ(RC_OK, m_pGlob->setBkSgtCoords(sight));
        m_pGlob->m_bIsTrvDefined = true;
    }
    // Set station on a point from the start dialog: its values and record.
    static void setStationOn(const PointS& i_stn, double i_dstHi)
    {
        ASSERT_EQ(RC_OK, olmetSetSysString(912, i_stn.id));
        ASSERT_EQ(RC_OK, olmetSetSysString(71, "SST"));
        ASSERT_EQ(0, SPL_SetSysValue(84, i_stn.e, false));
        ASSERT_EQ(0, SPL_SetSysValue(85, i_stn.n, false));
        ASSERT_EQ(0, SPL_SetSysValue(86, i_stn.h, false));
        ASSERT_EQ(0, SPL_SetSysValue(88, i_dstHi, false));
        SetUpKeeperC::noteSetUpStored();
    }
};

TEST_F(TrvEndTest, ATraverseOnlyDefinedGivesBackTheSetUpFound)
{
    setEarlier();
    ASSERT_EQ(RC_OK, olmetSetSysShort(121, 1));
    defineFromA();
    m_pGlob->exit();
    expectStation(SENTINEL, "KERB");
    expectBackSight(SENTINEL);
    EXPECT_EQ(1.4, sysValue(88));
    std::int16_t face = -1;
    EXPECT_EQ(RC_OK, olmetGetSysShort(121, &face));
    EXPECT_EQ(1, face) << "the circle is not the traverse's to give back";

    // A set station on the first station since (the same values as the
    // settings wrote): it stays.
    setEarlier();
    defineFromA();
    setStationOn(A, 1.7);
    m_pGlob->exit();
    expectStation(A, "SST");
    EXPECT_EQ(1.7, sysValue(88));
    expectBackSight(S1);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvEndTest, StartAfterASetUpInTheStartDialogPutsTheTraversesStationBack)
{
    storeStation(0, A, S1.id, 1.552);
    storeReduced(0, S1);
    // Station A ended: the station end wrote its fore sight S1.
    setEarlier();
    defineFromA();
    m_pGlob->noteStnOccupied();
    writeStation(S1);
    m_pGlob->m_sCurrStnNr = 0;

    // Set station on another point Q, START: S1 again where the station
    // end put it, Q's set-up the one to give back; left without occupying,
    // Q stands.
    const PointS Q = {"Q", 900.0, 1700.0, 49.0};
    setStationOn(Q, 1.8);
    m_pGlob->takeSetUpAtStart();
    expectStation(S1, "");
    EXPECT_EQ(1.8, sysValue(88)) << "no station occupied: the height stays";
    EXPECT_TRUE(m_pGlob->isOwnStationInForce());
    m_pGlob->exit();
    expectStation(Q, "SST");
    EXPECT_EQ(1.8, sysValue(88));

    // A set station on S1, the next station (another height), then the
    // end: it stays, height included.
    writeStation(S1);
    m_pGlob->noteStnOccupied();
    setStationOn(S1, 1.7);
    m_pGlob->exit();
    expectStation(S1, "SST");
    EXPECT_EQ(1.7, sysValue(88));

    // With S1 occupied (its record's height 1.6), a set station on Q, then
    // START: S1 with its own height. Left before the surveyor occupies it
    // again or records a sight on it, Q's set-up (height included) stands.
    storeStation(1, S1, S2.id, 1.6);
    writeStation(S1);
    m_pGlob->m_bIsStnOccupied = true;
    m_pGlob->m_sCurrStnNr = 1;
    m_pGlob->noteStnOccupied();
    setStationOn(Q, 1.8);
    m_pGlob->takeSetUpAtStart();
    expectStation(S1, "");
    EXPECT_EQ(1.6, sysValue(88));
    m_pGlob->exit();
    expectStation(Q, "SST");
    EXPECT_EQ(1.8, sysValue(88));

    // The same, and a sight recorded on S1 after START: the occupied station
    // is in force and stays.
    writeStation(S1);
    m_pGlob->noteStnOccupied();
    setStationOn(Q, 1.8);
    m_pGlob->takeSetUpAtStart();
    m_pGlob->noteStnOccupied();
    m_pGlob->exit();
    expectStation(S1, "");
    EXPECT_EQ(1.6, sysValue(88));

    // Its own station in force, START writes nothing.
    ASSERT_EQ(RC_OK, olmetSetSysString(71, "KEEP"));
    m_pGlob->takeSetUpAtStart();
    expectStation(S1, "KEEP");
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvEndTest, TheReflectorHeightZeroedForTheNextTargetGoesBack)
{
    struct {
        const char* what;
        double typed;
        bool zeroedLast;
        double since;
        double want;
    } const cases[] = {
        {"typed, the back sight recorded, left", 1.524, true, HUGE_VAL, 1.524},
        {"nothing typed, left zeroed", HUGE_VAL, true, HUGE_VAL, 1.3},
        {"typed last, not zeroed since", 1.524, false, HUGE_VAL, 1.524},
        {"zeroed, then another program's height", 1.524, true, 2.0, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrvGlobalC::deleteInstance();
        m_pGlob = TrvGlobalC::getInstance();
        ASSERT_NE(nullptr, m_pGlob);
        ASSERT_EQ(0, SPL_SetSysValue(87, 1.3, false));
        m_pGlob->init();
        if (isSet(c.typed)) {
            ASSERT_EQ(0, SPL_SetSysValue(87, c.typed, false));
            m_pGlob->noteReflHeightTyped(c.typed);
        }
        if (c.zeroedLast) {
            m_pGlob->setReflHeight(0.0);
        }
        if (isSet(c.since)) {
            ASSERT_EQ(0, SPL_SetSysValue(87, c.since, false));
        }
        m_pGlob->exit();
        EXPECT_EQ(c.want, sysValue(87));
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvEndTest, AStationIsStoredWhereTheInstrumentOrTheJobHasIt)
{
    storeStation(0, A, S1.id, 1.5);
    FSFixedPointC fixed;
    fixed.setJobName(JOB);
    fixed.setPtId("F");
    fixed.setEast(10.0);
    fixed.setNorth(20.0);
    fixed.setHeight(30.0);
    ASSERT_TRUE(fixed.store());
    writeStation(S1);
    FSTrvStationInfoC stored;
    ASSERT_TRUE(m_pGlob->extractStn(stored, m_pGlob->m_recIdCurrStn, 0, 0));
    FSPointDataC place;
    struct {
        const char* what;
        const char* id;
        const FSTrvStationInfoC* pStored;
        bool found;
        double e;
    } const cases[] = {
        {"912 names it: 84 to 86", "S1", nullptr, true, S1.e},
        {"912 names it, a record of it too: 84 to 86", "S1", &stored, true, S1.e},
        {"a stored station picked again: its record", "A", &stored, true, A.e},
        {"a job point", "F", nullptr, true, 10.0},
        {"neither the station nor a job point", "NOWHERE", nullptr, false, HUGE_VAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.found, m_pGlob->findStationPlace(c.id, c.pStored, place));
        if (c.found) {
            EXPECT_EQ(c.e, place.getEast());
        }
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

namespace {

// What the traverse puts in force around a set-up made since it last wrote
// its station, a take-over, its orientation on the back sight and a deleted
// station.
class TrvSetUpSinceTest : public TrvEndTest {
protected:
    static std::string text(std::uint16_t i_id) { return SysTextS(i_id).m_sz; }
    static std::int16_t face()
    {
        std::int16_t value = -1;
        EXPECT_EQ(RC_OK, olmetGetSysShort(121, &value));
        return value;
    }
    // Set orientation from the start dialog: the back sight named with its
    // place, the circle set in face II, 426 the azimuth; it tells the keeper.
    static void setOrientationOn(const PointS& i_bkSgt, double i_angHz)
    {
        ASSERT_EQ(RC_OK, olmetSetSysString(72, i_bkSgt.id));
        ASSERT_EQ(RC_OK, olmetSetSysString(73, "ORI"));
        ASSERT_EQ(RC_OK, setSystemCoordinates(i_bkSgt.e, i_bkSgt.n, i_bkSgt.h));
        ASSERT_EQ(0, SPL_SetSysValue(424, i_bkSgt.e, false));
        ASSERT_EQ(0, SPL_SetSysValue(425, i_bkSgt.n, false));
        ASSERT_EQ(0, SPL_SetSysValue(429, i_bkSgt.h, false));
        ASSERT_EQ(0, SPL_SetSysValue(426, i_angHz, false));
        ASSERT_EQ(0, SPL_SetSysValue(21, i_angHz, false));
        ASSERT_EQ(RC_OK, olmetSetSysShort(121, 1));
        SetUpKeeperC::noteSetUpStored();
    }
    static void expectOrientation(const PointS& i_bkSgt, const char* i_pCode, double i_angOri)
    {
        EXPECT_EQ(i_bkSgt.id, text(72));
        EXPECT_EQ(i_pCode, text(73));
        double e = 0.0;
        double n = 0.0;
        double h = 0.0;
        getSystemCoordinates(&e, &n, &h);
        EXPECT_EQ(i_bkSgt.e, e);
        EXPECT_EQ(i_bkSgt.n, n);
        EXPECT_EQ(i_bkSgt.h, h);
        expectBackSight(i_bkSgt);
        EXPECT_NEAR(i_angOri, sysValue(426), 1e-12);
    }
    static double azimuth(const PointS& i_from, const PointS& i_to)
    {
        double az = std::atan2(i_to.e - i_from.e, i_to.n - i_from.n);
        trvNormAngle(&az);
        return az;
    }
    // Station S occupied now as Occupy leaves it (its record, 912 naming it
    // with its back sight in 424 to 429), the current station.
    void occupy(std::int16_t i_sStnNo, const PointS& i_stn, const PointS& i_bkSgt, const char* i_pForeSgt,
                double i_dstHi)
    {
        storeStation(i_sStnNo, i_stn, i_pForeSgt, i_dstHi, i_bkSgt.id);
        ASSERT_TRUE(m_pGlob->extractStn(m_pGlob->m_fsCurrStn, m_pGlob->m_recIdCurrStn, 0, i_sStnNo));
        m_pGlob->m_sCurrStnNr = i_sStnNo;
        writeStation(i_stn);
        FSPointDataC sight;
        sight.setEast(i_bkSgt.e);
        sight.setNorth(i_bkSgt.n);
        sight.setHeight(i_bkSgt.h);
        ASSERT_EQ(RC_OK, m_pGlob->setBkSgtCoords(sight));
        ASSERT_EQ(0, SPL_SetSysValue(88, i_dstHi, false));
        m_pGlob->m_bIsStnOccupied = true;
        m_pGlob->m_bIsStnFinished = false;
        m_pGlob->noteStnOccupied();
    }
    // A traverse from A on its back sight B, defined now.
    void defineTrv()
    {
        FSTrvInformationC trv;
        ASSERT_TRUE(trv.restore(m_pGlob->m_recIdCurrTrv = newestTrv()));
        FSPointDataC first;
        first.setPtId(A.id);
        first.setEast(A.e);
        first.setNorth(A.n);
        first.setHeight(A.h);
        FSPointDataC sight;
        sight.setPtId(B.id);
        sight.setEast(B.e);
        sight.setNorth(B.n);
        sight.setHeight(B.h);
        trv.setFstStnPt(first);
        trv.setFstStnCrdValid(true);
        trv.setBkSgtPt(sight);
        trv.setBkSgtCrdValid(true);
        trv.setJobName(JOB);
        ASSERT_TRUE(trv.store());
        m_pGlob->m_recIdCurrTrv = trv.getRecId();
        m_pGlob->keepSetUpAtSettings(true);
        writeStation(A);
        ASSERT_EQ(RC_OK, m_pGlob->setBkSgtCoords(sight));
        m_pGlob->m_bIsTrvDefined = true;
    }
    static FSAddressC newestTrv()
    {
        FSTrvInformationIteratorC it;
        it.start(JOB, true);
        return it.current();
    }
    static constexpr PointS B = {"B", 900.0, 1900.0, 51.0};
    static constexpr PointS Q = {"Q", 905.0, 1705.0, 49.5};
};

TEST_F(TrvSetUpSinceTest, TheEndGivesBackASetUpMadeBeforeStartOrATakeOver)
{
    // A set station on Q, START, the measuring page oriented the circle on
    // the occupied station's back sight, and left before a sight: Q's
    // station, height and back sight, its circle and face.
    setEarlier();
    defineTrv();
    occupy(0, A, B, S1.id, 1.5);
    setStationOn(Q, 1.8);
    ASSERT_EQ(RC_OK, olmetSetSysShort(121, 1));
    ASSERT_EQ(RC_OK, olmetSetSysString(72, "QB"));
    ASSERT_EQ(0, SPL_SetSysValue(21, 0.4, false));
    m_pGlob->takeSetUpAtStart();
    expectStation(A, "");
    EXPECT_EQ(1.5, sysValue(88));
    ASSERT_TRUE(m_pGlob->setHzToBkSgtAzimuth());
    EXPECT_EQ(0, face());
    ASSERT_EQ(0, SPL_SetSysValue(21, azimuth(A, B) + 0.25, false));
    m_pGlob->exit();
    expectStation(Q, "SST");
    EXPECT_EQ(1.8, sysValue(88));
    EXPECT_EQ("QB", text(72));
    EXPECT_EQ(1, face());
    EXPECT_NEAR(0.4 + 0.25, sysValue(21), 1e-9) << "the circle turned back by what the traverse turned it";

    // A take-over after a set station on Q in another program: Q stands
    // after the end; occupied (Occupy taken) the last station comes back.
    for (const bool bOccupy : {false, true}) {
        SCOPED_TRACE(bOccupy ? "Occupy taken after the take-over" : "left after the take-over");
        TrvGlobalC::deleteInstance();
        m_pGlob = TrvGlobalC::getInstance();
        ASSERT_NE(nullptr, m_pGlob);
        std::strcpy(m_pGlob->m_strJobName, JOB);
        m_pGlob->m_sCurrTrvNr = 0;
        storeReduced(0, S1);
        setStationOn(Q, 1.8);
        m_pGlob->keepSetUpAtSettings(false);
        m_pGlob->m_bIsTrvDefined = true;
        m_pGlob->m_recIdCurrTrv = newestTrv();
        ASSERT_TRUE(m_pGlob->resumeStation());
        expectStation(S1, "");
        if (bOccupy) {
            m_pGlob->noteStnOccupied();
        }
        m_pGlob->exit();
        if (bOccupy) {
            expectStation(A, "");
            EXPECT_EQ(1.5, sysValue(88));
        } else {
            expectStation(Q, "SST");
            EXPECT_EQ(1.8, sysValue(88));
        }
        FSTrvMeasC reduced;
        FSAddressC address;
        ASSERT_TRUE(m_pGlob->findStnAdjResult(0, 0, S1.id, reduced, address));
        ASSERT_TRUE(reduced.logDelete());
    }

    // A set orientation alone in the start dialog over an occupied station,
    // without START: it stands, face II included.
    TrvGlobalC::deleteInstance();
    m_pGlob = TrvGlobalC::getInstance();
    ASSERT_NE(nullptr, m_pGlob);
    std::strcpy(m_pGlob->m_strJobName, JOB);
    m_pGlob->m_sCurrTrvNr = 0;
    setEarlier();
    defineTrv();
    occupy(0, A, B, S1.id, 1.5);
    ASSERT_TRUE(m_pGlob->setHzToBkSgtAzimuth());
    setOrientationOn(S1, 0.7);
    m_pGlob->exit();
    expectStation(A, "");
    expectOrientation(S1, "ORI", 0.7);
    EXPECT_EQ(1, face());
    EXPECT_EQ(0.7, sysValue(21));
    // With START, then left: the same.
    writeStation(A);
    m_pGlob->noteStnOccupied();
    setOrientationOn(S1, 0.9);
    m_pGlob->takeSetUpAtStart();
    m_pGlob->exit();
    expectOrientation(S1, "ORI", 0.9);
    EXPECT_EQ(1, face());
    EXPECT_EQ(0.9, sysValue(21));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvSetUpSinceTest, TheOrientationOnTheBackSightNamesItAndGoesBackWithTheSetUpFound)
{
    setEarlier();
    ASSERT_EQ(RC_OK, olmetSetSysString(72, "JOB1"));
    ASSERT_EQ(RC_OK, olmetSetSysString(73, "OLD"));
    ASSERT_EQ(RC_OK, setSystemCoordinates(HUGE_VAL, HUGE_VAL, HUGE_VAL));
    ASSERT_EQ(0, SPL_SetSysValue(426, 2.5, false));
    defineTrv();
    occupy(0, A, B, S1.id, 1.5);
    const FSTrvStationInfoC stn = m_pGlob->m_fsCurrStn;
    ASSERT_TRUE(m_pGlob->setHzToBkSgtAzimuth());
    expectOrientation(B, "", azimuth(A, B));
    EXPECT_NEAR(azimuth(A, B), sysValue(21), 1e-12);

    // Left with the station occupied (another instrument height than the
    // set-up found): the traverse's orientation stays with its station.
    m_pGlob->exit();
    expectStation(A, "");
    EXPECT_EQ(B.id, text(72));

    // Nothing occupied since it was kept: the found orientation's name goes
    // back with its back sight.
    TrvGlobalC::deleteInstance();
    m_pGlob = TrvGlobalC::getInstance();
    ASSERT_NE(nullptr, m_pGlob);
    std::strcpy(m_pGlob->m_strJobName, JOB);
    m_pGlob->m_sCurrTrvNr = 0;
    setEarlier();
    ASSERT_EQ(RC_OK, olmetSetSysString(72, "JOB1"));
    ASSERT_EQ(RC_OK, olmetSetSysString(73, "OLD"));
    ASSERT_EQ(0, SPL_SetSysValue(426, 2.5, false));
    defineTrv();
    m_pGlob->m_fsCurrStn = stn;
    m_pGlob->m_sCurrStnNr = 0;
    ASSERT_TRUE(m_pGlob->setHzToBkSgtAzimuth());
    m_pGlob->exit();
    expectStation(SENTINEL, "KERB");
    EXPECT_EQ("JOB1", text(72));
    EXPECT_EQ("OLD", text(73));
    EXPECT_EQ(2.5, sysValue(426));
    expectBackSight(SENTINEL);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvSetUpSinceTest, ADeletedStationPutsBackWhatItWasOccupiedUnder)
{
    setEarlier();
    defineTrv();
    // A ended (S1 its reduced fore sight), S1 occupied and oriented, then
    // deleted: S1 again as the station end left it, A its back sight.
    occupy(0, A, B, S1.id, 1.5);
    storeReduced(0, S1);
    occupy(1, S1, A, S2.id, 1.6);
    m_pGlob->m_bIsStnOriented = true;
    m_pGlob->m_angHzCorr = 0.3;
    const auto deleteLast = [this](std::int16_t i_sStnNo) {
        FSTrvStationInfoC stn;
        FSAddressC address;
        ASSERT_TRUE(m_pGlob->extractStn(stn, address, 0, i_sStnNo));
        ASSERT_TRUE(stn.logDelete());
        m_pGlob->standAsBeforeLastStn();
    };
    deleteLast(1);
    expectStation(S1, "");
    expectBackSight(A);
    EXPECT_EQ(A.id, text(72));
    EXPECT_EQ("", text(73));
    EXPECT_EQ(1.6, sysValue(88)) << "the next Occupy asks for it";
    EXPECT_FALSE(m_pGlob->m_bIsStnOriented);
    EXPECT_EQ(0.0, m_pGlob->m_angHzCorr);
    EXPECT_FALSE(m_pGlob->m_bIsStnOccupied);
    EXPECT_TRUE(m_pGlob->m_bIsStnFinished);
    FSPointDataC place;
    EXPECT_TRUE(m_pGlob->findStationPlace(S1.id, nullptr, place)) << "S1 can be occupied again";
    EXPECT_EQ(S1.e, place.getEast());

    // The first station deleted (its fore sight reduced and in force): the
    // first station and back sight as the settings wrote them, and the end
    // gives back the set-up found.
    deleteLast(0);
    expectStation(A, "");
    expectBackSight(B);
    EXPECT_EQ(B.id, text(72));
    EXPECT_EQ(1.6, sysValue(88));
    m_pGlob->exit();
    expectStation(SENTINEL, "KERB");
    expectBackSight(SENTINEL);
    EXPECT_EQ(1.4, sysValue(88));

    // A last station not ended remains (the first): it, with the traverse's
    // back sight.
    TrvGlobalC::deleteInstance();
    m_pGlob = TrvGlobalC::getInstance();
    ASSERT_NE(nullptr, m_pGlob);
    std::strcpy(m_pGlob->m_strJobName, JOB);
    m_pGlob->m_sCurrTrvNr = 0;
    defineTrv();
    occupy(0, A, B, S2.id, 1.5);
    writeStation(S2);
    m_pGlob->standAsBeforeLastStn();
    expectStation(A, "");
    expectBackSight(B);
    EXPECT_EQ(B.id, text(72));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace
