// The free-station processors: the target check, and the position and
// height processors over the station adjustment kernel and over a stand-in
// that answers with a chosen code and records what it was given.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "appl/stnset/fst_proc.h"
#include "appl/targmeas_fixture.h"
#include "support/debug_fixture.h"

namespace {

using namespace targtest;
namespace K = StationAdjustKernel;
using R = FreeStationProcResultC;

// Runs the target check and the position and height processors on a small in-memory target set and
// compares the flags, values and kernel arguments they leave behind. A test fills m_entries,
// attaches a result object to a processor and calls process() with the set, a target range, a
// height offset and a mode. Position and height share one result: the height run takes the
// instrument height and the station's E and N from it, so position has to run first wherever those
// coordinates matter. The derived fixtures use either the real kernel or KernelStandIn, whose
// static members carry the arguments and answers.
class FreeStationTargets : public support::QuietTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, and a derived fixture that overrides SetUp has to call this
        // one in turn, or m_set is left without its entries.
        QuietTest::SetUp();
        m_set.attach(m_entries, 5);
    }

    // The set works on this array rather than on a copy: tests change the entries after attach()
    // and the processors see the change. Declared before m_set, the array also outlives it.
    TargMeasC m_entries[5];
    TargMeasSetC m_set;
};

// --- target check -------------------------------------------------------------

class TargetCheck : public FreeStationTargets {};

TEST_F(TargetCheck, FlagsAndVerdict)
{
    const TargObsC f1 = reading(1.0, 1.5, 100.0, 1.8);
    // The matching face II reading: Hz turned by PI and V mirrored to TWO_PI - V. The extra 0.001
    // is a small face difference that must not raise a flag.
    const TargObsC f2 = reading(1.0 + PI + 0.001, TWO_PI - 1.5, 100.0, 1.8);
    struct Case {
        const char* what;
        TargMeasC target;
        std::uint16_t flags;
        bool passed;
    };
    const Case cases[] = {
        {"both faces", faceII(faceI(target(point("T", 1, 2)), f1), f2), 0, true},
        {"face I only", faceI(target(point("T", 1, 2)), f1), 2, true},
        {"face II only", faceII(target(point("T", 1, 2)), f2), 4, true},
        {"no face", target(point("T", 1, 2)), 8, false},
        {"E without N", faceI(target(point("T", 1, NONE, 3)), f1), 2 | 1, false},
        {"N without E", faceI(target(point("T", NONE, 2, 3)), f1), 2 | 1, false},
        {"empty id, complete coordinates", faceI(target(point("", 1, 2, 3)), f1), 2, true},
        {"search pattern as id", faceI(target(point("T*", 1, 2, 3)), f1), 2 | 1, false},
        {"nothing at all", TargMeasC(), 8 | 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The target sits at index 2, so a check that looked at entry 0 instead of the index it
        // was given would find an empty target.
        m_entries[2] = c.target;
        TargetMeasProcResultC result;
        result.setFlag(0x40, true); // left from an earlier check
        FstTargetCheckProcC check;
        check.setResult(&result);
        // First and last are the same index here, because the check takes exactly one target. The
        // position and height processors read the second index as one past the end, so there an
        // equal pair is an empty range.
        EXPECT_EQ(check.process(&m_set, 2, 2, 0.0, 1), c.passed);
        EXPECT_EQ(result.getFlags(), c.flags);
    }
    // A refused target is an ordinary verdict and must not count as an assertion failure, unlike
    // the broken preconditions further down.
    EXPECT_EQ(plat::assertFailures(), 0) << m_debug.text();
}

TEST_F(TargetCheck, WritesTheFaceDifferencesOfItsTarget)
{
    m_entries[1] = faceII(faceI(target(point("T", 1, 2)), reading(1.0, 1.5, 100.004, 1.8)),
                          reading(1.0 + PI - 0.001, TWO_PI - 1.5, 100.0, 1.8));
    TargetMeasProcResultC result;
    FstTargetCheckProcC check;
    check.setResult(&result);
    ASSERT_TRUE(check.process(&m_set, 1, 1, 0.0, 1));
    const TargObsC& diff = result.getFaceDifferences();
    EXPECT_TRUE(diff.isDifference());
    EXPECT_TRUE(diff.isMeasured());
    EXPECT_NEAR(diff.getHz(), 0.001, 1e-9);
    EXPECT_NEAR(diff.getSlopeDistance(), 0.004, 1e-9);
    EXPECT_EQ(diff.getReflectorHeight(), 0.0);
}

// Each call breaks a single precondition, so the four calls must add up to four assertion
// failures. The flag 0x20 set beforehand and the NONE difference show that a refused call neither
// clears nor writes the result.
TEST_F(TargetCheck, AFailedPreconditionWritesNothing)
{
    m_entries[0] = faceI(target(point("T", 1, 2)), reading(1.0, 1.5));
    TargetMeasProcResultC result;
    result.setFlag(0x20, true);
    FstTargetCheckProcC check;
    EXPECT_FALSE(check.process(&m_set, 0, 0, 0.0, 1)) << "no result attached";
    check.setResult(&result);
    EXPECT_FALSE(check.process(&m_set, 0, 1, 0.0, 1)) << "a range";
    EXPECT_FALSE(check.process(&m_set, 0, 0, 0.0, 2)) << "mode";
    EXPECT_FALSE(check.process(nullptr, 0, 0, 0.0, 1)) << "no set";
    EXPECT_EQ(result.getFlags(), 0x20);
    EXPECT_EQ(result.getFaceDifferences().getHz(), NONE);
    EXPECT_EQ(plat::assertFailures(), 4);
    EXPECT_NE(m_debug.text().find("bPreCond"), std::string::npos);
}

// --- with the kernel ----------------------------------------------------------

// Station (1000, 2000, 300), orientation 0.35, instrument height 1.55,
// reflector height 1.8; readings computed for refraction 0.13.
class StationFromThreeTargets : public FreeStationTargets {
protected:
    void SetUp() override
    {
        // The base fixture attaches the set before the entries are filled. Entries 3 and 4 stay
        // empty and lie outside the range 0 to 3 used below.
        FreeStationTargets::SetUp();
        // The readings agree with the station because Hz plus orientation is the azimuth. For T1,
        // atan2(85.230, 121.840) is about 0.6104, and less 0.35 that gives the Hz of 0.2604.
        m_entries[0] = faceI(target(point("T1", 1085.230, 2121.840, 302.510)),
                             reading(0.260406407, 1.552246664, 148.71706, 1.800));
        m_entries[1] = faceI(target(point("T2", 1150.660, 1960.120, 298.775)),
                             reading(1.479563570, 1.577062938, 155.85184, 1.800));
        m_entries[2] = faceI(target(point("T3", 955.410, 1890.330, 305.020)),
                             reading(3.177761449, 1.526319199, 118.50553, 1.800));
        // The result object is input as well as output: the instrument height has to be in it
        // before a processor runs.
        m_result.setInstrumentHeight(1.550);
        m_position.setResult(&m_result);
        m_height.setResult(&m_result);
    }

    // Runs position and then height on the shared result, since the height needs the station's E
    // and N. A failing ASSERT_TRUE leaves only this helper, so the calling test goes on with its
    // own checks.
    void expectTheStation()
    {
        ASSERT_TRUE(m_position.process(&m_set, 0, 3, 0.0, 1));
        EXPECT_EQ(m_result.getFlags(), R::FLAG_ACCEPTED);
        EXPECT_NEAR(m_result.getEast(), 1000.000, 0.001);
        EXPECT_NEAR(m_result.getNorth(), 2000.000, 0.001);
        EXPECT_NEAR(m_result.getOrientation(), 0.350000, 1e-5);
        EXPECT_EQ(m_result.getHeight(), NONE) << "the position leaves the height";

        // Mode 5 is accepted by the height processor only; position takes mode 1. In mode 5 a
        // target height of exactly zero counts as missing.
        ASSERT_TRUE(m_height.process(&m_set, 0, 3, 0.0, 5));
        EXPECT_EQ(m_result.getFlags(), R::FLAG_ACCEPTED);
        EXPECT_NEAR(m_result.getHeight(), 300.000, 0.001);
        EXPECT_EQ(plat::assertFailures(), 0) << m_debug.text();
    }

    FreeStationProcResultC m_result;
    FstPositionProcC m_position;
    FstHeightProcC m_height;
};

TEST_F(StationFromThreeTargets, FaceIReadings)
{
    expectTheStation();
    for (std::uint16_t k = 0; k < 3; ++k) {
        const R::ResidualT& r = m_result.getResidual(k);
        EXPECT_NEAR(r.hz, 0.0, 1e-5);
        EXPECT_NEAR(r.distance, 0.0, 0.001);
        EXPECT_NEAR(r.height, 0.0, 0.001);
        // The lateral deviation is the direction residual in radians times the slope distance, so
        // it is a length. It is recomputed here from the same factors and therefore compared
        // almost exactly.
        EXPECT_DOUBLE_EQ(r.lateral, r.hz * m_entries[k].getFaceI().getSlopeDistance());
    }
    EXPECT_EQ(m_result.getResidual(3).hz, NONE) << "no fourth target";
    EXPECT_LT(m_result.getSigmaEast(), 0.001);
    EXPECT_LT(m_result.getSigmaHeight(), 0.001);
}

TEST_F(StationFromThreeTargets, TargetOneInFaceIIOnly)
{
    m_entries[0].setFaceIMeasured(false);
    m_entries[0] = faceII(m_entries[0], reading(3.401999061, 4.730938643, 148.71706, 1.800));
    expectTheStation();
}

TEST_F(StationFromThreeTargets, AFailedHeightKeepsTheStationPosition)
{
    ASSERT_TRUE(m_position.process(&m_set, 0, 3, 0.0, 1));
    // The position run is already done, so only the height run sees the zero heights. The point is
    // changed as a copy and has to be put back with setPoint().
    for (TargMeasC& t : m_entries) {
        AppCoordPointC p = t.getPoint();
        p.setHeight(0.0);
        t.setPoint(p);
    }
    EXPECT_FALSE(m_height.process(&m_set, 0, 3, 0.0, 5)) << "zero heights count as none";
    // The flags describe the latest run alone: the acceptance left by the position run is gone,
    // while its coordinates stay.
    EXPECT_EQ(m_result.getFlags(), R::FLAG_TOO_FEW_TARGETS);
    EXPECT_NEAR(m_result.getEast(), 1000.000, 0.001);
    EXPECT_EQ(m_result.getHeight(), NONE);
}

// --- through a stand-in ---------------------------------------------------------

// What the last kernel call was given, and what the next one answers.
struct KernelStandIn {
    // The processors take plain function pointers as their kernel, so the functions have no object
    // to work on and everything here is static. It therefore outlives a test, and reset() has to
    // run before the next one.
    static inline std::int16_t rc = K::RC_ADJUSTED;
    static inline double estimate = 0.0;
    static inline double estimateStdDev = 0.0;
    // One set of values serves as direction residuals and as height residuals; the distance
    // residuals are ten times as large.
    static inline double residual[K::MAX_TARGETS] = {};
    // -1 means that no kernel call was recorded since reset(). An empty range gives 0, so the two
    // cases stay apart.
    static inline std::int16_t n = -1;
    static inline std::int16_t preReduced = -1;
    static inline std::int16_t mode = -1;
    static inline double sigma = 0.0;
    static inline K::StationRawMeas raw[K::MAX_TARGETS] = {};
    static inline K::StationTarget targets[K::MAX_TARGETS] = {};
    static inline double stationEast = 0.0;
    static inline double stationNorth = 0.0;

    // Restores the answers and marks the call record as empty. The sigma, the copied arrays and
    // the station coordinates keep their old contents, so they mean something only after a new
    // call.
    static void reset()
    {
        rc = K::RC_ADJUSTED;
        estimate = 0.0;
        estimateStdDev = 0.0;
        std::fill(std::begin(residual), std::end(residual), 0.0);
        n = preReduced = mode = -1;
    }

    // Copies the arrays, because they belong to the caller and are looked at after process() has
    // returned. Only the first i_n entries are replaced, and i_n must not exceed K::MAX_TARGETS.
    static void record(std::int16_t i_preReduced, const K::StationRawMeas* i_pRaw, const K::StationTarget* i_pTargets,
                       std::int16_t i_n, double i_sigma, std::int16_t i_mode)
    {
        preReduced = i_preReduced;
        n = i_n;
        sigma = i_sigma;
        mode = i_mode;
        std::copy(i_pRaw, i_pRaw + i_n, raw);
        std::copy(i_pTargets, i_pTargets + i_n, targets);
    }

    // Stands in for the position kernel. It checks that the unknowns arrive unset, with the scale
    // at 1.0, then writes its outputs whatever rc says. A processor must therefore look at the
    // code before it takes over any value.
    static std::int16_t position(std::int16_t i_preReduced, K::StationRawMeas* io_pRaw, K::StationObs* io_pObs,
                                 const K::StationTarget* i_pTargets, std::int16_t i_n, K::StationEstimate* io_pEast,
                                 K::StationEstimate* io_pNorth, K::StationEstimate* io_pOrientation,
                                 K::StationEstimate*, K::StationEstimate*, K::StationEstimate*,
                                 K::StationEstimate* io_pScale, K::StationResidual* o_pDirectionResiduals,
                                 K::StationResidual* o_pDistanceResiduals, double i_sigma, std::int16_t i_mode)
    {
        record(i_preReduced, io_pRaw, i_pTargets, i_n, i_sigma, i_mode);
        EXPECT_EQ(io_pEast->value, K::UNSET);
        EXPECT_EQ(io_pOrientation->stdDev, K::UNSET);
        EXPECT_EQ(io_pScale->value, 1.0);
        for (std::int16_t k = 0; k < i_n; ++k) {
            EXPECT_EQ(io_pObs[k].hz, K::UNSET);
        }
        io_pEast->value = estimate;
        io_pEast->stdDev = estimateStdDev;
        // North differs from east by 1, so swapped coordinates would show up in the tests.
        io_pNorth->value = estimate + 1.0;
        io_pOrientation->value = 0.5;
        for (std::int16_t k = 0; k < i_n; ++k) {
            EXPECT_EQ(o_pDirectionResiduals[k].residual, K::UNSET);
            EXPECT_EQ(o_pDirectionResiduals[k].outlier, 0);
            o_pDirectionResiduals[k].residual = residual[k];
            o_pDistanceResiduals[k].residual = residual[k] * 10.0;
        }
        return rc;
    }

    // Stands in for the height kernel and also records the station coordinates it is given, which
    // shows that they come from the earlier position run.
    static std::int16_t height(std::int16_t i_preReduced, K::StationRawMeas* io_pRaw, K::StationObs*,
                               const K::StationTarget* i_pTargets, std::int16_t i_n, double i_east, double i_north,
                               K::StationEstimate* o_pHeight, K::StationResidual* o_pResiduals, double i_sigma,
                               std::int16_t i_mode)
    {
        record(i_preReduced, io_pRaw, i_pTargets, i_n, i_sigma, i_mode);
        stationEast = i_east;
        stationNorth = i_north;
        EXPECT_EQ(o_pHeight->value, K::UNSET);
        o_pHeight->value = estimate;
        o_pHeight->stdDev = estimateStdDev;
        for (std::int16_t k = 0; k < i_n; ++k) {
            o_pResiduals[k].residual = residual[k];
        }
        return rc;
    }
};

class KernelCodes : public FreeStationTargets {
protected:
    void SetUp() override
    {
        FreeStationTargets::SetUp();
        KernelStandIn::reset();
        m_position.setKernel(&KernelStandIn::position);
        m_height.setKernel(&KernelStandIn::height);
        m_position.setResult(&m_result);
        m_height.setResult(&m_result);
        for (std::uint16_t i = 0; i < 3; ++i) {
            m_entries[i] = faceI(target(point("T", 100.0 * i, 50.0, 10.0 + i)), reading(0.5 * i, 1.5, 20.0, 1.7));
        }
        m_result.setInstrumentHeight(1.6);
    }

    FreeStationProcResultC m_result;
    FstPositionProcC m_position;
    FstHeightProcC m_height;
};

// Pairs kernel codes with result flags; only 0x80 makes process() return true. Several codes share
// 0x01, among them the last three, which lie outside the kernel's range of 20486 to 20502.
TEST_F(KernelCodes, EveryCodeSetsItsFlagAndOnlyAcceptanceCounts)
{
    struct Case {
        int rc;
        std::uint16_t flag;
    };
    const Case cases[] = {
        {20486, 0x02}, {20487, 0x01}, {20488, 0x80}, {20489, 0x100}, {20490, 0x01}, {20493, 0x01},
        {20497, 0x01}, {20498, 0x10}, {20499, 0x04}, {20500, 0x08},  {20501, 0x20}, {20502, 0x40},
        {20485, 0x01}, {20503, 0x01}, {0, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rc);
        KernelStandIn::rc = static_cast<std::int16_t>(c.rc);
        // The count is taken afresh for each code, because the expected number is per code: 0 or
        // 2.
        plat::resetAssertFailures();
        // Setting all bits first proves that a run replaces the flags instead of adding to them.
        // It is repeated before the height run, which would otherwise start from the flags of the
        // position run.
        m_result.setFlag(0xFFFF, true);
        EXPECT_EQ(m_position.process(&m_set, 0, 3, 0.0, 1), c.flag == 0x80);
        EXPECT_EQ(m_result.getFlags(), c.flag);
        m_result.setFlag(0xFFFF, true);
        EXPECT_EQ(m_height.process(&m_set, 0, 3, 0.0, 1), c.flag == 0x80);
        EXPECT_EQ(m_result.getFlags(), c.flag);
        // The kernel's own failures are no fault; only codes it never gives
        // are reported, once by each processor.
        const bool bKernelCode = c.rc >= 20486 && c.rc <= 20502;
        EXPECT_EQ(plat::assertFailures(), bKernelCode ? 0 : 2) << m_debug.text();
    }
}

TEST_F(KernelCodes, AFailedRunKeepsTheValuesOfAnEarlierSuccess)
{
    KernelStandIn::estimate = 500.0;
    KernelStandIn::residual[1] = 0.002;
    ASSERT_TRUE(m_position.process(&m_set, 0, 3, 0.0, 1));
    ASSERT_TRUE(m_height.process(&m_set, 0, 3, 0.0, 1));

    KernelStandIn::estimate = 900.0;
    KernelStandIn::residual[1] = 0.5;
    KernelStandIn::rc = K::RC_TWO_SOLUTIONS;
    EXPECT_FALSE(m_position.process(&m_set, 0, 3, 0.0, 1));
    EXPECT_EQ(m_result.getFlags(), 0x100);
    KernelStandIn::rc = 20493;
    EXPECT_FALSE(m_height.process(&m_set, 0, 3, 0.0, 1));
    EXPECT_EQ(m_result.getFlags(), 0x01);

    EXPECT_EQ(m_result.getEast(), 500.0);
    EXPECT_EQ(m_result.getNorth(), 501.0);
    EXPECT_EQ(m_result.getOrientation(), 0.5);
    EXPECT_EQ(m_result.getHeight(), 500.0);
    EXPECT_EQ(m_result.getResidual(1).hz, 0.002);
    EXPECT_EQ(m_result.getResidual(1).height, 0.002);
}

// A missing value is NONE in the program and K::UNSET in the kernel, and the processors translate
// both ways. Passed on untranslated, NONE would be taken by the kernel for a real number.
TEST_F(KernelCodes, TheKernelSeesItsOwnUnsetValueAndFreeStationArguments)
{
    m_result.setInstrumentHeight(NONE);
    TargObsC noDistance = reading(0.25, 1.5, NONE, 1.7);
    noDistance.setRefraction(NONE);
    m_entries[1].setFaceI(noDistance);
    m_entries[2] = faceI(target(point("T3", 5.0, NONE, NONE)), reading(1.0, 1.4, 30.0, 1.7));
    ASSERT_TRUE(m_position.process(&m_set, 0, 3, 0.0, 1));
    EXPECT_EQ(KernelStandIn::preReduced, 0);
    // The kernel's mode is not the mode given to process(): that call used 1, and the kernel still
    // gets 0.
    EXPECT_EQ(KernelStandIn::mode, 0);
    EXPECT_EQ(KernelStandIn::sigma, 0.025);
    ASSERT_EQ(KernelStandIn::n, 3);

    const K::StationRawMeas& r1 = KernelStandIn::raw[1];
    EXPECT_EQ(r1.hz, 0.25);
    EXPECT_EQ(r1.slopeDistance, K::UNSET);
    EXPECT_EQ(r1.instrumentHeight, K::UNSET);
    EXPECT_EQ(r1.reflectorHeight, 1.7);
    EXPECT_EQ(r1.distanceCorrected, 0);
    EXPECT_EQ(r1.refraction, 0.13) << "a target without refraction is reduced with the default";
    EXPECT_EQ(KernelStandIn::raw[2].slopeDistance, 30.0);
    const K::StationTarget& t2 = KernelStandIn::targets[2];
    EXPECT_EQ(t2.east, 5.0);
    EXPECT_EQ(t2.north, K::UNSET);
    EXPECT_EQ(t2.height, K::UNSET);
    for (double d : t2.callerData) {
        EXPECT_EQ(d, 0.0);
    }

    KernelStandIn::estimateStdDev = K::UNSET;
    ASSERT_TRUE(m_position.process(&m_set, 0, 3, 0.0, 1));
    EXPECT_EQ(m_result.getSigmaEast(), NONE) << "the kernel's unset value comes back as none";
    ASSERT_TRUE(m_height.process(&m_set, 0, 3, 0.0, 1));
    EXPECT_EQ(m_result.getSigmaHeight(), NONE);
    EXPECT_EQ(KernelStandIn::stationEast, 0.0);
    EXPECT_EQ(KernelStandIn::stationNorth, 1.0);
}

TEST_F(KernelCodes, LateralDeviationNeedsADistanceAndADirectionResidual)
{
    // HUGE_VAL is infinite: a negative residual or a zero distance would
    // turn a missing factor into minus infinity or NaN.
    m_entries[1].setFaceI(reading(0.25, 1.5, NONE, 1.7));
    m_entries[2].setFaceI(reading(1.0, 1.5, 0.0, 1.7));
    // Target 0 has both factors: 0.001 * 20.0 = 0.020. Target 1 lacks the distance and target 2
    // the residual, and either gap must give NONE without a multiplication.
    KernelStandIn::residual[0] = 0.001;
    KernelStandIn::residual[1] = -0.002;
    KernelStandIn::residual[2] = K::UNSET;
    ASSERT_TRUE(m_position.process(&m_set, 0, 3, 0.0, 1));
    EXPECT_DOUBLE_EQ(m_result.getResidual(0).lateral, 0.020);
    EXPECT_EQ(m_result.getResidual(1).hz, -0.002);
    EXPECT_EQ(m_result.getResidual(1).lateral, NONE) << "no distance";
    EXPECT_EQ(m_result.getResidual(2).hz, NONE);
    EXPECT_EQ(m_result.getResidual(2).lateral, NONE) << "no direction residual";
}

// Kernel arrays and residual records count from the start of the range, not of the set. The range
// 1 to 3 passes 3 - 1 = 2 targets, and record 0 belongs to target 1, whose east is 100.
TEST_F(KernelCodes, ResidualsOfTargetsFromAnOffsetStartGoToTheFirstRecords)
{
    KernelStandIn::residual[0] = 0.003;
    ASSERT_TRUE(m_position.process(&m_set, 1, 3, 0.0, 1));
    EXPECT_EQ(KernelStandIn::n, 2);
    EXPECT_EQ(KernelStandIn::targets[0].east, 100.0);
    EXPECT_EQ(m_result.getResidual(0).hz, 0.003);
    // The lateral deviation is that of target first + k.
    EXPECT_DOUBLE_EQ(m_result.getResidual(0).lateral, 0.003 * 20.0);
}

// With an offset of 4.0 the target heights 10 and 12 reach the kernel as 14 and 16, and its answer
// of 104 is stored as 100. Residuals are differences, so the offset leaves them alone.
TEST_F(KernelCodes, HeightOffsetIsAddedToTheTargetsAndTakenOffTheStation)
{
    KernelStandIn::estimate = 104.0;
    KernelStandIn::residual[2] = -0.004;
    ASSERT_TRUE(m_height.process(&m_set, 0, 3, 4.0, 5));
    EXPECT_EQ(KernelStandIn::targets[0].height, 14.0);
    EXPECT_EQ(KernelStandIn::targets[2].height, 16.0);
    EXPECT_EQ(m_result.getHeight(), 100.0);
    EXPECT_EQ(m_result.getResidual(2).height, -0.004);
}

TEST_F(KernelCodes, ZeroHeightIsNoHeightOnlyInModeFive)
{
    AppCoordPointC p = m_entries[1].getPoint();
    p.setHeight(0.0);
    m_entries[1].setPoint(p);
    m_entries[2].setPoint(point("T", 1, 2, NONE));
    struct Case {
        int mode;
        double offset;
        double zeroPassedAs;
    };
    // The test for zero comes before the offset is added. In mode 5 a zero height with offset 1.0
    // stays unset instead of becoming 1.0; in mode 1 it is a real height and becomes 0.0 + 1.0.
    const Case cases[] = {{5, 0.0, K::UNSET}, {5, 1.0, K::UNSET}, {1, 0.0, 0.0}, {1, 1.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.offset);
        ASSERT_TRUE(m_height.process(&m_set, 0, 3, c.offset, c.mode));
        EXPECT_EQ(KernelStandIn::targets[1].height, c.zeroPassedAs);
        EXPECT_EQ(KernelStandIn::targets[2].height, K::UNSET) << "no height gets no offset";
    }
}

TEST_F(KernelCodes, ATargetWithoutDistanceLosesItsReflectorHeightOnlyBesideOneWithADistance)
{
    m_entries[1].setFaceI(reading(0.25, 1.5, NONE, 1.7));
    ASSERT_TRUE(m_height.process(&m_set, 0, 3, 0.0, 1));
    EXPECT_EQ(KernelStandIn::raw[0].reflectorHeight, 1.7);
    EXPECT_EQ(KernelStandIn::raw[1].reflectorHeight, K::UNSET);

    // Now no target has a distance, and each keeps its reflector height. The rule thus depends on
    // the whole range, not on the single target.
    for (std::uint16_t i = 0; i < 3; ++i) {
        m_entries[i].setFaceI(reading(0.25 * i, 1.5, NONE, 1.7));
    }
    ASSERT_TRUE(m_height.process(&m_set, 0, 3, 0.0, 1));
    for (std::int16_t k = 0; k < 3; ++k) {
        EXPECT_EQ(KernelStandIn::raw[k].reflectorHeight, 1.7) << "no target has a distance";
    }
}

// Seven refused calls, seven assertion failures. Index 5 is one past the five entries. The height
// processor needs bit 1 set and bit 2 clear, so it accepts 1 and 5 but neither 4 nor 3.
TEST_F(KernelCodes, FailedPreconditionsWriteNothingAndCallNoKernel)
{
    m_result.setFlag(0x20, true);
    EXPECT_FALSE(m_position.process(&m_set, 5, 6, 0.0, 1));
    EXPECT_FALSE(m_position.process(&m_set, 0, 3, 0.0, 5));
    EXPECT_FALSE(m_position.process(nullptr, 0, 3, 0.0, 1));
    EXPECT_FALSE(m_height.process(&m_set, 5, 6, 0.0, 5));
    EXPECT_FALSE(m_height.process(&m_set, 0, 3, 0.0, 4)) << "bit 1 missing";
    EXPECT_FALSE(m_height.process(&m_set, 0, 3, 0.0, 3)) << "bit 2 set";
    FstHeightProcC unattached;
    EXPECT_FALSE(unattached.process(&m_set, 0, 3, 0.0, 5));
    EXPECT_EQ(KernelStandIn::n, -1);
    EXPECT_EQ(m_result.getFlags(), 0x20);
    EXPECT_EQ(plat::assertFailures(), 7);
}

TEST_F(KernelCodes, NoMoreThanFiveTargetsReachTheKernel)
{
    // The fixture's set holds only five entries, so a longer one is built here. The surplus is cut
    // off and reported in the debug text, yet the run still succeeds with the first five.
    TargMeasC many[7];
    for (TargMeasC& t : many) {
        t = m_entries[0];
    }
    TargMeasSetC set;
    set.attach(many, 7);
    EXPECT_TRUE(m_position.process(&set, 0, 7, 0.0, 1));
    EXPECT_EQ(KernelStandIn::n, 5);
    EXPECT_NE(m_debug.text().find("nNoRecs <= FreeStationProcResultC::MAX_ELEMENTS"), std::string::npos);

    m_position.process(&set, 3, 3, 0.0, 1);
    EXPECT_EQ(KernelStandIn::n, 0) << "an empty range still asks the kernel, which finds too little";
}

} // namespace
