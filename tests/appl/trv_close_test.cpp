// Closing and adjusting a traverse on the running program: four stations A, P1, P2, C
// between the back sight B and the closing point D, stored as the measuring
// leaves them (station records and reduced observations), closed in the
// cases their known points make: both ends known with azimuths, only the
// outer points known (the orientation search), and an open traverse. The
// refusals of the dialog and the replacement of an earlier result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "appl/com/com_msg.h"
#include "appl/trv/trv_close.h"
#include "appl/trv/trv_geo.h"
#include "appl/trv/trv_adjres.h"
#include "appl/trv/trv_result.h"
#include "appl/trv/trv_walk.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/slistadg.h"
#include "room_fixture.h"
#include "trv_fixture.h"

namespace {

using Close = TrvCloseTrvDlgC;

constexpr std::uint16_t OS_KEY_F2 = 15;
constexpr std::uint16_t OS_KEY_F3 = 16;
constexpr double U = HUGE_VAL;

// Point ids are digits, so that the keypad types them.
constexpr const char* B = "2";
constexpr const char* A = "1";
constexpr const char* P1 = "3";
constexpr const char* P2 = "4";
constexpr const char* C = "5";
constexpr const char* D = "6";

struct StationS {
    const char* stn;
    const char* bkSgt;
    const char* foreSgt;
    double hi;
    double bsV;
    double bsSd;
    double fsHz;
    double fsV;
    double fsSd;
};

constexpr StationS STATIONS[] = {
    {A, B, P1, 1.550, 1.580269006517, 206.1645, 2.137544936866, 1.561028613730, 158.1255},
    {P1, A, P2, 1.600, 1.580293668240, 158.1210, 2.383185850559, 1.584672450106, 165.5430},
    {P2, P1, C, 1.480, 1.556188911454, 165.5471, 3.958750431200, 1.552754366235, 161.5858},
    {C, P2, D, 1.520, 1.587642139372, 161.5779, 1.533328434514, 1.563541736571, 148.6666},
};

struct FixedS {
    const char* id;
    double e;
    double n;
    double h;
};
constexpr FixedS FIXED_B = {B, 950.0, 2000.0, 50.0};
constexpr FixedS FIXED_A = {A, 1000.0, 1800.0, 52.0};
constexpr FixedS FIXED_C = {C, 1450.0, 1760.0, 54.0};
constexpr FixedS FIXED_D = {D, 1500.0, 1900.0, 55.0};

// The traverse's records stored in a job as the program leaves them.
class TraverseRecords {
public:
    explicit TraverseRecords(std::string i_job) : m_job(std::move(i_job)) {}

    void storeFixed(const FixedS& i_point) const
    {
        FSFixedPointC point;
        point.setJobName(m_job.c_str());
        point.setPtId(i_point.id);
        point.setEast(i_point.e);
        point.setNorth(i_point.n);
        point.setHeight(i_point.h);
        ASSERT_TRUE(point.store());
    }

    static FSPointDataC block(const FixedS& i_point, bool i_bKnown)
    {
        FSPointDataC point;
        point.setPtId(i_point.id);
        if (i_bKnown) {
            point.setEast(i_point.e);
            point.setNorth(i_point.n);
            point.setHeight(i_point.h);
        }
        return point;
    }

    // Traverse 0 from A with back sight B; its address.
    FSAddressC storeTraverse(bool i_bFstStn, double i_angStartAzimuth) const
    {
        FSTrvInformationC trv;
        trv.setJobName(m_job.c_str());
        trv.setTrvNo(0);
        trv.setTrvId("T1");
        trv.setFstStnPt(block(FIXED_A, i_bFstStn));
        trv.setFstStnCrdValid(i_bFstStn);
        trv.setBkSgtPt(block(FIXED_B, true));
        trv.setBkSgtCrdValid(true);
        trv.setNumCycles(1);
        trv.setStartAzimuth(i_angStartAzimuth);
        EXPECT_TRUE(trv.store());
        return trv.getRecId();
    }

    void storeReduced(std::int16_t i_sStnNo, std::int16_t i_sTgNo, const char* i_pId, double i_hz, double i_v,
                      double i_sd, double i_hr = 1.6) const
    {
        FSTrvMeasC meas;
        meas.setJobName(m_job.c_str());
        meas.setIsDifference(true);
        meas.setMeasType(TrvMeasC::MEAS_STN_ADJ_RES);
        meas.setTrvNo(0);
        meas.setStnNo(i_sStnNo);
        meas.setTgNo(i_sTgNo);
        meas.setPtId(i_pId);
        meas.setHz(i_hz);
        meas.setV(i_v);
        meas.setSlopeDist(i_sd);
        meas.setReflectorHeight(i_hr);
        ASSERT_TRUE(meas.store());
    }

    // Station i_sStnNo with its record and its two reduced observations.
    void storeStation(std::int16_t i_sStnNo, const StationS& i_stn, const char* i_pForeSgt = nullptr,
                      double i_hr = 1.6) const
    {
        const char* const pForeSgt = i_pForeSgt != nullptr ? i_pForeSgt : i_stn.foreSgt;
        FSTrvStationInfoC stn;
        stn.clear();
        stn.setJobName(m_job.c_str());
        stn.setTrvNo(0);
        stn.setStnNo(i_sStnNo);
        stn.setStnId(i_stn.stn);
        stn.setBkSgtId(i_stn.bkSgt);
        stn.setForeSgtId(pForeSgt);
        stn.addTgId(i_stn.bkSgt);
        stn.addTgId(pForeSgt);
        stn.setInstrHeight(i_stn.hi);
        ASSERT_TRUE(stn.store());
        storeReduced(i_sStnNo, 0, i_stn.bkSgt, 0.0, i_stn.bsV, i_stn.bsSd, i_hr);
        storeReduced(i_sStnNo, 1, pForeSgt, i_stn.fsHz, i_stn.fsV, i_stn.fsSd, i_hr);
    }

    void storeStations(std::initializer_list<std::int16_t> i_numbers) const
    {
        for (const std::int16_t sStnNo : i_numbers) {
            storeStation(sStnNo, STATIONS[sStnNo]);
        }
    }

    // Case 1: every point fixed and the start azimuth given.
    FSAddressC case1() const
    {
        for (const FixedS& point : {FIXED_B, FIXED_A, FIXED_C, FIXED_D}) {
            storeFixed(point);
        }
        const FSAddressC trv = storeTraverse(true, 6.038206644052716);
        storeStations({0, 1, 2, 3});
        return trv;
    }

    // Case 5: only the start known; station 2 looks at X.
    FSAddressC case5() const
    {
        storeFixed(FIXED_A);
        storeFixed(FIXED_B);
        const FSAddressC trv = storeTraverse(true, 6.038206644052716);
        StationS first = STATIONS[0];
        first.fsHz = 2.137549785002;
        storeStation(0, first);
        storeStation(1, STATIONS[1]);
        storeStation(2, STATIONS[2], "X");
        return trv;
    }

    std::vector<FSTrvClosureResultC> results() const
    {
        std::vector<FSTrvClosureResultC> found;
        FSTrvClosureResultIteratorC it;
        it.start(m_job.c_str());
        for (int i = 0; i < it.total(); ++i, it.next()) {
            FSTrvClosureResultC result;
            if (result.restore(it.current()) && !result.isLogDeleted()) {
                found.push_back(result);
            }
        }
        return found;
    }

    // Case 3: a loop from A back to A, every height 1.55, the fore sights'
    // coordinates in their reduced records.
    FSAddressC case3() const
    {
        struct LoopS {
            StationS stn;
            double e;
            double n;
            double h;
        };
        static constexpr const char* P3 = "7";
        static constexpr LoopS LOOP[] = {
            {{A, B, P1, 1.55, 1.580511519818, 206.1650, 2.137544936866, 1.561344812145, 158.1250}, 1150.002877,
             1749.995809, 53.496205},
            {{P1, A, P2, 1.55, 1.580293668240, 158.1210, 1.904712309819, 1.561023370872, 164.0175}, 1250.000075,
             1879.994775, 55.100952},
            {{P2, P1, P3, 1.55, 1.580562585145, 164.0200, 1.405082267491, 1.581415163137, 170.0141}, 1099.997255,
             1959.999082, 53.297607},
            {{P3, P2, A, 1.55, 1.560220091321, 170.0095, 1.639452860295, 1.577713628460, 188.6861}, 999.991560,
             1800.000326, 51.994849},
        };
        storeFixed(FIXED_B);
        storeFixed(FIXED_A);
        const FSAddressC trv = storeTraverse(true, 6.038206644052716);
        for (std::int16_t i = 0; i < 4; ++i) {
            const LoopS& loop = LOOP[i];
            storeStation(i, loop.stn, nullptr, 1.55);
            FSTrvMeasC meas;
            EXPECT_TRUE(findReducedMeasByTarget(m_job.c_str(), 0, i, 1, meas));
            FSTrvMeasC withCoords = meas;
            withCoords.setEast(loop.e);
            withCoords.setNorth(loop.n);
            withCoords.setHeight(loop.h);
            EXPECT_TRUE(withCoords.store());
            EXPECT_TRUE(meas.logDelete());
        }
        return trv;
    }

    // The live fixed points of the job.
    std::vector<FSFixedPointC> fixedPoints() const
    {
        std::vector<FSFixedPointC> found;
        FSFixPtIteratorC it;
        it.start(m_job.c_str());
        for (int i = 0; i < it.total(); ++i, it.next()) {
            FSFixedPointC point;
            if (point.restore(it.current()) && !point.isLogDeleted()) {
                found.push_back(point);
            }
        }
        return found;
    }

    // The live observations of a meas type, oldest first.
    std::vector<FSTrvMeasC> observations(int i_type) const
    {
        std::vector<FSTrvMeasC> found;
        FSTrvMeasIteratorC it;
        it.start(m_job.c_str());
        for (int i = 0; i < it.total(); ++i, it.next()) {
            FSTrvMeasC meas;
            if (meas.restore(it.current()) && !meas.isLogDeleted() && meas.getMeasType() == i_type) {
                found.push_back(meas);
            }
        }
        return found;
    }

    std::string m_job;
};

class TrvCloseTest : public trvtest::TrvMenuTest {
protected:
    void SetUp() override
    {
        TrvMenuTest::SetUp();
        // The menu's fixed points are replaced by the traverse's own.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        boxtest::setStatus(30, 1);
        m_records.m_job = m_job;
    }

    void current(const FSAddressC& i_trv)
    {
        m_pGlob->m_recIdCurrTrv = i_trv;
        m_pGlob->m_sCurrTrvNr = 0;
        m_pGlob->m_bIsTrvDefined = true;
        m_pGlob->m_bIsStnFinished = true;
    }

    void openClose()
    {
        press(osDigit(5));
        ASSERT_EQ(Close::DIALOG_ID, shownId());
        m_observer.clear();
    }

    // Closes with 12679; the information box closes by itself.
    void close()
    {
        press(OS_KEY_F3);
        if (shownId() == 12810) {
            advance(800);
            settle();
        }
    }

    std::vector<FSTrvClosureResultC> results() const { return m_records.results(); }

    TraverseRecords m_records{""};
};

// The computation alone, on the worker, by a closing dialog of a traverse
// program that is not started.
class TrvComputeTest : public trvtest::TrvJobTest {
protected:
    // The code, and the prepared result after it.
    TrvRcT compute(const FSAddressC& i_trv)
    {
        show([this, i_trv](CommandC*&) {
            auto* const pAppl = new TraverseApplC();
            TrvGlobalC* const pGlob = pAppl->getTrvGlobal();
            pGlob->init();
            pGlob->m_recIdCurrTrv = i_trv;
            pGlob->m_sCurrTrvNr = 0;
            int rc = -1;
            {
                Close dlg(pAppl);
                dlg.onActivate();
                rc = dlg.computeClosure();
                m_result = dlg.getClosureResult();
                dlg.onDeactivate();
            }
            delete pAppl;
            return rc;
        });
        advance(800);
        settle();
        return static_cast<TrvRcT>(boxtest::s_result.load());
    }

    TraverseRecords m_records{trvtest::JOB};
    FSTrvClosureResultC m_result;
};

TEST_F(TrvCloseTest, AKnownTraverseClosesOnItsFinalStationAndClosingPoint)
{
    current(m_records.case1());
    openClose();
    EXPECT_EQ(C, shownText(Close::ADG_FNL_STN));
    EXPECT_EQ(D, shownText(Close::ADG_FORESGT));
    press(OS_KEY_F3);
    ASSERT_EQ(12810, shownId());
    advance(799);
    settle();
    EXPECT_EQ(12810, shownId());
    m_observer.clear();
    advance(1);
    settle();
    ASSERT_EQ(12700, shownId());
    EXPECT_TRUE(beeps().empty()) << "normal beep";

    const std::vector<FSTrvClosureResultC> stored = results();
    ASSERT_EQ(1u, stored.size());
    const FSTrvClosureResultC& r = stored[0];
    EXPECT_EQ(0, r.getTrvNo());
    EXPECT_TRUE(r.isFnlStnCrdValid());
    EXPECT_TRUE(r.isForeSgtCrdValid());
    EXPECT_NEAR(0.3430239404207034, r.getEndAzimuth(), 1e-12);
    EXPECT_EQ(4, r.getNumStations());
    EXPECT_NEAR(485.2044721168222, r.getTotalLength(), 1e-9);
    EXPECT_NEAR(2.908882203e-05, r.getAziMisCl(), 1e-12);
    EXPECT_DOUBLE_EQ(0.004, r.getLinearMisCl());
    EXPECT_DOUBLE_EQ(0.004, r.getMisClE());
    EXPECT_DOUBLE_EQ(-0.001, r.getMisClN());
    EXPECT_DOUBLE_EQ(-0.002, r.getThirdMisCl());
    EXPECT_EQ(121301u, r.getLinearRatio());
    EXPECT_EQ(242602u, r.getThirdRatio());
    EXPECT_EQ('|', r.getApplicationId());
    EXPECT_TRUE(m_pGlob->m_bIsTrvClosed);
    EXPECT_TRUE(m_pGlob->m_recIdCurrTrvResult == r.getRecId());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvCloseTest, ClosingAgainReplacesTheEarlierResult)
{
    current(m_records.case1());
    openClose();
    close();
    ASSERT_EQ(12700, shownId());
    const FSAddressC first = results().at(0).getRecId();
    press(OS_KEY_ESC);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    openClose();
    press(OS_KEY_F3);
    advance(800);
    settle();
    ASSERT_EQ(12865, shownId());
    advance(800);
    settle();
    ASSERT_EQ(12700, shownId());
    FSTrvClosureResultC old;
    ASSERT_TRUE(old.restore(first));
    EXPECT_TRUE(old.isLogDeleted());
    ASSERT_EQ(1u, results().size());
    EXPECT_FALSE(results()[0].getRecId() == first);
}

TEST_F(TrvCloseTest, OnlyTheOuterPointsKnownTheWalkIsTurnedOntoTheClosingPoint)
{
    m_records.storeFixed(FIXED_B);
    m_records.storeFixed(FIXED_D);
    current(m_records.storeTraverse(false, U));
    m_records.storeStations({0, 1, 2, 3});
    openClose();
    close();
    ASSERT_EQ(12700, shownId()) << m_debug.text();
    const FSTrvClosureResultC r = results().at(0);
    EXPECT_EQ(4, r.getNumStations());
    EXPECT_NEAR(840.0355721168222, r.getTotalLength(), 1e-9);
    EXPECT_DOUBLE_EQ(0.009, r.getLinearMisCl());
    EXPECT_DOUBLE_EQ(0.009, r.getMisClE());
    EXPECT_DOUBLE_EQ(-0.002, r.getMisClN());
    EXPECT_DOUBLE_EQ(0.004, r.getThirdMisCl());
    EXPECT_FALSE(r.getAziMisCl() < U);
    EXPECT_EQ(93337u, r.getLinearRatio());
    EXPECT_EQ(210008u, r.getThirdRatio());
}

TEST_F(TrvComputeTest, AnOpenTraverseGivesItsLengthAndNoMisclosure)
{
    EXPECT_EQ(0, compute(m_records.case5()));
    EXPECT_EQ(3, m_result.getNumStations());
    EXPECT_NEAR(323.6450395653077, m_result.getTotalLength(), 1e-9);
    for (const double misCl : {m_result.getAziMisCl(), m_result.getLinearMisCl(), m_result.getMisClE(),
                               m_result.getMisClN(), m_result.getThirdMisCl()}) {
        EXPECT_FALSE(misCl < U);
        EXPECT_FALSE(std::isnan(misCl));
    }
    EXPECT_EQ(0u, m_result.getLinearRatio());
    EXPECT_EQ(0u, m_result.getThirdRatio());
}

TEST_F(TrvComputeTest, ATraverseWithoutStationsHasNothingToClose)
{
    m_records.storeFixed(FIXED_A);
    m_records.storeFixed(FIXED_B);
    EXPECT_EQ(10, compute(m_records.storeTraverse(true, 6.038206644052716)));
    EXPECT_EQ(0, m_result.getNumStations());
    for (const double value : {m_result.getTotalLength(), m_result.getAziMisCl(), m_result.getLinearMisCl(),
                               m_result.getMisClE(), m_result.getMisClN(), m_result.getThirdMisCl()}) {
        EXPECT_FALSE(value < U);
    }
}

TEST_F(TrvComputeTest, AKnownPointThatNoRecordObjectCanReadIsNoMissingPoint)
{
    m_records.storeFixed(FIXED_A);
    struct CaseS {
        const char* name;
        const char* id;
        int nHeld;
        bool found;
        TrvRcT rc;
    };
    const CaseS cases[] = {
        {"found", A, 0, true, TRV_RC_OK},
        {"found with the last record object", A, FSItemC::NOF_POOL_CHUNKS - 1, true, TRV_RC_OK},
        {"pool exhausted", A, FSItemC::NOF_POOL_CHUNKS, false, TRV_RC_NO_RAM},
        {"missing", "99", 0, false, TRV_RC_NO_FIXPT},
        {"missing, pool exhausted", "99", FSItemC::NOF_POOL_CHUNKS, false, TRV_RC_NO_FIXPT},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<FSFixedPointC>> held;
        for (int i = 0; i < c.nHeld; ++i) {
            held.emplace_back(new FSFixedPointC());
            ASSERT_NE(nullptr, held.back());
        }
        TrvPointS point;
        TrvRcT rc = -1;
        EXPECT_EQ(c.found, trvFixedPoint(trvtest::JOB, c.id, point, rc));
        EXPECT_EQ(c.rc, rc);
        EXPECT_EQ(c.found ? 1000.0 : U, point.m_ad[TRV_E]);
    }
    plat::resetAssertFailures();
}

TEST_F(TrvComputeTest, TheFindersSeeARecordStoredDeletedOrMarkedBetweenTwoLookups)
{
    // The finders keep an index of the job between calls; every change to
    // the job in between must show in the next answer.
    const char* const pJob = trvtest::JOB;
    FSTrvStationInfoC stn;
    FSTrvMeasC meas;
    m_records.storeStation(0, STATIONS[0]);
    EXPECT_TRUE(findStationInfo(pJob, 0, 0, stn));
    EXPECT_FALSE(findStationInfo(pJob, 0, 1, stn));

    m_records.storeStation(1, STATIONS[1]);
    ASSERT_TRUE(findStationInfo(pJob, 0, 1, stn)) << "stored after the last lookup";
    EXPECT_STREQ(STATIONS[1].stn, stn.getStnId());

    ASSERT_TRUE(findReducedMeasByTarget(pJob, 0, 1, 1, meas));
    FSTrvMeasC replaced = meas;
    replaced.setHz(1.25);
    ASSERT_TRUE(replaced.store());
    ASSERT_TRUE(findReducedMeasByTarget(pJob, 0, 1, 1, meas));
    EXPECT_NE(1.25, meas.getHz()) << "the oldest live record counts";
    ASSERT_TRUE(meas.logDelete());
    ASSERT_TRUE(findReducedMeasByPoint(pJob, 0, 1, STATIONS[1].foreSgt, meas)) << "deleted after the last lookup";
    EXPECT_EQ(1.25, meas.getHz());
    ASSERT_TRUE(findLatestObservation(pJob, replaced, meas));
    EXPECT_EQ(replaced.getRecId(), meas.getRecId());

    ASSERT_TRUE(findStationInfo(pJob, 0, 0, stn));
    stn.setFlag100(true);
    EXPECT_FALSE(findStationInfo(pJob, 0, 0, stn)) << "a marked record is no live record";
}

TEST_F(TrvCloseTest, ATraverseWithoutStationsIsRefusedByItsFinalStation)
{
    current(m_records.storeTraverse(true, 6.038206644052716));
    // The current station is one the traverse no longer has.
    m_pGlob->m_fsCurrStn.setStnId(C);
    m_pGlob->m_fsCurrStn.setForeSgtId(D);
    openClose();
    m_observer.clear();
    press(OS_KEY_F3);
    EXPECT_EQ(12760, shownId());
    EXPECT_TRUE(beeps().empty());
    press(OS_KEY_F1);
    EXPECT_TRUE(results().empty());
}

TEST_F(TrvCloseTest, AMissingStationRecordStopsTheWalk)
{
    for (const FixedS& point : {FIXED_B, FIXED_A, FIXED_C, FIXED_D}) {
        m_records.storeFixed(point);
    }
    current(m_records.storeTraverse(true, 6.038206644052716));
    m_records.storeStations({0, 1, 3});
    m_pGlob->m_bIsTrvClosed = true;
    openClose();
    press(OS_KEY_F3);
    advance(800);
    settle();
    EXPECT_EQ(12885, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    EXPECT_EQ(Close::DIALOG_ID, shownId());
    EXPECT_FALSE(m_pGlob->m_bIsTrvClosed);
    EXPECT_TRUE(results().empty());
}

TEST_F(TrvCloseTest, TheClosingPointMustBeAStationOrATargetOfTheTraverse)
{
    current(m_records.case1());
    // 7 only as a side shot of station 3, 8 as a third target of station 2.
    FSTrvSideShotMeasC side;
    side.setJobName(m_job.c_str());
    side.setTrvNo(0);
    side.setStnNo(3);
    side.setPtId("7");
    side.setMeasType(TrvMeasC::MEAS_MEASURED_1);
    ASSERT_TRUE(side.store());
    m_records.storeReduced(2, 2, "8", 1.0, 1.57, 50.0);
    openClose();
    struct CaseS {
        const char* id;
        AdgetC::IdT box;
    };
    for (const CaseS& c : {CaseS{"7", 12760}, CaseS{"8", 12810}}) {
        SCOPED_TRACE(c.id);
        type(Close::DIALOG_ID, Close::ADG_FORESGT, c.id);
        m_observer.clear();
        press(OS_KEY_F3);
        EXPECT_EQ(c.box, shownId());
        EXPECT_TRUE(beeps().empty());
        press(OS_KEY_F1);
    }
    EXPECT_EQ(1u, results().size());
}

TEST_F(TrvCloseTest, EmptyEntriesAreRefusedWithoutABeep)
{
    current(m_records.case1());
    // The newest station names no fore sight.
    m_records.storeStation(4, STATIONS[3], "");
    openClose();
    EXPECT_EQ("------", shownText(Close::ADG_FORESGT));
    press(OS_KEY_F3);
    EXPECT_EQ(12760, shownId());
    EXPECT_TRUE(beeps().empty());
    press(OS_KEY_F1);
    EXPECT_TRUE(results().empty());
}

TEST_F(TrvCloseTest, TheSearchSoftkeyLooksForTheFocusedIdOrForEveryPoint)
{
    current(m_records.case1());
    openClose();
    ASSERT_EQ(Close::ADG_FNL_STN, focusedId());
    press(OS_KEY_F2);
    ASSERT_EQ(8300, shownId()) << "the point search lists its candidates";
    EXPECT_EQ("1/1", shownText(8305)) << "C alone";
    for (int i = 0; i < 3 && shownId() != Close::DIALOG_ID; ++i) {
        press(OS_KEY_ESC);
    }
    ASSERT_EQ(Close::DIALOG_ID, shownId());
    // The focus on the azimuth: every point.
    for (int i = 0; i < 6 && focusedId() != Close::ADG_CLOSE_AZIMUTH; ++i) {
        press(OS_KEY_UP);
    }
    ASSERT_EQ(Close::ADG_CLOSE_AZIMUTH, focusedId());
    press(OS_KEY_F2);
    ASSERT_EQ(8300, shownId());
    EXPECT_NE("1/1", shownText(8305)) << "every point";
}

// ---------------------------------------------------------------------------
// Adjusting

class TrvAdjustTest : public TrvCloseTest {
protected:
    // Closed through the dialog; 12700 shows the result.
    void closeTraverse()
    {
        openClose();
        close();
        ASSERT_EQ(TrvClosureResultDlgC::DIALOG_ID, shownId()) << m_debug.text();
    }

    // Adjusted with 12715: its box, then the adjusted stations.
    void adjust()
    {
        press(OS_KEY_F2);
        if (shownId() == 12930) {
            advance(800);
            settle();
        }
    }

    static std::string listText(AdgetC::IdT i_id)
    {
        auto* pList = dynamic_cast<SelectionListAdgC*>(MmiC::s_registry.lookUpAdg(i_id));
        const WStringC* pText = pList != nullptr ? pList->getEntryString(0) : nullptr;
        char acText[FSItemC::TEXT_SIZE] = {};
        return pText != nullptr && pText->getString(acText, sizeof acText) ? acText : "?";
    }

    static void expectPoint(const std::vector<FSFixedPointC>& i_points, const char* i_pId, double i_e, double i_n,
                            double i_h, double i_tolerance = 1e-9)
    {
        SCOPED_TRACE(i_pId);
        int n = 0;
        for (const FSFixedPointC& point : i_points) {
            if (std::strcmp(point.getPtId(), i_pId) == 0) {
                ++n;
                EXPECT_NEAR(i_e, point.getEast(), i_tolerance);
                EXPECT_NEAR(i_n, point.getNorth(), i_tolerance);
                EXPECT_NEAR(i_h, point.getHeight(), i_tolerance);
                EXPECT_STREQ(TrvClosureResultDlgC::ADJ_POINT_CODE, point.getCode());
                EXPECT_EQ(0u, point.getClass());
            }
        }
        EXPECT_EQ(1, n);
    }
};

TEST_F(TrvAdjustTest, AKnownTraverseIsAdjustedOnceWithItsStationsAndObservationsStored)
{
    current(m_records.case1());
    closeTraverse();
    EXPECT_EQ("4", shownText(TrvClosureResultDlgC::ADG_NUM_STATIONS));
    press(OS_KEY_F2);
    ASSERT_EQ(12930, shownId());
    advance(799);
    settle();
    EXPECT_EQ(12930, shownId());
    m_observer.clear();
    advance(1);
    settle();
    ASSERT_EQ(12730, shownId()) << m_debug.text();
    EXPECT_TRUE(beeps().empty()) << "normal beep";

    const std::vector<FSFixedPointC> points = m_records.fixedPoints();
    EXPECT_EQ(6u, points.size()) << "B, A, C, D and the two adjusted stations";
    expectPoint(points, P1, 1150.002, 1749.997, 53.496);
    expectPoint(points, P2, 1299.997, 1820.000, 51.201);

    const std::vector<FSTrvMeasC> adjusted = m_records.observations(TrvMeasC::MEAS_TRV_ADJ_RES);
    ASSERT_EQ(8u, adjusted.size());
    for (const FSTrvMeasC& meas : adjusted) {
        SCOPED_TRACE(meas.getStnNo() * 10 + meas.getTgNo());
        EXPECT_TRUE(meas.getIsDifference());
        EXPECT_EQ('|', meas.getApplicationId());
        const StationS& stn = STATIONS[meas.getStnNo()];
        if (meas.getTgNo() == 0) {
            EXPECT_EQ(0.0, meas.getHz());
        } else {
            EXPECT_NEAR(stn.fsHz - 1.5 / 3600.0 / 180.0 * PI, meas.getHz(), 2e-9);
        }
    }
    const FSTrvMeasC& firstForeSgt = adjusted[1];
    ASSERT_EQ(0, firstForeSgt.getStnNo());
    EXPECT_NEAR(2.137537664660, firstForeSgt.getHz(), 1e-9);
    // The fore sight is the walk's next point: its row holds the adjusted
    // P1 as stored, not the polar point before the compass rule.
    EXPECT_NEAR(1150.002, firstForeSgt.getEast(), 1e-9);
    EXPECT_NEAR(1749.997, firstForeSgt.getNorth(), 1e-9);
    // The target's mark, as the adjusted station P1 is stored: hi 1.55 up,
    // hr 1.6 down from the polar height.
    EXPECT_NEAR(53.496, firstForeSgt.getHeight(), 1e-9);
    EXPECT_EQ(1, m_pGlob->m_sAdjustCase);
    EXPECT_TRUE(m_pGlob->m_bIsTrvAdjusted);
    EXPECT_TRUE(m_pGlob->m_bIsAdjResultValid);

    // Later, closed again: adjusting computes and stores nothing more.
    press(OS_KEY_ESC);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    openClose();
    press(OS_KEY_F3);
    advance(800);
    settle();
    advance(800);
    settle();
    ASSERT_EQ(TrvClosureResultDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(12730, shownId());
    EXPECT_EQ(6u, m_records.fixedPoints().size());
    EXPECT_EQ(8u, m_records.observations(TrvMeasC::MEAS_TRV_ADJ_RES).size());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// The adjustment is one recording: a job with room for part of it (two of
// its eight observations) takes none of it, and an earlier adjusted
// observation of the traverse stays until the whole adjustment replaces it.
TEST_F(TrvAdjustTest, AnAdjustmentTheJobCannotTakeWholeStoresNothingAndTheClosureStays)
{
    current(m_records.case1());
    FSTrvMeasC earlier;
    earlier.setJobName(m_job.c_str());
    earlier.setIsDifference(true);
    earlier.setMeasType(TrvMeasC::MEAS_TRV_ADJ_RES);
    earlier.setTrvNo(0);
    earlier.setStnNo(0);
    earlier.setTgNo(0);
    earlier.setPtId(B);
    ASSERT_TRUE(earlier.store());
    closeTraverse();
    roomtest::leaveRoom(m_job.c_str(), 2 * (earlier.storedLength() + FlashBlockC::ENTRY_SIZE));
    const int before = roomtest::storedRecords(m_job.c_str());
    const std::size_t nPoints = m_records.fixedPoints().size();

    adjust();
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId()) << m_debug.text();
    press(OS_KEY_F1);
    EXPECT_EQ(TrvClosureResultDlgC::DIALOG_ID, shownId()) << "the closure stays";
    EXPECT_EQ(before, roomtest::storedRecords(m_job.c_str())) << "no adjusted row";
    EXPECT_EQ(nPoints, m_records.fixedPoints().size()) << "no adjusted station";
    const std::vector<FSTrvMeasC> kept = m_records.observations(TrvMeasC::MEAS_TRV_ADJ_RES);
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(earlier.getRecId(), kept[0].getRecId());
    EXPECT_FALSE(m_pGlob->m_bIsTrvAdjusted);

    // With room made the same key stores it whole, once.
    roomtest::makeRoom();
    adjust();
    // The box that the earlier observation is replaced closes by itself.
    ASSERT_EQ(12862, shownId()) << m_debug.text();
    advance(800);
    settle();
    ASSERT_EQ(12730, shownId()) << m_debug.text();
    const std::vector<FSFixedPointC> points = m_records.fixedPoints();
    EXPECT_EQ(nPoints + 1, points.size()) << "F0 gone, the two adjusted stations in";
    expectPoint(points, P1, 1150.002, 1749.997, 53.496);
    expectPoint(points, P2, 1299.997, 1820.000, 51.201);
    const std::vector<FSTrvMeasC> adjusted = m_records.observations(TrvMeasC::MEAS_TRV_ADJ_RES);
    ASSERT_EQ(8u, adjusted.size());
    for (const FSTrvMeasC& meas : adjusted) {
        EXPECT_NE(earlier.getRecId(), meas.getRecId()) << "replaced";
    }
    EXPECT_TRUE(m_pGlob->m_bIsTrvAdjusted);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvAdjustTest, AnOpenTraverseIsPropagatedWithItsMeasuredAnglesAndDistances)
{
    current(m_records.case5());
    closeTraverse();
    adjust();
    ASSERT_EQ(12730, shownId()) << m_debug.text();
    const std::vector<FSFixedPointC> points = m_records.fixedPoints();
    expectPoint(points, P1, 1150.003, 1749.995, 53.496);
    expectPoint(points, P2, 1300.000, 1819.995, 51.201);
    expectPoint(points, "X", 1450.003, 1759.990, 53.998);
    EXPECT_EQ(5, m_pGlob->m_sAdjustCase);
}

TEST_F(TrvAdjustTest, TheQuestionsSecondSoftkeyAdjustsNothing)
{
    current(m_records.case1());
    closeTraverse();
    m_observer.clear();
    press(OS_KEY_F3);
    ASSERT_EQ(12935, shownId());
    EXPECT_TRUE(beeps().empty()) << "normal beep";
    press(OS_KEY_F2);
    EXPECT_EQ(TrvClosureResultDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(m_records.observations(TrvMeasC::MEAS_TRV_ADJ_RES).empty());
    EXPECT_FALSE(m_pGlob->m_bIsTrvAdjusted);
}

TEST_F(TrvAdjustTest, ALoopIsAdjustedOntoItsClosingPointWithTheCompassShiftOnTop)
{
    current(m_records.case3());
    closeTraverse();
    const FSTrvClosureResultC r = results().at(0);
    // The horizontal distances as the records reduce the sights: the
    // observations, made with S sin V, miss by a millimetre more.
    EXPECT_NEAR(680.8181910931487, r.getTotalLength(), 1e-9);
    EXPECT_DOUBLE_EQ(0.009, r.getLinearMisCl());
    EXPECT_DOUBLE_EQ(-0.009, r.getMisClE());
    EXPECT_DOUBLE_EQ(0.0, r.getMisClN());
    EXPECT_DOUBLE_EQ(-0.005, r.getThirdMisCl());
    EXPECT_FALSE(r.getAziMisCl() < U);
    EXPECT_EQ(75646u, r.getLinearRatio());
    EXPECT_EQ(136163u, r.getThirdRatio());
    adjust();
    ASSERT_EQ(12730, shownId()) << m_debug.text();
    const std::vector<FSFixedPointC> points = m_records.fixedPoints();
    expectPoint(points, P1, 1150.007, 1749.996, 53.496);
    expectPoint(points, P2, 1250.007, 1879.994, 55.101);
    expectPoint(points, "7", 1100.005, 1959.997, 53.298);
    bool bFound = false;
    for (const FSTrvMeasC& meas : m_records.observations(TrvMeasC::MEAS_TRV_ADJ_RES)) {
        if (meas.getStnNo() == 3 && std::strcmp(meas.getPtId(), A) == 0) {
            bFound = true;
            // The closing point is known: its row holds its coordinates.
            EXPECT_NEAR(1000.000, meas.getEast(), 1e-9);
            EXPECT_NEAR(1800.000, meas.getNorth(), 1e-9);
        }
    }
    EXPECT_TRUE(bFound);
    EXPECT_EQ(3, m_pGlob->m_sAdjustCase);
}

// A loop that occupies its start point again as its sixth station, 1 to 5
// of 16-character ids, coordinates in the millions: station 1's fore-sight
// distance 12 mm long and station 3's angle 10" off. Closed on the start
// point and the back sight (both known), the loop gives its angular and its
// coordinate misclosure; the adjusted points are the compass rule spread of
// the stored (rounded) misclosures, each target's height is its mark's, and
// the result page walks the six stations under their own ids.
TEST_F(TrvAdjustTest, ALoopClosedOnItsStartIsAdjustedByTheCompassRule)
{
    struct LoopStnS {
        const char* stn;
        const char* bkSgt;
        const char* foreSgt;
        double hi;
        double bsHr;
        double fsHr;
        double bsV;
        double bsSd;
        double fsHz;
        double fsV;
        double fsSd;
    };
    constexpr const char* LA = "8800000000000001";
    constexpr const char* LB = "8800000000000002";
    constexpr const char* L1 = "8800000000000011";
    constexpr const char* L2 = "8800000000000012";
    constexpr const char* L3 = "8800000000000013";
    constexpr const char* L4 = "8800000000000014";
    // Reduced from true coordinates (k 0.13, R 6372 km), with the two
    // errors above.
    constexpr LoopStnS LOOP[] = {
        {LA, LB, L1, 1.552, 1.600, 1.700, 1.560326566657202, 233.4651, 2.059648681122638, 1.547363652551847,
         228.0977},
        {L1, LA, L2, 1.488, 1.700, 1.650, 1.592682226099165, 228.0897, 4.296324474660861, 1.546261018257332,
         206.2293},
        {L2, L1, L3, 1.601, 1.650, 1.550, 1.594336857480966, 206.2124, 4.194800497277197, 1.581946505138126,
         193.1441},
        {L3, L2, L4, 1.523, 1.550, 1.800, 1.559796766523205, 193.1438, 4.477075405557528, 1.594330347829666,
         222.0975},
        {L4, L3, LA, 1.497, 1.800, 1.620, 1.544682024947763, 222.1118, 4.341316285678325, 1.580059071842565,
         257.1102},
        {LA, L4, LB, 1.540, 1.620, 1.600, 1.560779176402461, 257.1121, 2.622033230831983, 1.560275169966788,
         233.4653},
    };
    constexpr FixedS KNOWN_A = {LA, 2512500.0, 5634700.0, 310.0};
    constexpr FixedS KNOWN_B = {LB, 2512340.0, 5634870.0, 312.4};
    m_records.storeFixed(KNOWN_B);
    m_records.storeFixed(KNOWN_A);
    FSTrvInformationC trv;
    trv.setJobName(m_job.c_str());
    trv.setTrvNo(0);
    trv.setTrvId("LOOP");
    trv.setFstStnPt(TraverseRecords::block(KNOWN_A, true));
    trv.setFstStnCrdValid(true);
    trv.setBkSgtPt(TraverseRecords::block(KNOWN_B, true));
    trv.setBkSgtCrdValid(true);
    trv.setNumCycles(1);
    trv.setStartAzimuth(5.528080903700907);
    ASSERT_TRUE(trv.store());
    for (std::int16_t i = 0; i < 6; ++i) {
        const LoopStnS& l = LOOP[i];
        FSTrvStationInfoC stn;
        stn.clear();
        stn.setJobName(m_job.c_str());
        stn.setTrvNo(0);
        stn.setStnNo(i);
        stn.setStnId(l.stn);
        stn.setBkSgtId(l.bkSgt);
        stn.setForeSgtId(l.foreSgt);
        stn.addTgId(l.bkSgt);
        stn.addTgId(l.foreSgt);
        stn.setInstrHeight(l.hi);
        ASSERT_TRUE(stn.store());
        m_records.storeReduced(i, 0, l.bkSgt, 0.0, l.bsV, l.bsSd, l.bsHr);
        m_records.storeReduced(i, 1, l.foreSgt, l.fsHz, l.fsV, l.fsSd, l.fsHr);
    }
    current(trv.getRecId());
    closeTraverse();

    const FSTrvClosureResultC r = results().at(0);
    EXPECT_TRUE(r.isFnlStnCrdValid() && r.isForeSgtCrdValid());
    EXPECT_STREQ(LA, r.getFnlStnPt().getPtId());
    EXPECT_STREQ(LB, r.getForeSgtPt().getPtId());
    EXPECT_EQ(6, r.getNumStations());
    EXPECT_NEAR(1106.46957, r.getTotalLength(), 1e-5);
    EXPECT_NEAR(10.3132 / 3600.0 / 180.0 * PI, r.getAziMisCl(), 1e-9);
    // E: the 12 mm fault's share and half a millimetre of the horizontal
    // distances as the records reduce the sights (made here from S sin V).
    EXPECT_DOUBLE_EQ(0.016, r.getMisClE());
    EXPECT_DOUBLE_EQ(-0.003, r.getMisClN());
    EXPECT_DOUBLE_EQ(0.017, r.getLinearMisCl());
    EXPECT_EQ(65086u, r.getLinearRatio());

    adjust();
    ASSERT_EQ(TrvAdjustmentResultDlgC::DIALOG_ID, shownId()) << m_debug.text();
    EXPECT_EQ(1, m_pGlob->m_sAdjustCase);
    const std::vector<FSFixedPointC> points = m_records.fixedPoints();
    EXPECT_EQ(6u, points.size()) << "the two known points kept, the four adjusted ones";
    expectPoint(points, L1, 2512719.996, 5634760.002, 315.200);
    expectPoint(points, L2, 2512850.003, 5634599.996, 320.100);
    expectPoint(points, L3, 2512780.005, 5634419.995, 318.000);
    expectPoint(points, L4, 2512560.002, 5634449.999, 312.500);

    // Every adjusted target's height is its point's mark, as the stored
    // points have it, the known ones included.
    const std::vector<FSTrvMeasC> adjusted = m_records.observations(TrvMeasC::MEAS_TRV_ADJ_RES);
    EXPECT_EQ(12u, adjusted.size());
    int nCompared = 0;
    for (const FSTrvMeasC& meas : adjusted) {
        SCOPED_TRACE(std::to_string(meas.getStnNo()) + " " + meas.getPtId());
        for (const FSFixedPointC& point : points) {
            if (std::strcmp(point.getPtId(), meas.getPtId()) == 0) {
                ++nCompared;
                EXPECT_NEAR(point.getHeight(), meas.getHeight(), 0.0011);
            }
        }
    }
    EXPECT_EQ(12, nCompared);

    // The result page: station 0 first, then every station by its own id.
    using Res = TrvAdjustmentResultDlgC;
    EXPECT_EQ(LA, listText(Res::ADG_STN_LIST));
    EXPECT_EQ(LB, listText(Res::ADG_TG_LIST));
    EXPECT_EQ(0, m_pGlob->m_sCurrStnNr);
    for (int i = 0; i < 6 && focusedId() != Res::ADG_STN_LIST; ++i) {
        press(OS_KEY_UP);
    }
    ASSERT_EQ(Res::ADG_STN_LIST, focusedId());
    for (std::int16_t i = 1; i <= 6; ++i) {
        press(OS_KEY_RIGHT);
        const LoopStnS& l = LOOP[i % 6];
        EXPECT_EQ(i % 6, m_pGlob->m_sCurrStnNr);
        EXPECT_EQ(l.stn, listText(Res::ADG_STN_LIST));
        EXPECT_EQ(l.bkSgt, listText(Res::ADG_TG_LIST));
    }
    // Back to the closing station; a dialog above and gone leaves it shown,
    // not station 0 of the same id.
    press(OS_KEY_LEFT);
    ASSERT_EQ(5, m_pGlob->m_sCurrStnNr);
    press(SimTest::OS_KEY_FNC);
    EXPECT_NE(Res::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    ASSERT_EQ(Res::DIALOG_ID, shownId());
    EXPECT_EQ(5, m_pGlob->m_sCurrStnNr);
    EXPECT_EQ(LA, listText(Res::ADG_STN_LIST));
    EXPECT_EQ(L4, listText(Res::ADG_TG_LIST));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// The reduced records of this traverse hold no coordinates, so the first
// station's shifted target has none and the leg no distance.
TEST_F(TrvAdjustTest, AnUnknownShiftedTargetEndsTheWalkWithoutADistance)
{
    m_records.storeFixed(FIXED_B);
    m_records.storeFixed(FIXED_D);
    current(m_records.storeTraverse(false, U));
    m_records.storeStations({0, 1, 2, 3});
    closeTraverse();
    m_observer.clear();
    adjust();
    // The walk stops at station 1: what it computed for station 0 is not
    // stored on its own.
    ASSERT_EQ(12999, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    EXPECT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_FALSE(m_pGlob->m_bIsAdjResultValid);
    EXPECT_FALSE(m_pGlob->m_bIsTrvAdjusted);
    EXPECT_EQ(2u, m_records.fixedPoints().size()) << "no adjusted point";
    EXPECT_TRUE(m_records.observations(TrvMeasC::MEAS_TRV_ADJ_RES).empty());
}

TEST_F(TrvAdjustTest, StationsGoneSinceClosingLeaveNothingToAdjust)
{
    current(m_records.case1());
    closeTraverse();
    FSTrvStationInfoIteratorC it;
    it.start(m_job.c_str());
    for (int i = 0; i < it.total(); ++i, it.next()) {
        FSTrvStationInfoC stn;
        ASSERT_TRUE(stn.restore(it.current()));
        ASSERT_TRUE(stn.logDelete());
    }
    m_observer.clear();
    adjust();
    ASSERT_EQ(13003, shownId());
    EXPECT_EQ(ALARM, beeps());
    advance(800);
    settle();
    EXPECT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_FALSE(m_pGlob->m_bIsAdjResultValid);
}

TEST_F(TrvAdjustTest, ARatioAboveTheLimitShowsTheLimit)
{
    current(m_records.case1());
    closeTraverse();
    FSTrvClosureResultC r = results().at(0);
    r.setLinearRatio(200000000u);
    ASSERT_TRUE(r.store());
    m_pGlob->m_recIdCurrTrvResult = r.getRecId();
    // The question box and back: the dialog loads the result again.
    press(OS_KEY_F3);
    press(OS_KEY_F2);
    ASSERT_EQ(TrvClosureResultDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("100000000", shownText(TrvClosureResultDlgC::ADG_REL_PRECISION));
    EXPECT_EQ("242602", shownText(TrvClosureResultDlgC::ADG_REL_PRECISION_H));
}

TEST_F(TrvComputeTest, EndsThatFitNoCaseAreNotAdjusted)
{
    // Only the back sight known, no azimuth, and a closure without known
    // points.
    m_records.storeFixed(FIXED_B);
    const FSAddressC trv = m_records.storeTraverse(false, U);
    m_records.storeStations({0, 1});
    FSTrvClosureResultC closure;
    closure.setJobName(trvtest::JOB);
    closure.setTrvNo(0);
    closure.setTrvId("T1");
    closure.setNumStations(2);
    ASSERT_TRUE(closure.store());
    show([trv, &closure](CommandC*&) {
        auto* const pAppl = new TraverseApplC();
        TrvGlobalC* const pGlob = pAppl->getTrvGlobal();
        pGlob->init();
        pGlob->m_recIdCurrTrv = trv;
        pGlob->m_recIdCurrTrvResult = closure.getRecId();
        pGlob->m_sCurrTrvNr = 0;
        int rc = -1;
        {
            TrvClosureResultDlgC dlg(pAppl);
            dlg.onActivate();
            rc = dlg.computeAdjustment();
            dlg.onDeactivate();
        }
        delete pAppl;
        return rc;
    });
    advance(800);
    settle();
    EXPECT_EQ(8, boxtest::s_result.load());
}

// A traverse of one station S (1000, 2000) with its back sight north of it
// (target 0: Hz 0, 100 m) and its fore sight 90 degrees to the right
// (target 1: Hz pi/2, 50 m), both level. Started from the known station and
// its start azimuth (case 7) the forward walk places the fore sight 50 m
// east; closed on the same known station and its end azimuth (case 8) the
// backward walk places the back sight 100 m north. Each walk stores its far
// point and its two adjusted observations once, from S.
TEST_F(TrvComputeTest, AOneStationTraverseIsAdjustedAlikeForwardAndBackward)
{
    constexpr FixedS S = {"1", 1000.0, 2000.0, 100.0};
    const StationS stn = {S.id, "2", "3", 1.6, PI / 2.0, 100.0, PI / 2.0, PI / 2.0, 50.0};
    struct WalkS {
        bool bForward;
        const char* pFarId;
        double e;
        double n;
    };
    for (const WalkS& walk : {WalkS{true, "3", 1050.0, 2000.0}, WalkS{false, "2", 1000.0, 2100.0}}) {
        SCOPED_TRACE(walk.bForward ? "case 7, forward" : "case 8, backward");
        FSStorageC::shutDown();
        FSStorageC::startUp();
        m_records.storeFixed(S);
        FSTrvInformationC trv;
        trv.setJobName(trvtest::JOB);
        trv.setTrvNo(0);
        trv.setTrvId("T1");
        trv.setFstStnPt(TraverseRecords::block(S, walk.bForward));
        trv.setFstStnCrdValid(walk.bForward);
        trv.setBkSgtCrdValid(false);
        trv.setNumCycles(1);
        trv.setStartAzimuth(walk.bForward ? 0.0 : U);
        ASSERT_TRUE(trv.store());
        m_records.storeStation(0, stn);
        FSTrvClosureResultC closure;
        closure.setJobName(trvtest::JOB);
        closure.setTrvNo(0);
        closure.setTrvId("T1");
        closure.setFnlStnPt(TraverseRecords::block(S, !walk.bForward));
        closure.setFnlStnCrdValid(!walk.bForward);
        closure.setForeSgtCrdValid(false);
        closure.setEndAzimuth(walk.bForward ? U : PI / 2.0);
        closure.setNumStations(1);
        closure.setTotalLength(50.0);
        for (auto set : {&FSTrvClosureResultC::setAziMisCl, &FSTrvClosureResultC::setLinearMisCl,
                         &FSTrvClosureResultC::setMisClE, &FSTrvClosureResultC::setMisClN,
                         &FSTrvClosureResultC::setThirdMisCl}) {
            (closure.*set)(U);
        }
        ASSERT_TRUE(closure.store());
        show([&trv, &closure](CommandC*&) {
            auto* const pAppl = new TraverseApplC();
            TrvGlobalC* const pGlob = pAppl->getTrvGlobal();
            pGlob->init();
            pGlob->m_recIdCurrTrv = trv.getRecId();
            pGlob->m_recIdCurrTrvResult = closure.getRecId();
            pGlob->m_sCurrTrvNr = 0;
            int rc = -1;
            {
                TrvClosureResultDlgC dlg(pAppl);
                dlg.onActivate();
                rc = dlg.computeAdjustment();
                dlg.onDeactivate();
            }
            delete pAppl;
            return rc;
        });
        // The information boxes close themselves: the computing one, and any
        // that a point or observation stored twice would show.
        for (int i = 0; i < 8 && boxtest::s_result.load() == boxtest::NO_RESULT; ++i) {
            advance(800);
            settle();
        }
        ASSERT_EQ(0, boxtest::s_result.load());

        const std::vector<FSFixedPointC> points = m_records.fixedPoints();
        ASSERT_EQ(2u, points.size()) << "S and the far point";
        const FSFixedPointC& far = std::strcmp(points[0].getPtId(), S.id) == 0 ? points[1] : points[0];
        EXPECT_STREQ(walk.pFarId, far.getPtId());
        EXPECT_NEAR(walk.e, far.getEast(), 1e-9);
        EXPECT_NEAR(walk.n, far.getNorth(), 1e-9);
        const std::vector<FSTrvMeasC> adjusted = m_records.observations(TrvMeasC::MEAS_TRV_ADJ_RES);
        ASSERT_EQ(2u, adjusted.size());
        int nFar = 0;
        for (const FSTrvMeasC& meas : adjusted) {
            if (std::strcmp(meas.getPtId(), walk.pFarId) == 0) {
                ++nFar;
                EXPECT_NEAR(walk.e, meas.getEast(), 1e-9);
                EXPECT_NEAR(walk.n, meas.getNorth(), 1e-9);
            }
        }
        EXPECT_EQ(1, nFar);
    }
}

// ---------------------------------------------------------------------------
// The adjusted results

TEST_F(TrvAdjustTest, TheResultsArePagedStationByStationAndTargetByTarget)
{
    using Res = TrvAdjustmentResultDlgC;
    current(m_records.case1());
    // Results of another traverse between them, never shown.
    for (std::int16_t tg = 0; tg < 2; ++tg) {
        FSTrvMeasC other;
        other.setJobName(m_job.c_str());
        other.setIsDifference(true);
        other.setMeasType(TrvMeasC::MEAS_TRV_ADJ_RES);
        other.setTrvNo(1);
        other.setStnNo(2);
        other.setTgNo(tg);
        other.setPtId("9");
        ASSERT_TRUE(other.store());
    }
    closeTraverse();
    adjust();
    ASSERT_EQ(Res::DIALOG_ID, shownId());
    // Station 0 first, under its own id, with its first result.
    EXPECT_EQ(A, listText(Res::ADG_STN_LIST));
    EXPECT_EQ(B, listText(Res::ADG_TG_LIST));
    EXPECT_EQ(0, m_pGlob->m_sCurrStnNr);
    EXPECT_EQ(0, m_pGlob->m_sCurrTgNo);
    EXPECT_EQ("950.000", shownText(Res::ADG_EAST).substr(0, 7)) << shownText(Res::ADG_EAST);
    EXPECT_EQ("2000.000", shownText(Res::ADG_NORTH).substr(0, 8));

    for (int i = 0; i < 6 && focusedId() != Res::ADG_TG_LIST; ++i) {
        press(OS_KEY_UP);
    }
    ASSERT_EQ(Res::ADG_TG_LIST, focusedId());
    press(OS_KEY_RIGHT);
    EXPECT_EQ(P1, listText(Res::ADG_TG_LIST));
    EXPECT_EQ(A, listText(Res::ADG_STN_LIST)) << "the station stays named";
    EXPECT_EQ(1, m_pGlob->m_sCurrTgNo);
    // The fore sight shows the adjusted station P1 as it is stored.
    EXPECT_EQ("1150.002", shownText(Res::ADG_EAST).substr(0, 8));
    EXPECT_EQ("1749.997", shownText(Res::ADG_NORTH).substr(0, 8));
    press(OS_KEY_RIGHT);
    EXPECT_EQ(B, listText(Res::ADG_TG_LIST)) << "round to the station's first result";
    EXPECT_EQ(0, m_pGlob->m_sCurrStnNr);
    EXPECT_EQ(0, m_pGlob->m_sCurrTgNo);

    // Every station in turn, 1 included, and round to station 0.
    for (int i = 0; i < 6 && focusedId() != Res::ADG_STN_LIST; ++i) {
        press(OS_KEY_UP);
    }
    ASSERT_EQ(Res::ADG_STN_LIST, focusedId());
    std::string walked;
    for (int i = 0; i < 4; ++i) {
        press(OS_KEY_RIGHT);
        walked += listText(Res::ADG_STN_LIST) + "/" + listText(Res::ADG_TG_LIST) + " ";
        EXPECT_EQ((i + 1) % 4, m_pGlob->m_sCurrStnNr);
    }
    EXPECT_EQ("3/1 4/3 5/4 1/2 ", walked);
    press(OS_KEY_LEFT);
    EXPECT_EQ(C, listText(Res::ADG_STN_LIST));
    press(OS_KEY_RIGHT);
    for (int i = 0; i < 6 && focusedId() != Res::ADG_TG_LIST; ++i) {
        press(OS_KEY_UP);
    }
    press(OS_KEY_RIGHT);
    EXPECT_EQ(P1, listText(Res::ADG_TG_LIST));

    m_observer.clear();
    boxtest::setStatus(205, 1);
    press(OS_KEY_REC_1);
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ(Res::DIALOG_ID, shownId());
    press(OS_KEY_RIGHT);
    press(OS_KEY_F2);
    EXPECT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(0, m_pGlob->m_sCurrStnNr) << "the result shown last";
    EXPECT_EQ(0, m_pGlob->m_sCurrTgNo);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace

namespace {

// A traverse measured perfectly under a ppm: every slope distance is before
// it (as the instrument stores it) and the grid carries it, so closing gives
// no misclosure and adjusting moves no point off the truth.
struct TruePointS {
    const char* id;
    double e;
    double n;
    double h;
};

class TrvPpmTest : public TrvAdjustTest {
protected:
    static constexpr double PPM_523 = 12.0;
    static constexpr double PPM_524 = -400.0;
    static constexpr double HI = 1.512;
    static constexpr double HR = 1.6;
    static constexpr double K = 0.13;

    static double factor() { return 1 + (PPM_523 + PPM_524) * 1e-6; }

    static double azimuth(const TruePointS& i_from, const TruePointS& i_to)
    {
        const double a = std::atan2(i_to.e - i_from.e, i_to.n - i_from.n);
        return a < 0 ? a + 2 * PI : a;
    }

    // Zenith angle and slope distance of a perfect sight as the instrument
    // measures it: the horizontal distance before the ppm, the height with
    // earth curvature and refraction over it.
    static std::pair<double, double> sight(const TruePointS& i_stn, const TruePointS& i_tg)
    {
        const double hd = std::hypot(i_tg.e - i_stn.e, i_tg.n - i_stn.n) / factor();
        const double dv = i_tg.h + HR - i_stn.h - HI - (1 - K) * hd * hd / (2 * FSMeasurementC::EARTH_RADIUS);
        const double v = std::atan2(hd, dv);
        return {v, hd / std::sin(v)};
    }

    // The corrections record in force, the fixed points, the traverse from
    // i_pts[1] with back sight i_pts[0] and its stations i_pts[1] ..
    // i_pts[size - 2], each looking back and forward; the fore sights'
    // reduced records carry their true point as the measuring leaves it.
    FSAddressC storePerfect(const std::vector<TruePointS>& i_pts, const std::vector<const TruePointS*>& i_fixed)
    {
        FSCorrectionsC corrections;
        corrections.setJobName(m_job.c_str());
        corrections.setPpm523(PPM_523);
        corrections.setPpm524(PPM_524);
        corrections.setRefractionCoeff(K);
        EXPECT_TRUE(corrections.store());
        for (const TruePointS* pFixed : i_fixed) {
            m_records.storeFixed(FixedS{pFixed->id, pFixed->e, pFixed->n, pFixed->h});
        }
        const TruePointS& bk = i_pts[0];
        const TruePointS& first = i_pts[1];
        FSTrvInformationC trv;
        trv.setJobName(m_job.c_str());
        trv.setTrvNo(0);
        trv.setTrvId("T1");
        trv.setFstStnPt(TraverseRecords::block(FixedS{first.id, first.e, first.n, first.h}, true));
        trv.setFstStnCrdValid(true);
        trv.setBkSgtPt(TraverseRecords::block(FixedS{bk.id, bk.e, bk.n, bk.h}, true));
        trv.setBkSgtCrdValid(true);
        trv.setNumCycles(1);
        trv.setStartAzimuth(azimuth(first, bk));
        EXPECT_TRUE(trv.store());
        for (std::size_t i = 1; i + 1 < i_pts.size(); ++i) {
            const TruePointS& stn = i_pts[i];
            const TruePointS& back = i_pts[i - 1];
            const TruePointS& fore = i_pts[i + 1];
            const auto [bsV, bsSd] = sight(stn, back);
            const auto [fsV, fsSd] = sight(stn, fore);
            double hz = azimuth(stn, fore) - azimuth(stn, back);
            hz = hz < 0 ? hz + 2 * PI : hz;
            const StationS s{stn.id, back.id, fore.id, HI, bsV, bsSd, hz, fsV, fsSd};
            const auto sStnNo = static_cast<std::int16_t>(i - 1);
            m_records.storeStation(sStnNo, s, nullptr, HR);
            FSTrvMeasC meas;
            EXPECT_TRUE(findReducedMeasByTarget(m_job.c_str(), 0, sStnNo, 1, meas));
            FSTrvMeasC withCoords = meas;
            withCoords.setEast(fore.e);
            withCoords.setNorth(fore.n);
            withCoords.setHeight(fore.h);
            EXPECT_TRUE(withCoords.store());
            EXPECT_TRUE(meas.logDelete());
        }
        return trv.getRecId();
    }

    // The adjusted points and every adjusted observation of a fore sight
    // against the truth; each adjusted slope distance is before the ppm.
    void expectTruth(const std::vector<TruePointS>& i_pts, const std::vector<const char*>& i_adjusted)
    {
        const std::vector<FSFixedPointC> points = m_records.fixedPoints();
        for (const char* pId : i_adjusted) {
            const auto truth = std::find_if(i_pts.begin(), i_pts.end(),
                                            [pId](const TruePointS& p) { return std::strcmp(p.id, pId) == 0; });
            ASSERT_NE(truth, i_pts.end());
            expectPoint(points, pId, truth->e, truth->n, truth->h, 1e-3);
        }
        int nForeSights = 0;
        for (const FSTrvMeasC& meas : m_records.observations(TrvMeasC::MEAS_TRV_ADJ_RES)) {
            if (meas.getTgNo() != 1) {
                continue;
            }
            SCOPED_TRACE(meas.getStnNo());
            ++nForeSights;
            const TruePointS& stn = i_pts[static_cast<std::size_t>(meas.getStnNo()) + 1];
            const TruePointS& fore = i_pts[static_cast<std::size_t>(meas.getStnNo()) + 2];
            EXPECT_STREQ(fore.id, meas.getPtId());
            EXPECT_NEAR(fore.e, meas.getEast(), 1e-3);
            EXPECT_NEAR(fore.n, meas.getNorth(), 1e-3);
            EXPECT_NEAR(fore.h, meas.getHeight(), 1e-3);
            EXPECT_NEAR(sight(stn, fore).second, meas.getSlopeDist(), 1e-3) << "before the ppm";
        }
        EXPECT_EQ(static_cast<int>(i_pts.size()) - 2, nForeSights);
    }
};

// Ids as the keypad types them; coordinates in the millions.
const TruePointS T_B{"2", 2512340.000, 5634870.000, 312.400};
const TruePointS T_A{"1", 2512500.000, 5634700.000, 310.000};
const TruePointS T_P1{"3", 2512740.123, 5634745.456, 313.210};
const TruePointS T_P2{"4", 2512990.321, 5634610.789, 311.050};
const TruePointS T_C{"5", 2513250.000, 5634720.000, 314.000};
const TruePointS T_D{"6", 2513400.000, 5634900.000, 316.500};
const TruePointS T_P3{"7", 2512620.444, 5634480.222, 308.800};

} // namespace

// Both ends known (case 1): 388 ppm short gave a misclosure of decimetres.
TEST_F(TrvPpmTest, APerfectTraverseBetweenGridPointsClosesAndStaysTrue)
{
    const std::vector<TruePointS> pts{T_B, T_A, T_P1, T_P2, T_C, T_D};
    current(storePerfect(pts, {&T_B, &T_A, &T_C, &T_D}));
    closeTraverse();
    const FSTrvClosureResultC r = results().at(0);
    EXPECT_NEAR(0.0, r.getLinearMisCl(), 1e-3);
    EXPECT_NEAR(0.0, r.getMisClE(), 1e-3);
    EXPECT_NEAR(0.0, r.getMisClN(), 1e-3);
    EXPECT_NEAR(0.0, r.getThirdMisCl(), 1e-3);
    EXPECT_NEAR(0.0, r.getAziMisCl(), 1e-6);
    adjust();
    ASSERT_EQ(12730, shownId()) << m_debug.text();
    EXPECT_EQ(1, m_pGlob->m_sAdjustCase);
    expectTruth(pts, {T_P1.id, T_P2.id});
}

// A loop back onto its start (case 3): it closes, and its points are true.
TEST_F(TrvPpmTest, APerfectLoopClosesWithItsPointsTrue)
{
    const std::vector<TruePointS> pts{T_B, T_A, T_P1, T_P2, T_P3, T_A};
    current(storePerfect(pts, {&T_B, &T_A}));
    closeTraverse();
    const FSTrvClosureResultC r = results().at(0);
    EXPECT_NEAR(0.0, r.getLinearMisCl(), 1e-3);
    EXPECT_NEAR(0.0, r.getThirdMisCl(), 1e-3);
    adjust();
    ASSERT_EQ(12730, shownId()) << m_debug.text();
    EXPECT_EQ(3, m_pGlob->m_sAdjustCase);
    expectTruth(pts, {T_P1.id, T_P2.id, T_P3.id});
}
