// The working data of a free-station run over the simulated value pools and a
// job in the simulated flash: the run's start, the choice of the orientation
// target, the height offset, the station and orientation written into the
// system values and the records of the store sequence read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "appl/engine_fixture.h"
#include "appl/fst/fst_data.h"
#include "appl/stnset/fsstation.h"
#include "appl/targmeas_fixture.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

using namespace targtest;
namespace K = StationAdjustKernel;

constexpr const char* JOB = "FREE";

// Returns the value from the second output and ignores the display value. A failed read is
// recorded as a test failure and the test goes on.
double sysDouble(std::uint16_t i_id)
{
    double display = 0.0;
    double value = 0.0;
    EXPECT_EQ(RC_OK, olmetGetSysDouble(i_id, 22, &display, &value)) << i_id;
    return value;
}

std::int16_t sysShort(std::uint16_t i_id)
{
    // Starts at -1 so that a failed read cannot pass for the 0 or 1 the tests expect.
    std::int16_t value = -1;
    EXPECT_EQ(RC_OK, olmetGetSysShort(i_id, &value)) << i_id;
    return value;
}

std::string sysString(std::uint16_t i_id)
{
    char text[24] = {};
    EXPECT_EQ(RC_OK, olmetGetSysString(i_id, text)) << i_id;
    return text;
}

// The height kernel's stand-in: what it was given, and a station height of
// 20.0 back.
struct HeightKernel {
    // Static, because the kernel is installed as a plain function and has no object in which to
    // keep what it saw.
    static inline std::vector<double> s_heights;
    static std::int16_t height(std::int16_t, K::StationRawMeas*, K::StationObs*, const K::StationTarget* i_pTargets,
                               std::int16_t i_n, double, double, K::StationEstimate* o_pHeight, K::StationResidual*,
                               double, std::int16_t)
    {
        // Only the latest call is kept, so each case sees its own heights.
        s_heights.clear();
        for (std::int16_t k = 0; k < i_n; ++k) {
            s_heights.push_back(i_pTargets[k].height);
        }
        o_pHeight->value = 20.0;
        o_pHeight->stdDev = 0.0;
        // Reports a successful adjustment. As the height returned is fixed at 20.0, any difference
        // in the final station height comes from computeHeight itself.
        return K::RC_ADJUSTED;
    }
};

// Station (1000, 2000, 300), orientation 0.35, instrument height 1.55,
// reflector height 1.8: the targets T1 to T3 in face I.
class FreeStationData : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        startUp(JOB);
        // The system values must be set before initStation, which takes the station id and the
        // instrument height from them into the result.
        ASSERT_EQ(RC_OK, olmetSetSysString(912, "FS1"));
        setDouble(88, 1.55);
        setDouble(21, 1.0);
        m_data.reset();
        ASSERT_TRUE(m_data.initJob());
        ASSERT_TRUE(m_data.initStation());
    }
    void TearDown() override { shutDown(); }

    void takeThreeTargets()
    {
        // The circle readings are bearings less the orientation of 0.35. For T1 the bearing is
        // atan2(85.230, 121.840), about 0.6104, which leaves 0.2604.
        m_data.m_targMeas[0] = faceI(target(point("T1", 1085.230, 2121.840, 302.510)),
                                     reading(0.260406407, 1.552246664, 148.71706, 1.800));
        m_data.m_targMeas[1] = faceI(target(point("T2", 1150.660, 1960.120, 298.775)),
                                     reading(1.479563570, 1.577062938, 155.85184, 1.800));
        m_data.m_targMeas[2] = faceI(target(point("T3", 955.410, 1890.330, 305.020)),
                                     reading(3.177761449, 1.526319199, 118.50553, 1.800));
        m_data.m_numOfSelectedTargets = 3;
    }
    void setHeights(std::initializer_list<double> i_heights)
    {
        std::uint16_t i = 0;
        for (double height : i_heights) {
            AppCoordPointC p = point(("H" + std::to_string(i)).c_str(), 10.0 * i, 20.0, height);
            m_data.m_targMeas[i] = faceI(target(p), reading(0.1 * i, 1.5, 30.0, 1.5));
            ++i;
        }
        m_data.m_numOfSelectedTargets = i;
    }

    FstDataC m_data;
};

TEST_F(FreeStationData, ARunStartsEmptyWithTheInstrumentsStationAndJob)
{
    takeThreeTargets();
    // Every value set here differs from its start value, so that what reset clears can be told
    // from what it leaves alone.
    m_data.m_currTargetIdx = 2;
    m_data.m_targetPtId = WStringC("NEXT");
    m_data.m_targetEast = 5.0;
    m_data.setModified(true);
    m_data.reset();
    EXPECT_EQ(0, m_data.m_numOfSelectedTargets);
    EXPECT_EQ(0, m_data.m_currTargetIdx);
    EXPECT_FALSE(m_data.isModified());
    EXPECT_EQ(0, m_data.m_targMeasSet.getNumTargets());
    for (const TargMeasC& entry : m_data.m_targMeas) {
        EXPECT_FALSE(entry.isFaceIMeasured());
        EXPECT_STREQ("", entry.getPoint().getPointId());
    }
    EXPECT_EQ(WStringC("NEXT"), m_data.m_targetPtId) << "the target being taken over stays";
    EXPECT_EQ(5.0, m_data.m_targetEast);
    // HUGE_VAL marks a value that has not been set; the 1.55 from SetUp is gone.
    EXPECT_EQ(HUGE_VAL, m_data.m_procResult.getInstrumentHeight()) << "a new result";

    // Needed again because reset also threw away the station that SetUp had entered.
    ASSERT_TRUE(m_data.initStation());
    EXPECT_EQ(WStringC("FS1"), m_data.m_procResult.getStationId());
    EXPECT_EQ(1.55, m_data.m_procResult.getInstrumentHeight());
    // Only initStation ran after the reset, not initJob, and the job name is still expected to be
    // there.
    EXPECT_EQ(WStringC(JOB), m_data.m_jobName);
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "A*"));
    EXPECT_FALSE(m_data.initJob()) << "a pattern is no job";
}

TEST_F(FreeStationData, TheLongestReducedDistanceOrientsAndTheFirstWinsATie)
{
    struct Case {
        const char* what;
        double distances[3];
        std::uint16_t chosen;
    };
    // In the second row 120.5 at index 1 beats 80.0, and the equal distance at index 2 does not
    // displace it. With no distance at all the first target is taken instead of failing.
    const Case cases[] = {
        {"equal distances", {120.5, 120.5, 80.0}, 0},
        {"the later one longer", {80.0, 120.5, 120.5}, 1},
        {"no distance beside distances", {NONE, 50.0, NONE}, 1},
        {"no distance at all", {NONE, NONE, NONE}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::uint16_t i = 0; i < 3; ++i) {
            // The vertical angle of PI / 2 is a level sight, so the reduced distance equals the
            // slope distance in the table.
            m_data.m_targMeas[i] = faceI(target(point(("T" + std::to_string(i)).c_str(), 1000.0 + i, 2100.0)),
                                         reading(0.1 * i, PI / 2, c.distances[i], 1.8));
        }
        m_data.m_numOfSelectedTargets = 3;
        // With the station at (1000, 2000), target i lies i to the east and 100 to the north,
        // which gives the bearing atan2(i, 100) expected below.
        m_data.m_procResult.setEast(1000.0);
        m_data.m_procResult.setNorth(2000.0);
        EXPECT_TRUE(m_data.computeOrientation());
        EXPECT_EQ(c.chosen, m_data.m_oriTarget.m_index);
        EXPECT_EQ(WStringC(("T" + std::to_string(c.chosen)).c_str()), m_data.m_oriTarget.m_pointId);
        EXPECT_NEAR(std::atan2(c.chosen, 100.0), m_data.m_oriTarget.m_bearing, 1e-12);
        EXPECT_TRUE(m_data.m_oriTarget.m_bFaceI);
    }
    // Without a station there is no bearing, and no NaN either.
    m_data.m_procResult.setEast(HUGE_VAL);
    // The call still succeeds, so a caller has to recognise the missing bearing by HUGE_VAL and
    // not by the return value.
    EXPECT_TRUE(m_data.computeOrientation());
    EXPECT_EQ(HUGE_VAL, m_data.m_oriTarget.m_bearing);
}

TEST_F(FreeStationData, TheKernelSeesPositiveHeightsOnly)
{
    m_data.m_heightProc.setKernel(&HeightKernel::height);
    struct Case {
        std::initializer_list<double> heights;
        std::vector<double> seen;
        double station;
    };
    // If the lowest height is not positive, all heights are raised until the lowest is 1.0, and
    // the station height is lowered again by the same offset. For -3.2 and 12.0 the offset is 4.2:
    // the kernel sees 1.0 and 16.2, and its 20.0 becomes 15.8. Heights that are all positive go
    // through unchanged.
    const Case cases[] = {
        {{-3.2, 12.0}, {1.0, 16.2}, 20.0 - 4.2},
        {{0.5, 7.0}, {0.5, 7.0}, 20.0},
        // A height of 0.0 is no height; the offset still counts it.
        {{0.0, 3.0}, {K::UNSET, 4.0}, 19.0},
        {{NONE, 6.0}, {K::UNSET, 6.0}, 20.0},
    };
    for (const Case& c : cases) {
        setHeights(c.heights);
        EXPECT_TRUE(m_data.computeHeight());
        // Must be fatal, because the loop indexes both lists by the expected size.
        ASSERT_EQ(c.seen.size(), HeightKernel::s_heights.size());
        for (std::size_t k = 0; k < c.seen.size(); ++k) {
            EXPECT_NEAR(c.seen[k], HeightKernel::s_heights[k], 1e-12) << k;
        }
        EXPECT_NEAR(c.station, m_data.m_procResult.getHeight(), 1e-12);
    }
}

TEST_F(FreeStationData, MoreSelectedThanTakenTargetsIsRefused)
{
    takeThreeTargets();
    // Only the entries 0 to 2 are filled, so a count of 4 reaches an entry without a measurement.
    m_data.m_numOfSelectedTargets = 4;
    EXPECT_FALSE(m_data.computeOrientation());
    EXPECT_EQ(1, plat::assertFailures());
    // The assertion was provoked on purpose and is cleared so that it does not count against the
    // test later.
    plat::resetAssertFailures();
}

TEST_F(FreeStationData, TheHorizontalCircleIsTurnedToReadBearings)
{
    struct Case {
        double hz;
        double orientation;
        bool faceI;
        double newHz;
        std::int16_t face;
    };
    const Case cases[] = {
        {1.0, 0.5, true, 1.5, 0},
        {1.0, 0.5, false, 4.64159265358979, 1},
        {5.0, 2.0, true, 0.71681469282042, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " + " << c.orientation << (c.faceI ? " face I" : " face II"));
        setDouble(21, c.hz);
        // Set to 1 first, so that the 0 read afterwards shows that the call cleared it.
        ASSERT_EQ(RC_OK, olmetSetSysShort(160, 1));
        EXPECT_TRUE(FstDataC::setHzOrientation(c.orientation, c.faceI));
        EXPECT_NEAR(c.newHz, sysDouble(21), 1e-12);
        EXPECT_EQ(c.face, sysShort(121));
        EXPECT_EQ(0, sysShort(160)) << "the measured distance is gone";
    }
    // Circle and face get values that a successful call would change, which shows that a refused
    // orientation leaves both untouched.
    setDouble(21, 2.0);
    ASSERT_EQ(RC_OK, olmetSetSysShort(121, 1));
    EXPECT_FALSE(FstDataC::setHzOrientation(HUGE_VAL, true));
    EXPECT_EQ(2.0, sysDouble(21));
    EXPECT_EQ(1, sysShort(121));
}

// The accepted station: the records of the store sequence in order, and the
// system values of the station and the orientation.
class FreeStationResult : public FreeStationData {
protected:
    void SetUp() override
    {
        FreeStationData::SetUp();
        takeThreeTargets();
        // T2, the longest sight, measured in face II only.
        m_data.m_targMeas[1] = faceII(target(point("T2", 1150.660, 1960.120, 298.775)),
                                      reading(1.479563570 + PI, TWO_PI - 1.577062938, 155.85184, 1.800));
        // The point is edited as a local copy and has to be put back with setPoint to reach the
        // measurement.
        AppCoordPointC t2 = m_data.m_targMeas[1].getPoint();
        t2.setDescription("PILLAR");
        m_data.m_targMeas[1].setPoint(t2);
        // The order matters: the bearing of the orientation target is worked out from the station
        // coordinates, which computePosition supplies.
        ASSERT_TRUE(m_data.computePosition());
        ASSERT_TRUE(m_data.computeOrientation());
        ASSERT_TRUE(m_data.computeHeight());
    }

    // The sequence of the store dialog; the addresses in storing order.
    std::vector<FSAddressC> storeAll()
    {
        // Starts with one address, for the station record; the others are appended as the sequence
        // goes on.
        std::vector<FSAddressC> stored(1);
        // Appends an address and returns a pointer to it. The vector may move its elements at the
        // next append, so each pointer is used for one store call only and never kept.
        const auto next = [&stored] { return &stored.emplace_back(); };
        EXPECT_TRUE(m_data.storeStation('i', 0, &stored.back()));
        EXPECT_TRUE(m_data.storeResult('i', 0, next()));
        for (std::uint16_t i = 0; i < m_data.m_numOfSelectedTargets; ++i) {
            EXPECT_TRUE(m_data.storeResidual(i, 'i', 0, next()));
        }
        EXPECT_TRUE(m_data.storeOriTarget('i', 0, next()));
        EXPECT_TRUE(m_data.storeOriMeasurement('i', 'g', next()));
        EXPECT_TRUE(m_data.storeOriResult('i', 0, next()));
        return stored;
    }
};

TEST_F(FreeStationResult, TheStoreSequenceWritesItsRecordsInOrder)
{
    const std::vector<FSAddressC> stored = storeAll();
    // Expected item types by position: 0 is the station, 1 the result, 2 to 4 the residuals of the
    // three targets, 5 the orientation target, 6 its measurement and 7 the orientation result. The
    // checks further down use these positions as fixed indexes, so a change of the sequence must
    // be followed there.
    const std::vector<int> types = {2, 4, 5, 5, 5, 6, 10, 7};
    ASSERT_EQ(types.size(), stored.size());
    for (std::size_t k = 0; k < stored.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(stored[k].isValid());
        EXPECT_EQ(types[k], FSItemC::getItemType(stored[k]));
        FSStationC header;
        FSMeasurementC measurement;
        // Type 10 has no case in the switch and is read through this preset.
        FSRecordC* pRead = &measurement;
        FSFstResultC result;
        FSFstResidualC residual;
        FSOriTargetC oriTarget;
        FSOrientationResultC orientation;
        switch (types[k]) {
        case 2: pRead = &header; break;
        case 4: pRead = &result; break;
        case 5: pRead = &residual; break;
        case 6: pRead = &oriTarget; break;
        case 7: pRead = &orientation; break;
        default: break;
        }
        // Each record is restored into an object of its own type through the common base, so the
        // checks that follow apply to all of them.
        ASSERT_TRUE(pRead->restore(stored[k]));
        EXPECT_EQ('i', pRead->getApplicationId());
        // Only the orientation measurement is stored with the sub-application 'g'; the others
        // carry 0.
        EXPECT_EQ(types[k] == 10 ? 'g' : 0, pRead->getSubApplicationId());
        EXPECT_STREQ(JOB, pRead->getJobName());
        EXPECT_FALSE(pRead->getFlag100());
    }

    const FreeStationProcResultC& r = m_data.m_procResult;
    FSStationC station;
    ASSERT_TRUE(station.restore(stored[0]));
    EXPECT_STREQ("FS1", station.getPtId());
    // The coordinates come out of an adjustment and are compared within a millimetre, whereas the
    // instrument height is taken over unchanged and must match exactly.
    EXPECT_NEAR(1000.0, station.getEast(), 0.001);
    EXPECT_NEAR(300.0, station.getHeight(), 0.001);
    EXPECT_EQ(1.55, station.getInstrHeight());
    EXPECT_STREQ("", station.getCode()) << "a station without description";

    FSFstResultC result;
    ASSERT_TRUE(result.restore(stored[1]));
    EXPECT_EQ(r.getSigmaEast(), result.getValue1());
    EXPECT_EQ(r.getSigmaHeight(), result.getValue3());
    // The fourth value is the combined position sigma, the root of the summed squares of the east
    // and north sigmas.
    EXPECT_DOUBLE_EQ(std::hypot(r.getSigmaEast(), r.getSigmaNorth()), result.getValue4());

    for (std::uint16_t i = 0; i < 3; ++i) {
        FSFstResidualC residual;
        ASSERT_TRUE(residual.restore(stored[2 + i]));
        EXPECT_EQ("T" + std::to_string(i + 1), residual.getPtId());
        EXPECT_EQ(r.getResidual(i).hz, residual.getValue1());
        EXPECT_EQ(r.getResidual(i).distance, residual.getValue2());
        EXPECT_EQ(r.getResidual(i).height, residual.getValue3());
        // The residual records fill only the first three values; the rest stay unset.
        EXPECT_EQ(HUGE_VAL, residual.getValue4());
        EXPECT_EQ(HUGE_VAL, residual.getValue5());
        EXPECT_EQ(HUGE_VAL, residual.getValue6());
    }

    FSOriTargetC oriTarget;
    ASSERT_TRUE(oriTarget.restore(stored[5]));
    // T2 is the orientation target because its sight of 155.85 is longer than 148.72 and 118.51,
    // all of them being nearly level.
    EXPECT_STREQ("T2", oriTarget.getPtId());
    EXPECT_STREQ("PILLAR", oriTarget.getText2());
    EXPECT_EQ(1150.660, oriTarget.getEast());

    FSMeasurementC measurement;
    ASSERT_TRUE(measurement.restore(stored[6]));
    EXPECT_STREQ("T2", measurement.getPtId());
    EXPECT_NEAR(1.479563570 + PI, measurement.getHz(), 1e-12) << "face II kept";
    EXPECT_NEAR(TWO_PI - 1.577062938, measurement.getV(), 1e-12);
    EXPECT_EQ(155.85184, measurement.getSlopeDist());
    EXPECT_EQ(1.8, measurement.getReflectorHeight());
    EXPECT_TRUE(measurement.getIsDistanceAvailable());

    FSOrientationResultC orientation;
    ASSERT_TRUE(orientation.restore(stored[7]));
    EXPECT_STREQ("T2", orientation.getPtId());
    EXPECT_EQ(m_data.m_oriTarget.m_bearing, orientation.getValue1());
    EXPECT_EQ(3u, orientation.getValue2());
    EXPECT_NEAR(0.35, orientation.getValue3(), 1e-5);
    EXPECT_EQ(r.getSigmaOrientation(), orientation.getValue4());
    // The flag does not follow the orientation target, which was measured in face II.
    EXPECT_TRUE(orientation.getFace()) << "T1 and T3 were measured in face I";
}

// The orientation observation is flagged as every recorded measurement, from
// the status values when STORE runs: with clear flags the writers took its
// Hz for one counted counter-clockwise and sent it mirrored.
TEST_F(FreeStationResult, TheOrientationObservationCarriesTheCorrectionFlagsInForce)
{
    const struct {
        std::int16_t hzDirection, compensator, corr179, corr176;
    } cases[] = {{0, 1, 1, 1}, {1, 0, 0, 0}, {0, 0, 1, 0}};
    for (const auto& c : cases) {
        // Joins the four settings into one number for the failure message: the first case shows as
        // 111, the second as 1000.
        SCOPED_TRACE(c.hzDirection * 1000 + c.compensator * 100 + c.corr179 * 10 + c.corr176);
        // The values are changed after SetUp has taken and computed everything, so the right flags
        // can only come from reading them while storing.
        ASSERT_EQ(RC_OK, olmetSetSysShort(171, c.hzDirection));
        ASSERT_EQ(RC_OK, olmetSetSysShort(173, c.compensator));
        ASSERT_EQ(RC_OK, olmetSetSysShort(179, c.corr179));
        ASSERT_EQ(RC_OK, olmetSetSysShort(176, c.corr176));
        FSAddressC address;
        ASSERT_TRUE(m_data.storeOriMeasurement('i', 'g', &address));
        FSMeasurementC measurement;
        ASSERT_TRUE(measurement.restore(address));
        // This flag is the inverse of its system value, while the other three follow theirs
        // directly.
        EXPECT_EQ(c.hzDirection == 0, measurement.getCorrFlag171()) << "set while Hz counts clockwise";
        EXPECT_EQ(c.compensator != 0, measurement.getCorrFlag173());
        EXPECT_EQ(c.corr179 != 0, measurement.getCorrFlag179());
        EXPECT_EQ(c.corr176 != 0, measurement.getCorrFlag176());
    }
}

TEST_F(FreeStationResult, StationAndOrientationBecomeTheInstruments)
{
    // A circle reading unlike that of any target, to show that the current reading is turned and
    // not a stored one.
    setDouble(21, 2.0);
    EXPECT_TRUE(m_data.setStation());
    EXPECT_TRUE(m_data.setOrientation());
    EXPECT_EQ("FS1", sysString(912));
    EXPECT_NEAR(1000.0, sysDouble(84), 0.001);
    EXPECT_NEAR(2000.0, sysDouble(85), 0.001);
    EXPECT_NEAR(300.0, sysDouble(86), 0.001);
    EXPECT_EQ(1.55, sysDouble(88));
    EXPECT_EQ("T2", sysString(72));
    EXPECT_EQ("PILLAR", sysString(73));
    EXPECT_EQ(m_data.m_oriTarget.m_bearing, sysDouble(426));
    // T2 lies 150.660 east and 39.880 south of the station, a bearing of about 1.8296. The
    // tolerance allows for the adjusted station not being exactly (1000, 2000).
    EXPECT_NEAR(std::atan2(150.660, -39.880), m_data.m_oriTarget.m_bearing, 1e-4);
    // The reading of 2.0 plus the orientation of 0.35.
    EXPECT_NEAR(2.35, sysDouble(21), 1e-5);
    EXPECT_EQ(0, sysShort(121));
}

TEST_F(FreeStationResult, TheTargetPointRecordNamesTheStation)
{
    AppCoordPointC t3 = m_data.m_targMeas[2].getPoint();
    t3.setDescription("BOLT");
    m_data.m_targMeas[2].setPoint(t3);
    FSAddressC address;
    // The index counts from 0, so 2 stores T3.
    ASSERT_TRUE(m_data.storeTargetPoint(2, 'i', 0, &address));
    FSFstPointC point;
    ASSERT_TRUE(point.restore(address));
    EXPECT_STREQ("T3", point.getPtId());
    EXPECT_STREQ("BOLT", point.getText2());
    // The third text links the target point to the station it was measured from.
    EXPECT_STREQ("FS1", point.getText3());
    EXPECT_EQ(305.020, point.getHeight());
}

// The station interface over a station record, with and without one.
TEST(StationRecordInterface, CopiesIntoTheRecordAndReadsNothingWithoutOne)
{
    // Without a record the getters answer with HUGE_VAL or an empty text instead of reading
    // through a null pointer.
    FsStationC none;
    EXPECT_EQ(HUGE_VAL, none.getEast());
    EXPECT_EQ(HUGE_VAL, none.getInstrumentHeight());
    EXPECT_STREQ("", none.getPointId());
    EXPECT_STREQ("", none.getCode());
    // Setters without a record have no effect; in particular they do not create one.
    none.setEast(1.0);
    none.setCode("X");
    EXPECT_EQ(nullptr, none.getRecord());

    AppStationC station;
    station.setPointId("S9");
    station.setEast(1.0);
    station.setNorth(2.0);
    station.setHeight(3.0);
    station.setInstrumentHeight(1.4);
    FSStationC record;
    // From here on the interface works on this local record, so the assigned values can be read
    // straight from it.
    none.setRecord(&record);
    // The cast passes the station as the plain interface, so the copy relies only on what
    // StationIC offers.
    none.assign(static_cast<const StationIC&>(station));
    EXPECT_STREQ("S9", record.getPtId());
    EXPECT_EQ(2.0, record.getNorth());
    EXPECT_EQ(1.4, record.getInstrHeight());
    EXPECT_TRUE(none.equals(static_cast<const StationIC&>(station)));
}

} // namespace
