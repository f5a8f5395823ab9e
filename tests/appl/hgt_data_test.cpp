// The height-transfer data: choosing targets into the list, the station
// height from targets of known height with its offset for heights at or
// below zero, and the records of a transfer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "appl/engine_fixture.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/hgt/hgt_data.h"
#include "appl/stnset/stnadj.h"
#include "appl/targmeas_fixture.h"
#include "fld/record_helpers.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

using namespace targtest;
namespace K = StationAdjustKernel;
// The fixture opens this job, and records() and lastOfType() read it back, so all of them must use
// the same name.
constexpr const char* JOB = "HGT";
constexpr double PI = 3.14159265358979;

// The heights the height step hands the kernel.
struct HeightKernel {
    // The kernel is handed over as a plain function address, so the captured heights have to live
    // in class-wide state. They outlast a test case unless cleared.
    static inline std::vector<double> heights;
    static std::int16_t height(std::int16_t, K::StationRawMeas*, K::StationObs*, const K::StationTarget* i_pTargets,
                               std::int16_t i_n, double, double, K::StationEstimate* o_pHeight, K::StationResidual*,
                               double, std::int16_t)
    {
        // Sizing to i_n drops whatever an earlier call left, so the size later tells how many
        // targets reached the kernel.
        heights.assign(i_n, 0.0);
        for (std::int16_t i = 0; i < i_n; ++i) {
            heights[i] = i_pTargets[i].height;
        }
        *o_pHeight = {50.0, 0.0};
        // Reports success with a fixed height of 50.0; the test looks only at the heights that
        // came in, not at this result.
        return K::RC_ADJUSTED;
    }
};

class HgtData : public enginetest::EngineTest {
protected:
    // The job is started first, then the same station is put into m_data and into its
    // m_procResult, after reset(). The four values set last repeat what face() gives its
    // observations: 1.8, 0.13 and two zeros.
    void SetUp() override
    {
        startUp(JOB);
        m_data.reset();
        m_data.m_stationId = WStringC("S1");
        m_data.m_stationEast = 1000.0;
        m_data.m_stationNorth = 2000.0;
        // HUGE_VAL stands for an unset value throughout these tests; here the station begins
        // without a height.
        m_data.m_stationHeight = HUGE_VAL;
        m_data.m_procResult.setStationId(WStringC("S1"));
        m_data.m_procResult.setEast(1000.0);
        m_data.m_procResult.setNorth(2000.0);
        m_data.m_procResult.setInstrumentHeight(1.55);
        setDouble(87, 1.8);
        setDouble(538, 0.13);
        setDouble(523, 0.0);
        setDouble(524, 0.0);
    }
    void TearDown() override { shutDown(); }

    // Builds a reading with reflector height 1.8, no scale terms and refraction 0.13, so the
    // expected heights can be worked out by hand.
    static TargObsC face(double i_hz, double i_v, double i_dist)
    {
        TargObsC obs = reading(i_hz, i_v, i_dist, 1.8);
        obs.setFirstScaleTerm(0.0);
        obs.setSecondScaleTerm(0.0);
        obs.setRefraction(0.13);
        return obs;
    }
    // Lists type and stored bytes of each record in iteration order. A test notes the size before
    // storing and finds the new records from that index on.
    std::vector<std::pair<int, std::vector<std::uint8_t>>> records() const
    {
        std::vector<std::pair<int, std::vector<std::uint8_t>>> all;
        FSJobItemIteratorC iter;
        // The loop ends only when next() returns false, so wrapping has to be off. An empty job
        // skips it through total(), because current() is read before the first next().
        iter.setWrap(false);
        iter.init(JOB);
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
            all.emplace_back(FSItemC::getItemType(iter.current()), fldtest::storedBytes(iter.current()));
        }
        return all;
    }

    HgtDataC m_data;
};

// When the lowest height is at or below zero, all heights are raised by 1.0 minus that lowest one.
// For -2.5 and 4.0 the offset is 3.5, and the kernel receives 1.0 and 7.5.
TEST_F(HgtData, TheHeightsAreLiftedOnlyWhenTheLowestIsAtOrBelowZero)
{
    struct CaseS {
        std::vector<double> heights;
        double offset;
    };
    // The case with 0.0 pins the boundary: zero itself is already lifted, by 1.0.
    const CaseS cases[] = {{{12.0, 3.5, 7.0}, 0.0}, {{-2.5, 4.0}, 3.5}, {{120.0, 130.0}, 0.0}, {{0.0, 8.0}, 1.0}};
    m_data.m_heightProc.setKernel(&HeightKernel::height);
    for (const CaseS& c : cases) {
        // The kernel is set once before the loop and has to survive this reset; targets and
        // station are filled in anew for each case.
        m_data.reset();
        std::uint16_t i = 0;
        for (double height : c.heights) {
            m_data.m_targMeas[i] = faceI(target(point("H", 10.0 * (i + 1), 20.0, height)), reading(0.1, 1.5, 30.0, 1.5));
            ++i;
        }
        m_data.m_numOfSelectedTargets = i;
        m_data.m_procResult.setEast(0.0);
        m_data.m_procResult.setNorth(0.0);
        // Without clearing, a computation that never reached the kernel could be checked against
        // the previous case's heights.
        HeightKernel::heights.clear();
        m_data.computeHeight();
        ASSERT_EQ(c.heights.size(), HeightKernel::heights.size()) << c.offset;
        for (std::size_t k = 0; k < c.heights.size(); ++k) {
            EXPECT_DOUBLE_EQ(c.heights[k] + c.offset, HeightKernel::heights[k]) << k;
        }
    }
}

// The calls build on each other: each answer depends on the targets and the count left by the
// steps before, so their order matters.
TEST_F(HgtData, AddTargetAnswersNewMeasuredFullOrStation)
{
    EXPECT_EQ(HgtDataC::ADD_STATION, m_data.addTarget(WStringC("S1"), 1000.0, 2000.0, HUGE_VAL));
    EXPECT_EQ(0, m_data.m_targMeasSet.getNumTargets()) << "the station adds nothing";
    EXPECT_EQ(HgtDataC::ADD_NEW, m_data.addTarget(WStringC("T1"), 1.0, 2.0, 3.0));
    EXPECT_TRUE(m_data.m_bNewTarget);
    EXPECT_EQ(0, m_data.m_currTargetIdx);
    // A measured face and a count of 1 turn the T1 entry into a measured target, so the same id
    // and coordinates now find it instead of adding one.
    m_data.m_targMeas[0].setFaceI(face(0.1, 1.5, 20.0));
    m_data.m_numOfSelectedTargets = 1;
    EXPECT_EQ(HgtDataC::ADD_MEASURED, m_data.addTarget(WStringC("T1"), 1.0, 2.0, 3.0));
    EXPECT_TRUE(m_data.m_bExistingTarget);
    EXPECT_FALSE(m_data.m_bNewTarget);
    EXPECT_EQ(HgtDataC::ADD_NEW, m_data.addTarget(WStringC("T1"), 1.001, 2.0, 3.0)) << "E differs: a new entry";
    EXPECT_EQ(1, m_data.m_currTargetIdx);
    // Counts all five entries and gives the remaining ones distinct points, so T7 matches none and
    // finds no free place.
    m_data.m_numOfSelectedTargets = 5;
    for (std::uint16_t i = 1; i < 5; ++i) {
        m_data.m_targMeas[i].setPoint(point("X", 10.0 * i, 0.0, 1.0));
    }
    EXPECT_EQ(HgtDataC::ADD_LIST_FULL, m_data.addTarget(WStringC("T7"), 7.0, 7.0, 7.0));
    EXPECT_EQ(5, m_data.m_targMeasSet.getNumTargets()) << "the list is unchanged";
}

TEST_F(HgtData, TwoTargetsGiveTheStationHeightInEitherFaceOrOneTargetAlone)
{
    const double hzI[] = {0.260406407, 1.479563570};
    const double vI[] = {1.552246664, 1.577062938};
    const double sd[] = {148.71706, 155.85184};
    const double hzII[] = {3.401999061, 4.621156224};
    const double vII[] = {4.730938643, 4.706122369};
    m_data.m_targMeas[0].setPoint(point("T1", 1085.230, 2121.840, 302.510));
    m_data.m_targMeas[1].setPoint(point("T2", 1150.660, 1960.120, 298.775));
    for (int i = 0; i < 2; ++i) {
        m_data.m_targMeas[i].setFaceI(face(hzI[i], vI[i], sd[i]));
        m_data.m_targMeas[i].setFaceII(face(hzII[i], vII[i], sd[i]));
    }
    m_data.m_numOfSelectedTargets = 2;
    ASSERT_TRUE(m_data.computeHeight());
    EXPECT_NEAR(300.000, m_data.m_procResult.getHeight(), 0.001);

    m_data.reset();
    // Station place and instrument height are entered again after reset(), in the same order as in
    // SetUp.
    m_data.m_procResult.setEast(1000.0);
    m_data.m_procResult.setNorth(2000.0);
    m_data.m_procResult.setInstrumentHeight(1.55);
    m_data.m_targMeas[0].setPoint(point("T1", 1085.230, 2121.840, 302.510));
    m_data.m_targMeas[0].setFaceI(face(hzI[0], vI[0], sd[0]));
    m_data.m_numOfSelectedTargets = 1;
    ASSERT_TRUE(m_data.computeHeight());
    EXPECT_NEAR(300.000, m_data.m_procResult.getHeight(), 0.001);
}

TEST_F(HgtData, StoringWritesTheResultAndAResidualPerCountedTarget)
{
    m_data.m_targMeas[0].setPoint(point("T1", 1085.230, 2121.840, 302.510));
    m_data.m_targMeas[0].setFaceI(face(0.260406407, 1.552246664, 148.71706));
    m_data.m_numOfSelectedTargets = 1;
    ASSERT_TRUE(m_data.computeHeight());
    setDouble(86, 299.950);
    // Counted after the computation, so the difference covers only what storeResults() writes.
    const std::size_t before = records().size();
    ASSERT_TRUE(m_data.storeResults());
    const auto all = records();
    ASSERT_EQ(before + 2, all.size());
    EXPECT_EQ(62, all[before].first);
    EXPECT_EQ(63, all[before + 1].first);
    for (std::size_t i = before; i < all.size(); ++i) {
        EXPECT_EQ('{', all[i].second[5]);
        EXPECT_EQ(0, all[i].second[6]);
    }
    FSHgtResultC result;
    FSJobItemIteratorC iter;
    iter.setWrap(false);
    iter.init(JOB);
    FSAddressC resultAddress;
    // The loop runs to the end without a break, so the address kept is that of the last result
    // record.
    for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
        if (FSItemC::getItemType(iter.current()) == 62) {
            resultAddress = iter.current();
        }
    }
    ASSERT_TRUE(result.restore(resultAddress));
    // The change is new minus old: 300.000 - 299.950 = 0.050.
    EXPECT_NEAR(0.050, result.getValue2(), 0.001);
}

TEST_F(HgtData, WithoutAStationHeightTheChangeIsUnset)
{
    m_data.m_targMeas[0].setPoint(point("T1", 1085.230, 2121.840, 302.510));
    m_data.m_targMeas[0].setFaceI(face(0.260406407, 1.552246664, 148.71706));
    m_data.m_numOfSelectedTargets = 1;
    ASSERT_TRUE(m_data.computeHeight());
    setDouble(86, HUGE_VAL);
    ASSERT_TRUE(m_data.storeResults());
    FSHgtResultC result;
    ASSERT_TRUE(result.restore(lastOfType(JOB, 62)));
    // An exact comparison is right here, as the unset value must come through as it is and not as
    // a difference.
    EXPECT_EQ(HUGE_VAL, result.getValue2());
}

TEST_F(HgtData, TheStationRecordGoesInRightAfterTheResiduals)
{
    m_data.m_targMeas[0].setPoint(point("T1", 1085.230, 2121.840, 302.510));
    m_data.m_targMeas[0].setFaceI(face(0.260406407, 1.552246664, 148.71706));
    m_data.m_numOfSelectedTargets = 1;
    ASSERT_TRUE(m_data.computeHeight());
    setDouble(86, HUGE_VAL);
    FSStationC station;
    // 300.125 and S7 differ from the computed 300.000 and from S1, so the checks below show that
    // the record keeps the values passed in.
    m_data.fillStationRecord(station, 300.125, WStringC("S7"));
    const std::size_t before = records().size();
    ASSERT_TRUE(m_data.storeResults(&station));
    const auto all = records();
    ASSERT_EQ(before + 3, all.size());
    EXPECT_EQ(62, all[before].first);
    EXPECT_EQ(63, all[before + 1].first);
    FSStationC stored;
    // The record id is read from the caller's station object, which storeResults() must therefore
    // have updated.
    ASSERT_TRUE(stored.restore(station.getRecId()));
    EXPECT_STREQ("S7", stored.getPtId());
    EXPECT_DOUBLE_EQ(300.125, stored.getHeight());
    EXPECT_EQ(HUGE_VAL, readDoubleValue(86, READ_MODE_STORED, HUGE_VAL)) << "storing puts no height in force";
}

} // namespace
