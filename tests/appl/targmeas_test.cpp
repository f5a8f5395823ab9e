// The two-face target model: readings, reduction, face differences and the
// set over caller-owned targets.
#include <gtest/gtest.h>

#include <cmath>

#include "appl/stnset/targmeas.h"
#include "appl/targmeas_fixture.h"
#include "support/debug_fixture.h"

namespace {

using namespace targtest;

class TwoFaceTarget : public support::QuietTest {};

// Unmarking sets every value back to NONE, while the kind, reading or difference, stays as it was
// constructed.
TEST_F(TwoFaceTarget, UnmarkingARecordForgetsItsValuesButNotItsKind)
{
    TargObsC obs = reading(1.0, 1.5, 100.0, 1.8);
    EXPECT_TRUE(obs.hasDistance());
    EXPECT_TRUE(obs.isHeightUsable());
    obs.setMeasured(false);
    EXPECT_FALSE(obs.isMeasured());
    for (double v : {obs.getHz(), obs.getV(), obs.getSlopeDistance(), obs.getReflectorHeight(),
                     obs.getFirstScaleTerm(), obs.getSecondScaleTerm(), obs.getRefraction()}) {
        EXPECT_EQ(v, NONE);
    }
    EXPECT_FALSE(obs.isDifference());

    TargObsC diff(true);
    diff.setHz(0.1);
    diff.setMeasured(false);
    EXPECT_TRUE(diff.isDifference());
    EXPECT_EQ(diff.getHz(), NONE);

    // Each line lacks one thing a height needs: the distance, the reflector height or the vertical
    // angle.
    EXPECT_FALSE(reading(1.0, 1.5, NONE, 1.8).isHeightUsable());
    EXPECT_FALSE(reading(1.0, 1.5, 100.0).isHeightUsable());
    EXPECT_FALSE(reading(1.0, NONE, 100.0, 1.8).isHeightUsable());
}

// A reading's angles lie from 0 up to but not including 2 pi, and its distance is not negative. A
// difference may be negative, with angles strictly between -2 pi and 2 pi. Refraction may reach 1
// in size but not 1.01. NONE passes as a missing value, whereas NAN fails.
TEST_F(TwoFaceTarget, ValidityRangesOfReadingsAndDifferences)
{
    struct Case {
        bool difference;
        double hz, v, distance, refraction;
        bool valid;
    };
    const Case cases[] = {
        {false, 0.0, 0.0, 0.0, 0.0, true},
        {false, NONE, NONE, NONE, NONE, true},
        {false, TWO_PI - 1e-9, 1.0, 1.0, 1.0, true},
        {false, TWO_PI, 1.0, 1.0, 0.13, false},
        {false, -1e-9, 1.0, 1.0, 0.13, false},
        {false, 1.0, TWO_PI, 1.0, 0.13, false},
        {false, 1.0, 1.0, -0.001, 0.13, false},
        {false, 1.0, 1.0, 1.0, 1.01, false},
        {false, NAN, 1.0, 1.0, 0.13, false},
        {true, -TWO_PI + 1e-9, TWO_PI - 1e-9, -5.0, -1.0, true},
        {true, -TWO_PI, 0.0, 0.0, 0.0, false},
        {true, 0.0, TWO_PI, 0.0, 0.0, false},
        {true, 0.0, 0.0, 0.0, -1.01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difference << " " << c.hz << " " << c.v << " " << c.distance << " "
                                        << c.refraction);
        TargObsC obs(c.difference);
        obs.setHz(c.hz);
        obs.setV(c.v);
        obs.setSlopeDistance(c.distance);
        obs.setRefraction(c.refraction);
        obs.setReflectorHeight(-3.0); // never tested
        obs.setFirstScaleTerm(-1e6);
        EXPECT_EQ(obs.isValid(), c.valid);
    }
}

TEST_F(TwoFaceTarget, ReductionGivesTheFaceOneObservation)
{
    struct Case {
        const char* what;
        TargMeasC target;
        bool keepFaceII;
        double hz, v, distance;
    };
    // In the last row face II less half a turn is -0.00049965; its mean with 0.0003 is -0.0000998,
    // which wraps to 6.2830855. A plain average that ignored the wrap would point about half a
    // turn away.
    const Case cases[] = {
        {"face II only, for computing", faceII(TargMeasC(), reading(3.5, 4.5)), false, 0.35840734641021,
         1.78318530717958, NONE},
        {"face II only, kept", faceII(TargMeasC(), reading(3.5, 4.5)), true, 3.5, 4.5, NONE},
        {"face I only", faceI(TargMeasC(), reading(3.5, 1.5, 100.0)), false, 3.5, 1.5, 100.0},
        {"Hz across south", twoFaces(reading(0.1, 1.5), reading(0.1 + PI, TWO_PI - 1.5)), false, 0.1, 1.5, NONE},
        {"Hz across north", twoFaces(reading(4.0, 1.4), reading(4.0 - PI, TWO_PI - 1.4)), false, 4.0, 1.4, NONE},
        {"distances", twoFaces(reading(1.0, 1.5, 100.004), reading(1.0 + PI, TWO_PI - 1.5, 100.000)), false, 1.0,
         1.5, 100.002},
        // Collimation carries face II back over pi: both readings lie below
        // pi, and the mean must still be the direction just short of north.
        {"both faces below pi", twoFaces(reading(0.0003, 1.5), reading(3.141093, TWO_PI - 1.5)), false, 6.2830855,
         1.5, NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargObsC obs(true); // a difference record is replaced by a reading
        c.target.reduce(obs, c.keepFaceII);
        EXPECT_TRUE(obs.isMeasured());
        EXPECT_FALSE(obs.isDifference());
        // The tolerance is wider than for V because the wrapped expectation is written with only
        // seven decimals.
        EXPECT_NEAR(obs.getHz(), c.hz, 1e-7);
        EXPECT_NEAR(obs.getV(), c.v, 1e-12);
        // An infinity minus itself is not a number, so a missing distance is tested for equality
        // and not for nearness.
        if (c.distance == NONE) {
            EXPECT_EQ(obs.getSlopeDistance(), NONE);
        } else {
            EXPECT_NEAR(obs.getSlopeDistance(), c.distance, 1e-9);
        }
    }
    EXPECT_EQ(plat::assertFailures(), 0) << m_debug.text();
}

// Scale terms and refraction are chosen, not averaged: face I's value wins if present, otherwise
// face II's is taken. The reflector height, in contrast, is the mean of both faces, here 1.6 and
// 1.8 giving 1.7.
TEST_F(TwoFaceTarget, ReductionTakesTheTermsOfFaceIFirstAndDefaultsWhenNoneIsThere)
{
    TargObsC a = reading(1.0, 1.5, 50.0, 1.6);
    a.setFirstScaleTerm(NONE);
    a.setRefraction(0.2);
    TargObsC b = reading(1.0 + PI, TWO_PI - 1.5, 50.2, 1.8);
    b.setFirstScaleTerm(12.0);
    b.setSecondScaleTerm(-3.0);
    b.setRefraction(0.1);
    TargObsC obs;
    twoFaces(a, b).reduce(obs, false);
    EXPECT_EQ(obs.getFirstScaleTerm(), 12.0);
    // Face I's 0.0 is a real value, so it beats face II's -3.0; only NONE counts as missing.
    EXPECT_EQ(obs.getSecondScaleTerm(), 0.0);
    EXPECT_EQ(obs.getRefraction(), 0.2);
    EXPECT_NEAR(obs.getReflectorHeight(), 1.7, 1e-12);
    // No report so far, so the three counted at the end all come from the bare reading.
    EXPECT_EQ(plat::assertFailures(), 0);

    // This reading has angles only. The two scale terms fall back to 0 and the refraction to 0.13,
    // with a report for each.
    TargObsC bare;
    bare.setHz(1.0);
    bare.setV(1.5);
    bare.setMeasured(true);
    faceI(TargMeasC(), bare).reduce(obs, false);
    EXPECT_EQ(obs.getFirstScaleTerm(), 0.0);
    EXPECT_EQ(obs.getSecondScaleTerm(), 0.0);
    EXPECT_EQ(obs.getRefraction(), 0.13);
    EXPECT_EQ(plat::assertFailures(), 3) << "one report per missing term";
}

TEST_F(TwoFaceTarget, ATargetWithoutFacesReducesAndDiffersToNothing)
{
    TargMeasC t = faceI(target(point("P", 1, 2, 3)), reading(1.0, 1.5, 10.0, 1.5));
    // The face held values before it was unmarked, so this also covers a target that was measured
    // once and then dropped.
    t.setFaceIMeasured(false);
    for (int pass = 0; pass < 2; ++pass) {
        // Starts filled with numbers, so the checks below prove that the old contents are wiped
        // and not just left alone.
        TargObsC obs = reading(1.0, 1.0, 1.0, 1.0);
        TargObsC diff(true);
        if (pass == 0) {
            t.reduce(obs, false);
        } else {
            t.getFaceDifferences(obs);
        }
        EXPECT_FALSE(obs.isMeasured());
        for (double v : {obs.getHz(), obs.getV(), obs.getSlopeDistance(), obs.getReflectorHeight(),
                         obs.getFirstScaleTerm(), obs.getSecondScaleTerm(), obs.getRefraction()}) {
            EXPECT_EQ(v, NONE);
        }
    }
    EXPECT_EQ(plat::assertFailures(), 0) << "an empty target is no fault";
}

// The Hz difference is a size without sign: face II 0.001 past the half turn and 0.001 short of it
// both give 0.001. V is compared through the full circle: 1.5 + 4.7832 - 2 pi = 0.0000147. A
// single face yields zeros and still counts as measured, while a distance absent from both faces
// stays NONE.
TEST_F(TwoFaceTarget, FaceDifferences)
{
    struct Case {
        const char* what;
        TargMeasC target;
        double hz, v, distance, reflectorHeight;
    };
    const Case cases[] = {
        {"face II a little past the half turn", twoFaces(reading(1.0, 1.5), reading(1.0 + PI + 0.001, TWO_PI - 1.5)),
         0.001, 0.0, NONE, NONE},
        {"face II a little short of it", twoFaces(reading(1.0, 1.5), reading(1.0 + PI - 0.001, TWO_PI - 1.5)), 0.001,
         0.0, NONE, NONE},
        {"distances and heights", twoFaces(reading(1.0, 1.5, 100.004, 1.8), reading(1.0 + PI, 4.7832, 100.0, 1.7)),
         0.0, 0.0000147, 0.004, 0.1},
        {"face I only", faceI(TargMeasC(), reading(1.0, 1.5, 100.0, 1.8)), 0.0, 0.0, 0.0, 0.0},
        {"face II only", faceII(TargMeasC(), reading(4.0, 4.5, 100.0, 1.8)), 0.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargObsC diff; // a reading record is replaced by a difference
        c.target.getFaceDifferences(diff);
        EXPECT_TRUE(diff.isDifference());
        EXPECT_TRUE(diff.isMeasured());
        EXPECT_NEAR(diff.getHz(), c.hz, 1e-9);
        EXPECT_NEAR(diff.getV(), c.v, 1e-6);
        for (auto [value, expected] : {std::pair{diff.getSlopeDistance(), c.distance},
                                       std::pair{diff.getReflectorHeight(), c.reflectorHeight}}) {
            if (expected == NONE) {
                EXPECT_EQ(value, NONE);
            } else {
                EXPECT_NEAR(value, expected, 1e-9);
            }
        }
    }
}

// The first scale term gives 5.0 - 2.0 = 3.0, and refraction gives 0.2 less the default 0.13. The
// second term is missing in face II, so its difference is NONE rather than face I's value.
TEST_F(TwoFaceTarget, TermDifferencesNeedBothFaces)
{
    TargObsC a = reading(1.0, 1.5);
    a.setFirstScaleTerm(5.0);
    a.setRefraction(0.2);
    TargObsC b = reading(1.0 + PI, TWO_PI - 1.5);
    b.setFirstScaleTerm(2.0);
    b.setSecondScaleTerm(NONE);
    TargObsC diff(true);
    twoFaces(a, b).getFaceDifferences(diff);
    EXPECT_EQ(diff.getFirstScaleTerm(), 3.0);
    EXPECT_EQ(diff.getSecondScaleTerm(), NONE);
    EXPECT_NEAR(diff.getRefraction(), 0.07, 1e-12);
}

// clearFaces() drops the readings and leaves the point equal to the original; clear() empties the
// point too, including its id, description and coordinates.
TEST_F(TwoFaceTarget, ClearingKeepsOrEmptiesThePoint)
{
    AppCoordPointC p = point("P1", 1.0, 2.0, 3.0);
    p.setDescription("corner");
    TargMeasC t = faceII(faceI(target(p), reading(1.0, 1.5, 10.0, 1.6)), reading(1.0 + PI, 4.7, 10.0, 1.6));
    EXPECT_STREQ(t.getPoint().getDescription(), "corner");
    EXPECT_TRUE(t.isMeasValid());
    EXPECT_TRUE(t.isHeightUsable());

    t.clearFaces();
    EXPECT_FALSE(t.isMeasValid());
    EXPECT_EQ(t.getFaceI().getHz(), NONE);
    EXPECT_TRUE(t.getPoint().equals(p));

    t.clear();
    EXPECT_STREQ(t.getPoint().getPointId(), "");
    EXPECT_STREQ(t.getPoint().getDescription(), "");
    EXPECT_EQ(t.getPoint().getEast(), NONE);
    EXPECT_EQ(plat::assertFailures(), 0);
}

// An Hz of 7.0 exceeds 2 pi, about 6.283. The target is invalid although the face was never marked
// measured on it.
TEST_F(TwoFaceTarget, AFaceOutOfRangeIsReported)
{
    TargMeasC t;
    t.setFaceI(reading(7.0, 1.5));
    EXPECT_FALSE(t.isValid());
    EXPECT_GT(plat::assertFailures(), 0);
    EXPECT_NE(m_debug.text().find("isValid ()"), std::string::npos);
}

// The set works on entries it does not own. They are declared before it and therefore outlive it
// when the fixture is destroyed.
class TargetSet : public support::QuietTest {
protected:
    TargMeasC m_entries[5];
    TargMeasSetC m_set;
};

// T1, T2 and T4 have an id and count as targets. Only T1 and T4 also have a measured face and both
// plane coordinates, so two serve for position. T1 and the last entry serve for height, which
// needs no id but does need a measured face with a distance.
TEST_F(TargetSet, CountsOverTheAttachedEntries)
{
    m_entries[0] = faceI(target(point("T1", 1, 2, 3)), reading(1.0, 1.5, 10.0, 1.6));
    m_entries[1] = target(point("T2", 1, NONE, 3)); // no N, not measured
    m_entries[3] = faceII(target(point("T4", 5, 6)), reading(4.0, 4.5, 10.0, 1.6));
    // A height and a measured face, but no point id: counts for the height.
    m_entries[4] = faceI(target(point("", 7, 8, 9)), reading(1.0, 1.5, 10.0, 1.6));
    // A height but no measured face: no height target.
    m_entries[2] = target(point("", 0, 0, 4.0));
    m_set.attach(m_entries, 5);

    EXPECT_EQ(m_set.getMaxNumTargets(), 5);
    EXPECT_EQ(m_set.getNumTargets(), 3);
    EXPECT_EQ(m_set.getNumPositionTargets(), 2);
    EXPECT_EQ(m_set.getNumHeightTargets(), 2);

    // The face is unmarked, replaced and marked again, so the missing distance is the only change
    // that counts; T1 remains as the one height target.
    m_entries[4].setFaceIMeasured(false);
    m_entries[4].setFaceI(reading(1.0, 1.5, NONE, 1.6));
    m_entries[4].setFaceIMeasured(true);
    EXPECT_EQ(m_set.getNumHeightTargets(), 1) << "a face without distance gives no height";

    m_set.clearMeasurements();
    EXPECT_EQ(m_set.getNumPositionTargets(), 0);
    EXPECT_EQ(m_set.getNumTargets(), 3) << "the points stay";
    EXPECT_EQ(plat::assertFailures(), 0);
}

// Valid indexes end at the attached count less one. Beyond that, reads return one constant empty
// target common to all sets, and writes are dropped.
TEST_F(TargetSet, AnIndexOutOfRangeReadsTheSharedEmptyTargetAndWritesNothing)
{
    m_set.attach(m_entries, 5);
    const TargMeasC& outside = m_set.getTarget(5);
    EXPECT_EQ(&outside, &m_set.getTarget(200));
    EXPECT_FALSE(outside.isMeasValid());
    EXPECT_STREQ(outside.getPoint().getPointId(), "");

    TargMeasSetC other;
    other.attach(m_entries, 2);
    EXPECT_EQ(&other.getTarget(2), &outside) << "one empty target for every set";

    const TargMeasC t = faceI(target(point("T9", 1, 2)), reading(1.0, 1.5));
    m_set.setTarget(5, t);
    // Checked through the earlier reference, this shows that the refused write did not land in the
    // shared target, where it would appear in every set.
    EXPECT_FALSE(outside.isMeasValid());
    EXPECT_EQ(m_set.getNumTargets(), 0);

    m_set.setTarget(4, t);
    EXPECT_STREQ(m_entries[4].getPoint().getPointId(), "T9");
    EXPECT_TRUE(m_entries[4].isFaceIMeasured());
    // The four are the reads at 5 and 200, the read at 2 in the set of two, and the write at 5.
    // The write at 4 is in range and adds none.
    EXPECT_EQ(plat::assertFailures(), 4) << "one report per index out of range";
}

// Assignment copies the attachment and not the targets, so a write through one set is visible
// through the other.
TEST_F(TargetSet, CopiesShareTheEntriesAndAnEmptySetIsInvalid)
{
    TargMeasSetC empty;
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.getNumTargets(), 0);

    m_set.attach(m_entries, 5);
    TargMeasSetC copy;
    copy = m_set;
    copy.setTarget(1, target(point("SHARED", 1, 2)));
    EXPECT_STREQ(m_set.getTarget(1).getPoint().getPointId(), "SHARED");

    plat::resetAssertFailures();
    // The count of 5 must not be kept with a null array, or a loop over the set would read through
    // the null pointer.
    TargMeasSetC unattached;
    unattached.attach(nullptr, 5);
    EXPECT_EQ(unattached.getMaxNumTargets(), 0) << "a NULL array gives no entries to walk";
    EXPECT_NE(m_debug.text().find("NULL != i_pMeas"), std::string::npos);
}

} // namespace
